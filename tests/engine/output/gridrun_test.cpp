// The grid road of the main program, end to end: tovel.dat with a well in uniform flow, its
// solution from a solution file (GRIDONLY) or from the solve (SOLVEANDGRID), the grid files
// in every format, and a user stop during the grid.
#include <gtest/gtest.h>
#include <map>
#include <sstream>

#include "base/constants.h"
#include "formats/fortio.h"
#include "base/runio.h"
#include "base/status.h"
#include "driver/driver.h"
#include "driver/read.h"
#include "driver/solution.h"
#include "gdalsupport.h"
#include "gridfixture.h"
#include "output/grid.h"
#include "scratch.h"
#include "stopconsole.h"
#include "wellflow.h"

namespace {

using namespace tovel;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::rtrim;
using testing_support::ScratchFolder;

// The window of the runs: 100 x 50 intervals of 0.5 over x -5..45, y -2.5..22.5.
constexpr int kNx = 100, kNy = 50;
constexpr double kXmin = -5.0, kXmax = 45.0, kYmin = -2.5, kYmax = 22.5, kSpacing = 0.5;

GridData Window() {
  GridData g;
  g.nx = kNx;
  g.ny = kNy;
  g.xmin = kXmin;
  g.xmax = kXmax;
  g.ymin = kYmin;
  g.ymax = kYmax;
  return g;
}

void WriteInput(const wellflow::Model& m, const std::string& run, const std::string& more = "") {
  testing_support::writeFile(kInputFile, run + "\n" + m.input() + "WINDOW 20 10 0.5 100 50\n" +
                                             "ARCINFOGRIDSASCIION\nARCINFOGRIDSBINARYON\n" + more + "ENDINPUT\n");
}

// The solution a solve of the model would leave: its constant and reference point.
void SetSolution(const wellflow::Model& m, Store& s) {
  s.FARFIELDDATA.constant = m.C;
  s.FARFIELDDATA.xref = m.xr;
  s.FARFIELDDATA.yref = m.yr;
}

void WriteSolutionFile(const wellflow::Model& m) {
  Store s;
  int status = kSuccess;
  RunState run;
  READ(s, run, status);
  ASSERT_EQ(status, kSuccess);
  SetSolution(m, s);
  WRITESOLUTIONFILE(s, status);
  ASSERT_TRUE(std::filesystem::exists(kSolutionFile));
}

// The closed-form head at node (i, k), k counted from the south; blank inside the well.
double ExpectedHead(const wellflow::Model& m, const GridData& g, int i, int k) {
  const double x = GridNodeX(g, i), y = GridNodeY(g, k);
  return std::hypot(x - m.xw, y - m.yw) < m.rw ? blank : m.head(x, y);
}

void ExpectHeadsOfTheModel(const wellflow::Model& m, const std::vector<double>& southFirst) {
  const GridData g = Window();
  ASSERT_EQ(southFirst.size(), g.nodes());
  int blanks = 0;
  for (int k = 1; k <= kNy + 1; ++k) {
    for (int i = 1; i <= kNx + 1; ++i) {
      const double want = ExpectedHead(m, g, i, k);
      const double got = southFirst[static_cast<std::size_t>((k - 1) * (kNx + 1) + i - 1)];
      if (want == blank) ++blanks;
      EXPECT_NEAR(got, want, 1e-6 * std::abs(want)) << "node " << i << "," << k;
    }
  }
  EXPECT_EQ(blanks, 1);
}

std::vector<double> DsbbValues(const std::string& bytes) {
  std::vector<double> v;
  for (std::size_t at = 56; at + 4 <= bytes.size(); at += 4) v.push_back(gridtest::ReadLE<float>(bytes, at));
  return v;
}

std::vector<double> DsaaValues(const std::vector<std::string>& lines) {
  std::vector<double> v;
  for (std::size_t l = 5; l < lines.size(); ++l) {
    std::vector<double> row;
    EXPECT_TRUE(fio::ParseList(lines[l], row));
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

std::vector<std::string> ProgressLines() {
  std::vector<std::string> out;
  for (const std::string& l : readLines(kProgressFile)) out.push_back(rtrim(l));
  return out;
}

// The grid phase's progress: "grid", its percentages, then "done".
void ExpectGridProgress(const std::vector<std::string>& lines, std::size_t at, int lastPercent) {
  ASSERT_GT(lines.size(), at);
  EXPECT_EQ(lines[at], " grid");
  int expected = 0;
  std::size_t l = at + 1;
  for (; l < lines.size() && lines[l] != " done"; ++l) {
    ASSERT_EQ(lines[l].size(), 6u) << lines[l];
    EXPECT_EQ(std::stoi(lines[l]), ++expected);
  }
  EXPECT_EQ(expected, lastPercent);
  ASSERT_LT(l, lines.size());
  EXPECT_EQ(lines[l], " done");
}

class GridRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Streams().console = &console_; }
  void TearDown() override { Streams().console = nullptr; }
  ScratchFolder folder_;
  std::ostringstream console_;
  wellflow::Model model_;
};

TEST_F(GridRunTest, GridOnlyWritesTheGridsOfTheSolutionFile) {
  WriteInput(model_, "GRIDONLY");
  WriteSolutionFile(model_);
  ASSERT_EQ(TOVEL(), kSuccess);

  const auto progress = ProgressLines();
  ExpectGridProgress(progress, 0, 100);
  EXPECT_EQ(progress.back(), " finished");
  EXPECT_NE(console_.str().find("% done"), std::string::npos);
  EXPECT_NE(console_.str().find(" Writing Output Grids"), std::string::npos);

  // Binary Surfer grid: 56 + 4 * 101 * 51 bytes, rows from the south.
  const std::string dsbb = readFile("head.grd");
  ASSERT_EQ(dsbb.size(), 20660u);
  EXPECT_EQ(dsbb.substr(0, 4), "DSBB");
  EXPECT_EQ(gridtest::ReadLE<std::int16_t>(dsbb, 4), 101);
  EXPECT_EQ(gridtest::ReadLE<std::int16_t>(dsbb, 6), 51);
  EXPECT_EQ(gridtest::ReadLE<double>(dsbb, 8), kXmin);
  EXPECT_EQ(gridtest::ReadLE<double>(dsbb, 16), kXmax);
  EXPECT_EQ(gridtest::ReadLE<double>(dsbb, 24), kYmin);
  EXPECT_EQ(gridtest::ReadLE<double>(dsbb, 32), kYmax);
  const std::vector<double> heads = DsbbValues(dsbb);
  ExpectHeadsOfTheModel(model_, heads);
  // The first row is the row at ymin: its first value is the head at (xmin, ymin).
  EXPECT_NEAR(heads.front(), model_.head(kXmin, kYmin), 1e-6 * model_.head(kXmin, kYmin));
  double lo = 1e300, hi = -1e300;
  for (double h : heads)
    if (h != blank) lo = std::min(lo, h), hi = std::max(hi, h);
  EXPECT_NEAR(gridtest::ReadLE<double>(dsbb, 40), lo, 1e-6 * std::abs(lo));
  EXPECT_NEAR(gridtest::ReadLE<double>(dsbb, 48), hi, 1e-6 * std::abs(hi));

  // Without area sinks there is no leakage grid, but the ESRI leakage files are written.
  EXPECT_FALSE(std::filesystem::exists("leakage.grd"));
  for (const char* name : {"stream.grd", "Qx.grd", "Qy.grd", "leakage.asc", "leakage.flt", "head.hdr"})
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  // The layout files come with the Surfer grids; the well is in wells.bna.
  const auto wells = readLines("wells.bna");
  ASSERT_EQ(wells.size(), 3u);
  EXPECT_EQ(wells[0].substr(0, 11), "\"WELL pumpi");

  // The ESRI grids hold the same heads, rows from the north.
  const auto asc = readLines("head.asc");
  ASSERT_EQ(asc.size(), 6u + 2 * 51);
  std::vector<double> fromAsc(static_cast<std::size_t>(101 * 51));
  for (int row = 1; row <= 51; ++row) {
    std::vector<double> values;
    ASSERT_TRUE(fio::ParseList(asc[static_cast<std::size_t>(6 + 2 * (row - 1))] + " " +
                                   asc[static_cast<std::size_t>(7 + 2 * (row - 1))],
                               values));
    ASSERT_EQ(values.size(), 101u);
    std::copy(values.begin(), values.end(), fromAsc.begin() + (51 - row) * 101);
  }
  ExpectHeadsOfTheModel(model_, fromAsc);
  const std::string flt = readFile("head.flt");
  ASSERT_EQ(flt.size(), 4u * 101 * 51);
  EXPECT_EQ(gridtest::ReadLE<float>(flt, 0), static_cast<float>(heads[50 * 101]));  // north-west corner
}

TEST_F(GridRunTest, SurferAsciiGridHoldsTheSameHeads) {
  WriteInput(model_, "GRIDONLY", "SURFERASCIIGRIDS\n");
  WriteSolutionFile(model_);
  ASSERT_EQ(TOVEL(), kSuccess);
  const auto lines = readLines("head.grd");
  ASSERT_EQ(lines.size(), 5u + 51);
  EXPECT_EQ(lines[0], "DSAA");
  EXPECT_EQ(lines[1], "   101    51");
  ExpectHeadsOfTheModel(model_, DsaaValues(lines));
}

TEST_F(GridRunTest, AllFormatsOpenInGdalWithTheSameGeoreference) {
  if (!gdalsupport::HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
  WriteInput(model_, "GRIDONLY");
  WriteSolutionFile(model_);
  ASSERT_EQ(TOVEL(), kSuccess);
  std::filesystem::rename("head.grd", "dsbb.grd");
  testing_support::writeFile(kInputFile, readFile(kInputFile).insert(9, "SURFERASCIIGRIDS\n"));
  ASSERT_EQ(TOVEL(), kSuccess);
  ASSERT_EQ(readFile("head.grd").substr(0, 4), "DSAA");
  const std::map<std::string, std::string> drivers{
      {"dsbb.grd", "GSBG"}, {"head.grd", "GSAG"}, {"head.asc", "AAIGrid"}, {"head.flt", "EHdr"}};
  const double x = GridNodeX(Window(), 21), y = GridNodeY(Window(), 31);  // a node away from the well
  for (const auto& [file, driver] : drivers) {
    SCOPED_TRACE(file);
    const gdalsupport::Georeference r = gdalsupport::Info(file);
    EXPECT_EQ(r.driver, driver);
    EXPECT_EQ(r.width, 101);
    EXPECT_EQ(r.height, 51);
    EXPECT_NEAR(r.originX, kXmin - kSpacing / 2, 1e-9);
    EXPECT_NEAR(r.originY, kYmax + kSpacing / 2, 1e-9);
    EXPECT_NEAR(r.pixelX, kSpacing, 1e-12);
    EXPECT_NEAR(r.pixelY, -kSpacing, 1e-12);
    EXPECT_TRUE(r.nodataBlank);
    EXPECT_NEAR(gdalsupport::ValueAt(file, x, y), model_.head(x, y), 1e-4);
  }
}

TEST_F(GridRunTest, SolveAndGridGridsTheSolvedModelAndWritesItsSolution) {
  WriteInput(model_, "SOLVEANDGRID");
  Phases phases;
  const wellflow::Model m = model_;
  phases.solve = [m](Store& s, RunState&, int& status, int, int) {
    SetSolution(m, s);
    status = kSuccess;
  };
  ASSERT_EQ(TOVEL(phases), kSuccess);
  const auto progress = ProgressLines();
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress[0], " solve");
  EXPECT_EQ(progress[1], " done");
  ExpectGridProgress(progress, 2, 100);
  EXPECT_EQ(progress.back(), " finished");
  ExpectHeadsOfTheModel(model_, DsbbValues(readFile("head.grd")));
  // The solution file of this run grids the same.
  Store s;
  int status = kSuccess;
  RunState run;
  READ(s, run, status);
  READSOLUTIONFILE(s, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(s.FARFIELDDATA.constant, m.C);
  EXPECT_EQ(s.FARFIELDDATA.xref, m.xr);
}

// A stopped grid is still written: the rows evaluated before the stop hold the new model's
// heads, the later ones blanks; the run ends with the STOP block, not the DONE block.
TEST_F(GridRunTest, UserStopDuringTheGridWritesTheRowsEvaluatedAndIsReported) {
  WriteInput(model_, "GRIDONLY");
  WriteSolutionFile(model_);
  ASSERT_EQ(TOVEL(), kSuccess);
  std::map<std::string, std::string> earlier;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if (ext == ".grd" || ext == ".asc" || ext == ".hdr" || ext == ".flt" || ext == ".bna") earlier[name] = readFile(name);
  }
  ASSERT_EQ(earlier.size(), 4u + 3 + 3 + 3 + 7);  // no leakage.grd, no discharge ESRI grids

  wellflow::Model changed = model_;
  changed.C += 10.0;
  WriteSolutionFile(changed);
  stopconsole::StopWhenShown buffer("50% done");
  std::ostream console(&buffer);
  Streams().console = &console;
  const int status = TOVEL();
  Streams().console = &console_;
  ASSERT_TRUE(buffer.fired());
  EXPECT_EQ(status, kSuccess);  // GRID's status; the stop is reported by the STOP block
  EXPECT_FALSE(std::filesystem::exists(kStopFile));

  EXPECT_NE(readFile("head.grd"), earlier.at("head.grd"));
  const int lastRow = 26;  // the file appears in row 26 of 51 (50%); row 27 is never started
  const std::vector<double> heads = DsbbValues(readFile("head.grd"));
  ASSERT_EQ(heads.size(), 101u * 51u);
  for (int j = 0; j < 51; ++j) {
    for (int i = 0; i < 101; i += 20) {
      const double h = heads[static_cast<std::size_t>(j) * 101 + i];
      if (j < lastRow) {
        const double x = kXmin + (kXmax - kXmin) * i / 100.0, y = kYmin + (kYmax - kYmin) * j / 50.0;
        EXPECT_NEAR(h, changed.head(x, y), 1e-5 * std::abs(changed.head(x, y))) << i << " " << j;
      } else {
        EXPECT_GT(h, 1e37) << i << " " << j;
      }
    }
  }
  const auto log = readLines(kLogFile);
  std::vector<std::string> trimmed;
  for (const auto& l : log) trimmed.push_back(rtrim(l));
  const auto has = [&](const std::string& text) { return std::find(trimmed.begin(), trimmed.end(), text) != trimmed.end(); };
  EXPECT_TRUE(has("----STOP" + std::string(42, '-')));
  EXPECT_TRUE(has("user-specified stop."));
  EXPECT_FALSE(has("----DONE" + std::string(42, '-')));
  EXPECT_TRUE(has(" The grid was stopped by the user; the grid and contour files hold the rows evaluated before the "
                  "stop, the other nodes blank."));
  EXPECT_NE(buffer.str().find("Writing Output Grids"), std::string::npos);

  // Progress: the percentages up to the row in which the stop file appeared, then "done".
  const auto progress = ProgressLines();
  ExpectGridProgress(progress, 0, GridPercentage(static_cast<long long>(lastRow) * 101, 101, 51));
  EXPECT_EQ(progress.back(), " finished");
}

// A stop found at the grid's first check leaves every node blank: no grid and no contour
// file of the stopped run is written, and those of the earlier run are removed together, so
// that the folder never shows the contours of one run beside the solution of another. The
// level files stay: they are the user's.
TEST_F(GridRunTest, UserStopAtTheStartOfTheGridRemovesTheEarlierGridsWithTheirContours) {
  const std::string contours = "SURFERGRIDSON\nATLASCONTON\nARCINFOGENERATECONTON\n";
  WriteInput(model_, "GRIDONLY", contours);
  WriteSolutionFile(model_);
  ASSERT_EQ(TOVEL(), kSuccess);
  const char* stems[] = {"head", "stream", "Qx", "Qy"};
  for (const char* q : stems) {
    for (const char* ext : {".grd", ".bna", ".gen"}) ASSERT_TRUE(std::filesystem::exists(std::string(q) + ext)) << q << ext;
  }
  const std::string levels = readFile("head.lvl");

  stopconsole::StopWhenShown buffer("Gridding");
  std::ostream console(&buffer);
  Streams().console = &console;
  EXPECT_EQ(TOVEL(), kSuccess);
  Streams().console = &console_;
  ASSERT_TRUE(buffer.fired());
  const std::string log = readFile(kLogFile);
  for (const char* q : stems) {
    SCOPED_TRACE(q);
    for (const char* ext : {".grd", ".bna", ".gen"}) EXPECT_FALSE(std::filesystem::exists(std::string(q) + ext)) << ext;
    for (const char* ext : {".bna", ".gen"}) {
      EXPECT_NE(log.find(std::string("Warning: no contour of ") + q + " was drawn; " + q + ext +
                         " of an earlier run was removed."),
                std::string::npos)
          << log;
    }
  }
  EXPECT_EQ(readFile("head.lvl"), levels);
}

}  // namespace
