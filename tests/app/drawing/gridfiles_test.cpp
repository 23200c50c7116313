// Grid records and their Surfer files: the readers' finish (levels, messages, refusals), the
// elevation model's progress and cancel, and the export of a record as a text grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/modGridOutput.h"
#include "platform/wholefile.h"
#include "formats/fortio.h"
#include "formats/surfergrid.h"
#include "gridfixture.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using testing_support::readFile;
using testing_support::ScratchFolder;
using testing_support::writeFile;
namespace surfer = tovel::surfer;

// 3 x 2 nodes over x 10..30 and y -5..5, values from 0.3 to 99.7.
tovel::NodeGrid SmallGrid() {
  // The corner values are 0.3 at (10, -5), 20.3 at (30, -5), 79.7 at (10, 5) and 99.7 at (30, 5).
  // Changing the formula shifts the contour levels and ranges that the tests below expect.
  return drawing_test::MakeGrid(3, 2, 10.0, 30.0, -5.0, 5.0, [](double x, double y) {
           return 0.3 + (x - 10.0) + 7.94 * (y + 5.0);
         }).grid;
}

// A Surfer 7 grid of one row over the columns, lower-left x xll and spacing dx.
std::string TaggedGrid(int columns, double xll, double dx, bool withData) {
  // The file is a chain of sections, each a four-letter tag, a 32-bit byte count and then that
  // many bytes. The counts must agree with what follows, or the reader is tested on a damaged file
  // by mistake.
  std::string b = "DSRB";
  tovel::fio::PutLE(b, std::int32_t{4});
  tovel::fio::PutLE(b, std::int32_t{2});
  b += "GRID";
  // 72 bytes are the two 32-bit counts, 8 bytes, and the eight doubles, 64 bytes. The row count
  // comes before the column count, and it is 2 here.
  tovel::fio::PutLE(b, std::int32_t{72});
  tovel::fio::PutLE(b, std::int32_t{2});
  tovel::fio::PutLE(b, std::int32_t{columns});
  for (double v : {xll, 0.0, dx, dx, 1.0, 2.0, 0.0, 1.70141e38}) tovel::fio::PutLE(b, v);
  // Without data the same bytes go under another tag, so the section lengths still add up but no
  // section holds node values.
  b += withData ? "DATA" : "FALT";
  tovel::fio::PutLE(b, static_cast<std::int32_t>(16 * columns));
  // The values alternate 1 and 2 through both rows. With 3 columns the rows are 1 2 1 and 2 1 2,
  // within the range 1 to 2 given in the header.
  for (int k = 0; k < 2 * columns; ++k) tovel::fio::PutLE(b, 1.0 + k % 2);
  return b;
}

// Shared by the tests here: a scratch folder that is also the model directory, where
// ExportSurferGrid puts its files. The folder is declared before the state, so it is destroyed
// after it.
struct GridFiles : testing::Test {
  ScratchFolder folder;
  doubles::TestState t;
  GridFiles() { t.st.workspace.ModelDirectory = folder.path(); }
  // Input prompts are not among these messages, though they do count in dialogs.shown.
  std::vector<std::string> Messages() const { return t.dialogs.Messages(); }
};

TEST_F(GridFiles, ReadFinishesWithTheLevelsOfTheRecordsMode) {
  ASSERT_TRUE(surfer::WriteBinaryGrid("head.grd", SmallGrid()));
  GridRecord g;
  g.Name = "Hydraulic Head";
  g.ContourColor = RGB(1, 2, 3);
  g.Ramp.R[2] = 77;
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "head.grd", g, false));
  EXPECT_TRUE(g.Loaded);
  EXPECT_EQ(g.NX(), 3);
  EXPECT_DOUBLE_EQ(g.XMax(), 30.0);
  // The binary form stores node values as 4-byte floats, so the value read is 99.7f widened to
  // double. The header keeps its range in doubles and gives 99.7 itself.
  EXPECT_DOUBLE_EQ(g.Z(2, 1), static_cast<double>(99.7f));
  // Natural levels of 0.3 .. 99.7: interval 10 from 10, 8 levels up to 90.
  EXPECT_DOUBLE_EQ(g.Interval, 10.0);
  EXPECT_DOUBLE_EQ(g.ContourMin, 10.0);
  // The count is of steps, not of lines: (90 - 10) / 10 = 8, although nine levels lie from 10 to
  // 90.
  EXPECT_EQ(g.ContourCount, 8);
  EXPECT_DOUBLE_EQ(g.ContourMax, 90.0);
  // A read replaces the grid and the levels. The name, colour and ramp belong to the record and
  // must survive it.
  EXPECT_EQ(g.Name, "Hydraulic Head");
  EXPECT_EQ(g.ContourColor, RGB(1, 2, 3));
  EXPECT_EQ(g.Ramp.R[2], 77);
  EXPECT_TRUE(Messages().empty());

  // In mode 2 the contour range is the value range, divided by the record's count.
  g.ContourMode = 2;
  g.ContourCount = 3;
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "head.grd", g, false));
  EXPECT_DOUBLE_EQ(g.ContourMin, 0.3);
  EXPECT_DOUBLE_EQ(g.ContourMax, 99.7);
  // (99.7 - 0.3) / 3 is 33.13333... without end. The comparison allows only a few units in the
  // last place, so it passes because the interval is rounded to seven decimals.
  EXPECT_DOUBLE_EQ(g.Interval, 33.1333333);
}

TEST_F(GridFiles, BlanksOfTheBinaryFormAreRejectedTheTextFormKeepsThem) {
  tovel::NodeGrid grid = SmallGrid();
  // Index 1 is column 1 of row 0, since values run along x first; the checks below read it as Z(1,
  // 0).
  grid.values[1] = 1.70141e38;
  ASSERT_TRUE(surfer::WriteBinaryGrid("b.grd", grid));
  ASSERT_TRUE(surfer::WriteAsciiGrid("a.grd", grid));
  GridRecord binary, text;
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "b.grd", binary, false));
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "a.grd", text, false));
  // The binary reader puts 1e38 in place of the blank, while the text reader keeps the number in
  // the file. Code that looks for blanks must therefore accept both.
  EXPECT_EQ(binary.Z(1, 0), 1e38);
  EXPECT_DOUBLE_EQ(text.Z(1, 0), 1.70141e38);
}

TEST_F(GridFiles, TaggedGridAndTheCaseOfTheName) {
  writeFile("surfer7.grd", TaggedGrid(3, 100.0, 10.0, true));
  GridRecord g;
  // The name differs in case from the file written above, so the reader has to find it regardless
  // of case. The last x is derived from the spacing: 100 + (3 - 1) * 10 = 120.
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "Surfer7.GRD", g, false));
  EXPECT_DOUBLE_EQ(g.XMin(), 100.0);
  EXPECT_DOUBLE_EQ(g.XMax(), 120.0);
  EXPECT_DOUBLE_EQ(g.Z(2, 1), 2.0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GridFiles, HeaderOnlyReadsNoValues) {
  ASSERT_TRUE(surfer::WriteBinaryGrid("head.grd", SmallGrid()));
  GridRecord g;
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "head.grd", g, true));
  EXPECT_TRUE(g.Loaded);
  EXPECT_EQ(g.NX(), 3);
  // This range comes from the header, so it is known even though no node was read.
  EXPECT_DOUBLE_EQ(g.ZMax(), 99.7);
  EXPECT_FALSE(g.HasValues());
}

// Every refusal names the file, answers false and leaves the record as it was.
TEST_F(GridFiles, RefusedFilesLeaveTheRecordAndSaySo) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  const std::string unreadable = " is not a Surfer grid (DSAA, DSBB or DSRB) that can be read: it is damaged, cut "
                                 "short, or holds other values than its header counts";
  const std::string noValue =
      " holds no node value that is a number (every node is blank, NaN or infinite); the grid was not loaded";
  tovel::NodeGrid nanGrid = SmallGrid();
  // The header range still holds ordinary numbers; the nodes alone are NaN. The bytes are read
  // back so that the loop can write them under the case's own name.
  for (double& v : nanGrid.values) v = std::nan("");
  ASSERT_TRUE(surfer::WriteBinaryGrid("made.grd", nanGrid));
  const std::string binaryNaN = readFile("made.grd");
  // In short.grd 2 x 3 nodes need 6 values and 4 follow; in long.grd 2 x 1 need 2 and 4 follow. In
  // tall.grd zero columns times a billion rows makes 0 values, which matches the empty body, so
  // the counts themselves must be checked. 1e300 and 3e9 do not fit a 32-bit integer. The last two
  // files are well formed but have no finite node, hence the other message.
  const Case cases[] = {
      {"empty.grd", "", " is empty"},
      {"text.grd", "a basemap perhaps\n1 2\n", unreadable},
      {"nodata.grd", TaggedGrid(3, 0.0, 1.0, false), unreadable},
      {"short.grd", "DSAA\n2 3\n0 1\n0 2\n0 9\n1 2\n3 4\n", unreadable},
      {"long.grd", "DSAA\n2 1\n0 1\n0 2\n0 9\n1 2\n3 4\n", unreadable},
      {"tall.grd", "DSAA\n0 1000000000\n0 1\n0 1\n0 1\n", unreadable},
      {"huge.grd", "DSAA\n0 1e300\n0 1\n0 1\n0 1\n", unreadable},
      {"wide.grd", "DSAA\n3e9 0\n0 1\n0 1\n0 1\n", unreadable},
      {"nan.grd", "DSAA\n2 2\n0 1\n0 2\n0 9\nNaN NaN\nnan inf\n", noValue},
      {"nanbinary.grd", binaryNaN, noValue},
  };
  for (const Case& c : cases) {
    writeFile(c.name, c.bytes);
    GridRecord g;
    // The record starts with a grid and an unusual ContourMin, so a reader that writes into it
    // before it has accepted the file is caught below.
    g.grid = SmallGrid();
    g.Loaded = true;
    g.ContourMin = -7.0;
    t.dialogs.shown.clear();
    EXPECT_FALSE(modGridOutput::ReadSurferGrid(t.st, c.name, g, false)) << c.name;
    EXPECT_EQ(Messages(), (std::vector<std::string>{std::string(c.name) + c.message})) << c.name;
    EXPECT_EQ(g.NX(), 3) << c.name;
    EXPECT_DOUBLE_EQ(g.ContourMin, -7.0) << c.name;
  }
  t.dialogs.shown.clear();
  GridRecord g;
  EXPECT_FALSE(modGridOutput::ReadSurferGrid(t.st, "absent.grd", g, false));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"absent.grd does not exist"}));
  EXPECT_FALSE(g.Loaded);
}

TEST_F(GridFiles, WrappedRowsReadAsTheValuesInOrder) {
  // The header asks for 3 x 2 = 6 values, but the lines hold 2, 1, 0, 1 and 2 of them. Line ends
  // and the blank line carry no meaning; values fill the rows in order, so 4 is Z(0, 1).
  writeFile("wrapped.grd", "DSAA\n3 2\n0 2\n0 1\n1 6\n1 2\n3\n\n4\n5 6\n");
  GridRecord g;
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "wrapped.grd", g, false));
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(g.Z(k % 3, k / 3), k + 1.0);
}

// The elevation model moves the progress window after every row; Cancel asks whether to stop.
TEST_F(GridFiles, ElevationModelProgressAndCancel) {
  ASSERT_TRUE(surfer::WriteAsciiGrid("topo.grd", SmallGrid()));
  GridRecord dem;
  modGridOutput::InitGridRecord(dem, "Topography", false);
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "topo.grd", dem, false));
  // The grid has two rows, so the steps are 1/2 and 2/2 of 100.
  EXPECT_EQ(t.progressBar.calls, (std::vector<std::string>{"value 50 x", "value 100 x"}));

  // Cancel at the first row; No goes on reading.
  GridRecord kept;
  modGridOutput::InitGridRecord(kept, "Topography", false);
  t.progressBar.calls.clear();
  // The double compares this counter with cancelAtUpdate, so it goes back to zero before each read
  // that is to be cancelled at its first row.
  t.progressBar.updates = 0;
  t.progressBar.cancelAtUpdate = 1;
  t.dialogs.QueueAnswer(platform::Answer::No);
  EXPECT_TRUE(modGridOutput::ReadSurferGrid(t.st, "topo.grd", kept, false));
  ASSERT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.dialogs.shown[0].text, modGridOutput::kCancelDEMQuestion);
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::YesNoCancel | platform::mb::Exclamation);
  // Both rows were reported, so the read went on after No.
  EXPECT_EQ(t.progressBar.calls.size(), 2u);

  // Yes ends the read: false, the record as it was.
  GridRecord cancelled;
  modGridOutput::InitGridRecord(cancelled, "Topography", false);
  t.progressBar.updates = 0;
  t.dialogs.QueueAnswer(platform::Answer::Yes);
  EXPECT_FALSE(modGridOutput::ReadSurferGrid(t.st, "topo.grd", cancelled, false));
  EXPECT_FALSE(cancelled.Loaded);
  EXPECT_EQ(cancelled.NX(), 0);
  EXPECT_EQ(t.dialogs.shown.size(), 2u) << "a cancelled read adds no message of its own";

  // Other grids move no progress.
  t.progressBar.calls.clear();
  GridRecord head;
  // The same file is read as before and the record's name alone differs, so the name decides
  // whether the progress window is used.
  modGridOutput::InitGridRecord(head, "Hydraulic Head", false);
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, "topo.grd", head, false));
  EXPECT_TRUE(t.progressBar.calls.empty());
}

TEST_F(GridFiles, InitialisingKeepsColoursAndResetsTheLevels) {
  GridRecord g;
  g.grid = SmallGrid();
  g.Loaded = true;
  g.ContourColor = RGB(9, 9, 9);
  g.Ramp = DefaultRamp();
  g.ContourMode = 2;
  g.ContourCount = 4;
  g.ShowLabels = true;
  g.ContourMin = 5.0;
  modGridOutput::InitGridRecord(g, "Leakage", true);
  EXPECT_EQ(g.Name, "Leakage");
  EXPECT_TRUE(g.ZeroContour);
  EXPECT_FALSE(g.Loaded);
  EXPECT_FALSE(g.ShowLabels);
  EXPECT_EQ(g.ContourMode, 0);
  EXPECT_EQ(g.ContourCount, 10);
  // The value array shrinks to one element while the column count stays at 3, as checked below.
  // After initialising, the counts no longer describe the array, and Loaded is false until the
  // next read.
  EXPECT_EQ(g.grid.values.size(), 1u);
  EXPECT_EQ(g.ContourColor, RGB(9, 9, 9));
  EXPECT_EQ(g.Ramp, DefaultRamp());
  // ContourMin is not reset, unlike the mode and the count; a successful read computes it anew.
  EXPECT_DOUBLE_EQ(g.ContourMin, 5.0);
  EXPECT_EQ(g.NX(), 3);

}

struct Export : GridFiles {
  GridRecord g;
  Export() {
    g.grid.columns = 2;
    g.grid.rows = 2;
    g.grid.xmin = 0.0;
    g.grid.xmax = 10.0;
    g.grid.ymin = -5.0;
    g.grid.ymax = 5.0;
    g.grid.zmin = -2.5;
    g.grid.zmax = 1.1e37;
    // 1e37 and 1.1e37 lie on either side of the limit above which the export writes a node as
    // blank.
    g.grid.values = {0.1, 1e37, 1.1e37, -2.5};
    g.Loaded = true;
  }
};

TEST_F(Export, WritesATextGridIntoTheModelFolder) {
  t.dialogs.QueueInput("depth");
  modGridOutput::ExportSurferGrid(t.st, g);
  const auto file = folder.path() / "depth.grd";
  // 1e37 is written as a number and 1.1e37 as the fixed blank text, which has no space before it.
  // The range line still shows the record's own maximum, 1.1E+37, because the header is not
  // recomputed.
  EXPECT_EQ(readFile(file), "DSAA\n2 2\n0 10\n-5 5\n-2.5 1.1E+37\n 0.1  1E+37 \n1.7014100091878E+038  -2.5 \n");
  ASSERT_EQ(t.dialogs.shown.size(), 2u);
  EXPECT_EQ(t.dialogs.shown[0].text, "Enter name of grid file (no extension) to export to");
  EXPECT_EQ(t.dialogs.shown[0].defaultText, "");
  EXPECT_EQ(t.dialogs.shown[1].text, "Output grid file " + file.string() + " created");
}

TEST_F(Export, ReadsBackToFifteenDigitsAndOpensInGdal) {
  g.grid.values = {3.14159265358979, -2.71828182845905e-7, 123456789.012345, 1.70141e38};
  g.grid.zmin = -2.71828182845905e-7;
  g.grid.zmax = 123456789.012345;
  t.dialogs.QueueInput("pi");
  modGridOutput::ExportSurferGrid(t.st, g);
  GridRecord back;
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(t.st, folder.path() / "pi.grd", back, false));
  // The fourth value is left out because it is a blank, which is exported as fixed text and
  // checked on its own below.
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(back.grid.values[k], g.grid.values[k], 1e-14 * std::fabs(g.grid.values[k])) << k;
  EXPECT_DOUBLE_EQ(back.grid.values[3], kGridBlank);
  // A skip ends the test here, so the checks that need no outside tool come first.
  if (std::system("command -v gdalinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "gdalinfo is not installed";
  const std::string command = "gdalinfo '" + (folder.path() / "pi.grd").string() + "' > info.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile("info.txt");
  const std::string info = readFile("info.txt");
  EXPECT_NE(info.find("Size is 2, 2"), std::string::npos) << info;
  // GSAG is the name of GDAL's driver for the text form, so finding it shows that the file was
  // recognised as such.
  EXPECT_NE(info.find("GSAG"), std::string::npos) << info;
}

// A grid of fractions as a depth to water near a river gives: every value opens in GDAL, whose
// reader stumbles on a number that starts with its decimal point.
TEST_F(Export, FractionsCarryTheirLeadingZeroAndGdalReadsEveryValue) {
  // 101 x 101 gives 10201 values, all between -0.999 and 0.999, so each number has a zero before
  // its decimal point that could be dropped.
  const int n = 101;
  g.grid.columns = g.grid.rows = n;
  g.grid.values.clear();
  double sum = 0.0;
  for (int k = 0; k < n * n; ++k) {
    const double v = std::sin(0.37 * k) * 0.999;
    g.grid.values.push_back(v);
    sum += v;
  }
  // The export writes the range held in the record, so it must be brought in line with the new
  // values first.
  g.grid.zmin = *std::min_element(g.grid.values.begin(), g.grid.values.end());
  g.grid.zmax = *std::max_element(g.grid.values.begin(), g.grid.values.end());
  t.dialogs.QueueInput("fractions");
  modGridOutput::ExportSurferGrid(t.st, g);
  const auto file = folder.path() / "fractions.grd";
  std::istringstream words(readFile(file));
  std::string word;
  int values = 0;
  while (words >> word) {
    ++values;
    // Searching backwards from position 0 can match only at the start, so this tests for a word
    // beginning with "." or "-.".
    EXPECT_FALSE(word.rfind(".", 0) == 0 || word.rfind("-.", 0) == 0) << word;
  }
  EXPECT_EQ(values, 1 + 2 + 6 + n * n);  // "DSAA", the counts, the three ranges, the values
  if (std::system("command -v gdalinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "gdalinfo is not installed";
  const std::string command = "gdalinfo -stats '" + file.string() + "' > info.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile("info.txt");
  const std::string info = readFile("info.txt");
  EXPECT_EQ(info.find("ERROR"), std::string::npos) << info;
  const std::size_t at = info.find("STATISTICS_MEAN=");
  ASSERT_NE(at, std::string::npos) << info;
  // 16 is the length of "STATISTICS_MEAN=", so the number starts right after it. A matching mean
  // shows that the values were read correctly, not merely without an error.
  EXPECT_NEAR(std::stod(info.substr(at + 16)), sum / (n * n), 1e-9);
  // With -stats, GDAL saves the statistics in a side file next to the grid.
  std::filesystem::remove(file.string() + ".aux.xml");
}

// A write that fails part-way leaves an earlier grid of that name as it was.
TEST_F(Export, AFailedWriteKeepsTheEarlierGrid) {
  const auto file = folder.path() / "depth.grd";
  {
    // The inner block closes the stream, so the earlier bytes are on disk before the export
    // starts.
    std::ofstream earlier(file, std::ios::binary);
    earlier << "earlier grid";
  }
  // A folder where the grid is written until whole makes the writing fail.
  std::filesystem::create_directories(platform::TemporaryNameOf(file) / "blocked");
  t.dialogs.QueueInput("depth");
  modGridOutput::ExportSurferGrid(t.st, g);
  // The grid is written under a temporary name and takes the place of the old file once whole, so
  // a failure before that cannot touch the old one.
  EXPECT_EQ(readFile(file), "earlier grid");
  ASSERT_EQ(Messages().size(), 1u);
  // Only the start of the message is compared, because the reason after the colon comes from the
  // system and varies.
  EXPECT_EQ(Messages()[0].rfind("Output grid file " + file.string() + " could not be written: ", 0), 0u)
      << Messages()[0];
}

TEST_F(Export, RefusedRequests) {
  GridRecord unloaded = g;
  unloaded.Loaded = false;
  modGridOutput::ExportSurferGrid(t.st, unloaded);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Must plot grid to screen before exporting"}));

  t.dialogs.shown.clear();
  modGridOutput::ExportSurferGrid(t.st, g);  // no name typed
  // The one dialog is the prompt itself; an empty answer ends the export without a message.
  EXPECT_EQ(t.dialogs.shown.size(), 1u);

  // Both kinds of slash are refused, even though a backslash is an ordinary character in a Linux
  // file name, and so is a bare "..".
  for (const char* name : {"../outside", "sub/depth", "sub\\depth", ".."}) {
    t.dialogs.shown.clear();
    t.dialogs.QueueInput(name);
    modGridOutput::ExportSurferGrid(t.st, g);
    ASSERT_EQ(Messages().size(), 1u) << name;
    EXPECT_NE(Messages()[0].find("may not hold"), std::string::npos) << name;
  }
  // A message alone would not prove that nothing was written, so the places these names point to
  // are checked as well.
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "outside.grd"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sub"));
}

}  // namespace
}  // namespace korvane
