/*
 * Exercises rounding, bounding, window selection, hit testing and drawing for a single point.
 * Tests that need program state build a fresh TestState and pass its st member to the functions.
 * They then read the effects back from t: picks from graphicsWindow, circles and printed text from
 * map. A flag changed in one test, or in one pass of a case loop, therefore cannot affect the
 * next.
 */
#include "geometry/modGeometryPoint.h"

#include <gtest/gtest.h>

#include "geometry/modGeometryExtents.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;

// Type numbers start at 1 and PickFlags at 0, so the flag of this type is PickFlags[kWell - 1],
// element 2.
constexpr int kWell = 3;

TEST(PointNodes, MoveRoundsAndGetReturns) {
  doubles::TestState t;
  PointRecord p;
  MovePointNode(t.st, p, 1.234567, 2);
  EXPECT_EQ(p.x, 1.2346);
  EXPECT_EQ(p.y, 2.0);
  double x = 0, y = 0;
  GetPointNode(p, x, y);
  EXPECT_EQ(x, 1.2346);
  EXPECT_EQ(y, 2.0);
}

TEST(PointExtents, StrictInsideAndOneSpotRectangle) {
  const PointRecord p{10, 5};
  ExtentsRecord r;
  GetPointExtents(p, r);
  EXPECT_EQ(r.north, 5.0);
  EXPECT_EQ(r.south, 5.0);
  EXPECT_EQ(r.east, 10.0);
  EXPECT_EQ(r.west, 10.0);
  // On the east side: outside here, inside for the rectangle's own test.
  const ExtentsRecord rect{10, 10, 0, 0};
  EXPECT_FALSE(PointInExtents(p, rect));
  EXPECT_TRUE(IsInsideExtents(rect, p.x, p.y));
  EXPECT_TRUE(PointInExtents({9.99, 5}, rect));
  EXPECT_FALSE(PointInExtents({5, 0}, rect));
}

TEST(PointSelection, PickFilter) {
  doubles::TestState t;
  const ExtentsRecord rect{10, 10, 0, 0};
  EXPECT_TRUE(PointInSelectionWindow(t.st, {5, 5}, rect, kWell, false));
  // The point is still inside the window; clearing the flag of its type is enough to refuse it.
  t.st.snapPick.PickFlags[kWell - 1] = false;
  EXPECT_FALSE(PointInSelectionWindow(t.st, {5, 5}, rect, kWell, false));
  // Observations (400) have no flag; the disabled rule holds for every type.
  t.st.snapPick.PickDisabled = false;
  EXPECT_TRUE(PointInSelectionWindow(t.st, {5, 5}, rect, 400, false));
  EXPECT_FALSE(PointInSelectionWindow(t.st, {5, 5}, rect, 400, true));
}

TEST(PointHitTest, StrictToleranceAndPickForms) {
  struct Case {
    double x, y;
    bool pickFlag, snap, hit;
    int node, point;
  };
  // In rows that miss, node and point are placeholders: the loop moves on before comparing them.
  const Case cases[] = {
      {10.5, 10, false, false, true, 0, -1},
      {11, 10, false, false, false, 0, 0},  // exactly the tolerance: a miss
      {10, 9.01, false, false, true, 0, -1},
      {10.6, 10.8, false, false, false, 0, 0},  // distance exactly 1
      {10.2, 10.2, true, false, true, -1, 0},   // the selection search's form
      {10.2, 10.2, false, true, true, 0, -1},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    const bool hit = HitTestPoint(t.st, t.st.windows.graphicsWindow, {10, 10}, c.x, c.y, 1.0, kWell,
                                  7, c.snap, false, c.pickFlag);
    EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
    // Has to be an ASSERT, as picks[0] is read below; a miss must leave no pick behind.
    ASSERT_EQ(t.graphicsWindow.picks.size(), c.hit ? 1u : 0u);
    if (!c.hit) continue;
    const auto& p = t.graphicsWindow.picks[0];
    EXPECT_EQ(p.typeId, kWell);
    EXPECT_EQ(p.index, 7);
    EXPECT_EQ(p.node, c.node);
    EXPECT_EQ(p.point, c.point);
    EXPECT_EQ(p.snapOnly, c.snap);
  }
  doubles::TestState t;
  // The position is exactly on the point, so only the cleared flag can cause this miss.
  t.st.snapPick.PickFlags[kWell - 1] = false;
  EXPECT_FALSE(HitTestPoint(t.st, t.st.windows.graphicsWindow, {10, 10}, 10, 10, 1.0, kWell, 0,
                            false, false, false));
  EXPECT_TRUE(t.graphicsWindow.picks.empty());
}

TEST(PointDraw, EditViewAndLabel) {
  doubles::TestState t;
  PlotPointNodes(t.st, {20, 30}, 3.0);
  const auto circles = t.map.Circles();
  ASSERT_EQ(circles.size(), 3u);
  EXPECT_EQ(circles[0].radius, 2.0);
  EXPECT_EQ(circles[0].colour, kRed);
  EXPECT_EQ(circles[0].width, 2);
  EXPECT_EQ(circles[1].radius, 3.0);
  EXPECT_EQ(circles[1].colour, t.st.colours.HighlightColor);
  EXPECT_EQ(circles[1].width, 1);
  EXPECT_DOUBLE_EQ(circles[2].radius, t.st.view.PickTolerance);
  // The first circle was drawn with width 2, so the pen has to be back at 1 afterwards.
  EXPECT_EQ(t.map.DrawWidth(), 1);

  t.map.ClearRecord();
  PlotPointLabel(t.st, {20, 30}, "W1");
  const auto prints = t.map.Prints();
  ASSERT_EQ(prints.size(), 1u);
  // Centred on (20, 30 - 0.9 SymbolSize): two characters of 4 pixels, 32/3 pixels high.
  EXPECT_NEAR(prints[0].x1, 20.0 - 1.0, 1e-5);
  // The map has 4 pixels per world unit: half of 8 pixels is 1.0 across, half of 32/3 pixels is
  // 4/3 up.
  EXPECT_NEAR(prints[0].y1, 30.0 - 0.9 * t.st.view.SymbolSize + 4.0 / 3.0, 1e-5);
  EXPECT_EQ(prints[0].fontSize, 8.0);
}

}  // namespace
}  // namespace korvane
