// The value of a grid at a point, the difference of two grids and the snap to the contouring
// grid's lattice.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/modGridOutputSampling.h"
#include "gridfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using drawing_test::MakeGrid;
using namespace modGridOutput;

// z = i + 10 j on 3 x 3 nodes over 0 .. 2.
GridRecord Indexed() {
  return MakeGrid(3, 3, 0.0, 2.0, 0.0, 2.0, [](double x, double y) { return x + 10.0 * y; });
}

TEST(GetGridValue, TheThreeModes) {
  const GridRecord g = Indexed();
  EXPECT_EQ(GetGridValue(g, 1.2f, 0.7f, kNodeValue, true), 1.0);  // qx 1.2 - 0.5 rounds to 1, qy 0.2 to 0
  EXPECT_NEAR(GetGridValue(g, 1.2f, 0.7f, kBilinear, true), 8.2, 1e-6);
  EXPECT_EQ(GetGridValue(g, 1.2f, 0.7f, kMinimumAround, true), 0.0);
  EXPECT_EQ(GetGridValue(g, 1.2f, 0.7f, 3, true), 0.0);
  // On a node the half rounds to even: node 2 gives 1.5 -> 2, node 1 gives 0.5 -> 0.
  EXPECT_EQ(GetGridValue(g, 2.0f, 0.0f, kNodeValue, true), 2.0);
  EXPECT_EQ(GetGridValue(g, 1.0f, 0.0f, kNodeValue, true), 0.0);
  // The east and north edges interpolate in the last cell, with weight 1 on the edge node.
  EXPECT_DOUBLE_EQ(GetGridValue(g, 2.0f, 2.0f, kBilinear, true), 22.0);
  EXPECT_DOUBLE_EQ(GetGridValue(g, 2.0f, 1.0f, kBilinear, false), 12.0);
}

TEST(GetGridValue, BilinearIsExactForABilinearField) {
  const auto f = [](double x, double y) { return 3.0 - 2.0 * x + 0.5 * y + 0.25 * x * y; };
  const GridRecord g = MakeGrid(11, 7, -5.0, 15.0, 100.0, 160.0, f);
  for (const auto& [x, y] : {std::pair{-5.0f, 100.0f}, {0.37f, 101.5f}, {14.99f, 159.2f}, {15.0f, 160.0f}, {7.0f, 130.0f}}) {
    const double expected = f(x, y);
    EXPECT_NEAR(GetGridValue(g, x, y, kBilinear, true), expected, 1e-12 * std::fabs(expected)) << x << " " << y;
  }
}

TEST(GetGridValue, BlanksAndPointsItCannotServe) {
  GridRecord g = Indexed();
  // Beyond the grid, unloaded, or too small: the blank result.
  EXPECT_EQ(GetGridValue(g, 2.1f, 1.0f, kBilinear, true), kGridBlank);
  EXPECT_EQ(GetGridValue(g, 2.1f, 1.0f, kBilinear, false), 0.0);
  EXPECT_EQ(GetGridValue(g, 1.0f, -0.1f, kNodeValue, true), kGridBlank);
  GridRecord unloaded = g;
  unloaded.Loaded = false;
  EXPECT_EQ(GetGridValue(unloaded, 1.0f, 1.0f, kNodeValue, true), kGridBlank);
  GridRecord header = g;
  header.grid.values.clear();
  EXPECT_EQ(GetGridValue(header, 1.0f, 1.0f, kBilinear, true), kGridBlank);
  // No y range: no cell holds the point.
  GridRecord flat = MakeGrid(3, 3, 0.0, 2.0, 1.0, 1.0, [](double x, double) { return x; });
  EXPECT_EQ(GetGridValue(flat, 1.0f, 1.0f, kBilinear, true), 0.0);

  // A blank corner blanks the interpolation even where its weight is 0; node values above
  // 1e30 are blank in the node mode; the minimum mode makes no test.
  g.Z(2, 1) = 1e38;
  EXPECT_EQ(GetGridValue(g, 1.5f, 0.0f, kBilinear, true), kGridBlank);  // in the cell at (1, 0), weight 0
  EXPECT_EQ(GetGridValue(g, 1.5f, 0.0f, kBilinear, false), 0.0);
  EXPECT_EQ(GetGridValue(g, 1.0f, 0.5f, kBilinear, true), 6.0);  // the cell at (0, 0) has no blank
  EXPECT_EQ(GetGridValue(g, 0.5f, 0.5f, kBilinear, true), 5.5);
  g.Z(1, 1) = 2e30;
  EXPECT_EQ(GetGridValue(g, 1.2f, 1.2f, kNodeValue, true), kGridBlank);
  EXPECT_EQ(GetGridValue(g, 1.2f, 1.2f, kMinimumAround, true), 0.0);
}

TEST(SubtractGrids, TheDifferenceOverTheOverlap) {
  doubles::TestState t;
  const auto f = [](double x, double y) { return 1.0 + 0.5 * x - 0.25 * y + 0.01 * x * y; };
  const GridRecord a = MakeGrid(21, 11, 0.0, 200.0, 0.0, 100.0, f);
  const GridRecord b = MakeGrid(9, 13, 50.0, 250.0, -20.0, 80.0, f);
  GridRecord result;
  result.Name = "Estimated Model Error";
  result.ContourMode = 2;
  result.ContourColor = RGB(1, 1, 1);
  SubtractGrids(t.st, a, b, result, 25);
  EXPECT_EQ(result.NX(), 25);
  EXPECT_EQ(result.NY(), 25);
  EXPECT_DOUBLE_EQ(result.XMin(), 50.0);
  EXPECT_DOUBLE_EQ(result.XMax(), 200.0);
  EXPECT_DOUBLE_EQ(result.YMin(), 0.0);
  EXPECT_DOUBLE_EQ(result.YMax(), 80.0);
  for (const double v : result.grid.values) EXPECT_NEAR(v, 0.0, 1e-9);
  EXPECT_TRUE(result.Loaded);
  EXPECT_EQ(result.ContourCount, 10);
  EXPECT_NEAR(result.ContourMin, 0.0, 1e-9);
  EXPECT_NEAR(result.ContourMax, 0.0, 1e-9);
  EXPECT_EQ(result.Name, "Estimated Model Error");
  EXPECT_EQ(result.ContourMode, 2);
  EXPECT_EQ(result.ContourColor, RGB(1, 1, 1));
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST(SubtractGrids, DisjointGridsAndEmptyOnes) {
  doubles::TestState t;
  const GridRecord a = MakeGrid(3, 3, 0.0, 10.0, 0.0, 10.0, [](double x, double) { return x; });
  const GridRecord b = MakeGrid(3, 3, 20.0, 30.0, 0.0, 10.0, [](double x, double) { return x; });
  GridRecord result;
  SubtractGrids(t.st, a, b, result, 4);
  EXPECT_GT(result.XMin(), result.XMax());
  for (const double v : result.grid.values) EXPECT_EQ(v, kGridBlank);

  GridRecord kept = a;
  SubtractGrids(t.st, GridRecord{}, b, kept, 4);
  EXPECT_EQ(t.dialogs.Messages(), (std::vector<std::string>{"One of the grids for the subtraction operation is empty."}));
  EXPECT_EQ(kept.NX(), 3);
}

TEST(SnapToGrid, NodesOfTheContouringLattice) {
  doubles::TestState t;
  ExtentsRecord& window = t.st.model.Solution.GridWindow;
  t.st.model.Solution.GridResolution = 100;
  double sx = 0.0, sy = 0.0;
  window = {1000.0, 1000.0, 0.0, 0.0};
  SnapToGrid(t.st, 123.4, 456.6, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 120.0);
  EXPECT_DOUBLE_EQ(sy, 460.0);
  window = {1000.0, 500.0, 0.0, 0.0};  // 50 intervals across, 100 up
  SnapToGrid(t.st, 123.4, 456.6, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 120.0);
  EXPECT_DOUBLE_EQ(sy, 460.0);
  // The shorter side keeps the lattice's spacing: 333 across takes 33 cells of 10.
  window = {1000.0, 333.0, 0.0, 0.0};
  SnapToGrid(t.st, 327.0, 3.0, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 330.0);
  EXPECT_DOUBLE_EQ(sy, 0.0);
  // Outside the window, or without a window or resolution: the point itself.
  SnapToGrid(t.st, 400.0, 20.0, sx, sy);
  EXPECT_EQ(sx, 400.0);
  EXPECT_EQ(sy, 20.0);
  t.st.model.Solution.GridResolution = 0;
  SnapToGrid(t.st, 123.4, 456.6, sx, sy);
  EXPECT_EQ(sx, 123.4);
  window = {0.0, 500.0, 0.0, 0.0};
  t.st.model.Solution.GridResolution = 100;
  SnapToGrid(t.st, 123.4, 0.0, sx, sy);
  EXPECT_EQ(sx, 123.4);
}

}  // namespace
}  // namespace korvane
