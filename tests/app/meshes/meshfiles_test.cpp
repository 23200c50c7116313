// The triangular mesh files: the ftm reader's sections and faults, the conversion of the older
// set, and the load and save-as commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "meshes/modMesh.h"
#include "modelfile/modTransportInput.h"
#include "scratch.h"
#include "teststate.h"
#include "trimesh.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// Two triangles (0,0)-(10,0)-(10,10) and (0,0)-(10,10)-(0,10) sharing the side 0-2.
const std::string kHeader = "4\n2\n5\n0\n";
// A node line is its index, x, y and a fourth word, optionally followed by two words of direction.
// Node 2 carries the direction 3 4, so its length of 5 gives the unit vector 0.6, 0.8.
const std::string kNodes = "0 0 0 1\n1 10 0 1\n2 10 10 1 3 4\n3 0 10 1\n";
// Thirteen words a line: index, three corners, three neighbours, three sides, two values and a
// last word. Slot i lies opposite corner i: element 0 has 1 as its second neighbour because side
// 1, from node 2 to node 0, faces its second corner, node 1. The last word must be present but
// need not be a number, hence the x.
const std::string kElements =
    "0 0 1 2 -1 1 -1 0 1 2 .5 7 x\n"
    "1 0 2 3 -1 -1 0 3 4 1 0 0 x\n";
// Words in order: index, two end nodes, the corners opposite the side, the elements beside it, one
// more word, and a radius on curved sides. Side 1 is the shared one, with corners 1 and 3 and
// elements 0 and 1. The other four have -1 where there is no second element.
const std::string kSides =
    "0 1 2 0 -1 0 -1 1\n"
    "1 2 0 1 3 0 1 0\n"
    "2 0 1 2 -1 0 -1 2\n"
    "3 2 3 0 -1 1 -1 3\n"
    "4 3 0 2 -1 1 -1 1 25\n";
const std::string kTwoTriangles = kHeader + kNodes + kElements + kSides;

// Changes the first occurrence only, so the searched text must be long enough to hit the intended
// line. If it is absent, the expectation fails and names it, and the replace call then throws
// std::out_of_range, so a case cannot pass on unchanged text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(MeshFile, ReadsNodesElementsAndSidesOfTheFile) {
  MeshRecord mesh;
  std::string message;
  ASSERT_TRUE(modMesh::ParseMeshFTM(kTwoTriangles, mesh, message)) << message;
  EXPECT_TRUE(mesh.Loaded);
  EXPECT_EQ(mesh.NumNodes, 4);
  EXPECT_EQ(mesh.NumElements, 2);
  EXPECT_EQ(mesh.NumSides, 5);
  // A six-word node's direction is scaled to unit length; four words give none.
  EXPECT_DOUBLE_EQ(mesh.Nodes[2].DirX, 0.6);
  EXPECT_DOUBLE_EQ(mesh.Nodes[2].DirY, 0.8);
  EXPECT_EQ(mesh.Nodes[0].DirX, 0.0);
  EXPECT_EQ(mesh.Elements[0].Value1, 0.5);
  EXPECT_EQ(mesh.Elements[0].Value2, 7.0);
  // An index of -1 is accepted here and means that no element lies across that side, whereas a
  // corner of -1 is refused.
  EXPECT_EQ(mesh.Elements[1].Neighbours[0], -1);
  EXPECT_EQ(mesh.Sides[1].Elements[1], 1);
  // Nine words: curved with the radius of word 8; eight words straight.
  EXPECT_TRUE(mesh.Sides[4].Curved);
  EXPECT_EQ(mesh.Sides[4].Radius, 25.0);
  EXPECT_FALSE(mesh.Sides[3].Curved);
  EXPECT_EQ(mesh.Sides[3].Radius, 0.0);
  // CRLF line ends read alike.
  std::string crlf;
  // The carriage return ends up behind the last word of a line, such as the radius 25 of side 4,
  // and must not become part of it.
  for (char c : kTwoTriangles) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  MeshRecord again;
  ASSERT_TRUE(modMesh::ParseMeshFTM(crlf, again, message)) << message;
  EXPECT_EQ(again.Nodes, mesh.Nodes);
  EXPECT_EQ(again.Sides, mesh.Sides);
}

// Every fault must give the message of its own section and also clear the loaded flag, so a caller
// cannot go on using a mesh that was loaded earlier.
TEST(MeshFile, RefusesEachMalformedSectionWithItsMessage) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  // Every case alters one spot of the good text, so that spot alone can cause the refusal. Indices
  // count from 0: with 4 nodes a corner of 4 is already too large, and with 5 sides so is a side
  // slot of 5. A side whose two opposite corners are both -1 gets the doublenode message, not the
  // side message.
  const Case cases[] = {
      {"fourth header line of two words", Replace(kTwoTriangles, "5\n0\n", "5\n0 0\n"),
       "The FTM Mesh file header was in an incorrect format"},
      {"a five-word node", Replace(kTwoTriangles, "1 10 0 1\n", "1 10 0 1 9\n"), "Mesh node data was in an incorrect format"},
      {"a corner -1", Replace(kTwoTriangles, "0 0 1 2 -1", "0 -1 1 2 -1"), "Mesh element data was in an incorrect format"},
      {"a corner beyond the nodes", Replace(kTwoTriangles, "0 0 1 2 -1", "0 4 1 2 -1"),
       "Mesh element data was in an incorrect format"},
      {"a side slot beyond the sides", Replace(kTwoTriangles, "-1 0 1 2 .5", "-1 0 1 5 .5"),
       "Mesh element data was in an incorrect format"},
      {"a twelve-word element", Replace(kTwoTriangles, " 0 0 x\n", " 0 0\n"), "Mesh element data was in an incorrect format"},
      {"a seven-word side", Replace(kTwoTriangles, "3 2 3 0 -1 1 -1 3\n", "3 2 3 0 -1 1 -1\n"),
       "Mesh side data was in an incorrect format"},
      {"an end node beyond the nodes", Replace(kTwoTriangles, "3 2 3 0 -1 1 -1 3\n", "3 2 9 0 -1 1 -1 3\n"),
       "Mesh side data was in an incorrect format"},
      {"a side without opposite corners", Replace(kTwoTriangles, "3 2 3 0 -1 1 -1 3\n", "3 2 3 -1 -1 1 -1 3\n"),
       "Mesh doublenode data was in an incorrect format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshRecord mesh;
    // Set beforehand, because a fresh record could not show that the parser itself clears the
    // flag.
    mesh.Loaded = true;
    std::string message;
    EXPECT_FALSE(modMesh::ParseMeshFTM(c.text, mesh, message));
    EXPECT_EQ(message, c.message);
    EXPECT_FALSE(mesh.Loaded);
  }
}

TEST(MeshFile, AFileShorterThanItsCountsIsNotLoaded) {
  MeshRecord mesh;
  std::string message;
  // The header announces 5 sides but one side line follows. The line itself is well formed, so the
  // refusal comes from the missing lines, and the message repeats the counts of the header.
  EXPECT_FALSE(modMesh::ParseMeshFTM(kHeader + kNodes + kElements + "0 1 2 0 -1 0 -1 1\n", mesh, message));
  EXPECT_FALSE(mesh.Loaded);
  EXPECT_NE(message.find("ends before the 4 nodes, 2 elements and 5 sides"), std::string::npos) << message;
}

TEST(MeshFile, AWordThatIsNoNumberInAnIndexKeepsTheLoadedFlag) {
  MeshRecord mesh;
  // Starts as true so that the expectation below can tell a kept flag from one that was cleared,
  // as it is for the malformed sections above.
  mesh.Loaded = true;
  std::string message;
  // The letter stands where a corner index belongs. The word count of the line is right, so this
  // is a failed conversion and not a format fault, and it gets the general message.
  EXPECT_FALSE(modMesh::ParseMeshFTM(Replace(kTwoTriangles, "0 0 1 2 -1", "0 a 1 2 -1"), mesh, message));
  EXPECT_EQ(message, "Unrecognized error in module ReadmeshFTM");
  EXPECT_TRUE(mesh.Loaded);
  // A fractional index is rounded, halves to even.
  ASSERT_TRUE(modMesh::ParseMeshFTM(Replace(kTwoTriangles, "0 0 1 2 -1", "0 0.4 1 2.5 -1"), mesh, message)) << message;
  // 0.4 becomes 0 and 2.5 becomes 2. Rounding halves upwards would give 3, which is also a valid
  // node here and so would pass the range check unnoticed.
  EXPECT_EQ(mesh.Elements[0].Nodes, (std::array<int, 3>{0, 1, 2}));
}

TEST(MeshFile, MissingAndEmptyFilesLeaveTheMeshAndSayWhich) {
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
  MeshRecord mesh;
  // A marker value: if either failed read reset or replaced the record, the 7 would be gone.
  mesh.NumNodes = 7;
  EXPECT_FALSE(modMesh::ReadmeshFTM(t.st, folder.path() / "none.ftm", mesh));
  writeFile(folder.path() / "empty.ftm", "");
  EXPECT_FALSE(modMesh::ReadmeshFTM(t.st, folder.path() / "empty.ftm", mesh));
  EXPECT_EQ(mesh.NumNodes, 7);
  const auto shown = t.dialogs.Messages();
  // Must be an assertion that stops the test, since the lines below index both messages.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Mesh file (" + (folder.path() / "none.ftm").string() + ") does not exist.");
  EXPECT_EQ(shown[1], "File " + (folder.path() / "empty.ftm").string() + " is empty");
  // A read that succeeds tells the map window.
  writeFile(folder.path() / "ok.ftm", kTwoTriangles);
  EXPECT_TRUE(modMesh::ReadmeshFTM(t.st, folder.path() / "ok.ftm", mesh));
  EXPECT_EQ(t.graphicsWindow.calls.back(), "ResetButtons");
}

// An older mesh set in its own folder: the nodes, elements and sides in files of their own, each
// headed by its count, and a double-node file on request. The base path has no extension, which is
// the form ReadMesh takes.
struct OldSet {
  testing_support::ScratchFolder folder{false};
  fs::path base;
  explicit OldSet(bool doubleNodes) {
    base = folder.path() / "old";
    writeFile(base.string() + ".n", "4\n" + kNodes);
    writeFile(base.string() + ".e", "2\n" + kElements);
    writeFile(base.string() + ".s", "5\n" + kSides);
    // The count of 2 is followed by three lines, so the conversion has to stop by the count and
    // not at the end of the file.
    if (doubleNodes) writeFile(base.string() + ".d", "2\nfirst pair\nsecond pair\nnot copied\n");
  }
};

TEST(MeshFile, AnOldSetConvertsToTheConcatenationOfItsFiles) {
  for (bool doubleNodes : {false, true}) {
    SCOPED_TRACE(doubleNodes);
    OldSet set(doubleNodes);
    doubles::TestState t;
    MeshRecord mesh;
    ASSERT_TRUE(modMesh::ReadMesh(t.st, set.base, mesh));
    EXPECT_TRUE(mesh.Loaded);
    // The conversion writes each count with a blank on both sides. The fourth count comes from the
    // double-node file and is 0 when there is none.
    const std::string counts = std::string(" 4 \n 2 \n 5 \n") + (doubleNodes ? " 2 \n" : " 0 \n");
    // The bodies are carried over word for word, without their count lines, in the order nodes,
    // elements, sides, double nodes.
    const std::string expected = counts + kNodes + kElements + kSides + (doubleNodes ? "first pair\nsecond pair\n" : "");
    EXPECT_EQ(readFile(set.base.string() + ".ftm"), expected);
    EXPECT_EQ(t.dialogs.Messages().front(), "New File " + set.base.string() +
                                                ".ftm is being created in updated Ferrow Triangular Mesh (*.ftm) file format");
    // The converted file reads back as the same mesh.
    MeshRecord reread;
    std::string message;
    // With double nodes the text ends in two lines that hold no numbers. The parser accepts them
    // after the sides, and it also accepts the blanks around the counts.
    ASSERT_TRUE(modMesh::ParseMeshFTM(expected, reread, message)) << message;
    EXPECT_EQ(reread.Sides, mesh.Sides);
  }
}

TEST(MeshFile, AFailedConversionKeepsTheEarlierFtm) {
  OldSet set(false);
  // Not a mesh at all, so any rewriting of the file by the failed conversion would show.
  writeFile(set.base.string() + ".ftm", "earlier");
  // Side 3 loses both opposite corners. In the older set this fault has a message of its own,
  // which speaks of the doublenodes file.
  writeFile(set.base.string() + ".s", "5\n" + Replace(kSides, "3 2 3 0 -1 1 -1 3\n", "3 2 3 -1 -1 1 -1 3\n"));
  doubles::TestState t;
  MeshRecord mesh;
  EXPECT_FALSE(modMesh::ReadMesh(t.st, set.base, mesh));
  EXPECT_EQ(t.dialogs.Messages().back(), "Mesh doublenodes file was in an incorrect format");
  EXPECT_EQ(readFile(set.base.string() + ".ftm"), "earlier");
  // The faulty side file is still there, yet the last message must now be about the missing
  // element file.
  fs::remove(set.base.string() + ".e");
  EXPECT_FALSE(modMesh::ReadMesh(t.st, set.base, mesh));
  EXPECT_EQ(t.dialogs.Messages().back(), "ReadMesh: Mesh file (" + set.base.string() + ".e) does not exist.");
}

// Keeps the model folder apart from the folder the user picks from, so a test can tell a mesh that
// was copied in from one that was read where it lay.
struct LoadFixture {
  testing_support::ScratchFolder model{false};
  testing_support::ScratchFolder elsewhere{false};
  doubles::TestState t;
  LoadFixture() { t.st.workspace.ModelDirectory = model.path(); }
  void Load(const fs::path& chosen) {
    // The answer to the file dialog has to be queued before the command runs, because the command
    // asks for the file itself.
    t.dialogs.QueueChoice(chosen.string());
    modMesh::LoadTriangularMesh(t.st, "ConcMesh", t.st.model.TransportMesh);
  }
};

TEST(MeshLoad, AnFtmIsCopiedIntoTheModelFolderAndBecomesTheTransportDomain) {
  LoadFixture f;
  writeFile(f.elsewhere.path() / "site.ftm", kTwoTriangles);
  f.Load(f.elsewhere.path() / "site.ftm");
  EXPECT_TRUE(f.t.st.model.TransportMesh.Loaded);
  // The copy takes the name given to the command, ConcMesh, and not the name of the chosen file,
  // site.ftm.
  EXPECT_EQ(readFile(f.model.path() / "ConcMesh.ftm"), kTwoTriangles);
  EXPECT_EQ(f.t.st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
  EXPECT_EQ(f.t.dialogs.shown.at(0).title, "Open Triangular Mesh");
  EXPECT_NE(f.t.graphicsWindow.calls.end(),
            std::find(f.t.graphicsWindow.calls.begin(), f.t.graphicsWindow.calls.end(), "Redraw misc"));
}

TEST(MeshLoad, ABadMeshChangesNeitherTheModelsMeshFileNorTheDomain) {
  LoadFixture f;
  writeFile(f.model.path() / "ConcMesh.ftm", kTwoTriangles);
  // Node 1 is left with three words, one fewer than the least a node line may have.
  writeFile(f.elsewhere.path() / "bad.ftm", Replace(kTwoTriangles, "1 10 0 1\n", "1 10 0\n"));
  // Set explicitly so that a switch to the mesh would be visible. A successful load makes that
  // switch.
  f.t.st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  f.Load(f.elsewhere.path() / "bad.ftm");
  EXPECT_EQ(f.t.dialogs.Messages().back(), "Mesh node data was in an incorrect format");
  EXPECT_EQ(readFile(f.model.path() / "ConcMesh.ftm"), kTwoTriangles);
  EXPECT_EQ(f.t.st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Grid);
}

TEST(MeshLoad, AnUpperCaseExtensionIsTakenAsAnOldSet) {
  LoadFixture f;
  // The content is a good mesh, so the refusal can only come from the name: the extension is
  // compared with its case, and no older files lie beside it.
  writeFile(f.elsewhere.path() / "MESH.FTM", kTwoTriangles);
  f.Load(f.elsewhere.path() / "MESH.FTM");
  EXPECT_EQ(f.t.dialogs.Messages().back(),
            "Cannot load mesh: There is no mesh to load (or the complete set of mesh files does not exist)");
  EXPECT_FALSE(f.t.st.model.TransportMesh.Loaded);
}

TEST(MeshLoad, AnOldSetIsConvertedBesideItsFilesAndCopiedIn) {
  LoadFixture f;
  OldSet set(false);
  // Picking one file of the set is enough, as its extension is dropped to find the others.
  f.Load(set.base.string() + ".e");
  EXPECT_TRUE(f.t.st.model.TransportMesh.Loaded);
  EXPECT_TRUE(fs::exists(set.base.string() + ".ftm"));
  EXPECT_EQ(readFile(f.model.path() / "ConcMesh.ftm"), readFile(set.base.string() + ".ftm"));
}

// One test walks through three states of the model folder: no mesh, an older set, then the set
// together with an ftm. Each save needs a queued answer of its own.
TEST(MeshSaveAs, CopiesTheMeshOrItsOldSetOrSaysThereIsNone) {
  LoadFixture f;
  const fs::path target = f.elsewhere.path() / "copy.ftm";
  f.t.dialogs.QueueChoice(target.string());
  modMesh::SaveTriangularMeshAs(f.t.st, "ConcMesh");
  EXPECT_EQ(f.t.dialogs.Messages().back(), "Cannot save mesh: There is no mesh to save (or a mesh file does not exist)");
  // Each file holds its own extension as text, so the content of a copy tells which file it came
  // from.
  for (const char* s : {".n", ".e", ".s", ".d"}) writeFile(f.model.path() / (std::string("ConcMesh") + s), s);
  f.t.dialogs.QueueChoice(target.string());
  modMesh::SaveTriangularMeshAs(f.t.st, "ConcMesh");
  // The extension is added to the whole chosen name, giving copy.ftm.d.
  EXPECT_EQ(readFile(target.string() + ".d"), ".d");
  // Now both forms exist, and the ftm is the one that must arrive under the chosen name.
  writeFile(f.model.path() / "ConcMesh.ftm", kTwoTriangles);
  f.t.dialogs.QueueChoice(target.string());
  modMesh::SaveTriangularMeshAs(f.t.st, "ConcMesh");
  EXPECT_EQ(readFile(target), kTwoTriangles);
}

TEST(MeshFile, TheTransportReaderReadsConcMeshIntoTheTransportMesh) {
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
  t.st.workspace.ModelDirectory = folder.path();
  // The real mesh module in place of the recording double.
  class Files : public MeshFilesInterface {
   public:
    explicit Files(ModelState& st) : st_(st) {}
    // The interface returns nothing, so the result of the read is dropped here and success shows
    // only in the loaded flag of the mesh.
    void ReadmeshFTM(const fs::path& path, MeshRecord& mesh) override { modMesh::ReadmeshFTM(st_, path, mesh); }
    void ReadFTQFile(const fs::path&, MeshRecord&, MeshPropertySet&, double) override {}
    bool WriteFTQFile(const fs::path&, const MeshRecord&, const MeshPropertySet&, double) override { return true; }

   private:
    ModelState& st_;
  } files(t.st);
  t.st.windows.meshFiles = &files;
  const fs::path brl = folder.path() / "in.brl";
  writeFile(brl, "ReadFEMeshFromFile\nEnd\n");
  std::string message;
  // Without the file (a boundary drawn, no mesh generated yet) the domain is still the mesh.
  modTransportInput::ReadTransportFile(t.st, brl, message);
  EXPECT_EQ(t.st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
  EXPECT_FALSE(t.st.model.TransportMesh.Loaded);
  // The mesh is looked up in the model folder under this fixed name, as the input file itself
  // names none.
  writeFile(folder.path() / "ConcMesh.ftm", kTwoTriangles);
  modTransportInput::ReadTransportFile(t.st, brl, message);
  EXPECT_TRUE(t.st.model.TransportMesh.Loaded);
  EXPECT_EQ(t.st.model.TransportMesh.NumElements, 2);
  EXPECT_EQ(t.st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
}

TEST(MeshFile, GeneratedMeshesReadWithTheirExtents) {
  const testing_support::TriMesh generated = testing_support::MakeTriMesh(8, 5, 10.0, 100.0, 200.0, 0.2, 7);
  MeshRecord mesh;
  std::string message;
  ASSERT_TRUE(modMesh::ParseMeshFTM(generated.Ftm(), mesh, message)) << message;
  // 8 by 5 cells of two triangles make 80. The box follows from the cell size of 10: 100 + 8 * 10
  // = 180 and 200 + 5 * 10 = 250. The comparisons are exact, so the jitter of 0.2 must leave the
  // outer extents where they are.
  EXPECT_EQ(mesh.NumElements, 80);
  ExtentsRecord box;
  modMesh::GetMeshExtents(mesh, box);
  EXPECT_EQ(box.west, 100.0);
  EXPECT_EQ(box.east, 180.0);
  EXPECT_EQ(box.south, 200.0);
  EXPECT_EQ(box.north, 250.0);
}

}  // namespace
}  // namespace korvane
