/*
 * Checks circles described by a centre and a radius: placing and moving their two nodes, measuring
 * them, picking them with a point or a rectangle, and drawing them. Node 0 is the centre and node
 * 1 is the rim point due east of it. Where settings, picking or drawing matter, a test builds a
 * TestState and passes its st to the function. It then reads the outcome from the picks in
 * graphicsWindow or the primitives recorded by map. Both records accumulate, so a test that
 * inspects several calls uses a fresh state or clears the map in between.
 */
#include "geometry/modGeometryCircle.h"

#include <cmath>

#include <gtest/gtest.h>

#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using doubles::Primitive;

constexpr Colour kBlue = RGB(0, 0, 255);
constexpr int kCircularLake = 11;

// The centre has to be placed first, because node 1 turns its point into a distance from the
// current centre, and moving node 0 later leaves that radius as it was.
CircleRecord Created(const State& st, double x0, double y0, double x1, double y1) {
  CircleRecord c;
  MoveCircleNode(st, c, 0, x0, y0);
  MoveCircleNode(st, c, 1, x1, y1);
  return c;
}

TEST(CircleNodes, TwoClicksGiveCentreAndRadius) {
  doubles::TestState t;
  CircleRecord c = Created(t.st, 2, 3, 5, 7);
  EXPECT_EQ(c.x, 2.0);
  EXPECT_EQ(c.y, 3.0);
  // The offsets 3 and 4 from the centre give a radius of 5. The clicked point itself is not kept,
  // so node 1 reads back at (2 + 5, 3).
  EXPECT_EQ(c.r, 5.0);
  double x = 0, y = 0;
  GetCircleNode(c, 1, x, y);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 3.0);
  GetCircleNode(c, 0, x, y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 3.0);
  // Another node number sets only y.
  x = 99.0;
  GetCircleNode(c, 2, x, y);
  EXPECT_EQ(x, 99.0);
  EXPECT_EQ(y, 3.0);

  // The centre moves the circle; the radius stays.
  MoveCircleNode(t.st, c, 0, 0, 0);
  EXPECT_EQ(c.r, 5.0);
  EXPECT_EQ(c.x, 0.0);
  // Radius and centre are rounded to the coordinate format; other nodes change nothing.
  MoveCircleNode(t.st, c, 1, 1, 1);
  // The distance from (0, 0) to (1, 1) is 1.41421..., kept to four decimals.
  EXPECT_EQ(c.r, 1.4142);
  MoveCircleNode(t.st, c, 0, 1.234567, -2.000049);
  EXPECT_EQ(c.x, 1.2346);
  EXPECT_EQ(c.y, -2.0);
  const CircleRecord before = c;
  MoveCircleNode(t.st, c, 2, 50, 50);
  EXPECT_EQ(c.x, before.x);
  EXPECT_EQ(c.r, before.r);
}

TEST(CircleMeasures, AreaCircumferenceAndInside) {
  // With r = 2 the area pi r^2 and the circumference 2 pi r are both 4 pi, hence the same expected
  // number twice.
  const CircleRecord c{0, 0, 2};
  EXPECT_NEAR(CalcCircleArea(c), 12.56637061436, 1e-11);
  EXPECT_NEAR(CalcCircleCircumference(c), 12.56637061436, 1e-11);
  EXPECT_TRUE(PointInCircle(c, 2, 0));  // the rim is inside
  EXPECT_TRUE(PointInCircle(c, 0, -2));
  EXPECT_TRUE(PointInCircle(c, 1, 1));
  // 1.5^2 + 1.5^2 = 4.5 exceeds r^2 = 4, whereas (1, 1) gives only 2.
  EXPECT_FALSE(PointInCircle(c, 1.5, 1.5));
  ExtentsRecord r;
  GetCircleExtents({3, 4, 2}, r);
  EXPECT_EQ(r.north, 6.0);
  EXPECT_EQ(r.east, 5.0);
  EXPECT_EQ(r.west, 1.0);
  EXPECT_EQ(r.south, 2.0);
}

TEST(CircleHitTest, NodesRimAndTolerance) {
  struct Case {
    double x, y;
    bool snap;
    bool hit;
    // -1 stands for the rim away from the nodes. On a miss the value is not compared.
    int node;
  };
  // Circle of r = 10 at the origin, tol = 1.
  const Case cases[] = {
      {0.5, 0, false, true, 0},    // centre
      {10.5, 0, false, true, 1},   // rim node
      {0, 10.9, false, true, -1},  // rim, just inside the band
      {0, 11, false, false, 0},    // exactly at the band's edge
      {0, 9.1, false, true, -1},
      {0, 9, false, false, 0},
      {1, 0, false, false, 0},     // exactly the tolerance from the centre
      {0, 10, true, false, 0},     // while snapping only the nodes count
      {10, 0.2, true, true, 1},
      {0, 5, false, false, 0},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    const bool hit = HitTestCircle(t.st, t.st.windows.graphicsWindow, {0, 0, 10}, c.x, c.y, 1.0,
                                   kCircularLake, 4, c.snap, false);
    EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
    ASSERT_EQ(t.graphicsWindow.picks.size(), c.hit ? 1u : 0u);
    if (c.hit) {
      const auto& p = t.graphicsWindow.picks[0];
      EXPECT_EQ(p.typeId, kCircularLake);
      EXPECT_EQ(p.index, 4);
      // A node takes precedence over the rim: (10.5, 0) is within tolerance of both and must
      // report node 1.
      EXPECT_EQ(p.node, c.node);
      EXPECT_EQ(p.point, -1);
      EXPECT_EQ(p.snapOnly, c.snap);
    }
  }
}

TEST(CircleHitTest, PickPermission) {
  doubles::TestState t;
  // The flags are indexed from zero and type numbers from one, so type 11 uses entry 10.
  t.st.snapPick.PickFlags[kCircularLake - 1] = false;
  EXPECT_FALSE(HitTestCircle(t.st, t.st.windows.graphicsWindow, {0, 0, 10}, 0, 0, 1.0,
                             kCircularLake, 0, false, false));
  // The rectangle surrounds the centre, so only the cleared flag can cause the refusal.
  EXPECT_FALSE(CircleInSelectionWindow(t.st, {0, 0, 10}, {5, 5, -5, -5}, kCircularLake, false));
  t.st.snapPick.PickFlags[kCircularLake - 1] = true;
  t.st.snapPick.PickDisabled = false;
  // With the type pickable again, PickDisabled refuses just the calls whose last argument marks
  // the circle as disabled.
  EXPECT_FALSE(HitTestCircle(t.st, t.st.windows.graphicsWindow, {0, 0, 10}, 0, 0, 1.0,
                             kCircularLake, 0, false, true));
  EXPECT_FALSE(CircleInSelectionWindow(t.st, {0, 0, 10}, {5, 5, -5, -5}, kCircularLake, true));
  EXPECT_TRUE(CircleInSelectionWindow(t.st, {0, 0, 10}, {5, 5, -5, -5}, kCircularLake, false));
  EXPECT_TRUE(t.graphicsWindow.picks.empty());
}

TEST(CircleExtents, BoundingSquareMeetsTheRectangle) {
  const ExtentsRecord rect{10, 10, 0, 0};
  // The west edge is at 14 - 5 = 9, inside the rectangle's east edge at 10. At x = 15 the edges
  // merely touch, which does not count as meeting.
  EXPECT_TRUE(CircleInExtents({14, 5, 5}, rect));
  EXPECT_FALSE(CircleInExtents({15, 5, 5}, rect));
  // Only the bounding square is tested: a circle off the corner still counts.
  EXPECT_TRUE(CircleInExtents({14, 14, 5}, rect));
  EXPECT_TRUE(CircleInExtents({-4.9, 5, 5}, rect));
  EXPECT_FALSE(CircleInExtents({5, -5, 5}, rect));
}

TEST(CircleDraw, RingOf51NodesFromTheTopClockwise) {
  doubles::TestState t;
  PlotCircle(t.st, {0, 0, 1}, kBlue, -1, false, false, false, false,
             t.st.model.EditingExistingElement);
  const auto lines = t.map.Lines();
  // 51 nodes make 50 segments of 7.2 degrees, the last node closing the ring on the first. Segment
  // i runs from node i to node i + 1.
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_NEAR(lines[0].x1, 0.0, 1e-12);
  EXPECT_NEAR(lines[0].y1, 1.0, 1e-12);
  EXPECT_GT(lines[0].x2, 0.0);  // clockwise: east of the top next
  // (1, 0) lies between nodes 12 and 13, (0, -1) at node 25.
  EXPECT_LT(lines[12].x1, 1.0);
  // Node 12 is at 86.4 degrees from the top and node 13 at 93.6, so this segment crosses the x
  // axis.
  EXPECT_GT(lines[12].y1, 0.0);
  EXPECT_LT(lines[12].y2, 0.0);
  EXPECT_NEAR(lines[25].x1, 0.0, 1e-9);
  EXPECT_NEAR(lines[25].y1, -1.0, 1e-12);
  EXPECT_NEAR(lines[49].x2, 0.0, 1e-9);
  EXPECT_NEAR(lines[49].y2, 1.0, 1e-12);
  for (const auto& line : lines) {
    EXPECT_EQ(line.colour, kBlue);
    EXPECT_NEAR(std::hypot(line.x1, line.y1), 1.0, 1e-12);
  }
  // The outline consists of line segments; circle primitives appear only as node marks.
  EXPECT_TRUE(t.map.Circles().empty());
}

TEST(CircleDraw, ConventionsAndEditMarks) {
  doubles::TestState t;
  // Filled: one fill, no outline.
  PlotCircle(t.st, {50, 50, 10}, kBlue, -1, true, false, false, false,
             t.st.model.EditingExistingElement);
  EXPECT_EQ(t.map.Fills().size(), 1u);
  EXPECT_TRUE(t.map.Lines().empty());
  // Other layers hidden: nothing at all, also while an element is edited.
  t.map.ClearRecord();
  t.st.colours.OtherLayerVisible = false;
  t.st.model.EditingExistingElement = true;
  PlotCircle(t.st, {50, 50, 10}, kBlue, -1, false, false, false, true,
             t.st.model.EditingExistingElement);
  EXPECT_TRUE(t.map.primitives.empty());
  // While an existing element is edited: marks at the centre and the rim node.
  t.st.colours.OtherLayerVisible = true;
  // The previous call recorded nothing, so the record needs no clearing and its first line and
  // both circles come from this call.
  PlotCircle(t.st, {50, 50, 10}, kBlue, -1, false, true, false, false,
             t.st.model.EditingExistingElement);
  const auto circles = t.map.Circles();
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].x1, 50.0);
  EXPECT_EQ(circles[1].x1, 60.0);
  for (const auto& c : circles) {
    EXPECT_NEAR(c.radius, 0.6666 * t.st.view.SymbolSize, 1e-12);
    EXPECT_EQ(c.colour, 0x7D007D);
  }
  EXPECT_EQ(t.map.Lines()[0].style, 2);  // disabled: dotted
}

TEST(CircleDraw, EditViewAndLabel) {
  doubles::TestState t;
  const Colour sel = t.st.colours.HighlightColor;
  // Only 0 and 1 name a node; -1 and 2 must draw the same view without a ring.
  for (int selected : {-1, 0, 1, 2}) {
    t.map.ClearRecord();
    PlotCircleNodes(t.st, {50, 50, 10}, 2.0, selected, t.st.model.EditingExistingElement);
    const auto lines = t.map.Lines();
    // 50 outline segments, then the line from the centre to the rim node as the last one.
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0].colour, kRed);
    EXPECT_EQ(lines[0].width, 2);
    const auto& radius = lines[50];
    EXPECT_EQ(radius.colour, sel);
    EXPECT_EQ(radius.x1, 50.0);
    EXPECT_EQ(radius.x2, 60.0);
    const auto circles = t.map.Circles();
    const bool ringed = selected == 0 || selected == 1;
    ASSERT_EQ(circles.size(), ringed ? 3u : 2u) << selected;
    EXPECT_EQ(circles[0].radius, 2.0);
    EXPECT_EQ(circles[1].x1, 60.0);
    if (ringed) {
      // The ring follows the two node marks, so it is the third circle and shares its centre with
      // the selected node.
      EXPECT_EQ(circles[2].x1, selected == 0 ? 50.0 : 60.0);
      EXPECT_DOUBLE_EQ(circles[2].radius, t.st.view.PickTolerance);
    }
    // The outline is drawn at width 2, and the width must be back at 1 afterwards or later drawing
    // would come out thick.
    EXPECT_EQ(t.map.DrawWidth(), 1);
  }
  t.map.ClearRecord();
  PlotCircleLabel(t.st, {40, 30, 5}, "Lake");
  ASSERT_EQ(t.map.Prints().size(), 1u);
  // The text starts half its width left of the centre: 4 characters of one unit each shift it by
  // 2, to x = 38.
  EXPECT_NEAR(t.map.Prints()[0].x1, 40.0 - 2.0, 1e-5);  // 4 characters, centred
}

}  // namespace
}  // namespace korvane
