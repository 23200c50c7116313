#include "geometry/modGeometryPolygonTests.h"

#include <gtest/gtest.h>

#include "geometry/modGeometryPolygonTransforms.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using testrings::Ring;
using testrings::Square;

TEST(PointInRing, BoundaryRuleInBothOrientations) {
  doubles::TestState t;
  const PolygonRecord ccw = Square(t.st);
  const PolygonRecord cw = Ring(t.st, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case& c : {
           Case{5, 5, true}, Case{15, 5, false}, Case{-5, 5, false}, Case{5, -1, false},
           // The right and top sides and the corner between them are inside ...
           Case{10, 5, true}, Case{5, 10, true}, Case{10, 10, true},
           // ... the left and bottom sides and the other corners outside.
           Case{0, 5, false}, Case{5, 0, false}, Case{0, 0, false}, Case{10, 0, false},
           Case{0, 10, false},
           // Level with the top corners: the ray meets both sides at their upper ends.
           Case{-5, 10, false}, Case{-5, 0, false}, Case{-5, 9.999, false},
           Case{0.001, 9.999, true},
       }) {
    EXPECT_EQ(PointInPolygon(ccw, c.x, c.y), c.inside) << c.x << ", " << c.y;
    EXPECT_EQ(PointInPolygon(cw, c.x, c.y), c.inside) << "clockwise " << c.x << ", " << c.y;
  }
}

TEST(PointInRing, ConcaveRingsAndRaysThroughCorners) {
  doubles::TestState t;
  // A U open to the top: the notch between x = 3 and 7 above y = 3 is outside.
  const PolygonRecord u =
      Ring(t.st, {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}, {0, 0}});
  EXPECT_TRUE(PointInPolygon(u, 1, 5));
  EXPECT_TRUE(PointInPolygon(u, 8, 5));
  EXPECT_FALSE(PointInPolygon(u, 5, 5));
  EXPECT_TRUE(PointInPolygon(u, 5, 2));
  // A diamond: the ray from (-10, 0) passes through the corners (-5, 0) and (5, 0).
  const PolygonRecord diamond = Ring(t.st, {{0, -5}, {5, 0}, {0, 5}, {-5, 0}, {0, -5}});
  EXPECT_FALSE(PointInPolygon(diamond, -10, 0));
  EXPECT_TRUE(PointInPolygon(diamond, 0, 0));
  EXPECT_FALSE(PointInPolygon(diamond, 10, 0));
  // Too few nodes.
  EXPECT_FALSE(PointInPolygon(PolygonRecord{}, 0, 0));
  EXPECT_FALSE(PointInPolygon(Ring(t.st, {{0, 0}}), 0, 0));
}

TEST(PointInRing, InsideOrOnTakesTheWholeBoundary) {
  doubles::TestState t;
  const PolygonRecord sq = Square(t.st);
  for (auto [x, y] : {std::pair{0.0, 5.0}, {5.0, 0.0}, {0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0},
                      {10.0, 5.0}, {5.0, 5.0}, {0.000009, 3.0}})
    EXPECT_TRUE(PointInOrOnPolygon(sq, x, y)) << x << ", " << y;
  for (auto [x, y] : {std::pair{-0.00002, 5.0}, {5.0, 10.00002}, {15.0, 5.0}})
    EXPECT_FALSE(PointInOrOnPolygon(sq, x, y)) << x << ", " << y;
}

TEST(RingInRing, NestedRingsOnly) {
  doubles::TestState t;
  const PolygonRecord sq = Square(t.st);
  struct Case {
    const char* what;
    PolygonRecord inner;
    bool nested;
  };
  const Case cases[] = {
      {"inside", Ring(t.st, {{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}}), true},
      {"inside, clockwise", Ring(t.st, {{2, 2}, {2, 8}, {8, 8}, {8, 2}, {2, 2}}), true},
      {"itself", Square(t.st), true},
      {"touching the outline from inside", Ring(t.st, {{0, 2}, {5, 2}, {5, 8}, {0, 8}, {0, 2}}),
       true},
      {"apart", Ring(t.st, {{20, 20}, {30, 20}, {30, 30}, {20, 20}}), false},
      {"around it", Ring(t.st, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}), false},
      // Edge midpoints inside although the rings cross.
      {"overlapping", Ring(t.st, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}), false},
      {"a bar across", Ring(t.st, {{-5, 4}, {15, 4}, {15, 6}, {-5, 6}, {-5, 4}}), false},
      // Out through the corner (10, 10) and back through (10, 0), crossing no edge.
      {"out and back through corners", Ring(t.st, {{5, 5}, {15, 15}, {20, -10}, {5, 5}}), false},
      {"out through a corner", Ring(t.st, {{5, 5}, {15, 15}, {5, 9}, {5, 5}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(PolygonInPolygon(c.inner, sq), c.nested) << c.what;

  // The notch of a U lies outside it, though all its nodes are on the U's outline.
  const PolygonRecord u =
      Ring(t.st, {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}, {0, 0}});
  const PolygonRecord notch = Ring(t.st, {{3, 10}, {3, 3}, {7, 3}, {7, 10}, {3, 10}});
  EXPECT_FALSE(PolygonInPolygon(notch, u));
  EXPECT_TRUE(PolygonInPolygon(Ring(t.st, {{0, 0}, {10, 0}, {10, 3}, {0, 3}, {0, 0}}), u));
}

TEST(RingNodes, LookupAndNavigation) {
  doubles::TestState t;
  const PolygonRecord sq = Square(t.st);
  EXPECT_EQ(FindPolygonNode(sq, 10, 0.000009), 1);
  EXPECT_EQ(FindPolygonNode(sq, 10, 0.00002), -1);
  EXPECT_EQ(FindPolygonNode(sq, 0, 0), 0);  // before the closing node
  EXPECT_EQ(FindPolygonNode(PolygonRecord{}, 0, 0), -1);
  const int next[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 0}};
  for (auto [i, j] : next) EXPECT_EQ(NextRingNode(sq, i), j) << i;
  const int prev[][2] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}};
  for (auto [i, j] : prev) EXPECT_EQ(PrevRingNode(sq, i), j) << i;
}

TEST(PlaneVectors, DifferenceDotAndDistance) {
  PointRecord r;
  SubtractPoints(r, {4, 7}, {1, 3});
  EXPECT_EQ(r.x, 3);
  EXPECT_EQ(r.y, 4);
  EXPECT_EQ(DotProduct({3, 4}, {-4, 3}), 0);
  EXPECT_EQ(DotProduct({3, 4}, {2, 1}), 10);
  EXPECT_EQ(PointDistance({1, 3}, {4, 7}), 5);
  EXPECT_EQ(PointDistance({4, 7}, {1, 3}), 5);
}

TEST(Segments, DistanceAndCrossing) {
  struct Dist {
    double px, py, d;
  };
  // Segment (0, 0)-(10, 0): beside it, beyond both ends and on it.
  for (const Dist& c : {Dist{5, 3, 3}, Dist{-3, 4, 5}, Dist{13, -4, 5}, Dist{7, 0, 0}})
    EXPECT_DOUBLE_EQ(DistanceToSegment(c.px, c.py, 0, 0, 10, 0), c.d) << c.px << ", " << c.py;
  EXPECT_DOUBLE_EQ(DistanceToSegment(3, 4, 0, 0, 0, 0), 5);
  // Far from the origin the distance of a point on a long segment stays 0.
  EXPECT_LT(DistanceToSegment(500000.25, 4000000.5, 500000, 4000000, 500001, 4000002), 1e-9);

  struct Cross {
    double x3, y3, x4, y4;
    bool crosses;
  };
  for (const Cross& c : {Cross{5, -5, 5, 5, true}, Cross{5, 0, 5, 5, false},   // T at one end
                         Cross{10, 0, 10, 5, false}, Cross{2, 0, 8, 0, false},  // overlap
                         Cross{0, 1, 10, 1, false}, Cross{11, -1, 11, 1, false}})
    EXPECT_EQ(SegmentsCross(0, 0, 10, 0, c.x3, c.y3, c.x4, c.y4), c.crosses)
        << c.x3 << ", " << c.y3 << " - " << c.x4 << ", " << c.y4;
}

}  // namespace
}  // namespace korvane
