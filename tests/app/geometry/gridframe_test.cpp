/*
 * Checks the rectangular grid that is laid over a window, from its set-up to its drawing.
 * InitGridFrame derives the origin, cell counts and edge positions; edges are kept relative to the
 * origin, and the origin and angle carry them to world coordinates. Moving, hit testing, extents,
 * segment tests and plotting are then tried on such grids, often after setting the angle by hand.
 * Node 0 is the origin and node 1 the far end of the u axis, and no other node number has an
 * effect. Drawing is judged by the lines and circles that the test picture records.
 */
#include "geometry/modGeometryGridFrame.h"

#include <cmath>

#include <gtest/gtest.h>

#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;

constexpr Colour kGreen = RGB(0, 160, 0);
// Type id handed to the hit test, which must come back unchanged in the recorded pick.
constexpr int kTransportGrid = 607;
const double kPiExact = std::acos(-1.0);

GridFrame Grid(const State& st, const ExtentsRecord& window, int resolution) {
  GridFrame grid;
  InitGridFrame(st, grid, window, resolution);
  return grid;
}

// The longer side is split into `resolution` cells, and the shorter one gets the rounded number of
// cells of that size. With 100 / 40 = 2.5, a height of 1 is 0.4 cells and gives no row, 3.125 is
// 1.25 and gives one, 3.75 is 1.5 and gives two.
TEST(GridFrameInit, CellsAlongTheLongerSide) {
  struct Case {
    double width, height;
    int nx, ny;
  };
  for (const Case& c : {Case{100, 25, 40, 10}, Case{25, 100, 10, 40}, Case{100, 1, 40, 0},
                        Case{50, 50, 40, 40}, Case{100, 3.125, 40, 1}, Case{100, 3.75, 40, 2}}) {
    doubles::TestState t;
    // The window is north, east, west, south, so its lower left corner, the grid's origin, is (5,
    // 7).
    const GridFrame g = Grid(t.st, {7 + c.height, 5 + c.width, 5, 7}, 40);
    EXPECT_TRUE(g.isValid);
    EXPECT_EQ(g.nx, c.nx) << c.width << "x" << c.height;
    EXPECT_EQ(g.ny, c.ny) << c.width << "x" << c.height;
    EXPECT_EQ(g.resolution, 40);
    EXPECT_EQ(g.x0, 5.0);
    EXPECT_EQ(g.y0, 7.0);
    EXPECT_EQ(g.angle, 0.0);
    // n cells have n + 1 edges, the first at 0. An axis without cells still holds that one edge.
    ASSERT_EQ(g.xs.size(), static_cast<std::size_t>(c.nx) + 1);
    ASSERT_EQ(g.ys.size(), static_cast<std::size_t>(c.ny) + 1);
    EXPECT_EQ(g.xs[0], 0.0);
    EXPECT_NEAR(g.xs.back(), c.width, 1e-9);
    // The rows are fitted to the full height, so one row in 3.125 is 3.125 high and not 2.5.
    // Without rows the last edge is the first one, at 0, and there is no height to compare.
    if (c.ny > 0) {
      EXPECT_NEAR(g.ys.back(), c.height, 1e-9);
    }
    EXPECT_TRUE(t.dialogs.shown.empty());
  }
  doubles::TestState t;
  const GridFrame g = Grid(t.st, {25, 100, 0, 0}, 40);
  for (int i = 1; i <= 40; ++i) EXPECT_NEAR(g.xs[i] - g.xs[i - 1], 2.5, 1e-12);
  for (int j = 1; j <= 10; ++j) EXPECT_NEAR(g.ys[j] - g.ys[j - 1], 2.5, 1e-12);
}

TEST(GridFrameInit, RefusalsLeaveTheGrid) {
  struct Case {
    ExtentsRecord window;
    int resolution;
    const char* message;
  };
  // The windows are bad through a height or a width of zero. The second case also has north below
  // south, and its message shows that the resolution is checked before the window.
  const Case cases[] = {
      {{10, 10, 0, 0}, 0, "Error: Cannot Initialize grid (resolution<=0)"},
      {{0, 10, 0, 10}, -3, "Error: Cannot Initialize grid (resolution<=0)"},  // both bad
      {{5, 10, 0, 5}, 40, "Error: Cannot Initialize grid (bad window)"},
      {{10, 0, 0, 0}, 40, "Error: Cannot Initialize grid (bad window)"},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    GridFrame g = Grid(t.st, {10, 20, 0, 0}, 4);
    // A usable grid of 4 x 2 cells is kept as a copy, to show that a refused call leaves the
    // earlier contents in place.
    const GridFrame before = g;
    InitGridFrame(t.st, g, c.window, c.resolution);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, c.message);
    EXPECT_EQ(t.dialogs.shown[0].flags, 0);
    EXPECT_EQ(t.dialogs.shown[0].title, "Korvane");
    EXPECT_EQ(g.nx, before.nx);
    EXPECT_EQ(g.xs, before.xs);
    EXPECT_EQ(g.window.east, before.window.east);
  }
}

TEST(GridFrameTransforms, RoundTripAndAxes) {
  GridFrame g;
  g.x0 = 10;
  g.y0 = -5;
  g.angle = kPiExact / 2;
  double x = 0, y = 0;
  // Only origin and angle matter here, so the grid needs no cells. At a quarter turn (3, 1)
  // becomes (10 - 1, -5 + 3) = (9, -2).
  GridToWorld(g, 3, 1, x, y);  // u along world +y, v along world -x
  EXPECT_NEAR(x, 9.0, 1e-12);
  EXPECT_NEAR(y, -2.0, 1e-12);
  for (double angle : {0.0, 0.7, 2.5, -2.0}) {
    g.angle = angle;
    double u = 0, v = 0;
    GridToWorld(g, 4.5, -2.25, x, y);
    // WorldToGrid has to undo GridToWorld for any angle, negative ones and those beyond a quarter
    // turn included.
    WorldToGrid(g, x, y, u, v);
    EXPECT_NEAR(u, 4.5, 1e-12);
    EXPECT_NEAR(v, -2.25, 1e-12);
  }
}

// Node 1 dragged round the origin of an unrotated grid of u extent 100: the grid turns towards
// the point, whichever quadrant it lies in, and scales so that node 1 comes to the point.
TEST(GridFrameNodes, RotateAndScaleInEveryQuadrant) {
  struct Case {
    double dx, dy, angle;
  };
  // Every point lies about 70.71 from the origin, so only the direction differs. The angle needs
  // the signs of both dx and dy: their quotient alone is the same for (50, 50) and (-50, -50).
  const Case cases[] = {{50, 50, kPiExact / 4},         {-50, 50, 3 * kPiExact / 4},
                        {-50, -50, -3 * kPiExact / 4},  {50, -50, -kPiExact / 4},
                        {0, 70.710678, kPiExact / 2},   {-70.710678, 0, kPiExact}};
  for (const Case& c : cases) {
    doubles::TestState t;
    GridFrame g = Grid(t.st, {40, 110, 10, 15}, 40);  // 100 x 25 from (10, 15)
    MoveGridFrameNode(t.st, g, 1, 10 + c.dx, 15 + c.dy);
    EXPECT_NEAR(g.angle, c.angle, 1e-12) << c.dx << "," << c.dy;
    // The scale factor is the new distance over the old u extent, about 0.7071. It applies to both
    // axes, so the first column edge moves from 2.5 to about 1.77 while the cell counts stay.
    const double f = std::hypot(c.dx, c.dy) / 100.0;
    EXPECT_NEAR(g.xs[1], 2.5 * f, 1e-9);
    EXPECT_NEAR(g.ys.back(), 25 * f, 1e-9);
    double x = 0, y = 0;
    GetGridFrameNode(g, 1, x, y);
    EXPECT_NEAR(x, 10 + c.dx, 1e-6);
    EXPECT_NEAR(y, 15 + c.dy, 1e-6);
    EXPECT_EQ(g.nx, 40);
    EXPECT_EQ(g.x0, 10.0);
  }
  // pi / 4 scales every cell edge by about 0.7071.
  doubles::TestState t;
  GridFrame g = Grid(t.st, {25, 100, 0, 0}, 40);
  MoveGridFrameNode(t.st, g, 1, 50, 50);
  EXPECT_NEAR(g.xs[40], 70.7107, 1e-4);
  EXPECT_NEAR(g.ys[10] / 25, 0.7071, 1e-4);
}

TEST(GridFrameNodes, OriginMovesDegenerateGrids) {
  doubles::TestState t;
  GridFrame g = Grid(t.st, {25, 100, 0, 0}, 40);
  // Node 0 moves the grid to the rounded point, shape unchanged.
  MoveGridFrameNode(t.st, g, 0, 3.123456, 4);
  // The origin is rounded to four decimals, 3.123456 to 3.1235. The edges are relative to it and
  // need no change.
  EXPECT_EQ(g.x0, 3.1235);
  EXPECT_EQ(g.y0, 4.0);
  EXPECT_NEAR(g.xs[40], 100.0, 1e-9);
  // Node 1 on the origin, or another node: nothing.
  const GridFrame before = g;
  // A point on the origin gives neither a direction nor a length, so the grid must stay as it is.
  MoveGridFrameNode(t.st, g, 1, g.x0, g.y0);
  MoveGridFrameNode(t.st, g, 2, 80, 80);
  EXPECT_EQ(g.angle, before.angle);
  EXPECT_EQ(g.xs, before.xs);
  EXPECT_EQ(g.x0, before.x0);

  // A grid of no columns has no u extent: node 1 turns it and leaves its edges finite.
  GridFrame narrow = Grid(t.st, {100, 1, 0, 0}, 40);
  // The window is 1 wide and 100 high, so a width of 0.4 cells rounds to no columns. The distance
  // 10 divided by a u extent of 0 would not be finite and would spoil the rows, so only the angle
  // may change.
  ASSERT_EQ(narrow.nx, 0);
  ASSERT_EQ(narrow.xs.back(), 0.0);
  MoveGridFrameNode(t.st, narrow, 1, 0, 10);
  EXPECT_NEAR(narrow.angle, kPiExact / 2, 1e-12);
  for (double v : narrow.ys) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(narrow.ys.back(), 100.0, 1e-9);

  // Queries: node 1 gives both coordinates; other nodes leave the outputs.
  double x = 0, y = 0;
  GridFrame turned = Grid(t.st, {25, 100, 0, 0}, 40);
  turned.angle = kPiExact / 6;
  GetGridFrameNode(turned, 1, x, y);
  EXPECT_NEAR(x, 100 * std::cos(kPiExact / 6), 1e-9);
  EXPECT_NEAR(y, 50.0, 1e-9);
  // The 9s are markers: a node number without a node must leave both outputs alone.
  x = y = 9;
  GetGridFrameNode(turned, 3, x, y);
  EXPECT_EQ(x, 9.0);
  EXPECT_EQ(y, 9.0);
}

TEST(GridFrameHitTest, NodesOnlyAsIndexZero) {
  doubles::TestState t;
  const GridFrame g = Grid(t.st, {25, 100, 0, 0}, 40);
  struct Case {
    double x, y;
    bool hit;
    int node;
  };
  // The tolerance is 1 and its limit is excluded: (99.5, 0.2) is about 0.54 from node 1 and hits,
  // (1, 0) is exactly 1 from node 0 and misses. A point inside the grid, away from the nodes, is
  // no hit either.
  for (const Case& c : {Case{0.5, 0, true, 0}, Case{99.5, 0.2, true, 1}, Case{1, 0, false, 0},
                        Case{50, 12, false, 0}}) {
    doubles::TestState s;
    EXPECT_EQ(HitTestGridFrame(s.st.windows.graphicsWindow, kTransportGrid, g, true, c.x, c.y, 1.0),
              c.hit);
    // A miss records no pick. Each case has its own state, so picks do not add up over the cases.
    ASSERT_EQ(s.graphicsWindow.picks.size(), c.hit ? 1u : 0u);
    if (c.hit) {
      EXPECT_EQ(s.graphicsWindow.picks[0].typeId, kTransportGrid);
      EXPECT_EQ(s.graphicsWindow.picks[0].index, 0);
      EXPECT_EQ(s.graphicsWindow.picks[0].node, c.node);
      EXPECT_TRUE(s.graphicsWindow.picks[0].snapOnly);
    }
  }
}

TEST(GridFrameExtents, FourCornersOfATurnedGrid) {
  doubles::TestState t;
  GridFrame g = Grid(t.st, {20, 40, 0, 0}, 2);  // 40 x 20
  g.angle = kPiExact / 2;
  ExtentsRecord r;
  GetGridFrameExtents(g, r);
  // The extent of 40 along u now points north and the 20 along v points west, so the corners span
  // -20 to 0 by 0 to 40.
  EXPECT_NEAR(r.north, 40.0, 1e-9);
  EXPECT_NEAR(r.south, 0.0, 1e-9);
  EXPECT_NEAR(r.west, -20.0, 1e-9);
  EXPECT_NEAR(r.east, 0.0, 1e-9);
}

TEST(GridFrameSegments, InsideCrossingAndOutside) {
  doubles::TestState t;
  GridFrame g = Grid(t.st, {20, 40, 0, 0}, 4);
  struct Case {
    double x1, y1, x2, y2;
    bool meets;
  };
  const Case cases[] = {
      {5, 5, 10, 10, true},     // wholly inside
      {-5, 10, 50, 10, true},   // across, both ends outside
      {-5, 30, 50, 30, false},  // wholly outside
      {40, 20, 50, 30, true},   // an end on the corner counts
      {-5, 25, 5, 15, true},    // across the top-left corner region
      {-10, -1, 50, -1, false}, // below
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentIntersectsGrid(t.st, g, c.x1, c.y1, c.x2, c.y2), c.meets)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  // Turned by pi/2 about the origin the grid covers -20..0 by 0..40.
  g.angle = kPiExact / 2;
  // In grid coordinates this segment runs from (5, 10) to (6, 10), inside 40 x 20. The next one
  // has v = -5 to -10 and stays outside.
  EXPECT_TRUE(SegmentIntersectsGrid(t.st, g, -10, 5, -10, 6));
  EXPECT_FALSE(SegmentIntersectsGrid(t.st, g, 5, 5, 10, 10));
  EXPECT_TRUE(SegmentIntersectsGrid(t.st, g, -30, 20, 10, 20));
}

TEST(GridFrameDraw, LinesWhenVisibleAndTheWindowRewritten) {
  doubles::TestState t;
  GridFrame g = Grid(t.st, {30, 60, 20, 10}, 4);  // 40 x 20 from (20, 10): 4 x 2 cells
  // Wiped so that the values checked after plotting can only come from PlotGridFrame, which
  // rewrites the window.
  g.window = {0, 0, 0, 0};
  PlotGridFrame(t.st, g, kGreen, t.graphicsWindow.GetScreenmode(),
                t.st.model.Solution.GridResolution, t.st.model.EditingExistingElement);
  const auto lines = t.map.Lines();
  // The ny + 1 = 3 lines along u come first, from the bottom up, then the nx + 1 = 5 lines along v
  // from the west. The indices below rely on that order.
  ASSERT_EQ(lines.size(), 3u + 5u);
  EXPECT_EQ(lines[0].x1, 20.0);
  EXPECT_EQ(lines[0].y1, 10.0);
  EXPECT_EQ(lines[0].x2, 60.0);
  EXPECT_EQ(lines[2].y1, 30.0);
  EXPECT_EQ(lines[3].x1, 20.0);
  EXPECT_EQ(lines[3].y2, 30.0);
  EXPECT_EQ(lines[7].x1, 60.0);
  for (const auto& line : lines) EXPECT_EQ(line.colour, kGreen);
  EXPECT_EQ(g.window.north, 30.0);
  EXPECT_EQ(g.window.east, 60.0);
  EXPECT_EQ(g.window.west, 20.0);
  EXPECT_EQ(g.window.south, 10.0);
  EXPECT_TRUE(t.map.Circles().empty());

  // Turned by pi/2: the window is the box of the corners (0, 0) and (xs(nx), ys(ny)) only.
  g.angle = kPiExact / 2;
  t.map.ClearRecord();
  PlotGridFrame(t.st, g, kGreen, t.graphicsWindow.GetScreenmode(),
                t.st.model.Solution.GridResolution, t.st.model.EditingExistingElement);
  // The far corner (40, 20) turns to (-20, 40) and lands at (0, 50). With the origin at (20, 10)
  // the box is 0 to 20 by 10 to 50.
  EXPECT_NEAR(g.window.west, 0.0, 1e-9);
  EXPECT_NEAR(g.window.east, 20.0, 1e-9);
  EXPECT_NEAR(g.window.north, 50.0, 1e-9);
  EXPECT_NEAR(g.window.south, 10.0, 1e-9);
  EXPECT_EQ(t.map.Lines().size(), 8u);

  // While an existing element is edited: marks at both nodes.
  g.angle = 0;
  t.st.model.EditingExistingElement = true;
  t.map.ClearRecord();
  PlotGridFrame(t.st, g, kGreen, t.graphicsWindow.GetScreenmode(),
                t.st.model.Solution.GridResolution, t.st.model.EditingExistingElement);
  const auto marks = t.map.Circles();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].x1, 20.0);
  EXPECT_EQ(marks[1].x1, 60.0);
  // Node marks scale with the view's symbol size and have a colour of their own, not the grid's.
  EXPECT_DOUBLE_EQ(marks[0].radius, 1.3333 * t.st.view.SymbolSize);
  EXPECT_EQ(marks[0].colour, 0x7D007D);
}

TEST(GridFrameDraw, LinesSkipped) {
  struct Case {
    const char* why;
    int screenMode;
    int gridResolution;
    ExtentsRecord window;
  };
  // Each row has one reason to leave out the lines. In the last the window is 40 wide and 0.4
  // high, which with cells of 10 rounds to no rows.
  const Case cases[] = {
      {"rubber band", 3, 100, {30, 60, 20, 10}},
      {"resolution 0", 0, 0, {30, 60, 20, 10}},
      {"outside the view", 0, 100, {130, 160, 120, 110}},
      {"touching the view only", 0, 100, {30, 0, -40, 10}},
      {"no rows", 0, 100, {10.4, 60, 20, 10}},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    t.graphicsWindow.screenMode = c.screenMode;
    t.st.model.Solution.GridResolution = c.gridResolution;
    // Editing is switched on so that the node marks appear, which shows that only the lines were
    // skipped and not the whole drawing.
    t.st.model.EditingExistingElement = true;
    GridFrame g = Grid(t.st, c.window, 4);
    PlotGridFrame(t.st, g, kGreen, t.graphicsWindow.GetScreenmode(),
                  t.st.model.Solution.GridResolution, t.st.model.EditingExistingElement);
    EXPECT_TRUE(t.map.Lines().empty()) << c.why;
    EXPECT_EQ(t.map.Circles().size(), 2u) << c.why;  // the node marks all the same
  }
}

TEST(GridFrameDraw, EditView) {
  doubles::TestState t;
  const GridFrame g = Grid(t.st, {30, 60, 20, 10}, 4);
  for (int selected : {-1, 0, 1, 2}) {
    t.map.ClearRecord();
    PlotGridFrameNodes(t.st, g, 2.0, selected);
    const auto circles = t.map.Circles();
    // A selected node adds one ring to the two node marks. Neither -1 nor 2 names a node, so both
    // leave the marks alone.
    const bool ringed = selected == 0 || selected == 1;
    ASSERT_EQ(circles.size(), ringed ? 3u : 2u) << selected;
    for (const auto& c : circles) EXPECT_EQ(c.colour, t.st.colours.HighlightColor);
  }
}

TEST(GridFrameCells, CellsWhoseCentreLiesInTheZone) {
  doubles::TestState t;
  const GridFrame g = Grid(t.st, {20, 40, 0, 0}, 4);  // 4 x 2 cells of 10
  // The left half of the grid, a little more: cell centres at x = 5 and 15 inside.
  const PolygonRecord zone = testrings::Ring(t.st, {{-1, -1}, {19, -1}, {19, 21}, {-1, 21}, {-1, -1}});
  // The cell centres lie at x = 5, 15, 25, 35 and y = 5, 15. The zone ends at x = 19, so two
  // columns of two cells qualify, each drawn with four sides.
  PlotGridCellsInPolygon(t.st, zone, g, kGreen, false);
  const auto lines = t.map.Lines();
  ASSERT_EQ(lines.size(), 4u * 4u);
  for (const auto& line : lines) {
    // The cells come out in kRed with style 2, although kGreen is passed.
    EXPECT_EQ(line.colour, kRed);
    EXPECT_EQ(line.style, 2);
    // Whole cells are drawn, not clipped to the zone: the second column reaches x = 20 although
    // the zone ends at 19.
    EXPECT_LE(std::max(line.x1, line.x2), 20.0);
  }
  // Cell (0, 0) first, its sides in order; then cell (0, 1).
  EXPECT_EQ(lines[0].x1, 0.0);
  EXPECT_EQ(lines[0].x2, 10.0);
  EXPECT_EQ(lines[1].y2, 10.0);
  EXPECT_EQ(lines[4].y1, 10.0);
  // The picture's line style must be back at 0 afterwards, or later drawing would inherit style 2.
  EXPECT_EQ(t.map.DrawStyle(), 0);

  t.map.ClearRecord();
  // With the last argument true the same zone draws nothing.
  PlotGridCellsInPolygon(t.st, zone, g, kGreen, true);
  EXPECT_TRUE(t.map.primitives.empty());

  // An ellipse about the centre of cell (2, 1) holding only that centre.
  t.map.ClearRecord();
  // Neighbouring centres are 10 away and the longer half-axis is 3, so no other cell can qualify.
  // The first side starts at the cell's lower left corner, (20, 10), the third at the opposite
  // one, (30, 20).
  PlotGridCellsInEllipse(t.st, {25, 15, 0.3, 3, 2}, g, kGreen, false);
  const auto cell = t.map.Lines();
  ASSERT_EQ(cell.size(), 4u);
  EXPECT_EQ(cell[0].x1, 20.0);
  EXPECT_EQ(cell[0].y1, 10.0);
  EXPECT_EQ(cell[2].x1, 30.0);
  EXPECT_EQ(cell[2].y1, 20.0);
}

}  // namespace
}  // namespace korvane
