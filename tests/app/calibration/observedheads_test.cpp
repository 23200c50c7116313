// The observed-head grid interpolated from observations, rivers and lakes, and the model-error
// grid.
#include <cmath>

#include <gtest/gtest.h>

#include "calibration/modObservations.h"
#include "calibration/modObservedHeads.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace frmObservations;

// Builds small models in memory, runs the gridding of observed heads and of the model error on
// them, and reads the resulting grids back. SetUp gives a window of 100 by 100 with a resolution
// of 10, so the default grid has 11 by 11 nodes spaced 10 apart, and node (i, j) stands at (10i,
// 10j). Observe and Mask change the model that the next CreateObservedHeadsGrid call works from,
// so they come before it. That call fills the grid g refers to, and Values condenses it into a
// range and counts for the checks.
class ObservedHeads : public ::testing::Test {
 protected:
  doubles::TestState t;
  State& st = t.st;
  GridRecord& g = st.grids.ObservedHeadGrid;

  void SetUp() override {
    // The extents begin with north, then east; the two sides are equal here, so the order only
    // shows where a test sets its own window.
    st.model.Solution.GridWindow = {100.0, 100.0, 0.0, 0.0};
    st.model.Solution.GridResolution = 10;
  }
  void Observe(double x, double y, double head) {
    st.model.HeadObservations[NewHeadObs(st, x, y)].Value = head;
  }
  void Mask(double west, double south, double east, double north) {
    PolygonRecord& ring = st.model.Solution.ContourMask;
    ring.x = {west, east, east, west, west};
    ring.y = {south, south, north, north, south};
    ring.nNodes = 5;
    st.model.Solution.ContourMaskEnabled = true;
  }
  // The smallest and largest value of the nodes that are not blank, and their number.
  struct Range {
    // The limits start inverted so that the first node replaces both. If every node is blank they
    // stay that way, with lo above hi.
    double lo = 1e300, hi = -1e300;
    int nodes = 0, blanks = 0;
  };
  Range Values() const {
    Range r;
    for (int j = 0; j < g.NY(); ++j)
      for (int i = 0; i < g.NX(); ++i) {
        const double z = g.Z(i, j);
        // Blank nodes are counted apart, because their value is at or above the threshold and
        // would swamp hi.
        if (z >= kGridBlankThreshold) {
          ++r.blanks;
          continue;
        }
        r.lo = std::min(r.lo, z);
        r.hi = std::max(r.hi, z);
        ++r.nodes;
      }
    return r;
  }
};

TEST_F(ObservedHeads, NodesLieWithinTheObservedRangeWithOrWithoutAMask) {
  Observe(10, 10, 12.0);
  Observe(80, 30, 15.5);
  Observe(40, 90, 13.0);
  CreateObservedHeadsGrid(st);
  ASSERT_TRUE(g.Loaded);
  EXPECT_EQ(g.NX(), 11);
  EXPECT_EQ(g.NY(), 11);
  Range r = Values();
  EXPECT_EQ(r.nodes, 121);  // no mask: every node is interpolated
  EXPECT_GE(r.lo, 12.0);
  EXPECT_LE(r.hi, 15.5);
  // The contour limits are the smallest and largest observed heads themselves, not those of the
  // interpolated nodes.
  EXPECT_EQ(g.ContourMin, 12.0);
  EXPECT_EQ(g.ContourMax, 15.5);
  EXPECT_EQ(g.ContourMode, 2);
  EXPECT_EQ(g.ContourCount, 10);
  // The observation on node (1, 1) dominates it without being copied.
  EXPECT_NEAR(g.Z(1, 1), 12.0, 1e-6);
  EXPECT_NE(g.Z(1, 1), 12.0);

  // A mask over the western half: only its inside is interpolated.
  Mask(-1, -1, 45, 101);
  g.Loaded = false;
  CreateObservedHeadsGrid(st);
  r = Values();
  // The columns at x = 0, 10, 20, 30 and 40 lie inside the mask, which ends at 45, and the six
  // from x = 50 on are blank. The mask passes the window's other edges by 1, so no node falls on
  // its border.
  EXPECT_EQ(r.nodes, 5 * 11);
  EXPECT_EQ(r.blanks, 6 * 11);
  EXPECT_GE(r.lo, 12.0);
  EXPECT_LE(r.hi, 15.5);
  EXPECT_GE(g.Z(10, 5), kGridBlankThreshold);
}

TEST_F(ObservedHeads, InverseCubeWeightsOfTwoPoints) {
  // Nodes on the line between the points weigh them by 1/d^3: at distances a and b the value
  // is (h1/a^3 + h2/b^3) / (1/a^3 + 1/b^3).
  Observe(0, 50, 10.0);
  Observe(100, 50, 20.0);
  CreateObservedHeadsGrid(st);
  // Node (5, 5) is at x = 50, midway between the points, so the weights are equal and the value is
  // the plain mean.
  EXPECT_NEAR(g.Z(5, 5), 15.0, 1e-12);
  // Node (3, 5) is at x = 30. The weights stand as 343 to 27, which gives (3430 + 540) / 370,
  // about 10.73.
  const double a = 30.0, b = 70.0;
  const double expected = (10.0 / (a * a * a) + 20.0 / (b * b * b)) / (1.0 / (a * a * a) + 1.0 / (b * b * b));
  EXPECT_NEAR(g.Z(3, 5), expected, 1e-12);
}

TEST_F(ObservedHeads, ConstantDataGiveAConstantGrid) {
  for (auto [x, y] : {std::pair{5.0, 5.0}, {50.0, 95.0}, {90.0, 20.0}, {33.0, 61.0}}) Observe(x, y, 42.5);
  CreateObservedHeadsGrid(st);
  const Range r = Values();
  EXPECT_EQ(r.nodes, 121);
  // Equal heads average to themselves whatever the weights; the tolerance only allows for rounding
  // in the division.
  EXPECT_NEAR(r.lo, 42.5, 1e-12);
  EXPECT_NEAR(r.hi, 42.5, 1e-12);
}

TEST_F(ObservedHeads, DataPointsOfRiversAndLakes) {
  RiverRecord& river = st.model.Rivers[st.model.Rivers.Append()];
  river.Line = {{0, 100}, {0, 0}, 2};
  river.Heads = {10, 20};
  std::vector<HeadDatum> data = ObservedHeadData(st);
  ASSERT_EQ(data.size(), 4u);
  // The river is cut into four equal parts of 25, with a datum at the middle of each. The first is
  // at 12.5, an eighth of the way along, so its head is 10 + 10 / 8 = 11.25.
  const double xs[] = {12.5, 37.5, 62.5, 87.5}, hs[] = {11.25, 13.75, 16.25, 18.75};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(data[k].x, xs[k]);
    EXPECT_DOUBLE_EQ(data[k].head, hs[k]);
  }
  CreateObservedHeadsGrid(st);
  const Range r = Values();
  EXPECT_GE(r.lo, 11.25);
  EXPECT_LE(r.hi, 18.75);

  LakeRecord& lake = st.model.Lakes[st.model.Lakes.Append()];
  lake.Outline = {{20, 40, 40, 20, 20}, {20, 20, 40, 40, 20}, 5, 400};
  lake.Head = 7.0;
  data = ObservedHeadData(st);
  // The river's 4 data come first and the lake adds 16 after them, each with the lake's one head.
  ASSERT_EQ(data.size(), 20u);
  for (std::size_t k = 4; k < 20; ++k) EXPECT_EQ(data[k].head, 7.0);

  // Disabled elements and other kinds give nothing; without any data a message, nothing built.
  st.model.Rivers[0].Disabled = true;
  st.model.Lakes[0].Kind = 2;
  EXPECT_TRUE(ObservedHeadData(st).empty());
  // The grid is emptied first, so that a column count of 0 below proves this call built nothing.
  g = GridRecord{};
  CreateObservedHeadsGrid(st);
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{kNoObservedHeadsMessage});
  EXPECT_FALSE(g.Loaded);
  EXPECT_EQ(g.NX(), 0);
}

TEST_F(ObservedHeads, NodeCountsFollowTheWindowsShape) {
  Observe(50, 50, 1.0);
  // The longer side gets resolution + 1 nodes and the shorter side takes the same spacing. In the
  // first case 200 / 50 = 4, so the height of 100 needs 100 / 4 + 1 = 26 rows.
  const struct {
    ExtentsRecord window;
    int resolution, nx, ny;
  } cases[] = {{{100, 200, 0, 0}, 50, 51, 26}, {{200, 100, 0, 0}, 50, 26, 51}, {{100, 100, 0, 0}, 20, 21, 21},
               {{30, 100, 0, 0}, 10, 11, 4}};
  for (const auto& c : cases) {
    st.model.Solution.GridWindow = c.window;
    st.model.Solution.GridResolution = c.resolution;
    CreateObservedHeadsGrid(st);
    EXPECT_EQ(g.NX(), c.nx) << c.window.east;
    EXPECT_EQ(g.NY(), c.ny) << c.window.east;
    EXPECT_EQ(g.XMin(), c.window.west);
    EXPECT_EQ(g.XMax(), c.window.east);
  }
}

TEST_F(ObservedHeads, PointsOutsideTheSearchWindowOnlyWidenTheRange) {
  Observe(50, 50, 3.0);
  Observe(251, 50, 100.0);  // beyond half the width east of the window
  Observe(50, -60, -4.0);   // more than half the height south of it
  CreateObservedHeadsGrid(st);
  EXPECT_EQ(g.ZMin(), -4.0);
  EXPECT_EQ(g.ZMax(), 100.0);
  // Only the observation of 3.0 reaches the nodes, so they all take its head, while the grid's
  // limits above still span all three.
  const Range r = Values();
  EXPECT_NEAR(r.lo, 3.0, 1e-12);
  EXPECT_NEAR(r.hi, 3.0, 1e-12);
}

TEST_F(ObservedHeads, NodesWithoutDataInReachAreBlank) {
  Observe(1000, 1000, 3.0);
  CreateObservedHeadsGrid(st);
  // Data out of reach still give a loaded grid, unlike a model without data, where nothing is
  // built.
  ASSERT_TRUE(g.Loaded);
  EXPECT_EQ(Values().blanks, 121);
}

TEST_F(ObservedHeads, ProgressEveryRowAndAZeroWindow) {
  Observe(50, 50, 3.0);
  // A resolution of 4 gives 5 rows, and each row reports 100 * row / 5 before the bar is hidden.
  st.model.Solution.GridResolution = 4;
  CreateObservedHeadsGrid(st);
  EXPECT_EQ(t.progressBar.calls, (std::vector<std::string>{"show Creating Observed Head Plot 0 100", "update 0",
                                                            "update 20", "update 40", "update 60", "update 80",
                                                            "hide"}));
  t.progressBar.calls.clear();
  g.Loaded = false;
  // East equals west here, so the window has no width and the call ends before the bar is shown.
  st.model.Solution.GridWindow = {100, 0, 0, 0};
  CreateObservedHeadsGrid(st);
  EXPECT_TRUE(t.progressBar.calls.empty());
  EXPECT_FALSE(g.Loaded);
}

TEST_F(ObservedHeads, PlottingBuildsTheGridOnceUntilTheHeadsChange) {
  Observe(50, 50, 3.0);
  PlotObservedHeads(st);
  PlotObservedHeads(st);
  // A build shows the progress bar once, so the entries starting with "show" count the builds.
  const auto shows = [&] {
    return std::count_if(t.progressBar.calls.begin(), t.progressBar.calls.end(),
                         [](const std::string& c) { return c.rfind("show", 0) == 0; });
  };
  EXPECT_EQ(shows(), 1);
  MoveHeadObs(st, 0, 40, 40);
  PlotObservedHeads(st);
  EXPECT_EQ(shows(), 2);
}

TEST_F(ObservedHeads, ModelErrorIsComputedMinusObserved) {
  CreateHeadDiffGrid(st);
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{kNoHeadGridMessage});
  EXPECT_FALSE(st.grids.ModelErrorGrid.Loaded);

  // Computed heads 5 + x / 10 over the window; observed heads constant 5.
  GridRecord& heads = st.grids.HeadGrids[0];
  // The nodes are 10 apart, so 5 + x / 10 is 5 + i in column i, the same in each row.
  heads.grid = {11, 11, 0, 100, 0, 100, 5, 15, {}};
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 11; ++i) heads.grid.values.push_back(5.0 + i);
  heads.Loaded = true;
  Observe(20, 20, 5.0);
  CreateObservedHeadsGrid(st);
  CreateHeadDiffGrid(st);
  const GridRecord& e = st.grids.ModelErrorGrid;
  ASSERT_TRUE(e.Loaded);
  EXPECT_EQ(e.NX(), 11);
  // The computed head in column 4 is 9 and the observed one 5, which leaves 4.
  EXPECT_NEAR(e.Z(4, 7), 4.0, 1e-9);
  EXPECT_NEAR(e.Z(10, 0), 10.0, 1e-9);
}

}  // namespace
}  // namespace korvane
