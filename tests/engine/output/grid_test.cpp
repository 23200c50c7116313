// Grid evaluation: node values against closed forms, blanks, statistics, node positions,
// progress records and the stop file.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

#include "base/constants.h"
#include "base/runio.h"
#include "base/status.h"
#include "modelfixture.h"
#include "output/grid.h"
#include "scratch.h"
#include "stopconsole.h"
#include "wellflow.h"

namespace {

using namespace tovel;
using testing_support::readLines;
using testing_support::ScratchFolder;

// nx and ny count intervals, so the arrays hold (nx + 1) * (ny + 1) nodes: the 3 by 2 window of
// the stop-file test gives 4 * 3 = 12. The other grid fields keep what they held.
void SetWindow(GridData& g, int nx, int ny, double xmin, double xmax, double ymin, double ymax) {
  g.nx = nx;
  g.ny = ny;
  g.xmin = xmin;
  g.xmax = xmax;
  g.ymin = ymin;
  g.ymax = ymax;
}

// Value of a quantity at column i and row k counted from the south.
double At(const GridData& g, const std::vector<double>& v, int i, int k) { return v[g.node(i, g.ny + 2 - k)]; }

// The smallest and largest non-blank value of an array.
std::pair<double, double> Range(const std::vector<double>& v) {
  // The limits start reversed, so an array of blanks alone returns {1e300, -1e300}, the same pair
  // GRID leaves in the statistics of a quantity without values.
  double lo = 1e300, hi = -1e300;
  for (double x : v)
    if (x != blank) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

// Runs the grid phase on the store's window and returns its status. The start value of -99 is
// there to be overwritten, so a run that sets no status can be told from one that does.
int RunGrid(Store& s) {
  int status = -99;
  GRID(s, status);
  return status;
}

// The output streams are shared by the whole program, so each test lends them its own console and
// must hand everything back. A pointer left behind would refer to a console_ that is gone once the
// fixture is destroyed.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override { Streams().console = &console_; }
  // Runs before the members are destroyed, so the progress and log files are closed before folder_
  // goes away, even when an assertion ended the test early.
  void TearDown() override {
    Streams().console = nullptr;
    Streams().progress.close();
    Streams().log.close();
  }
  ScratchFolder folder_;
  std::ostringstream console_;
};

// Covers the confined and the unconfined zone in one grid, and checks the stored statistics
// against the values they summarise.
TEST_F(GridTest, WellInUniformFlowMatchesTheClosedForm) {
  const wellflow::Model m;
  Store s;
  m.apply(s);
  // The spacing is 60/120 = 40/80 = 0.5, which puts node i = 61, k = 41 at the well (10, 7).
  SetWindow(s.GRIDDATA, 120, 80, -20.0, 40.0, -13.0, 27.0);
  ASSERT_EQ(RunGrid(s), kSuccess);
  const GridData& g = s.GRIDDATA;
  int confined = 0, unconfined = 0, inWell = 0;
  for (int k = 1; k <= g.ny + 1; ++k) {
    for (int i = 1; i <= g.nx + 1; ++i) {
      const double x = GridNodeX(g, i), y = GridNodeY(g, k);
      const double h = At(g, g.head, i, k);
      // A node within the radius has no closed form to compare with. It must be blank, and it is
      // counted so that the test can show the case occurred.
      if (std::hypot(x - m.xw, y - m.yw) < m.rw) {
        ++inWell;
        EXPECT_EQ(h, blank);
        continue;
      }
      ASSERT_NE(h, blank) << i << "," << k;
      EXPECT_NEAR(h, m.head(x, y), 1e-10 * std::abs(m.head(x, y))) << i << "," << k;
      EXPECT_NEAR(At(g, g.stream, i, k), m.psi(x, y), 1e-10 * m.Q) << i << "," << k;
      EXPECT_EQ(At(g, g.leakage, i, k), blank);
      (m.confined(x, y) ? confined : unconfined)++;
    }
  }
  // Both counts guard the test itself: without nodes in each zone, one of the two head formulas
  // would go untested.
  EXPECT_GT(confined, 100);
  EXPECT_GT(unconfined, 20);
  EXPECT_EQ(inWell, 1);  // the node at the well's centre (10, 7), 1e-4 dx off it
  // The statistics are those of the values.
  const auto head = Range(g.head), stream = Range(g.stream), qx = Range(g.qx), qy = Range(g.qy);
  // The statistics are stored as minimum and maximum in turn, from index 1: head, leakage, stream
  // function, Qx, Qy. They are compared exactly because they must be picked from these same
  // doubles, with no arithmetic in between.
  EXPECT_EQ(g.GRIDSTATS[1], head.first);
  EXPECT_EQ(g.GRIDSTATS[2], head.second);
  EXPECT_EQ(g.GRIDSTATS[5], stream.first);
  EXPECT_EQ(g.GRIDSTATS[6], stream.second);
  EXPECT_EQ(g.GRIDSTATS[7], qx.first);  // the in-well node's zero discharge counts
  EXPECT_EQ(g.GRIDSTATS[8], qx.second);
  EXPECT_EQ(g.GRIDSTATS[9], qy.first);
  EXPECT_EQ(g.GRIDSTATS[10], qy.second);
  // No area sink: leakage has no value anywhere.
  EXPECT_EQ(g.GRIDSTATS[3], 1e300);
  EXPECT_EQ(g.GRIDSTATS[4], -1e300);
}

// Ties two separately stored results together: the heads are turned back into potentials,
// differenced, and compared with the discharges of the same grid.
TEST_F(GridTest, DischargeIsMinusTheGradientOfThePotentialOfTheHeadGrid) {
  const wellflow::Model m;
  Store s;
  m.apply(s);
  SetWindow(s.GRIDDATA, 200, 200, -20.0, 40.0, -23.0, 37.0);
  ASSERT_EQ(RunGrid(s), kSuccess);
  const GridData& g = s.GRIDDATA;
  const double dx = 0.3, pi = 3.141592653589793;
  int checked = 0;
  // The loops start at 3 and end at n - 1 so that the neighbours used are nodes 2 to n. Those are
  // all moved by the same small offset, while the edge nodes 1 and n + 1 are not. With an edge
  // node the two steps would differ and the error would no longer be of second order.
  for (int k = 3; k <= g.ny - 1; ++k) {
    for (int i = 3; i <= g.nx - 1; ++i) {
      const double x = GridNodeX(g, i), y = GridNodeY(g, k);
      const double r = std::hypot(x - m.xw, y - m.yw);
      // Close to the well the third derivative grows as 1/r^3 and a neighbour may be blank, so
      // differences there prove nothing.
      if (r < 2.0) continue;
      // Potential from the heads of the neighbours; central differences of second order.
      const auto phi = [&](int ii, int kk) { return m.phiOf(At(g, g.head, ii, kk)); };
      // Divides by the distance between the evaluated positions, not by 2 dx, so the quotient
      // belongs to the points where the heads were taken.
      const double qx = -(phi(i + 1, k) - phi(i - 1, k)) / (GridNodeX(g, i + 1) - GridNodeX(g, i - 1));
      const double qy = -(phi(i, k + 1) - phi(i, k - 1)) / (GridNodeY(g, k + 1) - GridNodeY(g, k - 1));
      // Truncation error dx^2/6 Phi''' with |Phi'''| <= Q/(2 pi) 2/(r - dx)^3.
      const double tol = 2.0 * dx * dx / 6.0 * m.Q / (2 * pi) * 2.0 / std::pow(r - dx, 3) + 1e-8;
      EXPECT_NEAR(At(g, g.qx, i, k), qx, tol) << i << "," << k;
      EXPECT_NEAR(At(g, g.qy, i, k), qy, tol) << i << "," << k;
      ++checked;
    }
  }
  // Of the 197 * 197 = 38809 nodes in the loops, the circle of radius 2 removes about 4 pi / 0.09
  // = 140.
  EXPECT_GT(checked, 30000);
}

TEST_F(GridTest, StreamFunctionJumpsByTheDischargeAcrossTheBranchCut) {
  const wellflow::Model m;
  Store s;
  m.apply(s);
  // Rows at y = 6.99 and 7.01 straddle the well at y = 7; the cut runs west of it.
  SetWindow(s.GRIDDATA, 40, 2, -10.0, 30.0, 6.99, 7.01);
  ASSERT_EQ(RunGrid(s), kSuccess);
  const GridData& g = s.GRIDDATA;
  for (int i = 1; i <= g.nx + 1; ++i) {
    const double x = GridNodeX(g, i);
    const double jump = At(g, g.stream, i, 3) - At(g, g.stream, i, 1);
    // One unit from the well, each row is seen 0.01 rad off the axis. The well's part of the jump
    // then misses Q, or 0 on the east side, by 0.02/(2 pi) = 0.3 percent, inside the 1 percent
    // allowed. Nearer columns see a wider angle and are left out.
    if (x < m.xw - 1.0) {
      EXPECT_NEAR(jump, m.Q, 0.01 * m.Q) << x;
    } else if (x > m.xw + 1.0) {
      EXPECT_NEAR(jump, 0.0, 0.01 * m.Q) << x;
    }
  }
}

TEST_F(GridTest, NodesArePlacedOnTheEdgesAndMovedInsideElsewhere) {
  // Aquifer type 2 with K = H = 1 and uniform flow (1, 1): head = C - (x - xr) - (y - yr),
  // so the heads show where each node was evaluated.
  Store s;
  s.AQUIFERDATA.type = 2;
  s.FARFIELDDATA.Qx0 = s.FARFIELDDATA.Qy0 = 1.0;
  s.FARFIELDDATA.constant = 1000.0;
  // Unequal spacings, dx = 0.957 and dy = 0.3, keep the offsets in x and y apart.
  SetWindow(s.GRIDDATA, 7, 3, 0.3, 7.0, 0.1, 1.0);
  ASSERT_EQ(RunGrid(s), kSuccess);
  const GridData& g = s.GRIDDATA;
  const double dx = (7.0 - 0.3) / 7, dy = 0.9 / 3;
  for (int k = 1; k <= 4; ++k) {
    for (int i = 1; i <= 8; ++i) {
      // Edge nodes lie exactly on the window, the others are moved by about 1e-4 dx in x and 1e-5
      // dy in y. For i = k = 2 this gives x = 1.257238 and y = 0.400003, so a head of 998.342759.
      // The tolerance of 1e-12 is far below the smaller offset of 3e-6, so a node evaluated
      // without it would fail.
      const double x = i == 1 ? 0.3 : i == 8 ? 7.0 : 0.3 + (i - 1) * dx + 9.99999974737875e-05 * dx;
      const double y = k == 1 ? 0.1 : k == 4 ? 1.0 : 0.1 + (k - 1) * dy + 1e-5 * dy;
      EXPECT_NEAR(At(g, g.head, i, k), 1000.0 - x - y, 1e-12) << i << "," << k;
      EXPECT_EQ(At(g, g.qx, i, k), 1.0);
      EXPECT_EQ(At(g, g.qy, i, k), 1.0);
    }
  }
}

// Nodes where the solution gives no head: blank head, stream function and leakage, zero
// discharge.
TEST_F(GridTest, NodesWithoutHeadAreBlankWithZeroDischarge) {
  // Each case changes a store that already has a head everywhere, so the blank comes from that one
  // change.
  struct Case {
    const char* name;
    std::function<void(Store&)> model;
  };
  const Case cases[] = {
      {"inside a well's radius", [](Store& s) { modelfixture::Builder{s}.well({0.0, 0.0}, 10.0, 0.3); }},
      {"dry", [](Store& s) { s.FARFIELDDATA.constant = -5.0; }},
      {"no conductivity", [](Store& s) { modelfixture::Builder{s}.circle({0.0, 0.0}, 0.5, 1e-10, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store s;
    s.FARFIELDDATA.constant = 50.0;
    s.FARFIELDDATA.Qx0 = 0.1;
    // Must follow the defaults above: the dry case replaces the constant 50 by -5.
    c.model(s);
    // Three by three nodes with the middle one, (2, 2), just beside the origin at (1e-4, 1e-5). It
    // therefore falls inside both the well radius of 0.3 and the circle of radius 0.5.
    SetWindow(s.GRIDDATA, 2, 2, -1.0, 1.0, -1.0, 1.0);
    ASSERT_EQ(RunGrid(s), kSuccess);
    const GridData& g = s.GRIDDATA;
    EXPECT_EQ(At(g, g.head, 2, 2), blank);
    EXPECT_EQ(At(g, g.stream, 2, 2), blank);
    EXPECT_EQ(At(g, g.leakage, 2, 2), blank);
    EXPECT_EQ(At(g, g.qx, 2, 2), 0.0);
    EXPECT_EQ(At(g, g.qy, 2, 2), 0.0);
  }
}

// Leakage and stream function exclude each other: a node has the first inside the area sink and
// the second outside it, while the head exists on both sides.
TEST_F(GridTest, AreaSinkNodesHaveLeakageAndNoStreamFunction) {
  Store s;
  s.AQUIFERDATA.thickness = 100.0;
  s.FARFIELDDATA.constant = 6000.0;
  const int a = modelfixture::Builder{s}.areasink(modelfixture::Box({0.1, 0.1}, 2.2, 1.0), {{1.0, 0.5}});
  s.AREASINKDATA(a).rate = 0.004;
  s.AREASINKDATA(a).x0 = s.AREASINKDATA(a).y0 = 99.0;  // not the centre: GRID recomputes it
  SetWindow(s.GRIDDATA, 6, 6, -3.0, 3.0, -3.0, 3.0);
  ASSERT_EQ(RunGrid(s), kSuccess);
  // The centre of the box is (1.2, 0.6), stored at single precision. The double 1.2 differs from
  // the widened float, so the exact comparison needs the same casts.
  EXPECT_EQ(s.AREASINKDATA(a).x0, static_cast<double>(static_cast<float>(1.2)));
  EXPECT_EQ(s.AREASINKDATA(a).y0, static_cast<double>(static_cast<float>(0.6)));
  const GridData& g = s.GRIDDATA;
  for (int k = 1; k <= 7; ++k) {
    for (int i = 1; i <= 7; ++i) {
      const double x = GridNodeX(g, i), y = GridNodeY(g, k);
      // Just two nodes qualify, those at x = 1 and x = 2 with y = 1. Nodes at 0 are moved by 1e-4
      // at most, which leaves them short of the side at 0.1.
      const bool inside = x > 0.1 && x < 2.3 && y > 0.1 && y < 1.1;
      EXPECT_EQ(At(g, g.leakage, i, k) == blank, !inside) << x << "," << y;
      EXPECT_EQ(At(g, g.stream, i, k) == blank, inside) << x << "," << y;
      if (inside) {
        EXPECT_EQ(At(g, g.leakage, i, k), 0.004);
      }
      EXPECT_NE(At(g, g.head, i, k), blank);
    }
  }
  // Both inside nodes carry the same rate, so minimum and maximum coincide. A blank taken into the
  // statistics would show as a huge maximum.
  EXPECT_EQ(g.GRIDSTATS[3], 0.004);
  EXPECT_EQ(g.GRIDSTATS[4], 0.004);
}

// A node where the solution is no number (here an area sink whose rate is NaN, so every node
// inside it) is blank in every quantity; the statistics and the other nodes are untouched and
// the log says how many nodes were blanked.
TEST_F(GridTest, NodesWithoutAFiniteValueAreBlankAndReported) {
  // The log has to be open before the run, since the report on blanked nodes is read back from it
  // below.
  Streams().log.open(kLogFile);
  Store s;
  s.AQUIFERDATA.thickness = 100.0;
  s.FARFIELDDATA.constant = 6000.0;
  s.FARFIELDDATA.Qx0 = 0.2;
  const int a = modelfixture::Builder{s}.areasink(modelfixture::Square({0.5, 0.5}, 1.0), {{1.0, 1.0}});
  s.AREASINKDATA(a).rate = std::numeric_limits<double>::quiet_NaN();
  SetWindow(s.GRIDDATA, 6, 6, -3.0, 3.0, -3.0, 3.0);
  ASSERT_EQ(RunGrid(s), kSuccess);
  Streams().log.close();
  const GridData& g = s.GRIDDATA;
  int blanked = 0;
  for (int k = 1; k <= 7; ++k) {
    for (int i = 1; i <= 7; ++i) {
      const double x = GridNodeX(g, i), y = GridNodeY(g, k);
      const bool inside = x > 0.5 && x < 1.5 && y > 0.5 && y < 1.5;
      for (const auto* v : {&g.head, &g.stream, &g.qx, &g.qy, &g.leakage})
        EXPECT_TRUE(std::isfinite(At(g, *v, i, k)));
      if (!inside) continue;
      ++blanked;
      // Here the discharges are blank as well, unlike at a node without head, where they are zero.
      for (const auto* v : {&g.head, &g.stream, &g.qx, &g.qy, &g.leakage}) EXPECT_EQ(At(g, *v, i, k), blank);
    }
  }
  EXPECT_EQ(blanked, 1);  // the node (1, 1)
  // Leakage has no value at any node, yet its pair 1e300 and -1e300 is finite and passes too.
  for (int j = 1; j <= 10; ++j) EXPECT_TRUE(std::isfinite(g.GRIDSTATS[static_cast<std::size_t>(j)])) << j;
  EXPECT_LT(g.GRIDSTATS[1], g.GRIDSTATS[2]);
  const auto log = readLines(kLogFile);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("grid nodes had no finite value"), std::string::npos);
  // The spaces around the count keep it from matching a longer number such as 11.
  EXPECT_NE(log.back().find(" 1 "), std::string::npos);
}

// Nine nodes make steps of about 11.1 percent, cut to whole numbers. Of the results only 55 and
// 100 are multiples of five, so the console shows two lines while progress gets all nine.
TEST_F(GridTest, PercentagesGoToTheConsoleInFivesAndToProgressWhenTheyChange) {
  Streams().progress.open(kProgressFile, fio::Status::Unknown, true);
  Store s;
  s.FARFIELDDATA.constant = 50.0;
  SetWindow(s.GRIDDATA, 2, 2, 0.0, 1.0, 0.0, 1.0);
  RunGrid(s);
  Streams().progress.close();
  EXPECT_EQ(readLines(kProgressFile), (std::vector<std::string>{"    11", "    22", "    33", "    44", "    55", "    66",
                                                                "    77", "    88", "   100"}));
  EXPECT_EQ(console_.str(), " " + fio::I(55, 12) + "% done\n " + fio::I(100, 12) + "% done\n");

  // More than 100 nodes: the console starts at 0, progress.out never holds 0.
  console_.str("");
  Streams().progress.open(kProgressFile, fio::Status::Unknown, true);
  SetWindow(s.GRIDDATA, 10, 10, 0.0, 1.0, 0.0, 1.0);
  RunGrid(s);
  Streams().progress.close();
  const auto progress = readLines(kProgressFile);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), "     1");
  EXPECT_EQ(progress.back(), "   100");
  // With 11 * 11 = 121 nodes a step is 0.83 percent, so no whole number is skipped and many
  // repeat. One record for each change gives 1 to 100, and the 0 of the first node is left out.
  EXPECT_EQ(progress.size(), 100u);
  std::vector<int> shown;
  std::istringstream lines(console_.str());
  // Reads the number, then drops the rest of the line, "% done", so that the next read starts at a
  // number again.
  for (int p; lines >> p;) {
    shown.push_back(p);
    lines.ignore(100, '\n');
  }
  std::vector<int> fives;
  for (int p = 0; p <= 100; p += 5) fives.push_back(p);
  EXPECT_EQ(shown, fives);
}

// A user stop is not an error: the status stays kSuccess and the run flag tells the caller. The
// arrays must still be sized and blank, so that later steps find no values of an earlier grid.
TEST_F(GridTest, StopFileAtTheStartLeavesEverythingBlankAndTheStatisticsAlone) {
  Store s;
  s.FARFIELDDATA.constant = 50.0;
  SetWindow(s.GRIDDATA, 3, 2, 0.0, 1.0, 0.0, 1.0);
  // A marker value in every slot shows whether the run writes any statistics.
  s.GRIDDATA.GRIDSTATS.fill(7.0);
  testing_support::writeFile(kStopFile, "");
  EXPECT_EQ(RunGrid(s), kSuccess);
  EXPECT_TRUE(s.run(kRunUserStop));
  EXPECT_FALSE(std::filesystem::exists(kStopFile));
  for (const auto* v : {&s.GRIDDATA.head, &s.GRIDDATA.stream, &s.GRIDDATA.qx, &s.GRIDDATA.qy, &s.GRIDDATA.leakage}) {
    ASSERT_EQ(v->size(), 12u);
    for (double x : *v) EXPECT_EQ(x, blank);
  }
  for (std::size_t j = 1; j <= 10; ++j) EXPECT_EQ(s.GRIDDATA.GRIDSTATS[j], 7.0);
  EXPECT_EQ(console_.str(), "");
}

TEST_F(GridTest, StopFileDuringTheGridIsNoticedAtTheNextRow) {
  stopconsole::StopWhenShown buffer("55% done");  // node 5 of 9: the middle of the second row
  std::ostream console(&buffer);
  // The percentage text itself triggers the stop, which fixes the moment without timing or a
  // second thread.
  Streams().console = &console;
  Store s;
  s.FARFIELDDATA.constant = 50.0;
  SetWindow(s.GRIDDATA, 2, 2, 0.0, 1.0, 0.0, 1.0);
  EXPECT_EQ(RunGrid(s), kSuccess);
  // Put back before the local stream and its buffer go out of scope at the end of the test.
  Streams().console = &console_;
  ASSERT_TRUE(buffer.fired());
  EXPECT_TRUE(s.run(kRunUserStop));
  EXPECT_FALSE(std::filesystem::exists(kStopFile));
  const GridData& g = s.GRIDDATA;
  // Rows are computed from the south, so k = 1 and 2 hold values and k = 3 keeps its blanks.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(At(g, g.head, i, 1), blank);
    EXPECT_NE(At(g, g.head, i, 2), blank);  // the row in which the file appeared is finished
    EXPECT_EQ(At(g, g.head, i, 3), blank);
    EXPECT_EQ(At(g, g.stream, i, 3), blank);
    EXPECT_EQ(At(g, g.qx, i, 3), blank);
  }
  // Unlike a stop at the start, a stop part way still yields statistics, here those of the
  // finished rows.
  EXPECT_EQ(g.GRIDSTATS[2], Range(g.head).second);
}

// Needs no store or streams, so it stands outside the fixture.
TEST(GridPercentage, LastNodeGivesExactlyAHundred) {
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 3}, {11, 11}, {101, 51}, {7, 500}, {501, 501}};
  for (const auto& [columns, rows] : sizes) {
    const long long nodes = static_cast<long long>(columns) * rows;
    EXPECT_EQ(GridPercentage(nodes, columns, rows), 100) << columns << "x" << rows;
    // One node is already the whole grid and gives 100, nine nodes give 100.001/9 = 11.1, cut to
    // 11, and above 100 nodes the first one gives 0.
    EXPECT_EQ(GridPercentage(1, columns, rows), nodes > 100 ? 0 : static_cast<int>(100.001 / nodes)) << nodes;
  }
  EXPECT_EQ(GridPercentage(1, 3, 3), 11);
  EXPECT_EQ(GridPercentage(5, 3, 3), 55);
}

}  // namespace
