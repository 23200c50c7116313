/*
 * Checks the operations on north/east/west/south rectangles: resetting, growing by points and
 * circles, merging, containment, overlap, squaring and drawing. The reset rectangle is the state
 * most of them start from: it is empty, contains no point, and takes on exactly the first thing
 * added to it. Several tests also pass an empty rectangle on, which must overlap nothing, stay
 * empty when squared and draw nothing.
 */
#include "geometry/modGeometryExtents.h"

#include <gtest/gtest.h>

#include "geometry/modGeometryPolygon.h"
#include "geometrychecks.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;

// The arguments follow the field order of the record, which is north, east, west, south and not a
// pair of corners.
ExtentsRecord Rect(double north, double east, double west, double south) {
  return {north, east, west, south};
}

using testchecks::ExpectRect;

TEST(Extents, ResetThenOnePointGivesAZeroSizeRectangleAtThePoint) {
  ExtentsRecord r = Rect(1, 2, 3, 4);
  ResetExtents(r);
  EXPECT_TRUE(IsEmptyExtents(r));
  EXPECT_FALSE(IsInsideExtents(r, 0.0, 0.0));
  // A single point has to set all four sides. With y = -7 the north side must become negative too,
  // which would fail if the reset left zeros behind.
  ExtendExtentsByPoint(r, 3.0, -7.0);
  EXPECT_FALSE(IsEmptyExtents(r));
  ExpectRect(r, -7.0, 3.0, 3.0, -7.0);
  EXPECT_TRUE(IsInsideExtents(r, 3.0, -7.0));

  ExtentsRecord m;
  ResetExtents(m);
  // Merging into a reset rectangle gives the other one unchanged, so a reset is the right start
  // for accumulating.
  MergeExtents(m, Rect(5, 6, -1, 2));
  ExpectRect(m, 5, 6, -1, 2);
}

// Coordinates beyond 1e8 (national grids in millimetres or feet) get their true extents.
TEST(Extents, LargeCoordinatesGetTheirTrueExtents) {
  doubles::TestState t;
  PolygonRecord ring;
  for (auto [x, y] : {std::pair{4.5e8, 6.1e8}, {4.6e8, 6.1e8}, {4.6e8, 6.2e8}, {4.5e8, 6.1e8}})
    AddPolygonNode(t.st, ring, x, y);
  ExtentsRecord r;
  GetPolygonExtents(ring, r);
  ExpectRect(r, 6.2e8, 4.6e8, 4.5e8, 6.1e8);

  // Here every coordinate is negative, so the largest values, -1.9e9 and -2.9e9, must be found
  // below zero.
  PolygonRecord far;
  for (auto [x, y] : {std::pair{-3e9, -2e9}, {-2.9e9, -2e9}, {-2.9e9, -1.9e9}, {-3e9, -2e9}})
    AddPolygonNode(t.st, far, x, y);
  GetPolygonExtents(far, r);
  ExpectRect(r, -1.9e9, -2.9e9, -3e9, -2e9);

  MapDataRecord map;
  ResetExtents(map.Extents);
  // Radius 0 makes the circle a point, and all four sides land on it.
  ExtendExtentsByCircle(map, 2e8, 3e8, 0.0);
  ExpectRect(map.Extents, 3e8, 2e8, 2e8, 3e8);
}

TEST(Extents, InsideCountsTheBoundary) {
  const ExtentsRecord r = Rect(10, 10, 0, 0);
  EXPECT_TRUE(IsInsideExtents(r, 10, 5));
  EXPECT_TRUE(IsInsideExtents(r, 10, 10));
  EXPECT_TRUE(IsInsideExtents(r, 0, 0));
  EXPECT_FALSE(IsInsideExtents(r, 10.000001, 5));
  EXPECT_FALSE(IsInsideExtents(r, 5, -0.000001));
}

// The margin is a fraction of the second rectangle's width and height, added on every side.
// Rect(50, 120, 105, 40) is 15 wide: 0.4 moves its west side by 6 to 99, which reaches 100, while
// 0.3 moves it by 4.5 to 100.5 and misses. A negative margin shrinks the rectangle.
TEST(Extents, OverlapWithAMarginOfTheSecondRectangle) {
  const ExtentsRecord b = Rect(100, 100, 0, 0);  // 100 wide and high
  struct Case {
    ExtentsRecord a, b;
    double margin;
    bool overlap;
  };
  for (const Case& c : {
           Case{Rect(100, 200, 100, 0), b, 0.0, true},   // shares the east side only
           Case{Rect(50, 120, 105, 40), b, 0.1, true},   // 5 beyond b, margin 10
           Case{Rect(50, 120, 111, 40), b, 0.1, false},  // 11 beyond b
           Case{Rect(50, 120, 105, 40), b, 0.0, false},
           Case{Rect(-5, 50, 40, -20), b, 0.1, true},    // 5 below b
           Case{Rect(40, 40, 30, 30), b, -0.45, false},  // b shrunk to 45..55
           Case{Rect(50, 50, 30, 30), b, -0.45, true},
           // The margin scales with the second rectangle only (15 wide here).
           Case{b, Rect(50, 120, 105, 40), 0.4, true},
           Case{b, Rect(50, 120, 105, 40), 0.3, false},
       }) {
    EXPECT_EQ(ExtentsOverlap(c.a, c.b, c.margin), c.overlap)
        << c.a.west << ".." << c.a.east << " against " << c.b.west << ".." << c.b.east;
  }
  ExtentsRecord empty;
  ResetExtents(empty);
  // An empty rectangle overlaps nothing in either position, even with a margin.
  EXPECT_FALSE(ExtentsOverlap(empty, b, 0.1));
  EXPECT_FALSE(ExtentsOverlap(b, empty, 0.1));
}

// The shorter side grows about its middle to the longer one's length. For 10 wide and 4 high the
// middle is y = 2, and 5 either way gives -3 to 7.
TEST(Extents, MakeSquareCentresTheLongerSide) {
  ExtentsRecord s;
  MakeSquareExtents(s, Rect(4, 10, 0, 0));  // 10 wide, 4 high
  ExpectRect(s, 7, 10, 0, -3);
  MakeSquareExtents(s, Rect(10, 4, 0, 0));  // 4 wide, 10 high
  ExpectRect(s, 10, 7, -3, 0);
  MakeSquareExtents(s, Rect(5, 5, 0, 0));
  ExpectRect(s, 5, 5, 0, 0);
  // In place.
  ExtentsRecord r = Rect(20, 300, 100, 0);
  // Source and target are the same object, so the sides must be read before they are overwritten.
  // The height of 20 becomes 200 about y = 10: -90 to 110.
  MakeSquareExtents(r, r);
  ExpectRect(r, 110, 300, 100, -90);
  ExtentsRecord empty;
  ResetExtents(empty);
  MakeSquareExtents(s, empty);
  EXPECT_TRUE(IsEmptyExtents(s));
}

TEST(Extents, ExtendByCircleMovesOnlyTheSidesItPasses) {
  MapDataRecord map;
  ResetExtents(map.Extents);
  ExtendExtentsByCircle(map, 5, 5, 0);
  ExpectRect(map.Extents, 5, 5, 5, 5);
  // The circle spans 6 to 10 by 3 to 7, so west stays at 5.
  ExtendExtentsByCircle(map, 8, 5, 2);  // passes east only; north/south 7 and 3 too
  ExpectRect(map.Extents, 7, 10, 5, 3);
  // This circle spans 5 to 7 by 4 to 6, already covered, so no side moves.
  ExtendExtentsByCircle(map, 6, 5, 1);
  ExpectRect(map.Extents, 7, 10, 5, 3);
}

TEST(Extents, PlotDrawsFourSidesFromTheWestSide) {
  doubles::TestState t;
  PlotExtents(t.st, Rect(4, 3, 1, 2), kRed);
  const auto lines = t.map.Lines();
  ASSERT_EQ(lines.size(), 4u);
  // Each row is x1, y1, x2, y2: the west side upwards, then north, east and south, ending where
  // the first line began.
  const double expected[4][4] = {{1, 2, 1, 4}, {1, 4, 3, 4}, {3, 4, 3, 2}, {3, 2, 1, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].x1, expected[i][0]);
    EXPECT_EQ(lines[i].y1, expected[i][1]);
    EXPECT_EQ(lines[i].x2, expected[i][2]);
    EXPECT_EQ(lines[i].y2, expected[i][3]);
    EXPECT_EQ(lines[i].colour, kRed);
  }
  ExtentsRecord empty;
  ResetExtents(empty);
  // Drops the four lines recorded above, which would otherwise count against the empty rectangle.
  t.map.ClearRecord();
  PlotExtents(t.st, empty, kRed);
  EXPECT_TRUE(t.map.primitives.empty());
}

TEST(Extents, SegmentMidpoints) {
  PolylineRecord line;
  line.x = {0, 10, 10};
  line.y = {0, 0, 6};
  line.nNodes = 3;
  EXPECT_EQ(CalcSegmentMidX(line, 1), 10.0);
  EXPECT_EQ(CalcSegmentMidY(line, 1), 3.0);
  EXPECT_EQ(CalcSegmentMidX(line, 0), 5.0);
  // Segment i joins nodes i and i + 1, so three nodes give segments 0 and 1; segment 2 would need
  // a fourth node.
  EXPECT_THROW(CalcSegmentMidX(line, 2), std::out_of_range);
}

}  // namespace
}  // namespace korvane
