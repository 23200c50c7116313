/*
 * Checks measuring, editing, hit testing, selecting and resampling of polygon rings. A closed ring
 * stores its first node again at the end, so the 10 by 10 square has five nodes, and node 4
 * repeats node 0. The editing tests compare the whole node list after a call, because a change at
 * either end must reach the other end too. They also compare the stored area with a known value or
 * a new calculation, since edits have to keep it up to date.
 */
#include "geometry/modGeometryPolygon.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/modGeometryExtents.h"
#include "geometrychecks.h"
#include "polygonfixture.h"
#include "platform/vbruntime.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using testrings::Nodes;
using testrings::Ring;
using testrings::Square;
using Path = std::vector<std::pair<double, double>>;

// Both directions must give the same positive area and the same centroid; only IsPolygonClockwise
// tells them apart.
TEST(PolygonMeasures, SquareInBothDirections) {
  doubles::TestState t;
  const PolygonRecord ccw = Square(t.st);
  const PolygonRecord cw = Ring(t.st, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
  for (const PolygonRecord* ring : {&ccw, &cw}) {
    EXPECT_DOUBLE_EQ(CalcPolygonArea(*ring), 100.0);
    EXPECT_DOUBLE_EQ(ring->area, 100.0);
    EXPECT_DOUBLE_EQ(CalcPolygonPerimeter(*ring), 40.0);
    double xc = 0, yc = 0;
    CalcPolygonCentroid(*ring, xc, yc);
    EXPECT_DOUBLE_EQ(xc, 5.0);
    EXPECT_DOUBLE_EQ(yc, 5.0);
  }
  EXPECT_FALSE(IsPolygonClockwise(ccw));
  EXPECT_TRUE(IsPolygonClockwise(cw));
}

TEST(PolygonMeasures, TriangleAndDegenerateRings) {
  doubles::TestState t;
  // Right triangle with legs 6 and 3: area 9, centroid at a third of the legs.
  const PolygonRecord tri = Ring(t.st, {{0, 0}, {6, 0}, {0, 3}, {0, 0}});
  EXPECT_DOUBLE_EQ(tri.area, 9.0);
  // The legs add up to 9 and the hypotenuse is the root of 36 + 9.
  EXPECT_DOUBLE_EQ(CalcPolygonPerimeter(tri), 9.0 + std::sqrt(45.0));
  double xc = 0, yc = 0;
  CalcPolygonCentroid(tri, xc, yc);
  EXPECT_DOUBLE_EQ(xc, 2.0);
  EXPECT_DOUBLE_EQ(yc, 1.0);
  // Open node list: the perimeter is its length.
  const PolygonRecord open = Ring(t.st, {{0, 0}, {3, 4}, {3, 10}});
  // 5 for the first segment plus 6 for the second; no edge back to the start is added.
  EXPECT_DOUBLE_EQ(CalcPolygonPerimeter(open), 11.0);
  // Zero area: counter-clockwise, centroid (0, 0).
  const PolygonRecord flat = Ring(t.st, {{1, 1}, {5, 1}, {9, 1}, {1, 1}});
  EXPECT_EQ(flat.area, 0.0);
  EXPECT_FALSE(IsPolygonClockwise(flat));
  // xc and yc still hold 2 and 1 from the triangle, so the zeros below show that the call writes
  // them even without an area.
  CalcPolygonCentroid(flat, xc, yc);
  EXPECT_EQ(xc, 0.0);
  EXPECT_EQ(yc, 0.0);
  PolygonRecord empty;
  EXPECT_EQ(CalcPolygonArea(empty), 0.0);
  EXPECT_EQ(CalcPolygonPerimeter(empty), 0.0);
}

TEST(PolygonNodes, AddingRoundsAndDoesNotClose) {
  doubles::TestState t;
  PolygonRecord ring;
  AddPolygonNode(t.st, ring, 1.234567, -2.00004);
  AddPolygonNode(t.st, ring, 5, 0);
  AddPolygonNode(t.st, ring, 5, 5);
  EXPECT_EQ(Nodes(ring), (Path{{1.2346, -2.0}, {5, 0}, {5, 5}}));
  double x = 0, y = 0;
  GetPolygonNode(ring, 0, x, y);
  EXPECT_EQ(x, 1.2346);
  // The area takes the last node as the closing one.
  EXPECT_EQ(ring.area, 0.0);
  AddPolygonNode(t.st, ring, 1.2346, -2.0);
  // The fourth node closes a triangle with a vertical side of 5 at x = 5 and a height of 5 -
  // 1.2346.
  EXPECT_DOUBLE_EQ(ring.area, 0.5 * 5.0 * (5 - 1.2346));
  // Four nodes are stored, so 3 is the last valid index.
  EXPECT_THROW(GetPolygonNode(ring, 4, x, y), vb::VbError);
}

TEST(PolygonNodes, MoveKeepsTheRingClosedUnlessOpen) {
  doubles::TestState t;
  PolygonRecord ring = Square(t.st);
  // Moving node 0 with the open flag false carries the closing node along; the next call shows the
  // same from the closing node's side.
  MovePolygonNode(t.st, ring, 0, 1, 1, false);
  EXPECT_EQ(Nodes(ring), (Path{{1, 1}, {10, 0}, {10, 10}, {0, 10}, {1, 1}}));
  MovePolygonNode(t.st, ring, 4, 0, 0, false);
  EXPECT_EQ(Nodes(ring), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_DOUBLE_EQ(ring.area, 100.0);
  // With the open flag true the two ends separate: node 0 moves and node 4 stays at (0, 0).
  MovePolygonNode(t.st, ring, 0, 1, 1, true);
  EXPECT_EQ(Nodes(ring), (Path{{1, 1}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  MovePolygonNode(t.st, ring, 2, 12.345678, 10, false);
  EXPECT_EQ(ring.x[2], 12.3457);
  EXPECT_THROW(MovePolygonNode(t.st, ring, 5, 0, 0, false), vb::VbError);
  EXPECT_THROW(MovePolygonNode(t.st, ring, -1, 0, 0, false), vb::VbError);
}

TEST(PolygonNodes, InsertOnTheEdgeThatTakesThePoint) {
  doubles::TestState t;
  struct Case {
    int afterIndex;
    double x, y;
    Path expected;
  };
  // Edge i runs from node i to node i + 1. An edge takes the point if the way from one end to the
  // other through the point is short enough: at most 11 for these sides of 10. Otherwise the
  // search steps down to the next lower edge. For (5.123456, 0.1), edge 2 needs about 22.2 and
  // edge 1 about 15.9, while edge 0 needs just over 10 and takes it.
  for (const Case& c : {
           // Detour 10.77 <= 11 on edge 1.
           Case{1, 12, 5, {{0, 0}, {10, 0}, {12, 5}, {10, 10}, {0, 10}, {0, 0}}},
           // (0, 0): the midpoint of the edge.
           Case{1, 0, 0, {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}, {0, 0}}},
           // The closing node counts as node 0.
           Case{4, 0, 0, {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
           Case{4, 5, 0.5, {{0, 0}, {5, 0.5}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
           // Too far from edges 2 and 1, taken by edge 0; rounded.
           Case{2, 5.123456, 0.1, {{0, 0}, {5.1235, 0.1}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
       }) {
    PolygonRecord ring = Square(t.st);
    EXPECT_TRUE(InsertPolygonNode(t.st, ring, c.afterIndex, c.x, c.y));
    EXPECT_EQ(Nodes(ring), c.expected) << c.afterIndex << " " << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(ring.area, CalcPolygonArea(ring));
  }
}

// No edge from the requested one down to edge 0 takes (5, 30): the ring stays exactly as it
// was and the insertion reports the refusal, without reading before node 0.
TEST(PolygonNodes, RefusedInsertionLeavesTheRingAsItWas) {
  doubles::TestState t;
  PolygonRecord ring = Square(t.st);
  // Rounding to four decimals would turn this into 10, so a refused call that rounds the nodes
  // anyway would be noticed. It is set before the copy, so that both start out equal.
  ring.x[1] = 10.000049;  // an unrounded node stays unrounded
  const PolygonRecord before = ring;
  for (int afterIndex : {2, 1, 0}) {
    // Even edge 2, the closest to (5, 30), would need a detour of about 41 against the limit of
    // 11.
    EXPECT_FALSE(InsertPolygonNode(t.st, ring, afterIndex, 5, 30));
    EXPECT_EQ(ring.x, before.x);
    EXPECT_EQ(ring.y, before.y);
    EXPECT_EQ(ring.nNodes, 5);
    EXPECT_EQ(ring.area, before.area);
  }
  // Edges outside the ring are a subscript error.
  EXPECT_THROW(InsertPolygonNode(t.st, ring, -1, 5, 0), vb::VbError);
  EXPECT_THROW(InsertPolygonNode(t.st, ring, 5, 5, 0), vb::VbError);
  PolygonRecord single = Ring(t.st, {{1, 1}});
  // One node has no edge at all, so even index 0 is out of range.
  EXPECT_THROW(InsertPolygonNode(t.st, single, 0, 0, 0), vb::VbError);
}

TEST(PolygonNodes, DeleteKeepsTheRingClosed) {
  doubles::TestState t;
  struct Case {
    int node;
    Path expected;
  };
  // Deleting node 0 or the closing node 4 removes the corner (0, 0) in both cases, but the ring
  // then starts at (10, 0) or at (0, 10), with the other end adjusted to match. Indices 5 and -1
  // are ignored here, whereas MovePolygonNode throws for them.
  for (const Case& c : {
           Case{2, {{0, 0}, {10, 0}, {0, 10}, {0, 0}}},
           Case{0, {{10, 0}, {10, 10}, {0, 10}, {10, 0}}},
           Case{4, {{0, 10}, {10, 0}, {10, 10}, {0, 10}}},
           Case{5, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
           Case{-1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
       }) {
    PolygonRecord ring = Square(t.st);
    DeletePolygonNode(ring, c.node);
    EXPECT_EQ(Nodes(ring), c.expected) << c.node;
    // The coordinate arrays must shrink along with the node count.
    EXPECT_EQ(ring.x.size(), c.expected.size());
    EXPECT_DOUBLE_EQ(ring.area, CalcPolygonArea(ring));
  }
  // A triangle keeps its nodes.
  PolygonRecord ring = Square(t.st);
  // This leaves a triangle of four stored nodes, the smallest ring allowed, so the second deletion
  // has no effect.
  DeletePolygonNode(ring, 2);
  DeletePolygonNode(ring, 1);
  EXPECT_EQ(Nodes(ring), (Path{{0, 0}, {10, 0}, {0, 10}, {0, 0}}));
  EXPECT_DOUBLE_EQ(ring.area, 50.0);
}

TEST(PolygonHitTest, NodesBeforeEdges) {
  doubles::TestState t;
  const PolygonRecord ring = Square(t.st);
  // A value no node of this ring has, so the checks show that the call sets it.
  int node = 99;
  EXPECT_TRUE(HitTestPolygon(ring, 10.05, 0, 0.1, node, false));
  EXPECT_EQ(node, 1);
  EXPECT_TRUE(HitTestPolygon(ring, 5, 0.05, 0.1, node, false));
  EXPECT_EQ(node, -1);
  // The last argument limits the test to nodes: the edge that was hit above no longer counts.
  EXPECT_FALSE(HitTestPolygon(ring, 5, 0.05, 0.1, node, true));
  EXPECT_EQ(node, -1);
  // Near edge 1 first, then node 2: the node wins.
  EXPECT_TRUE(HitTestPolygon(ring, 10.05, 9.98, 0.1, node, false));
  EXPECT_EQ(node, 2);
  // The closing node is found as node 0.
  EXPECT_TRUE(HitTestPolygon(ring, -0.01, 0.02, 0.1, node, true));
  EXPECT_EQ(node, 0);
  EXPECT_FALSE(HitTestPolygon(ring, 5, 5, 0.1, node, false));
  // Distances compare strictly.
  EXPECT_FALSE(HitTestPolygon(ring, 10.5, 0, 0.5, node, true));
}

TEST(PolygonExtents, RectangleTests) {
  doubles::TestState t;
  const PolygonRecord ring = Square(t.st);
  ExtentsRecord r;
  GetPolygonExtents(ring, r);
  testchecks::ExpectRect(r, 10, 10, 0, 0);
  // Every node on the border, or none inside: false; a ring covering the rectangle: false.
  EXPECT_FALSE(PolygonInExtents(ring, {10, 10, 0, 0}));
  // The ring surrounds this rectangle, but none of its nodes is inside it.
  EXPECT_FALSE(PolygonInExtents(ring, {9, 9, 1, 1}));
  // Two of the corners lie strictly inside, which is enough; the ring need not fit completely.
  EXPECT_TRUE(PolygonInExtents(ring, {11, 11, 9, -1}));

  const ExtentsRecord window{11, 11, -1, -1};
  EXPECT_TRUE(PolygonInSelectionWindow(t.st, ring, window, 4, false));
  // A disabled polygon can be selected as long as PickDisabled is left as TestState sets it.
  EXPECT_TRUE(PolygonInSelectionWindow(t.st, ring, window, 4, true));
  t.st.snapPick.PickDisabled = false;
  EXPECT_FALSE(PolygonInSelectionWindow(t.st, ring, window, 4, true));
  // Type 601 follows the PickDisabled rule as well, though the same type passes below when it is
  // not disabled.
  EXPECT_FALSE(PolygonInSelectionWindow(t.st, ring, window, 601, true));
  EXPECT_TRUE(PolygonInSelectionWindow(t.st, ring, window, 601, false));
  t.st.snapPick.PickFlags[4 - 1] = false;
  EXPECT_FALSE(PolygonInSelectionWindow(t.st, ring, window, 4, false));
  // Only the flag of type 4 was cleared, so type 2 can still be selected.
  EXPECT_TRUE(PolygonInSelectionWindow(t.st, ring, window, 2, false));
}

TEST(PolygonMeasures, EvenlySpacedPoints) {
  doubles::TestState t;
  const PolygonRecord ring = Square(t.st);
  std::vector<PointRecord> points(2, PointRecord{7, 7});
  // A count of 0 must leave the caller's vector as it was, hence the recognisable (7, 7) entries.
  CalcPolygonEvenlySpacedPoints(ring, 0, points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 7.0);

  CalcPolygonEvenlySpacedPoints(ring, 4, points);
  // A count of n gives n + 1 points, because the start is repeated at the end.
  ASSERT_EQ(points.size(), 5u);
  const double expected[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(points[i].x, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(points[i].y, expected[i][1]) << i;
  }
  // Three points a third of the perimeter apart, not rounded.
  CalcPolygonEvenlySpacedPoints(ring, 3, points);
  // The step is 40/3: the first lies 10 along edge 0 and 10/3 up edge 1, the second, at 80/3, lies
  // 20/3 along edge 2, so x is 10/3.
  ASSERT_EQ(points.size(), 4u);
  EXPECT_DOUBLE_EQ(points[1].x, 10.0);
  EXPECT_NEAR(points[1].y, 10.0 / 3.0, 1e-12);
  EXPECT_NEAR(points[2].x, 10.0 / 3.0, 1e-12);
  EXPECT_DOUBLE_EQ(points[2].y, 10.0);
  EXPECT_NEAR(points[3].x, 0.0, 1e-9);
  EXPECT_NEAR(points[3].y, 0.0, 1e-9);
}

// Rings of more than 32,767 nodes: counts, node numbers and measures hold.
TEST(PolygonNodes, RingsBeyondSixteenBitCounts) {
  doubles::TestState t;
  const int n = 40000;
  const double r = 1000.0;
  PolygonRecord ring = testrings::RegularRing(n, r);
  const double pi = std::acos(-1.0);
  // The ring is n triangles with sides r and an angle of 2 pi / n at the centre; the perimeter is
  // n chords of 2 r sin(pi / n).
  const double area = 0.5 * n * r * r * std::sin(2.0 * pi / n);
  const double perimeter = 2.0 * n * r * std::sin(pi / n);
  EXPECT_NEAR(CalcPolygonArea(ring), area, 1e-11 * area);
  EXPECT_NEAR(CalcPolygonPerimeter(ring), perimeter, 1e-11 * perimeter);
  double xc = 1, yc = 1;
  CalcPolygonCentroid(ring, xc, yc);
  EXPECT_NEAR(xc, 0.0, 1e-6);
  EXPECT_NEAR(yc, 0.0, 1e-6);

  int node = -1;
  // Neighbouring nodes are about 0.157 apart, so a tolerance of 0.01 can match only this one.
  EXPECT_TRUE(HitTestPolygon(ring, ring.x[35000], ring.y[35000], 0.01, node, true));
  EXPECT_EQ(node, 35000);

  std::vector<PointRecord> points;
  CalcPolygonEvenlySpacedPoints(ring, 36000, points);
  ASSERT_EQ(points.size(), 36001u);
  // The points lie on the chords, slightly inside the circle, but by far less than 1e-3.
  EXPECT_NEAR(std::hypot(points[35999].x, points[35999].y), r, 1e-3);

  // (0, 0) asks for the midpoint of the last edge; n + 1 stored nodes become n + 2.
  EXPECT_TRUE(InsertPolygonNode(t.st, ring, n - 1, 0, 0));
  EXPECT_EQ(ring.nNodes, n + 2);
  DeletePolygonNode(ring, 39000);
  EXPECT_EQ(ring.nNodes, n + 1);
  // After the deletion, index n is the closing node again and must still match the first.
  EXPECT_EQ(ring.x[n], ring.x[0]);
}

}  // namespace
}  // namespace korvane
