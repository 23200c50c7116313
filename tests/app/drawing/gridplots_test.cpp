// Vector plots, colour floods and the lattice of the contouring grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "gridfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using doubles::Primitive;
using drawing_test::MakeGrid;
using namespace modGridOutput;

struct Vectors : testing::Test {
  doubles::TestState t;
  // Ten columns over 0 .. 9 and two rows over 0 .. 1; with density 100 on the view of 100 every
  // node carries an arrow 0.9 long at the reference magnitude.
  GridRecord qx = MakeGrid(10, 2, 0.0, 9.0, 0.0, 1.0, [](double x, double y) { return y == 0.0 ? x + 1.0 : 0.0; });
  GridRecord qy = MakeGrid(10, 2, 0.0, 9.0, 0.0, 1.0, [](double, double) { return 0.0; });
  Vectors() {
    qx.Name = "Qx";
    qy.Name = "Qy";
  }
};

TEST_F(Vectors, ScaledToTheEightiethPercentileOfTheColumnMaxima) {
  int density = 100;
  VectorPlot(t.st, qx, qy, density);
  const auto shafts = t.map.Lines();
  ASSERT_EQ(shafts.size(), 20u);
  // Column maxima 1 .. 10 give the reference 8: arrows of 0.9 (i + 1) / 8, at most 0.9.
  for (const Primitive& s : shafts) {
    const int i = static_cast<int>(std::lround(s.x1));
    const double expected = s.y1 == 0.0 ? 0.9 * std::min(1.0, (i + 1) / 8.0) : 0.0;
    EXPECT_NEAR(s.x2 - s.x1, expected, 1e-12) << i;
    EXPECT_EQ(s.y2, s.y1);
    EXPECT_EQ(s.colour, kBlack) << "black arrows on a white map";
  }
  EXPECT_EQ(t.map.Fills().size(), 40u) << "each arrow a notched head and a dot at its tail";
  EXPECT_EQ(t.progressBar.calls.front(), "setup Plotting Qx-Qy vectors 0 200 0");
  EXPECT_EQ(t.progressBar.calls.back(), "done");
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(Vectors, UniformDischargeGivesEqualArrowsAlongIt) {
  for (double& v : qx.grid.values) v = 3.0;
  for (double& v : qy.grid.values) v = -4.0;
  t.st.colours.ScreenColor = kBlack;
  int density = 0;
  VectorPlot(t.st, qx, qy, density);
  EXPECT_EQ(density, 1) << "a density below 1 becomes 1 for the caller too";
  density = 100;
  t.map.ClearRecord();
  VectorPlot(t.st, qx, qy, density);
  const auto shafts = t.map.Lines();
  ASSERT_EQ(shafts.size(), 20u);
  for (const Primitive& s : shafts) {
    EXPECT_NEAR(std::hypot(s.x2 - s.x1, s.y2 - s.y1), 0.9, 1e-12);
    EXPECT_NEAR(std::atan2(s.y2 - s.y1, s.x2 - s.x1), std::atan2(-4.0, 3.0), 1e-12);
    EXPECT_EQ(s.colour, kWhite);
  }
  EXPECT_EQ(qx.ContourColor, kWhite) << "the x grid's contour colour takes the arrows' colour";
}

TEST_F(Vectors, FewerArrowsWithALowerDensity) {
  GridRecord ex = MakeGrid(101, 101, 0.0, 100.0, 0.0, 100.0, [](double, double) { return 1.0; });
  GridRecord ey = MakeGrid(101, 101, 0.0, 100.0, 0.0, 100.0, [](double, double) { return 0.0; });
  int density = 10;
  VectorPlot(t.st, ex, ey, density);
  const auto shafts = t.map.Lines();
  EXPECT_EQ(shafts.size(), 11u * 11u);  // every tenth node of 0 .. 100
  for (const Primitive& s : shafts) EXPECT_NEAR(s.x2 - s.x1, 9.0, 1e-12);
}

TEST_F(Vectors, RefusalsAndFieldsWithoutMagnitude) {
  GridRecord other = MakeGrid(11, 2, 0.0, 9.0, 0.0, 1.0, [](double, double) { return 0.0; });
  int density = 100;
  VectorPlot(t.st, qx, other, density);
  EXPECT_EQ(t.dialogs.Messages(), (std::vector<std::string>{"Cannot produce vector plot. Grids have incompatible extents"}));
  EXPECT_TRUE(t.map.primitives.empty());

  t.dialogs.shown.clear();
  for (double& v : qx.grid.values) v = 0.0;
  VectorPlot(t.st, qx, qy, density);
  EXPECT_TRUE(t.dialogs.shown.empty()) << "no arrows and no message";
  EXPECT_TRUE(t.map.Lines().empty());
  EXPECT_EQ(t.progressBar.calls.back(), "done");

  // Nodes where a component reaches 1e37 get no arrow and count for no maximum: the maxima
  // 0, 1, 2, 3, 5, .. 10 still give the reference 8.
  qx = MakeGrid(10, 2, 0.0, 9.0, 0.0, 1.0, [](double x, double y) { return y == 0.0 ? x + 1.0 : 0.0; });
  qx.Z(3, 0) = 1e37;
  t.map.ClearRecord();
  VectorPlot(t.st, qx, qy, density);
  const auto shafts = t.map.Lines();
  EXPECT_EQ(shafts.size(), 19u);
  EXPECT_EQ(std::count_if(shafts.begin(), shafts.end(), [](const Primitive& s) { return s.x2 - s.x1 > 0.899; }), 3);

  GridRecord none;
  VectorPlot(t.st, none, qy, density);
  EXPECT_TRUE(t.dialogs.shown.empty());
}

// The grid's last node rounds to 0.8999999999999999 below its edge 0.9; a view whose east
// edge lies there, and whose west edge is past the first node, still plots the nodes within.
TEST_F(Vectors, AViewEdgeWithinRoundingOfTheGridsEdge) {
  GridRecord ex = MakeGrid(3, 2, -0.3, 0.9, 0.0, 1.0, [](double, double) { return 1.0; });
  GridRecord ey = MakeGrid(3, 2, -0.3, 0.9, 0.0, 1.0, [](double, double) { return 0.0; });
  const double lastNode = -0.3 + (0.9 - -0.3) * 2 / 2;
  ASSERT_LT(lastNode, 0.9);
  t.st.view.ViewWindow.west = 0.0;
  t.st.view.ViewWindow.east = lastNode;
  t.st.view.ViewWindow.south = -1.0;
  t.st.view.ViewWindow.north = 2.0;
  const NodeRange range = GetVisibleNodeRange(t.st, ex);
  EXPECT_EQ(range.iFirst, 0);
  EXPECT_EQ(range.iLast, 2);
  int density = 100;
  VectorPlot(t.st, ex, ey, density);
  EXPECT_EQ(t.map.Lines().size(), 6u);
  t.map.ClearRecord();
  t.st.view.ViewWindow.west = 0.5;  // past the middle node as well
  VectorPlot(t.st, ex, ey, density);
  EXPECT_EQ(t.map.Lines().size(), 4u);
  EXPECT_TRUE(t.dialogs.shown.empty());
}

// A flood of the grid's one cell over 10 .. 20; its fills.
std::vector<Primitive> FloodOfOneCell(doubles::TestState& t, std::array<double, 4> corners, double lo, double hi,
                                      bool logScale = false, bool ramp = false) {
  GridRecord g = MakeGrid(2, 2, 10.0, 20.0, 10.0, 20.0, [](double, double) { return 0.0; });
  g.grid.values.assign(corners.begin(), corners.end());
  g.ContourMin = lo;
  g.ContourMax = hi;
  g.UseColorRamp = ramp;
  g.Ramp = DefaultRamp();
  t.map.ClearRecord();
  PlotGridFlood(t.st, g, logScale, false, false, 1);
  return t.map.Fills();
}

TEST(Flood, ColoursOfTheScale) {
  doubles::TestState t;
  struct Case {
    std::array<double, 4> corners;
    double lo, hi;
    bool logScale, ramp;
    Colour colour;
  };
  const Case cases[] = {
      {{0, 50, 0, 50}, 0, 100, false, false, RGB(191, 0, 64)},   // mean 25: t = 0.25
      {{10, 10, 10, 10}, 1, 1000, true, false, RGB(170, 0, 85)},  // log: t = 1/3
      {{500, 500, 500, 500}, 0, 100, false, false, RGB(0, 0, 255)},  // above the maximum: the top
      {{-50, -50, -50, -50}, 0, 100, false, false, RGB(255, 0, 0)},  // below the minimum: the bottom
      {{-50, -50, -50, -50}, 0, 100, false, true, RGB(0, 0, 255)},   // the ramp's colour 0
      {{0, 50, 0, 50}, 0, 200, false, true, RGB(0, 128, 128)},       // the ramp at 0.125
      {{3, 3, 3, 3}, 0, 0, false, false, RGB(255, 0, 0)},           // no range: t = 0
      {{3, 3, 3, 3}, -HUGE_VAL, HUGE_VAL, false, false, RGB(255, 0, 0)},  // a scale without a finite range
  };
  for (const Case& c : cases) {
    const auto fills = FloodOfOneCell(t, c.corners, c.lo, c.hi, c.logScale, c.ramp);
    ASSERT_EQ(fills.size(), 1u) << c.lo << " " << c.hi;
    EXPECT_EQ(fills[0].brush.kind, platform::FillBrush::Kind::Solid);
    EXPECT_EQ(fills[0].brush.colour, c.colour) << c.corners[0];
  }
  // The cell's polygon: 0.51 of the cell about its centre, in whole pixels.
  const auto fills = FloodOfOneCell(t, {1, 1, 1, 1}, 0, 2);
  EXPECT_EQ(fills[0].points, (std::vector<platform::PixelPoint>{{40, 360}, {80, 360}, {80, 320}, {40, 320}}));
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST(Flood, BlankCellsAndRanges) {
  doubles::TestState t;
  EXPECT_TRUE(FloodOfOneCell(t, {1, 1, 1e38, 1}, 0, 2).empty());
  EXPECT_TRUE(FloodOfOneCell(t, {1, 1, 1, 1}, 3, 2).empty());
  EXPECT_TRUE(FloodOfOneCell(t, {1, 1, 1, 1}, 2, 2).empty());
  EXPECT_EQ(t.dialogs.Messages(),
            (std::vector<std::string>{"Grid minimum is greater than grid maximum. Adjust or re-grid",
                                      "Minimum and maximum gridded values for the contour plot are equivalent (i.e., "
                                      "the plotted function is uniform in space)."}));
}

TEST(Flood, CellsFollowTheViewAndTheProgress) {
  doubles::TestState t;
  GridRecord g = MakeGrid(61, 31, 0.0, 60.0, 0.0, 30.0, [](double x, double) { return x; });
  g.Name = "Concentration";
  PlotGridFlood(t.st, g, false, false, true, 1);
  EXPECT_EQ(t.map.Fills().size(), 60u * 30u) << "cells of one node: 300 across the view would be finer";
  EXPECT_EQ(t.progressBar.calls.front(), "setup Plotting Concentration 0 100 0");
  EXPECT_EQ(t.progressBar.calls.back(), "done");
  EXPECT_EQ(t.progressBar.updates, 30);

  t.map.ClearRecord();
  PlotGridFlood(t.st, g, false, false, false, 3);  // cells of three nodes
  EXPECT_EQ(t.map.Fills().size(), 20u * 10u);

  t.map.ClearRecord();
  t.st.view.ViewWindow = {3000.0, 3000.0, 0.0, 0.0};  // 300 cells across are of 10 units
  PlotGridFlood(t.st, g, false, false, false, 1);
  EXPECT_EQ(t.map.Fills().size(), 6u * 3u);

  // Cancel ends the flood; a fill that fails ends it too.
  t.st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0};
  t.map.ClearRecord();
  t.progressBar.updates = 0;
  t.progressBar.cancelAtUpdate = 2;
  PlotGridFlood(t.st, g, false, false, true, 1);
  EXPECT_EQ(t.map.Fills().size(), 2u * 60u);
  t.map.ClearRecord();
  t.map.fillSucceeds = false;
  PlotGridFlood(t.st, g, false, false, false, 1);
  EXPECT_EQ(t.map.Fills().size(), 1u);
}

TEST(Lattice, LinesOfTheContouringGridInsideTheView) {
  doubles::TestState t;
  t.st.view.ViewWindow = {1100.0, 1100.0, -100.0, -100.0};
  DrawGridLattice(t.st, 100, {500.0, 1000.0, 0.0, 0.0}, RGB(200, 200, 200));
  int across = 0, up = 0;
  for (const Primitive& l : t.map.Lines()) {
    if (l.y1 == l.y2) {
      ++across;
      EXPECT_EQ(l.x1, 1000.0);  // from the east edge to the west
      EXPECT_EQ(l.x2, 0.0);
    } else {
      ++up;
      EXPECT_EQ(l.y1, 0.0);
      EXPECT_EQ(l.y2, 500.0);
    }
    EXPECT_EQ(l.colour, RGB(200, 200, 200));
  }
  EXPECT_EQ(up, 101);
  EXPECT_EQ(across, 51);

  // Only the lines strictly inside the view; none without a resolution.
  t.map.ClearRecord();
  t.st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0};
  DrawGridLattice(t.st, 100, {500.0, 1000.0, 0.0, 0.0}, kBlack);
  EXPECT_EQ(t.map.Lines().size(), 9u + 9u);
  t.map.ClearRecord();
  t.map.SetDrawStyle(2);
  DrawGridLattice(t.st, 0, {500.0, 1000.0, 0.0, 0.0}, kBlack);
  EXPECT_TRUE(t.map.Lines().empty());
  EXPECT_EQ(t.map.DrawStyle(), 0) << "the lattice sets the map's line style solid";
}

// Zoomed out, the lines that would merge on the 400-pixel map are left out: those drawn lie at
// least 3 pixels apart, evenly at a whole number of cells, with both edges of the window; where
// the cells are 3 pixels or more, every line is drawn.
TEST(Lattice, ZoomedOutTheLinesDrawnStayThreePixelsApartWithTheWindowsEdges) {
  const ExtentsRecord window{500.0, 1000.0, 0.0, 0.0};  // cells of 10 at resolution 100
  const struct {
    double viewWidth;
    int columns;  // vertical lines drawn
  } cases[] = {
      {1200.0, 101},  // 3.3 pixels a cell: all
      {1300.0, 101},  // 3.1 pixels: all
      {4000.0, 34},   // 1 pixel a cell: every 3rd, 0 .. 96, and 100
      {21000.0, 7},   // 0.19 pixels: every 16th, 0 .. 80, and 100
      {1e7, 2},       // far out: the two edges
  };
  for (const auto& c : cases) {
    doubles::TestState t;
    const double margin = (c.viewWidth - 1000.0) / 2;
    t.st.view.ViewWindow = {1000.0 + margin, 1000.0 + margin, -margin, -margin};
    t.map.SetScale({-margin, 1000.0 + margin, c.viewWidth, -c.viewWidth});
    DrawGridLattice(t.st, 100, window, kBlack);
    const double pixelsPerUnit = 400.0 / c.viewWidth;
    std::vector<double> xs, ys;
    for (const Primitive& l : t.map.Lines()) (l.y1 == l.y2 ? ys : xs).push_back(l.y1 == l.y2 ? l.y1 : l.x1);
    ASSERT_GE(xs.size(), 2u) << c.viewWidth;
    ASSERT_GE(ys.size(), 2u) << c.viewWidth;
    for (const auto* lines : {&xs, &ys}) {
      EXPECT_EQ(lines->front(), 0.0) << c.viewWidth;
      EXPECT_EQ(lines->back(), lines == &xs ? 1000.0 : 500.0) << c.viewWidth;
      for (std::size_t k = 1; k < lines->size() && lines->size() > 2; ++k) {
        const double gap = ((*lines)[k] - (*lines)[k - 1]) * pixelsPerUnit;
        EXPECT_GE(gap, 3.0 - 1e-9) << c.viewWidth << " at " << (*lines)[k];
        if (pixelsPerUnit * 10.0 >= 3.0) {
          EXPECT_DOUBLE_EQ((*lines)[k] - (*lines)[k - 1], 10.0);
        }
      }
    }
    EXPECT_EQ(static_cast<int>(xs.size()), c.columns) << c.viewWidth;
  }
}

}  // namespace
}  // namespace korvane
