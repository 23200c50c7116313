// The finite-difference grid files: the layout written, the grid read back, the checks of the
// reader and the default files of the two grids.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "meshes/modGridFiles.h"
#include "modelfile/modTransportInput.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

// Checks the text file of a finite-difference grid and the menu and transport input that use it.
// The file holds a header, the origin, the angle, the two counts, then the column edges and the
// row edges, each list closed by a line with "&". GridFiles works on the model state it was given:
// type 0 is the flow grid, type 1 the transport grid, and the name "none" stands for that type's
// default file in the model directory. A badly formed file empties the grid, while a missing one
// leaves it as it was.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// reader opens the file. Binary mode keeps "\r\n" and "\n" as they are given.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A grid of nx x ny cells at (x0, y0) turned by angle, with the given edges.
GridFrame Grid(double x0, double y0, double angle, std::vector<double> xs, std::vector<double> ys) {
  GridFrame g;
  g.x0 = x0;
  g.y0 = y0;
  g.angle = angle;
  // The counts are taken before the vectors are moved away. A direction has one edge more than it
  // has cells, so {0, 50, 100} gives 2.
  g.nx = static_cast<int>(xs.size()) - 1;
  g.ny = static_cast<int>(ys.size()) - 1;
  g.xs = std::move(xs);
  g.ys = std::move(ys);
  g.isValid = true;
  return g;
}

// Members are built in the order declared, so the state exists before files is bound to it, and
// the folder is removed after both are gone. The constructor body then points the model directory
// at the scratch folder, so default files land there and tests do not share them.
class GridFilesTest : public ::testing::Test {
 protected:
  GridFilesTest() { t.st.workspace.ModelDirectory = folder.path(); }
  ScratchFolder folder{false};
  doubles::TestState t;
  modGridFiles::GridFiles files{t.st};
  GridFrame& concentration() { return t.st.model.Transport.Grid; }
  GridFrame& flow() { return t.st.model.FDGrid; }
};

TEST_F(GridFilesTest, TwoByOneGridIsWrittenLineForLineToTheDefaultFile) {
  concentration() = Grid(1000, 2000, 0, {0, 50, 100}, {0, 100});
  ASSERT_TRUE(files.WriteGridOutput(1, "none"));
  // Edge lines have a blank in front, in the place of a sign, and one behind; the origin, angle
  // and count lines have neither.
  EXPECT_EQ(FileText(folder.path() / "concgrid.fwg"),
            "FiniteDifferenceGrid KRVN\n1000 2000\n0\n2 1\n 0 \n 50 \n 100 \n&\n 0 \n 100 \n&\n");
  // Grid 0 goes to its own default file; other types write nothing.
  flow() = Grid(-5.5, 0.25, 0, {-1.5, 2.5e-7}, {0, 1e20});
  // Number formats to keep: a fraction below one has no leading zero (.25), exponents have a
  // capital E, a sign and two digits (2.5E-07, 1E+20), and a negative edge puts its minus where
  // the blank would be.
  ASSERT_TRUE(files.WriteGridOutput(0, "none"));
  EXPECT_EQ(FileText(folder.path() / "InterpolationGrid.fwg"),
            "FiniteDifferenceGrid KRVN\n-5.5 .25\n0\n1 1\n-1.5 \n 2.5E-07 \n&\n 0 \n 1E+20 \n&\n");
  EXPECT_TRUE(files.WriteGridOutput(2, "none"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST_F(GridFilesTest, EmptiedGridIsWrittenWithCountsZeroAndOneEdgeEach) {
  GridFrame g;
  g.x0 = 3;
  g.y0 = 4;
  concentration() = g;  // no edges at all
  // The writer supplies one edge at 0 for each direction, so the rule of one edge more than the
  // count holds for 0 cells too.
  ASSERT_TRUE(files.WriteGridOutput(1, "none"));
  EXPECT_EQ(FileText(folder.path() / "concgrid.fwg"), "FiniteDifferenceGrid KRVN\n3 4\n0\n0 0\n 0 \n&\n 0 \n&\n");
}

TEST_F(GridFilesTest, RotatedGridReadsBackWithItsUnrotatedWindow) {
  const double angle = std::atan(1.0) * 4.0 / 6.0;  // 30 degrees
  const GridFrame written = Grid(512.25, -80.5, angle, {-10, 0, 12.5, 40, 41.125}, {5, 20, 35});
  flow() = written;
  const fs::path file = folder.path() / "rotated.fwg";
  ASSERT_TRUE(files.WriteGridOutput(0, file));
  // The target is cleared first, so the values checked below can come only from the file. It was
  // written as type 0 and is read as type 1: the file does not record which grid it came from.
  concentration() = GridFrame{};
  files.ReadFDGrid(1, file);
  const GridFrame& read = concentration();
  EXPECT_TRUE(read.isValid);
  EXPECT_EQ(read.x0, written.x0);
  EXPECT_EQ(read.y0, written.y0);
  // The angle passes through decimal text and may lose its last bits. The origin and edges are
  // short binary fractions such as 41.125, which come back exactly.
  EXPECT_NEAR(read.angle, angle, 1e-15);
  EXPECT_EQ(read.nx, 4);
  EXPECT_EQ(read.ny, 2);
  EXPECT_EQ(read.xs, written.xs);
  EXPECT_EQ(read.ys, written.ys);
  EXPECT_EQ(read.resolution, 2);
  // The window is the box from the origin without the rotation.
  EXPECT_EQ(read.window.west, 512.25);
  // The far sides are the origin plus the last edge. The near sides are the origin itself,
  // although the first edges here are -10 and 5.
  EXPECT_EQ(read.window.east, 512.25 + 41.125);
  EXPECT_EQ(read.window.south, -80.5);
  EXPECT_EQ(read.window.north, -80.5 + 35);
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST_F(GridFilesTest, ReaderAcceptsBlanksCrLfAnyHeaderAndWordsHoldingTheAmpersand) {
  const fs::path file = folder.path() / "loose.fwg";
  // The first line is skipped whatever it says, and a line with "&" anywhere in it closes an edge
  // list, so "x&" ends the columns and "&&" the rows.
  WriteText(file, "whatever\r\n  10   20 \r\n0\r\n1 1\r\n0\r\n   7.5\r\nx&\r\n0\r\n3\r\n&&\r\n");
  files.ReadFDGrid(1, file);
  EXPECT_TRUE(concentration().isValid);
  EXPECT_EQ(concentration().xs, (std::vector<double>{0, 7.5}));
  EXPECT_EQ(concentration().ys, (std::vector<double>{0, 3}));
  // The last "&" may be missing.
  WriteText(file, "FiniteDifferenceGrid KRVN\n0 0\n0\n1 1\n0\n1\n&\n0\n2\n");
  files.ReadFDGrid(1, file);
  EXPECT_TRUE(concentration().isValid);
  EXPECT_EQ(concentration().window.north, 2.0);
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST_F(GridFilesTest, MalformedFilesEmptyTheGridWithTheirMessage) {
  // Each text built on head goes on with the counts, which fix how many edge lines must come
  // before the "&". "2 1" needs three column edges, so with two of them the "&" stands where an
  // edge is due and the file is refused. Counts far beyond the file, such as 100000 or 1e300, end
  // in the same message.
  const std::string head = "FiniteDifferenceGrid KRVN\n100 200\n0.5\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"origin of one word", "h\n100\n0\n1 1\n0\n1\n&\n0\n1\n&\n"},
      {"angle not a number", "h\n1 2\nabc\n1 1\n0\n1\n&\n0\n1\n&\n"},
      {"two numbers on an edge line", head + "1 1\n0 50\n1\n&\n0\n1\n&\n"},
      {"edge line missing", head + "2 1\n0\n1\n&\n0\n1\n&\n"},
      {"first & missing", head + "1 1\n0\n1\n0\n1\n&\n"},
      {"file ends after the first &", head + "1 1\n0\n1\n&\n"},
      {"negative count", head + "-1 1\n&\n0\n1\n&\n"},
      {"count beyond the file", head + "100000 1\n0\n1\n&\n0\n1\n&\n"},
      {"huge count", head + "1e300 1\n0\n&\n0\n1\n&\n"},
      {"row edges short", head + "1 3\n0\n1\n&\n0\n1\n&\n"},
      {"something after the row edges", head + "1 1\n0\n1\n&\n0\n1\n5\n"},
      {"blank edge line", head + "1 1\n0\n\n&\n0\n1\n&\n"},
  };
  const fs::path file = folder.path() / "bad.fwg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(file, c.text);
    // Each case starts from a valid grid with a window of its own, so that both the emptying and
    // the kept window can be seen.
    concentration() = Grid(0, 0, 0, {0, 1, 2}, {0, 1});
    concentration().window = {9, 8, 7, 6};
    // The list is cleared for each case because the check below wants exactly one message.
    t.dialogs.shown.clear();
    files.ReadFDGrid(1, file);
    EXPECT_EQ(t.dialogs.Messages(),
              std::vector<std::string>{"Finite difference grid input file (" + file.string() + ") is improperly formatted"});
    const GridFrame& g = concentration();
    EXPECT_FALSE(g.isValid);
    EXPECT_EQ(g.nx, 0);
    EXPECT_EQ(g.ny, 0);
    // An emptied grid keeps one edge at 0 in each direction, the same form the writer gives a grid
    // without edges.
    EXPECT_EQ(g.xs, std::vector<double>{0.0});
    EXPECT_EQ(g.ys, std::vector<double>{0.0});
    EXPECT_EQ(g.window.north, 9.0) << "the window is kept";
  }
}

TEST_F(GridFilesTest, MissingFileIsReportedAndOnlyLowerCaseNoneNamesTheDefault) {
  concentration() = Grid(1, 2, 0, {0, 1}, {0, 1});
  files.ReadFDGrid(1, "None");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Finite difference grid file (None) not found"});
  EXPECT_TRUE(concentration().isValid) << "a missing file leaves the grid";

  // "None" and "NONE" are file names of their own.
  const fs::path plain = folder.path() / "None";
  ASSERT_TRUE(files.WriteGridOutput(1, plain));
  EXPECT_TRUE(fs::exists(plain));
  EXPECT_FALSE(fs::exists(folder.path() / "concgrid.fwg"));
  t.dialogs.shown.clear();
  // The message names concgrid.fwg, which shows that "none" was replaced by the default path
  // before the file was looked for.
  files.ReadFDGrid(1, "none");
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{"Finite difference grid file (" + (folder.path() / "concgrid.fwg").string() +
                                     ") not found"});
  // Grid 0 reads by default from the file it is written to.
  flow() = Grid(5, 6, 0, {0, 2}, {0, 3});
  ASSERT_TRUE(files.WriteGridOutput(0, "none"));
  flow() = GridFrame{};
  files.ReadFDGrid(0, "none");
  EXPECT_TRUE(flow().isValid);
  EXPECT_EQ(flow().x0, 5.0);
}

TEST_F(GridFilesTest, UnwritableFileFailsWithItsReason) {
  concentration() = Grid(0, 0, 0, {0, 1}, {0, 1});
  // Opening a file for writing does not create its folder, so the open fails.
  EXPECT_FALSE(files.WriteGridOutput(1, folder.path() / "no-such-folder" / "g.fwg"));
  EXPECT_NE(files.LastError().find("g.fwg"), std::string::npos) << files.LastError();
}

TEST_F(GridFilesTest, MainMenuSavesAndLoadsTheTransportGrid) {
  // The menu handlers reach the grid files through this pointer, so it is set before the first
  // click.
  t.st.windows.gridFiles = &files;
  concentration() = Grid(7, 8, 0, {0, 4}, {0, 2});
  const fs::path saved = folder.path() / "saved.fwg";
  // The queued path is what the file dialog returns, so it has to be queued before the click that
  // opens the dialog.
  t.dialogs.QueueChoice(saved.string());
  frm_MainMenu::mnuSaveGridAs_Click(t.st, -1);
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(t.dialogs.shown[0].title, "Save Rectangular Grid");
  concentration() = GridFrame{};
  t.dialogs.QueueChoice(saved.string());
  frm_MainMenu::mnuLoadGrid_Click(t.st, -1);
  EXPECT_TRUE(concentration().isValid);
  EXPECT_EQ(concentration().x0, 7.0);
  // Loading a grid also switches the transport model to use it.
  EXPECT_EQ(t.st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Grid);
  // A grid that cannot be saved says so.
  t.dialogs.QueueChoice((folder.path() / "missing" / "g.fwg").string());
  frm_MainMenu::mnuSaveGridAs_Click(t.st, -1);
  EXPECT_EQ(t.dialogs.Messages().back(),
            "The grid file " + (folder.path() / "missing" / "g.fwg").string() + " could not be written.");
}

TEST_F(GridFilesTest, TransportInputCarriesTheGridThroughItsFile) {
  // The defaults come first, so that they cannot replace the discretisation chosen below.
  modIniFile::SetTransportDefaults(t.st);
  t.st.windows.gridFiles = &files;
  t.st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  const GridFrame written = Grid(250, 750, 0.25, {0, 10, 25, 45}, {0, 30, 60});
  concentration() = written;
  std::string message;
  const fs::path input = folder.path() / "brantle.dat";
  ASSERT_TRUE(modTransportInput::WriteTransportFile(t.st, input, message)) << message;
  // Writing the transport input also writes the grid, to its default file beside the input.
  ASSERT_TRUE(fs::exists(folder.path() / "concgrid.fwg"));

  // The second state shares nothing with the first but the folder, so what it holds after reading
  // has come through the files. It needs its own GridFiles and the same model directory to find
  // concgrid.fwg.
  doubles::TestState other;
  modGridFiles::GridFiles otherFiles(other.st);
  other.st.windows.gridFiles = &otherFiles;
  other.st.workspace.ModelDirectory = folder.path();
  modIniFile::SetTransportDefaults(other.st);
  modTransportInput::ReadTransportFile(other.st, input, message);
  const GridFrame& read = other.st.model.Transport.Grid;
  EXPECT_TRUE(read.isValid);
  EXPECT_EQ(other.st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Grid);
  EXPECT_EQ(read.x0, 250.0);
  // Exact equality is fair here because 0.25 has an exact form in both decimal and binary.
  EXPECT_EQ(read.angle, 0.25);
  EXPECT_EQ(read.xs, written.xs);
  EXPECT_EQ(read.ys, written.ys);
}

}  // namespace
}  // namespace korvane
