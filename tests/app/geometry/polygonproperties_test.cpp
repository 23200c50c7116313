// Properties of the ring operations over a few hundred seeded random rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonFits.h"
#include "geometry/modGeometryPolygonTests.h"
#include "geometry/modGeometryPolygonTransforms.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using Path = std::vector<std::pair<double, double>>;

// Rings, or pairs of rings, tried by each test. The generators have fixed seeds, so a failure
// repeats on the same standard library; the standard leaves the algorithms of the distributions
// open, so another library may produce other rings.
constexpr int kCases = 300;
const double kTwoPiExact = 2.0 * std::acos(-1.0);

// A simple ring: corners at increasing angles round a centre, at random distances; with
// `convex` the corners lie on an ellipse. Corners are spread round the whole turn.
PolygonRecord RandomRing(const State& st, std::mt19937& rng, bool convex) {
  std::uniform_int_distribution<int> count(3, 30);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int n = count(rng);
  // The order and number of draws are part of the test data: an extra draw here changes every
  // later ring of the same seed.
  const double xc = -50 + 100 * unit(rng), yc = -50 + 100 * unit(rng);
  const double a = 5 + 20 * unit(rng), b = 5 + 20 * unit(rng), turn = kTwoPiExact * unit(rng);
  PolygonRecord ring;
  for (int k = 0; k < n; ++k) {
    // The jitter stays under 0.4 of a step, so the angles keep increasing and neighbours are at
    // most 1.4 steps apart. Even with 3 corners that is 168 degrees, less than a half turn, which
    // keeps the centre inside and the edges from crossing.
    const double t = kTwoPiExact * (k + 0.4 * unit(rng)) / n;
    const double r = convex ? 1.0 : 0.2 + 0.8 * unit(rng);
    const double u = r * a * std::cos(t), v = r * b * std::sin(t);
    AddPolygonNode(st, ring, xc + u * std::cos(turn) - v * std::sin(turn),
                   yc + u * std::sin(turn) + v * std::cos(turn));
  }
  // Closes the ring with the stored first node, not a recomputed one, so that both ends are equal
  // even if adding a node rounds it.
  AddPolygonNode(st, ring, ring.x[0], ring.y[0]);
  return ring;
}

// Winding number of the ring round a point off its boundary.
int WindingNumber(const PolygonRecord& ring, double x, double y) {
  // An upward edge with the point on its left adds one, a downward edge with the point on its
  // right takes one away. Each height test includes one end only, so a corner level with the point
  // is not counted twice. For the square 0..10 and (5, 5) only the edge x = 10 counts, giving 1.
  int w = 0;
  for (int i = 0; i + 1 < ring.nNodes; ++i) {
    const double x1 = ring.x[i], y1 = ring.y[i], x2 = ring.x[i + 1], y2 = ring.y[i + 1];
    const double side = (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1);
    if (y1 <= y && y2 > y && side > 0) ++w;
    if (y1 > y && y2 <= y && side < 0) --w;
  }
  return w;
}

// Shortest distance from the point to an edge of the ring. Tests use it to pass over points so
// near the outline that rounding could decide the side, and to accept result nodes lying on it.
double BoundaryDistance(const PolygonRecord& ring, double x, double y) {
  double d = 1e300;
  for (int i = 0; i + 1 < ring.nNodes; ++i)
    d = std::min(d, DistanceToSegment(x, y, ring.x[i], ring.y[i], ring.x[i + 1], ring.y[i + 1]));
  return d;
}

// Sum of tan(e / 2) over the exterior angles e of a convex ring.
double HalfTurnTangents(const PolygonRecord& ring) {
  // The closing node repeats the first one and is left out, so the neighbours wrap round modulo m.
  const int m = ring.nNodes - 1;
  double sum = 0.0;
  for (int i = 0; i < m; ++i) {
    const int p = (i + m - 1) % m, q = (i + 1) % m;
    const double a1 = std::atan2(ring.y[i] - ring.y[p], ring.x[i] - ring.x[p]);
    const double a2 = std::atan2(ring.y[q] - ring.y[i], ring.x[q] - ring.x[i]);
    double e = std::fabs(a2 - a1);
    // atan2 jumps at a half turn: directions of 170 and -170 degrees differ by 340, but the real
    // turn is 20.
    if (e > kTwoPiExact / 2) e = kTwoPiExact - e;
    sum += std::tan(e / 2);
  }
  return sum;
}

// The corners of a convex counter-clockwise ring clipped by another one (Sutherland-Hodgman).
Path ClipConvex(const PolygonRecord& subject, const PolygonRecord& clip) {
  Path out;
  for (int i = 0; i + 1 < subject.nNodes; ++i) out.emplace_back(subject.x[i], subject.y[i]);
  for (int k = 0; k + 1 < clip.nNodes && !out.empty(); ++k) {
    const double ax = clip.x[k], ay = clip.y[k], bx = clip.x[k + 1], by = clip.y[k + 1];
    // Positive to the left of the clip edge, which is the inside only if the clip ring runs
    // counter-clockwise; callers must turn it first.
    auto side = [&](std::pair<double, double> p) {
      return (bx - ax) * (p.second - ay) - (by - ay) * (p.first - ax);
    };
    Path in = out;
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
      const auto p = in[i], q = in[(i + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      // The edge crosses the clip line when its ends fall on different sides. One value is then
      // negative and the other is not, so the divisor cannot be zero; sides 6 and -2 put the
      // crossing at t = 0.75.
      if ((sp >= 0) != (sq >= 0)) {
        const double t = sp / (sp - sq);
        out.emplace_back(p.first + t * (q.first - p.first), p.second + t * (q.second - p.second));
      }
    }
  }
  return out;
}

// Shoelace area of an open path, closed by the modulo. Paths of fewer than three points, including
// the empty result of a clip, give 0.
double PathArea(const Path& p) {
  double s = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto a = p[i], b = p[(i + 1) % p.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return std::fabs(s) / 2.0;
}

TEST(RingProperties, ReversalTurnsTheOrientationAndKeepsTheArea) {
  doubles::TestState t;
  std::mt19937 rng(11);
  for (int c = 0; c < kCases; ++c) {
    const PolygonRecord ring = RandomRing(t.st, rng, false);
    PolygonRecord reversed = ring;
    ReversePolygonNodes(reversed);
    EXPECT_NEAR(CalcPolygonArea(reversed), CalcPolygonArea(ring), 1e-9 * ring.area);
    EXPECT_NE(IsPolygonClockwise(reversed), IsPolygonClockwise(ring));
    EXPECT_EQ(reversed.x.front(), reversed.x.back());
    // A second reversal must restore the nodes exactly, so they are compared without a tolerance.
    ReversePolygonNodes(reversed);
    EXPECT_EQ(testrings::Nodes(reversed), testrings::Nodes(ring));
  }
}

TEST(RingProperties, PointInRingAgreesWithTheWindingNumber) {
  doubles::TestState t;
  std::mt19937 rng(12);
  // Centres lie within 50 of zero on each axis and corners within 25 of the centre, so this range
  // covers every ring and leaves points outside.
  std::uniform_real_distribution<double> coord(-80.0, 80.0);
  for (int c = 0; c < kCases; ++c) {
    const PolygonRecord ring = RandomRing(t.st, rng, false);
    for (int i = 0; i < ring.nNodes; ++i) {
      EXPECT_TRUE(PointInOrOnPolygon(ring, ring.x[i], ring.y[i]));
      if (i + 1 < ring.nNodes) {
        EXPECT_TRUE(PointInOrOnPolygon(ring, (ring.x[i] + ring.x[i + 1]) / 2,
                                       (ring.y[i] + ring.y[i + 1]) / 2));
      }
    }
    for (int k = 0; k < 50; ++k) {
      const double x = coord(rng), y = coord(rng);
      if (BoundaryDistance(ring, x, y) < 1e-6) continue;
      // Only zero or nonzero matters, since the sign of the winding number depends on the ring's
      // direction.
      EXPECT_EQ(PointInPolygon(ring, x, y), WindingNumber(ring, x, y) != 0) << x << ", " << y;
    }
  }
}

TEST(RingProperties, OffsetsOfConvexRingsNestAndHaveTheirKnownArea) {
  doubles::TestState t;
  std::mt19937 rng(13);
  for (int c = 0; c < kCases; ++c) {
    const PolygonRecord ring = RandomRing(t.st, rng, true);
    // Moving the edges of a convex ring outward by d gives the area A + P d + T d^2. A square of
    // side 10 moved by 1 has T = 4 and 100 + 40 + 4 = 144, which is 12 squared.
    const double A = ring.area, P = CalcPolygonPerimeter(ring), T = HalfTurnTangents(ring);
    PolygonRecord out, in;
    // A negative distance grows the ring and a positive one shrinks it.
    ASSERT_TRUE(OffsetPolygon(t.st, ring, out, -1.0));
    ASSERT_TRUE(OffsetPolygon(t.st, ring, in, 0.05));
    EXPECT_EQ(out.nNodes, ring.nNodes);
    EXPECT_EQ(IsPolygonClockwise(out), IsPolygonClockwise(ring));
    EXPECT_TRUE(PolygonInPolygon(ring, out));
    EXPECT_TRUE(PolygonInPolygon(in, ring));
    for (int i = 0; i < ring.nNodes; ++i)
      EXPECT_GT(BoundaryDistance(out, ring.x[i], ring.y[i]), 0.999);
    // Coordinates carry 4 decimals: the areas match to the perimeter times 1e-4.
    EXPECT_NEAR(out.area, A + P + T, 2e-4 * (P + 8));
    EXPECT_NEAR(in.area, A - 0.05 * P + 0.0025 * T, 2e-4 * P);
  }
}

TEST(RingProperties, IntersectionsOfConvexRingsMatchClipping) {
  doubles::TestState t;
  std::mt19937 rng(14);
  // Counts the pairs really compared, so that the test cannot pass merely because few rings
  // overlapped.
  int overlapping = 0;
  for (int c = 0; c < kCases; ++c) {
    PolygonRecord a = RandomRing(t.st, rng, true), b = RandomRing(t.st, rng, true);
    // Only the copies are turned for ClipConvex; IntersectPolygons gets the rings as generated.
    PolygonRecord ccwA = a, ccwB = b;
    if (IsPolygonClockwise(ccwA)) ReversePolygonNodes(ccwA);
    if (IsPolygonClockwise(ccwB)) ReversePolygonNodes(ccwB);
    const double expected = PathArea(ClipConvex(ccwA, ccwB));
    PolygonRecord common;
    const bool usable = IntersectPolygons(t.st, a, b, common);
    // For a sliver or no overlap either return value is accepted, provided that a usable result is
    // tiny too.
    if (expected < 1e-3) {
      EXPECT_FALSE(usable && common.area > 1e-2);
      continue;
    }
    ++overlapping;
    ASSERT_TRUE(usable) << c;
    EXPECT_NEAR(common.area, expected, 1e-4 * (CalcPolygonPerimeter(a) + CalcPolygonPerimeter(b)))
        << c;
    EXPECT_TRUE(IsPolygonClockwise(common));
    for (int i = 0; i < common.nNodes; ++i) {
      for (const PolygonRecord* r : {&a, &b})
        EXPECT_TRUE(PointInPolygon(*r, common.x[i], common.y[i]) ||
                    BoundaryDistance(*r, common.x[i], common.y[i]) < 1e-4)
            << c << " node " << i;
    }
  }
  EXPECT_GT(overlapping, 50);
}

TEST(RingProperties, IntersectionsOfConcaveRingsLieInBoth) {
  doubles::TestState t;
  std::mt19937 rng(16);
  std::uniform_real_distribution<double> coord(-80.0, 80.0);
  int usable = 0;
  for (int c = 0; c < kCases; ++c) {
    const PolygonRecord a = RandomRing(t.st, rng, false), b = RandomRing(t.st, rng, false);
    PolygonRecord common;
    // No independent area is at hand for concave rings, so a refusal is skipped here and the count
    // at the end requires enough results.
    if (!IntersectPolygons(t.st, a, b, common)) continue;
    ++usable;
    EXPECT_LE(common.area, std::min(a.area, b.area) + 1e-3);
    for (int i = 0; i < common.nNodes; ++i)
      for (const PolygonRecord* r : {&a, &b})
        EXPECT_TRUE(PointInPolygon(*r, common.x[i], common.y[i]) ||
                    BoundaryDistance(*r, common.x[i], common.y[i]) < 1e-4)
            << c << " node " << i;
    // Points inside the result lie inside both rings.
    for (int k = 0; k < 50; ++k) {
      const double x = coord(rng), y = coord(rng);
      // Points close to the result's outline are skipped, as a small shift of its nodes could put
      // them outside one of the rings.
      if (BoundaryDistance(common, x, y) < 1e-3 || !PointInPolygon(common, x, y)) continue;
      EXPECT_TRUE(PointInPolygon(a, x, y) && PointInPolygon(b, x, y)) << c << ": " << x << ", " << y;
    }
  }
  EXPECT_GT(usable, 30);
}

TEST(RingProperties, HullsAreConvexAndHoldEveryNode) {
  doubles::TestState t;
  std::mt19937 rng(15);
  for (int c = 0; c < kCases; ++c) {
    const PolygonRecord ring = RandomRing(t.st, rng, false);
    const PolygonRecord before = ring;
    PolygonRecord hull;
    CalcConvexHull(t.st, hull, ring);
    EXPECT_EQ(testrings::Nodes(ring), testrings::Nodes(before));
    // The smallest hull with an area is a triangle, stored as 4 nodes with the closing one.
    ASSERT_GE(hull.nNodes, 4);
    EXPECT_FALSE(IsPolygonClockwise(hull));
    EXPECT_GE(hull.area, ring.area * (1 - 1e-12));
    const int m = hull.nNodes - 1;
    for (int i = 0; i < m; ++i) {
      const int p = (i + m - 1) % m, q = (i + 1) % m;
      // Cross product of the edges before and after the corner: positive for a left turn, about
      // zero for nodes in line, which the tolerance allows.
      const double turn = (hull.x[i] - hull.x[p]) * (hull.y[q] - hull.y[i]) -
                          (hull.y[i] - hull.y[p]) * (hull.x[q] - hull.x[i]);
      EXPECT_GE(turn, -1e-9) << c << " corner " << i;
      EXPECT_NE(FindPolygonNode(ring, hull.x[i], hull.y[i]), -1);
    }
    for (int i = 0; i < ring.nNodes; ++i)
      EXPECT_TRUE(PointInOrOnPolygon(hull, ring.x[i], ring.y[i])) << c << " node " << i;
  }
}

}  // namespace
}  // namespace korvane
