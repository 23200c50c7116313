#include "geometry/modGeometryPolygonFits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using testrings::Nodes;
using testrings::Ring;
using testrings::Square;
using Path = std::vector<std::pair<double, double>>;

const double kPiExact = std::acos(-1.0);

TEST(CircleFit, SquareOfArea100) {
  doubles::TestState t;
  CircleRecord c;
  double misfit = -1;
  FitCircleToPolygon(c, Square(t.st), misfit);
  EXPECT_DOUBLE_EQ(c.x, 5.0);
  EXPECT_DOUBLE_EQ(c.y, 5.0);
  EXPECT_NEAR(c.r, 5.6419, 5e-5);
  EXPECT_DOUBLE_EQ(c.r * c.r, 100.0 / kPi);
  // Every corner stands for a quarter of the outline and lies 50 from the centre squared.
  EXPECT_NEAR(misfit, 330.11, 5e-3);
  EXPECT_DOUBLE_EQ(misfit, (50.0 - c.r * c.r) * (50.0 - c.r * c.r));
}

TEST(CircleFit, RegularRingsAndDegenerateOnes) {
  for (int n : {3, 6, 50}) {
    // The circle of a regular n-gon's area, n R^2 sin(2 pi / n) / 2; all corners at R.
    const double R = 10.0;
    const PolygonRecord ring = testrings::RegularRing(n, R, 4, -3);
    CircleRecord c;
    double misfit = -1;
    FitCircleToPolygon(c, ring, misfit);
    const double r2 = n * R * R * std::sin(2 * kPiExact / n) / 2 / kPi;
    EXPECT_NEAR(c.x, 4, 1e-9);
    EXPECT_NEAR(c.y, -3, 1e-9);
    EXPECT_NEAR(c.r * c.r, r2, 1e-9 * r2);
    EXPECT_NEAR(misfit, (R * R - r2) * (R * R - r2), 1e-7);
  }
  doubles::TestState t;
  CircleRecord c{1, 2, 3};
  double misfit = -1;
  FitCircleToPolygon(c, Ring(t.st, {{1, 1}, {5, 1}, {9, 1}, {1, 1}}), misfit);
  EXPECT_EQ(c.x, 0.0);
  EXPECT_EQ(c.y, 0.0);
  EXPECT_EQ(c.r, 0.0);
  FitCircleToPolygon(c, Ring(t.st, {{2, 2}, {2, 2}, {2, 2}, {2, 2}}), misfit);
  EXPECT_EQ(c.r, 0.0);
  EXPECT_EQ(misfit, 0.0);
}

// Nine nodes on the ellipse of centre (3, 2), semi-axes 10 and 5, axis angle 0.5.
PolygonRecord SampledEllipse(const State& st) {
  PolygonRecord ring;
  for (int k = 0; k <= 9; ++k) {
    const double p = 0.3 + 2 * kPi * (k % 9) / 9;
    const double u = 10 * std::cos(p), v = 5 * std::sin(p);
    AddPolygonNode(st, ring, 3 + u * std::cos(0.5) - v * std::sin(0.5),
                   2 + u * std::sin(0.5) + v * std::cos(0.5));
  }
  return ring;
}

TEST(EllipseFit, NineNodesOnAnEllipse) {
  doubles::TestState t;
  const PolygonRecord ring = SampledEllipse(t.st);
  EllipseRecord e;
  double misfit = -1;
  FitEllipseToPolygon(t.st, e, ring, misfit);
  EXPECT_TRUE(t.dialogs.Messages().empty());
  EXPECT_NEAR(e.xc, 3, 1e-4);
  EXPECT_NEAR(e.yc, 2, 1e-4);
  EXPECT_NEAR(e.a, 9.96, 0.005);
  // The ring's area, which is smaller than the ellipse's.
  EXPECT_NEAR(e.b, 4.62, 0.005);
  EXPECT_DOUBLE_EQ(kPi * e.a * e.b, ring.area);
  EXPECT_NEAR(e.angle, 0.563, 5e-4);  // the longest chord, not the axis
  EXPECT_NEAR(misfit, 0.020, 5e-4);
  EXPECT_GE(e.a, e.b);
}

TEST(EllipseFit, NodesOnTheLongAxisPinItsLength) {
  // A rhombus with its long diagonal through the centroid: the chord's end nodes lie on the
  // axis, and the fit takes their distance, 7, as a.
  for (double offAxis : {0.0, 1e-14, 1e-9, 1e-6, 1e-4}) {
    doubles::TestState t;
    PolygonRecord ring;
    for (auto [x, y] : Path{{7, offAxis}, {0, 3}, {-7, 0}, {0, -3}, {7, offAxis}}) {
      ring.x.push_back(x);
      ring.y.push_back(y);
    }
    ring.nNodes = 5;
    ring.area = CalcPolygonArea(ring);
    EllipseRecord e;
    double misfit = -1;
    FitEllipseToPolygon(t.st, e, ring, misfit);
    EXPECT_TRUE(t.dialogs.Messages().empty()) << offAxis;
    EXPECT_NEAR(e.a, 7.0, 1e-6) << offAxis;
    EXPECT_NEAR(e.b, ring.area / kPi / 7.0, 1e-6) << offAxis;
    EXPECT_TRUE(std::isfinite(misfit)) << offAxis;
    EXPECT_NEAR(misfit, 1.0766, 1e-3) << offAxis;
  }
}

TEST(EllipseFit, FailuresLeaveAZeroEllipseAndTheMisfit) {
  struct Case {
    Path nodes;
    const char* message;
  };
  for (const Case& c : {
           Case{{{0, 0}, {10, 0}, {5, 8}, {0, 0}},
                "Poly-to-Ellipse simplification failed: aspect ratio <1"},
           Case{{{1, 1}, {5, 1}, {9, 1}, {1, 1}},
                "Poly-to-Ellipse simplification failed: negative axis"},
           Case{{{2, 2}, {2, 2}, {2, 2}, {2, 2}},
                "Poly-to-Ellipse simplification failed: negative axis"},
           Case{{}, "Poly-to-Ellipse simplification failed: negative axis"},
       }) {
    doubles::TestState t;
    EllipseRecord e{1, 2, 3, 4, 5};
    double misfit = 42;
    FitEllipseToPolygon(t.st, e, Ring(t.st, c.nodes), misfit);
    EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(t.dialogs.shown.back().title, "Korvane");
    EXPECT_EQ(e.xc, 0.0);
    EXPECT_EQ(e.yc, 0.0);
    EXPECT_EQ(e.angle, 0.0);
    EXPECT_EQ(e.a, 0.0);
    EXPECT_EQ(e.b, 0.0);
    EXPECT_EQ(misfit, 42);
  }
}

TEST(EllipseFit, CubicRootsRealInEveryCase) {
  struct Case {
    double B, C, D;
    std::vector<double> roots;
  };
  for (const Case& c : {
           Case{-6, 11, -6, {1, 2, 3}},   // three real roots: the discriminant is negative
           Case{-3, 0, 4, {-1, 2, 2}},    // a double root: the discriminant is 0
           Case{-6, 12, -8, {2}},         // a triple root
           Case{0, 1, 1, {-0.6823278038280193}},  // one real root
           // Roots of very different size, as near the long axis of a fit.
           Case{-(1e6 + 1 + 1e-6), 1e6 + 1 + 1e-6, -1, {1e-6, 1, 1e6}},
       }) {
    std::vector<double> roots = RealCubicRoots(c.B, c.C, c.D);
    std::sort(roots.begin(), roots.end());
    ASSERT_EQ(roots.size(), c.roots.size()) << c.B << " " << c.C << " " << c.D;
    for (std::size_t i = 0; i < roots.size(); ++i)
      EXPECT_NEAR(roots[i], c.roots[i], 1e-6 * std::max(1.0, std::fabs(c.roots[i])))
          << c.B << " " << c.C << " " << c.D;
  }
}

TEST(ConvexHull, TheCasesOfTheSquare) {
  doubles::TestState t;
  struct Case {
    const char* what;
    Path ring;
  };
  const Path square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (const Case& c : {
           Case{"already convex", square},
           Case{"a notch", {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}, {0, 0}}},
           Case{"clockwise with a notch", {{0, 0}, {0, 10}, {5, 5}, {10, 10}, {10, 0}, {0, 0}}},
           Case{"a node on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
           Case{"inner nodes", {{0, 0}, {10, 0}, {4, 4}, {10, 10}, {6, 6}, {0, 10}, {0, 0}}},
       }) {
    const PolygonRecord ring = Ring(t.st, c.ring);
    PolygonRecord hull;
    CalcConvexHull(t.st, hull, ring);
    EXPECT_EQ(Nodes(hull), square) << c.what;
    EXPECT_DOUBLE_EQ(hull.area, 100.0) << c.what;
    EXPECT_EQ(Nodes(ring), c.ring) << c.what << ": the ring is not changed";
  }
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST(ConvexHull, StarsAndCollinearNodes) {
  doubles::TestState t;
  // A five-pointed star: its hull is the pentagon of its points, counter-clockwise from the
  // lowest point.
  Path star;
  for (int k = 0; k <= 10; ++k) {
    const double r = k % 2 == 0 ? 10 : 4;
    const double a = kPiExact / 2 + kPiExact * (k % 10) / 5;
    star.emplace_back(std::round(r * std::cos(a) * 1e4) / 1e4, std::round(r * std::sin(a) * 1e4) / 1e4);
  }
  PolygonRecord hull;
  CalcConvexHull(t.st, hull, Ring(t.st, star));
  const Path points{star[4], star[6], star[8], star[0], star[2], star[4]};
  EXPECT_EQ(Nodes(hull), points);
  EXPECT_FALSE(IsPolygonClockwise(hull));
  // All nodes on one line: the hull holds them and has no area.
  CalcConvexHull(t.st, hull, Ring(t.st, {{0, 0}, {5, 0}, {10, 0}, {0, 0}}));
  EXPECT_EQ(hull.area, 0.0);
  EXPECT_EQ(hull.x.front(), hull.x.back());
  for (int i = 0; i < hull.nNodes; ++i) EXPECT_EQ(hull.y[i], 0.0);
  // Nothing to wrap.
  CalcConvexHull(t.st, hull, PolygonRecord{});
  EXPECT_EQ(hull.nNodes, 0);
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

}  // namespace
}  // namespace korvane
