// The readers of files that come from outside the program (written by hand, by an editor that
// puts a UTF-8 byte-order mark first, by other programs) read a file behind a byte-order mark
// as they read it without one. The model file and the head file are in the model file reader's
// tests, progress.out and debug.out in those of the progress window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drawing/modGraphicsOutputBasemap.h"
#include "formats/surfergrid.h"
#include "gis/modGeoreference.h"
#include "meshes/modGridFiles.h"
#include "meshes/modMesh.h"
#include "modelfile/frmGMDatabaseFiles.h"
#include "modelfile/modReadInput.h"
#include "modelfile/modTransportInput.h"
#include "modelfilefixture.h"
#include "platform/images.h"
#include "platform/profilefile.h"

namespace modelfile_test {
namespace {

namespace fs = std::filesystem;
using namespace korvane;

// One table drives the test: each case gives a file name, a text and a lambda that runs one reader
// and boils the outcome down to a string. The text is written into the folder of a new model
// twice, first plain and then with these three bytes in front, and the two strings must match.
// Only their equality is checked, so a lambda has to return something the reader took from the
// file, with its messages where it shows them.
const std::string kMark = "\xEF\xBB\xBF";

// Answers 200 by 100 for whatever path it is given, without opening the file, so the world file
// case can use a plain text file as its picture.
struct FixedImages : platform::Images {
  bool PixelSize(const fs::path&, int& width, int& height) override {
    width = 200;
    height = 100;
    return true;
  }
};

// What a read gave, as text: the values a case looks at, then the messages shown.
using Summary = std::function<std::string(Model&, const fs::path&)>;

// With no message shown this is empty; otherwise each one is added behind " | ", so a complaint
// raised in only one of the two runs makes the strings differ.
std::string Messages(Model& model) {
  std::string text;
  for (const std::string& m : model.doubles().dialogs.Messages()) text += " | " + m;
  return text;
}

std::string Text(double value) { return modCreateInput::NumToText(value); }

// Two triangles of a unit square.
const char* const kSquareMesh =
    "4\n2\n5\n0\n"
    "0 0 0 0\n1 1 0 0\n2 1 1 0\n3 0 1 0\n"
    "0 0 1 2 -1 1 -1 0 1 2 0 0 0\n"
    "1 0 2 3 -1 -1 0 3 4 1 0 0 0\n"
    "0 1 2 0 -1 0 -1 0\n1 2 0 1 3 0 1 0\n2 0 1 2 -1 0 -1 0\n3 2 3 0 -1 1 -1 0\n4 3 0 2 -1 1 -1 0\n";

// The text comes from the program's own writer, so it follows the format without being spelled out
// here. Each axis has one coordinate more than it has cells: 0, 10, 25 bound two columns and 0, 5
// one row.
std::string FDGridText() {
  GridFrame grid;
  grid.xs = {0.0, 10.0, 25.0};
  grid.ys = {0.0, 5.0};
  grid.nx = 2;
  grid.ny = 1;
  grid.isValid = true;
  testing_support::ScratchFolder folder{false};
  std::string message;
  EXPECT_TRUE(modGridFiles::WriteFDGridFile(folder.path() / "g.fwg", grid, message)) << message;
  return testing_support::readFile(folder.path() / "g.fwg");
}

TEST(ByteOrderMark, EveryReaderOfOutsideFilesReadsPastIt) {
  GeologicMediumRecord sand;
  sand.name = "Sand";
  sand.kxy = 15.0;
  struct Case {
    const char* reader;
    const char* file;
    std::string text;
    Summary read;
  };
  const Case cases[] = {
      {"keyword observations", "Observations.dat", "HeadObs 10 20 5.5 north\n",
       [](Model& m, const fs::path& file) {
         modReadInput::ReadObservationFile(m.st(), file);
         return Text(m.st().model.HeadObservations.Count()) + Messages(m);
       }},
      {"well file", "wells.csv", "x,y,q,r,name\n10,20,-250,0.5,north\n",
       [](Model& m, const fs::path& file) {
         // The reader takes no path and gets it from a file dialog, so the answer has to be queued
         // before the call.
         m.doubles().dialogs.QueueChoice(file.string());
         modReadInput::ReadWellFile(m.st());
         const auto& wells = m.st().model.Wells;
         // The count comes first and guards the index: a read that yields no well gives "0"
         // instead of reaching into an empty list.
         return Text(wells.Count()) + (wells.Count() > 0 ? " " + Text(wells[0].X) : "") + Messages(m);
       }},
      {"transport input", "model.brl", "TransportParams Unknown .5\n",
       [](Model& m, const fs::path& file) {
         std::string message;
         modTransportInput::ReadTransportFile(m.st(), file, message);
         // This reader hands its message back through a parameter, so that is appended in place of
         // the dialog messages.
         return Text(m.st().model.Transport.Settings.TransportTimeStep) + " " + message;
       }},
      {"basemap", "map.bna", "\"a\",\"b\",-2\n0,0\n1,1\n",
       [](Model& m, const fs::path& file) {
         MapDataRecord map;
         modGraphicsOutput::ReadBNAFile(m.st(), file, map, "roads");
         return Text(map.PolylineCount) + Messages(m);
       }},
      {"world file", "rastermap.tfw", "0.5\n0\n0\n-0.5\n10.25\n99.75\n",
       [](Model& m, const fs::path& file) {
         FixedImages images;
         m.st().platform.images = &images;
         testing_support::writeFile(file.parent_path() / "rastermap.png", "picture");
         GeorefImageRecord image;
         modGeoreference::ReadImageAndWorldFile(m.st(), image, file.parent_path() / "rastermap.png", file);
         // The state holds a bare pointer to a local of this lambda, and the model outlives it;
         // cleared here, the pointer never dangles.
         m.st().platform.images = nullptr;
         return Text(image.Extents.west) + " " + Text(image.Extents.north) + Messages(m);
       }},
      {"geologic media", "GMDatabase.csv", frmGMDatabase::DatabaseText({sand}),
       [](Model& m, const fs::path& file) {
         std::vector<GeologicMediumRecord> list;
         frmGMDatabase::ReadGMDatabase(m.st(), file, list, false);
         return Text(static_cast<int>(list.size())) + (list.empty() ? "" : " " + list[0].name) + Messages(m);
       }},
      {"settings file", "Korvane.ini", "[Paths]\nModels=/data/models\n",
       [](Model&, const fs::path& file) { return platform::ProfileFile(file).GetString("Paths", "Models", 255); }},
      {"finite-difference grid", "concgrid.fwg", FDGridText(),
       [](Model& m, const fs::path& file) {
         GridFrame grid;
         const bool read = modGridFiles::ReadFDGridFile(m.st(), file, grid);
         return std::string(read ? "read " : "refused ") + Text(grid.nx) + " " + Text(grid.ny) + Messages(m);
       }},
      {"mesh", "sub.ftm", kSquareMesh,
       [](Model& m, const fs::path& file) {
         MeshRecord mesh;
         modMesh::ReadmeshFTM(m.st(), file, mesh);
         return Text(mesh.NumElements) + Messages(m);
       }},
      {"mesh properties", "sub.ftq", "NumElems 2\nBackgroundCond 3\n",
       [](Model& m, const fs::path& file) {
         MeshRecord mesh;
         std::string message;
         // The mesh is parsed straight from the unmarked text, so the mark is only ever in front
         // of the property file under test.
         EXPECT_TRUE(modMesh::ParseMeshFTM(kSquareMesh, mesh, message));
         MeshPropertySet set;
         double weight = 0.0;
         modMesh::ReadFTQFile(m.st(), file, mesh, set, weight);
         // -1 stands for a read that gave no group value, which also keeps the index off an empty
         // list.
         return Text(set.GroupValue.empty() ? -1.0 : set.GroupValue[0]) + Messages(m);
       }},
      {"Surfer grid", "topo.grd", "DSAA\n2 2\n0 1\n0 1\n5 8\n5 6\n7 8\n",
       [](Model&, const fs::path& file) {
         tovel::NodeGrid grid;
         const bool read = tovel::surfer::ReadGrid(file, grid) == tovel::surfer::GridRead::Read;
         return std::string(read ? "read " : "refused ") + Text(grid.zmax);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    std::string plain, marked;
    for (const bool mark : {false, true}) {
      // A new model for each run keeps the elements, messages and files of the plain run out of
      // the marked one.
      Model model;
      const fs::path file = model.folder() / c.file;
      testing_support::writeFile(file, (mark ? kMark : "") + c.text);
      (mark ? marked : plain) = c.read(model, file);
    }
    EXPECT_EQ(marked, plain);
  }
}

}  // namespace
}  // namespace modelfile_test
