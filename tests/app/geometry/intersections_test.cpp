#include "geometry/modGeometryIntersections.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;

constexpr double kUnset = -999.0;

TEST(NearestPoint, DistanceAndFootOfThePerpendicular) {
  doubles::TestState t;
  double d = kUnset, x = kUnset, y = kUnset;
  EXPECT_TRUE(NearestPointOnSegment(t.st, 5, 3, 0, 0, 10, 0, 5, d, x, y));
  EXPECT_NEAR(d, 3.0, 1e-12);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 0.0);
  // Too far: false, the outputs still set.
  EXPECT_FALSE(NearestPointOnSegment(t.st, 5, 3, 0, 0, 10, 0, 2, d, x, y));
  EXPECT_NEAR(d, 3.0, 1e-12);
  // Beyond an end: measured to that end.
  EXPECT_FALSE(NearestPointOnSegment(t.st, 13, 4, 0, 0, 10, 0, 1, d, x, y));
  EXPECT_NEAR(d, 5.0, 1e-12);
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_FALSE(NearestPointOnSegment(t.st, -3, -4, 0, 0, 10, 0, 1, d, x, y));
  EXPECT_NEAR(d, 5.0, 1e-12);
  EXPECT_EQ(x, 0.0);
  // A foot with many decimals is rounded: the segment y = x, p = (1, 0) -> (0.5, 0.5); and
  // y = 3x, p = (1, 0) -> (0.1, 0.3).
  EXPECT_TRUE(NearestPointOnSegment(t.st, 1, 0, 0, 0, 1, 3, 1, d, x, y));
  EXPECT_EQ(x, 0.1);
  EXPECT_EQ(y, 0.3);
  // Within tol of an end point only the distance is set.
  x = y = kUnset;
  EXPECT_TRUE(NearestPointOnSegment(t.st, 10.05, 0, 0, 0, 10, 0, 0.1, d, x, y));
  EXPECT_NEAR(d, 0.05, 1e-12);
  EXPECT_EQ(x, kUnset);
  EXPECT_EQ(y, kUnset);
  // A segment of zero length: its point.
  EXPECT_FALSE(NearestPointOnSegment(t.st, 3, 3, 2, 2, 2, 2, 1, d, x, y));
  EXPECT_NEAR(d, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(x, 2.0);
  EXPECT_TRUE(NearestPointOnSegment(t.st, 3, 4, 2, 2, 2, 2, 10, d, x, y));
  EXPECT_NEAR(d, std::sqrt(5.0), 1e-12);
}

TEST(NearestPoint, PointNearSegment) {
  struct Case {
    double px, py, ax, ay, bx, by, tol;
    bool near;
  };
  for (const Case& c : {
           Case{5, 0.05, 0, 0, 10, 0, 0.1, true},
           Case{5, 0.15, 0, 0, 10, 0, 0.1, false},
           Case{10.05, 0, 0, 0, 10, 0, 0.1, true},      // near the end
           Case{10.09, 0, 0, 0, 10, 0, 0.1, true},      // beyond the end, within tol
           Case{10.06, 0.05, 0, 0, 10, 0, 0.1, true},
           Case{10.2, 0, 0, 0, 10, 0, 0.1, false},      // beyond the end
           Case{0.05, 0.05, 0, 0, 1e6, 0, 0.1, true},   // near the end of a long segment
           Case{5e5, 0.09, 0, 0, 1e6, 0, 0.1, true},    // middle of a long segment
           Case{0, 0, 0, 0, 10, 0, 0.0, true},          // on an end, zero tolerance
           Case{10, 0, 0, 0, 10, 0, 0.0, true},
           Case{5, 0, 0, 0, 10, 0, 0.0, true},          // on the segment, zero tolerance
           Case{5, 5, 0, 0, 10, 10, 1e-9, true},
           Case{5, 3, 0, 0, 10, 0, 2, false},
       }) {
    EXPECT_EQ(PointNearSegment(c.px, c.py, c.ax, c.ay, c.bx, c.by, c.tol), c.near)
        << c.px << "," << c.py << " tol " << c.tol;
  }
}

TEST(SegmentCrossings, SegmentsAndLines) {
  doubles::TestState t;
  double x = kUnset, y = kUnset;
  EXPECT_TRUE(IntersectSegments(t.st, 0, 0, 10, 10, 0, 10, 10, 0, x, y));
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 5.0);
  // y = x against y = 1 - 2x: (1/3, 1/3), rounded.
  EXPECT_TRUE(IntersectSegments(t.st, 0, 0, 1, 1, 0, 1, 1, -1, x, y));
  EXPECT_EQ(x, 0.3333);
  EXPECT_EQ(y, 0.3333);
  // Meeting at an end point is no crossing; the point is the crossing of the lines.
  EXPECT_FALSE(IntersectSegments(t.st, 0, 0, 10, 0, 10, 0, 10, 10, x, y));
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 0.0);
  // Collinear and overlapping, or parallel: no crossing, the first point.
  EXPECT_FALSE(IntersectSegments(t.st, 1, 2, 10, 2, 5, 2, 15, 2, x, y));
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 2.0);
  EXPECT_FALSE(IntersectSegments(t.st, 1, 2, 10, 2, 1, 3, 10, 3, x, y));
  EXPECT_EQ(x, 1.0);
  // Lines that cross outside the segments.
  EXPECT_FALSE(IntersectSegments(t.st, 0, 0, 1, 1, 0, 4, 4, 0, x, y));
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 2.0);

  IntersectLines(t.st, 0, 0, 1, 1, 0, 4, 4, 0, x, y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 2.0);
  IntersectLines(t.st, 0.123456, 7, 1, 7, 0, 8, 1, 8, x, y);
  EXPECT_EQ(x, 0.1235);
  EXPECT_EQ(y, 7.0);
}

// A crossing of a segment with a circle or an ellipse: the result and the two outputs.
struct Crossing {
  double x1, y1, x2, y2;
  bool hit;
  double xa, ya, xb, yb;
  const char* what;
};

void ExpectCrossing(const Crossing& c, bool hit, double xa, double ya, double xb, double yb) {
  EXPECT_EQ(hit, c.hit) << c.what;
  EXPECT_EQ(xa, c.xa) << c.what;
  EXPECT_EQ(ya, c.ya) << c.what;
  EXPECT_EQ(xb, c.xb) << c.what;
  EXPECT_EQ(yb, c.yb) << c.what;
}

TEST(SegmentCrossings, SegmentAndCircle) {
  doubles::TestState t;
  struct Case {
    double cx, cy, r;
    Crossing crossing;
  };
  for (const Case& c : {
           Case{0, 0, 5, {-10, 0, 10, 0, true, 5, 0, -5, 0, "through the centre"}},
           Case{0, 0, 5, {-10, 5, 10, 5, true, 0, 5, 0, 5, "tangent: the same point twice"}},
           // The root at the segment's start is not strictly inside it.
           Case{3, 4, 5, {0, 0, 10, 0, true, 6, 0, 0, 0, "from a point of the circle"}},
           Case{0, 0, 1, {-2, 0.5, 2, 0.5, true, 0.866, 0.5, -0.866, 0.5, "rounded"}},
           Case{0, 0, 5, {-1, 1, 1, 1, false, 0, 0, 0, 0, "wholly inside"}},
       }) {
    double xa = kUnset, ya = kUnset, xb = kUnset, yb = kUnset;
    const Crossing& s = c.crossing;
    const bool hit = IntersectSegmentCircle(t.st, s.x1, s.y1, s.x2, s.y2, c.cx, c.cy, c.r, xa, ya, xb, yb);
    ExpectCrossing(s, hit, xa, ya, xb, yb);
  }
  // Missing the circle, or a segment of zero length: false, nothing set.
  double xa = kUnset, ya = kUnset, xb = kUnset, yb = kUnset;
  EXPECT_FALSE(IntersectSegmentCircle(t.st, -10, 6, 10, 6, 0, 0, 5, xa, ya, xb, yb));
  EXPECT_FALSE(IntersectSegmentCircle(t.st, 5, 0, 5, 0, 0, 0, 5, xa, ya, xb, yb));
  EXPECT_EQ(xa, kUnset);
  EXPECT_EQ(yb, kUnset);
}

// A circle of radius 0.1 far from the origin, met by segments 0.06 from its centre (crossing at
// 0.08 either side of the foot of the perpendicular) and 0.11 from it (no crossing), in several
// directions.
TEST(SegmentCrossings, ASmallCircleFarFromTheOriginKeepsItsPrecision) {
  doubles::TestState t;
  const double pi = std::acos(-1.0);
  const double r = 0.1;
  for (const auto& [cx, cy] : {std::pair{1e7, 1e7}, std::pair{-3.0000123e7, 2.0000456e7}, std::pair{5e6 + 0.5, 1.2e7}}) {
    for (const double degrees : {0.0, 30.0, 90.0, 137.0, 251.0}) {
      SCOPED_TRACE(testing::Message() << cx << " " << cy << " " << degrees);
      const double ux = std::cos(degrees * pi / 180.0), uy = std::sin(degrees * pi / 180.0);
      const auto segment = [&](double d, double& x1, double& y1, double& x2, double& y2) {
        x1 = cx - d * uy - ux, y1 = cy + d * ux - uy;
        x2 = cx - d * uy + ux, y2 = cy + d * ux + uy;
      };
      double x1, y1, x2, y2, xa = kUnset, ya = kUnset, xb = kUnset, yb = kUnset;
      segment(0.11, x1, y1, x2, y2);
      EXPECT_FALSE(IntersectSegmentCircle(t.st, x1, y1, x2, y2, cx, cy, r, xa, ya, xb, yb)) << xa << " " << ya;
      segment(0.06, x1, y1, x2, y2);
      ASSERT_TRUE(IntersectSegmentCircle(t.st, x1, y1, x2, y2, cx, cy, r, xa, ya, xb, yb));
      // The larger root first, each within the rounding of the coordinate format.
      EXPECT_NEAR(xa, cx - 0.06 * uy + 0.08 * ux, 1e-4);
      EXPECT_NEAR(ya, cy + 0.06 * ux + 0.08 * uy, 1e-4);
      EXPECT_NEAR(xb, cx - 0.06 * uy - 0.08 * ux, 1e-4);
      EXPECT_NEAR(yb, cy + 0.06 * ux - 0.08 * uy, 1e-4);
    }
  }
}

TEST(SegmentCrossings, SegmentAndEllipse) {
  doubles::TestState t;
  const double pi = std::acos(-1.0);
  const EllipseRecord flat{10, 20, 0, 4, 2};
  const EllipseRecord up{10, 20, pi / 2.0, 4, 2};
  const EllipseRecord diagonal{0, 0, pi / 4.0, 2.0 * std::sqrt(2.0), 1};
  struct Case {
    EllipseRecord e;
    Crossing crossing;
  };
  for (const Case& c : {
           Case{flat, {0, 20, 20, 20, true, 14, 20, 6, 20, "along the major axis"}},
           // The y of the crossings is 20 +- 2 sqrt(1 - (1/4)^2).
           Case{flat, {11, 10, 11, 30, true, 11, 21.9365, 11, 18.0635, "across the major axis"}},
           Case{flat, {0, 22, 20, 22, true, 10, 22, 10, 22, "tangent: two equal points"}},
           Case{flat, {10, 20, 20, 20, true, 14, 20, 10, 20, "one end inside: the centre"}},
           Case{flat, {0, 30, 20, 31, false, 0, 30, 20, 31, "missing: the end points"}},
           Case{up, {10, 10, 10, 30, true, 10, 24, 10, 16, "turned by 90 degrees"}},
           Case{diagonal, {-5, -5, 5, 5, true, 2, 2, -2, -2, "turned by 45 degrees"}},
       }) {
    double xa = kUnset, ya = kUnset, xb = kUnset, yb = kUnset;
    const Crossing& s = c.crossing;
    const bool hit = IntersectSegmentEllipse(t.st, s.x1, s.y1, s.x2, s.y2, c.e, xa, ya, xb, yb);
    ExpectCrossing(s, hit, xa, ya, xb, yb);
  }
  // a < b: false, nothing set.
  double xa = kUnset, ya = kUnset, xb = kUnset, yb = kUnset;
  EXPECT_FALSE(IntersectSegmentEllipse(t.st, 0, 20, 20, 20, EllipseRecord{10, 20, 0, 2, 4}, xa, ya,
                                       xb, yb));
  EXPECT_EQ(xa, kUnset);
}

TEST(CircleCrossings, MeetingPoints) {
  double xa = kUnset, ya = kUnset, xb = kUnset, yb = kUnset;
  EXPECT_TRUE(IntersectCircles(0, 0, 5, 8, 0, 5, xa, ya, xb, yb));
  EXPECT_DOUBLE_EQ(xa, 4.0);
  EXPECT_DOUBLE_EQ(ya, 3.0);
  EXPECT_DOUBLE_EQ(xb, 4.0);
  EXPECT_DOUBLE_EQ(yb, -3.0);
  // Off the axes: circles about (1, 1) and (1, 9), radii 5: meeting at (-2, 5) and (4, 5).
  EXPECT_TRUE(IntersectCircles(1, 1, 5, 1, 9, 5, xa, ya, xb, yb));
  EXPECT_DOUBLE_EQ(ya, 5.0);
  EXPECT_DOUBLE_EQ(yb, 5.0);
  EXPECT_DOUBLE_EQ(std::fmin(xa, xb), -2.0);
  EXPECT_DOUBLE_EQ(std::fmax(xa, xb), 4.0);
  // Tangent outside and inside: two equal points.
  EXPECT_TRUE(IntersectCircles(0, 0, 2, 5, 0, 3, xa, ya, xb, yb));
  EXPECT_DOUBLE_EQ(xa, 2.0);
  EXPECT_DOUBLE_EQ(ya, 0.0);
  EXPECT_EQ(xa, xb);
  EXPECT_EQ(ya, yb);
  EXPECT_TRUE(IntersectCircles(0, 0, 5, 2, 0, 3, xa, ya, xb, yb));
  EXPECT_DOUBLE_EQ(xa, 5.0);
  EXPECT_EQ(xa, xb);
  // Apart, nested and concentric: false, outputs unchanged.
  xa = ya = xb = yb = kUnset;
  EXPECT_FALSE(IntersectCircles(0, 0, 1, 5, 0, 1, xa, ya, xb, yb));
  EXPECT_FALSE(IntersectCircles(0, 0, 5, 1, 0, 1, xa, ya, xb, yb));
  EXPECT_FALSE(IntersectCircles(0, 0, 5, 0, 0, 5, xa, ya, xb, yb));
  EXPECT_EQ(xa, kUnset);
  EXPECT_EQ(yb, kUnset);
}

// Touching circles whose rounding puts the meeting point just beyond the first circle give
// that point twice, never NaN.
TEST(CircleCrossings, TouchingCirclesUnderRounding) {
  int beyond = 0;
  for (int i = 1; i <= 200; ++i) {
    const double r1 = 0.1 * i, r2 = 0.3 * i, d = r1 + r2;
    double xa = kUnset, ya = kUnset, xb = kUnset, yb = kUnset;
    if (!IntersectCircles(0, 0, r1, d, 0, r2, xa, ya, xb, yb)) continue;
    const double m = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    if (r1 * r1 - m * m < 0.0) ++beyond;
    ASSERT_FALSE(std::isnan(ya)) << i;
    EXPECT_NEAR(xa, r1, 1e-9 * d);
    EXPECT_NEAR(ya, 0.0, 1e-6 * d);
    EXPECT_NEAR(yb, 0.0, 1e-6 * d);
  }
  EXPECT_GT(beyond, 0) << "no case reaches the rounding below zero";
}

}  // namespace
}  // namespace korvane
