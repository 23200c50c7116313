#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "elements/ellintersection.h"

namespace tovel {
namespace {

using cplx = std::complex<double>;

constexpr double kPi = 3.141592653589793;
constexpr int kTrue = -1;
constexpr int kFalse = 0;

struct Ellipse {
  double a, b, theta;  // theta in degrees
  cplx c;
};

enum class Relation { Intersect, Contained, Apart };

std::string name(Relation r) {
  return r == Relation::Intersect ? "intersect" : r == Relation::Contained ? "contained" : "apart";
}

Relation test(const Ellipse& e1, const Ellipse& e2) {
  int intersects = 7, contained = 7;
  ELLINTERSECTION(e1.a, e1.b, e1.theta, e1.c, e2.a, e2.b, e2.theta, e2.c, intersects, contained);
  EXPECT_TRUE(intersects == kTrue || intersects == kFalse) << intersects;
  if (intersects == kTrue) {
    EXPECT_EQ(contained, 7) << "contained is left alone when the ellipses intersect";
    return Relation::Intersect;
  }
  EXPECT_TRUE(contained == kTrue || contained == kFalse) << contained;
  return contained == kTrue ? Relation::Contained : Relation::Apart;
}

std::string describe(const Ellipse& e1, const Ellipse& e2) {
  auto one = [](const Ellipse& e) {
    return "(a " + std::to_string(e.a) + ", b " + std::to_string(e.b) + ", theta " +
           std::to_string(e.theta) + ", c " + std::to_string(e.c.real()) + " " +
           std::to_string(e.c.imag()) + ")";
  };
  return one(e1) + " " + one(e2);
}

// The level of a point for an ellipse: below 1 inside, above 1 outside.
double level(const Ellipse& e, cplx z) {
  const cplx local = (z - e.c) * std::polar(1.0, -e.theta * kPi / 180.0);
  return std::norm(cplx(local.real() / e.a, local.imag() / e.b));
}

cplx boundary(const Ellipse& e, double t) {
  return e.c + std::polar(1.0, e.theta * kPi / 180.0) * cplx(e.a * std::cos(t), e.b * std::sin(t));
}

// The relation by sampling the boundary of ellipse 2 against ellipse 1 and the centre of
// ellipse 1 against ellipse 2; false when a sampled level comes within margin of 1.
bool bruteForce(const Ellipse& e1, const Ellipse& e2, double margin, Relation& relation) {
  const int n = 4096;
  double low = INFINITY, high = -INFINITY;
  for (int i = 0; i < n; ++i) {
    const double f = level(e1, boundary(e2, 2.0 * kPi * i / n));
    low = std::min(low, f);
    high = std::max(high, f);
  }
  if (std::abs(low - 1.0) < margin || std::abs(high - 1.0) < margin) return false;
  if (low < 1.0 && high > 1.0)
    relation = Relation::Intersect;
  else if (high < 1.0)
    relation = Relation::Contained;  // ellipse 2 inside ellipse 1
  else
    relation = level(e2, e1.c) < 1.0 ? Relation::Contained : Relation::Apart;
  return true;
}

// ---------------------------------------------------------------------------------------

TEST(EllIntersection, BasicCases) {
  struct Case {
    Ellipse e1, e2;
    Relation expected;
  };
  const Case cases[] = {
      {{2, 1, 0, {0, 0}}, {1.5, 1, 0, {1, 0}}, Relation::Intersect},
      {{2, 1, 0, {0, 0}}, {1.5, 1, 0, {10, 0}}, Relation::Apart},
      {{1, 0.5, 0, {0, 0}}, {5, 4, 0, {0, 0}}, Relation::Contained},
      {{5, 4, 0, {0, 0}}, {1, 0.5, 0, {0, 0}}, Relation::Contained},
      // nested off centre and turned: only the small one's centre lies in the other
      {{6, 2, 20, {1, 1}}, {1, 0.3, -40, {1 + 3 * std::cos(20 * kPi / 180), 1 + 3 * std::sin(20 * kPi / 180)}},
       Relation::Contained},
      {{1, 0.3, -40, {1 + 3 * std::cos(20 * kPi / 180), 1 + 3 * std::sin(20 * kPi / 180)}}, {6, 2, 20, {1, 1}},
       Relation::Contained},
      // a thin ellipse across a round one
      {{3, 2.5, 0, {0, 0}}, {10, 0.1, 35, {0, 0}}, Relation::Intersect},
      {{10, 0.1, 35, {0, 0}}, {3, 2.5, 0, {0, 0}}, Relation::Intersect},
  };
  for (const Case& c : cases) EXPECT_EQ(name(test(c.e1, c.e2)), name(c.expected)) << describe(c.e1, c.e2);
}

TEST(EllIntersection, AgreesWithSamplingForRandomPairs) {
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto draw = [&](double scale, cplx offset) {
    const double a = scale * 0.2 * std::exp(unit(gen) * std::log(25.0));
    const double b = a * (0.03 + 1.2 * unit(gen));  // a few taller than long
    const double theta = -180.0 + 360.0 * unit(gen);
    const cplx c = offset + scale * cplx(-5.0 + 10.0 * unit(gen), -5.0 + 10.0 * unit(gen));
    return Ellipse{a, b, theta, c};
  };
  struct Frame {
    double scale;
    cplx offset;
  };
  for (Frame frame : {Frame{1.0, {0, 0}}, Frame{1e3, {2e5, -3e5}}, Frame{1e-3, {0.5, 0.5}}}) {
    int counts[3] = {0, 0, 0};
    int skipped = 0;
    for (int i = 0; i < 6000; ++i) {
      const Ellipse e1 = draw(frame.scale, frame.offset);
      const Ellipse e2 = draw(frame.scale, frame.offset);
      Relation expected;
      if (!bruteForce(e1, e2, 0.01, expected)) {
        ++skipped;
        continue;
      }
      ++counts[static_cast<int>(expected)];
      const Relation got = test(e1, e2);
      ASSERT_EQ(name(got), name(expected)) << "scale " << frame.scale << " " << describe(e1, e2);
      ASSERT_EQ(name(test(e2, e1)), name(expected)) << "swapped, scale " << frame.scale << " "
                                                    << describe(e1, e2);
    }
    EXPECT_GT(counts[0], 600);
    EXPECT_GT(counts[1], 100);
    EXPECT_GT(counts[2], 600);
    EXPECT_LT(skipped, 600);
  }
}

TEST(EllIntersection, NearlyTouchingEllipses) {
  // Ellipse 2 moved along the x axis of ellipse 1 to touch it from outside or from inside at
  // the vertex (2, 0); a gap or an overlap of 1e-4 decides.
  const Ellipse e1{2, 1, 0, {0, 0}};
  struct Case {
    double a2, b2, touchAt;  // centre of ellipse 2 at touching
    double shift;            // positive moves it away from e1's centre
    Relation expected;
  };
  const Case cases[] = {
      {1.5, 0.7, 3.5, 1e-4, Relation::Apart},         {1.5, 0.7, 3.5, -1e-4, Relation::Intersect},
      {0.5, 0.2, 1.5, -1e-4, Relation::Contained},    {0.5, 0.2, 1.5, 1e-4, Relation::Intersect},
      {0.5, 0.9, 2.5, 1e-4, Relation::Apart},         {0.5, 0.9, 2.5, -1e-4, Relation::Intersect},
  };
  for (const Case& c : cases) {
    const Ellipse e2{c.a2, c.b2, 0, {c.touchAt + c.shift, 0}};
    EXPECT_EQ(name(test(e1, e2)), name(c.expected)) << describe(e1, e2);
    EXPECT_EQ(name(test(e2, e1)), name(c.expected)) << describe(e2, e1);
    // The same configuration turned as a whole.
    const cplx turn = std::polar(1.0, 1.1);
    const Ellipse t1{e1.a, e1.b, 1.1 * 180 / kPi, e1.c * turn + cplx(7, -3)};
    const Ellipse t2{e2.a, e2.b, 1.1 * 180 / kPi, e2.c * turn + cplx(7, -3)};
    EXPECT_EQ(name(test(t1, t2)), name(c.expected)) << describe(t1, t2);
  }
}

TEST(EllIntersection, CirclesAreDecidedExactly) {
  struct Case {
    double r1, r2, distance;
    Relation expected;
    bool touching;  // exact only where the positions are exact
  };
  const Case cases[] = {
      {1.0, 2.0, 3.0, Relation::Intersect, true},  // touching from outside
      {1.0, 2.0, 3.0 + 1e-12, Relation::Apart, false},
      {1.0, 2.0, 3.0 - 1e-12, Relation::Intersect, false},
      {1.0, 2.0, 1.0, Relation::Intersect, true},  // touching from inside
      {1.0, 2.0, 1.0 - 1e-12, Relation::Contained, false},
      {1.0, 2.0, 0.0, Relation::Contained, false},  // concentric
      {2.0, 1.0, 0.5, Relation::Contained, false},
      {1.5, 1.5, 0.0, Relation::Intersect, true},  // the same circle
      {1.5, 1.5, 2.9, Relation::Intersect, false},
      {1.5, 1.5, 3.1, Relation::Apart, false},
      {1e3, 1.0, 5e2, Relation::Contained, false},
  };
  for (const Case& c : cases) {
    for (double angle : {0.0, 37.0}) {
      if (c.touching && angle != 0.0) continue;
      const cplx c1{4.0, -2.0};
      const cplx c2 = c1 + std::polar(c.distance, angle * kPi / 180.0);
      const Ellipse e1{c.r1, c.r1, angle, c1}, e2{c.r2, c.r2, -angle * 2.0, c2};
      EXPECT_EQ(name(test(e1, e2)), name(c.expected)) << describe(e1, e2);
      EXPECT_EQ(name(test(e2, e1)), name(c.expected)) << describe(e2, e1);
    }
  }
}

TEST(EllIntersection, SimilarParallelEllipsesAreDecidedExactly) {
  // Ellipse 2 is ellipse 1 scaled by rho about its centre and moved by d (in units of
  // ellipse 1's own axes) in direction psi: after scaling the frame by 1/a1, 1/b1 the two
  // are circles of radius 1 and rho at distance d.
  const Ellipse e1{3.0, 1.0, 30.0, {1.0, 2.0}};
  struct Case {
    double rho, d;
    Relation expected;
  };
  const Case cases[] = {
      {0.5, 0.0, Relation::Contained},  {0.5, 0.4, Relation::Contained}, {0.5, 0.49999, Relation::Contained},
      {0.5, 0.50001, Relation::Intersect}, {0.5, 1.4, Relation::Intersect}, {0.5, 1.50001, Relation::Apart},
      {1.0, 0.0, Relation::Intersect},  {1.0, 1.9, Relation::Intersect}, {1.0, 2.1, Relation::Apart},
      {2.0, 0.5, Relation::Contained},  {2.0, 1.2, Relation::Intersect}, {2.0, 3.5, Relation::Apart},
  };
  const cplx axis = std::polar(1.0, e1.theta * kPi / 180.0);
  for (const Case& c : cases) {
    for (double psi : {0.0, 0.7, 2.0, 4.0}) {
      const cplx shift = axis * cplx(e1.a * c.d * std::cos(psi), e1.b * c.d * std::sin(psi));
      // The same ellipse can be written turned by 180 degrees, or by 90 with its axes swapped.
      const Ellipse forms[] = {{c.rho * e1.a, c.rho * e1.b, e1.theta, e1.c + shift},
                               {c.rho * e1.a, c.rho * e1.b, e1.theta - 180.0, e1.c + shift},
                               {c.rho * e1.b, c.rho * e1.a, e1.theta + 90.0, e1.c + shift}};
      for (const Ellipse& e2 : forms) {
        EXPECT_EQ(name(test(e1, e2)), name(c.expected)) << c.rho << " " << c.d << " " << describe(e1, e2);
        EXPECT_EQ(name(test(e2, e1)), name(c.expected)) << c.rho << " " << c.d << " " << describe(e2, e1);
      }
      // Nearly similar: the axis ratio or the angle off by a little (not for the equal ones).
      if (c.rho == 1.0 && c.d == 0.0) continue;
      const Ellipse near1{c.rho * e1.a * (1 + 1e-9), c.rho * e1.b, e1.theta, e1.c + shift};
      const Ellipse near2{c.rho * e1.a, c.rho * e1.b, e1.theta + 1e-7, e1.c + shift};
      EXPECT_EQ(name(test(e1, near1)), name(c.expected)) << describe(e1, near1);
      EXPECT_EQ(name(test(e1, near2)), name(c.expected)) << describe(e1, near2);
    }
  }
}

TEST(EllIntersection, NearlySimilarEllipsesAgreeWithSampling) {
  // Close to the degenerate case the quartic's leading coefficient is small.
  const Ellipse e1{3.0, 1.0, 30.0, {1.0, 2.0}};
  const cplx axis = std::polar(1.0, e1.theta * kPi / 180.0);
  int compared = 0;
  for (double off : {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2}) {
    for (double rho : {0.5, 1.0, 2.0}) {
      for (double d = 0.0; d < 3.6; d += 0.15) {
        for (double psi : {0.0, 0.7, 2.0}) {
          const cplx shift = axis * cplx(e1.a * d * std::cos(psi), e1.b * d * std::sin(psi));
          const Ellipse forms[] = {{rho * e1.a * (1 + off), rho * e1.b, e1.theta, e1.c + shift},
                                   {rho * e1.a, rho * e1.b, e1.theta + off * 100.0, e1.c + shift}};
          for (const Ellipse& e2 : forms) {
            Relation expected;
            if (!bruteForce(e1, e2, 0.01, expected)) continue;
            ++compared;
            ASSERT_EQ(name(test(e1, e2)), name(expected)) << off << " " << describe(e1, e2);
            ASSERT_EQ(name(test(e2, e1)), name(expected)) << off << " " << describe(e2, e1);
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 2000);
}

TEST(EllIntersection, SymmetricCrossingsAreFound) {
  // Equal ellipses with a common centre crossed at an angle meet in four points; their
  // quartic has double roots that the sign count misses.
  for (double angle : {90.0, 45.0, 60.0, 120.0}) {
    const Ellipse e1{2, 1, 10, {3, 3}}, e2{2, 1, 10 + angle, {3, 3}};
    EXPECT_EQ(name(test(e1, e2)), "intersect") << angle;
    EXPECT_EQ(name(test(e2, e1)), "intersect") << angle;
  }
}

TEST(EllIntersection, ParallelEllipsesOnACommonAxis) {
  // Parallel axes and ellipse 2 centred on an axis of ellipse 1: the elimination leaves a
  // perfect square whose double roots may lie beyond ellipse 1.
  struct Case {
    Ellipse e2;  // in the frame of ellipse 1 (3, 1)
    Relation expected;
  };
  const Case cases[] = {
      {{6.06, 2.0, 0, {0, 0}}, Relation::Contained},  {{2.5, 0.8, 0, {0, 0}}, Relation::Contained},
      {{2.0, 1.5, 0, {0, 0}}, Relation::Intersect},   {{4.0, 0.5, 0, {0, 0}}, Relation::Intersect},
      {{1.0, 0.3, 0, {0, 0.5}}, Relation::Contained}, {{1.0, 0.3, 0, {0, 2.0}}, Relation::Apart},
      {{1.0, 0.3, 90, {0, 1.8}}, Relation::Intersect}, {{0.5, 2.0, 0, {1.5, 0}}, Relation::Intersect},
      {{0.5, 0.2, 90, {4.0, 0}}, Relation::Apart},    {{0.5, 0.2, 0, {2.0, 0}}, Relation::Contained},
  };
  for (const Case& c : cases) {
    for (double theta : {0.0, 30.0, -135.0}) {
      const cplx centre{-2.0, 5.0};
      const cplx axis = std::polar(1.0, theta * kPi / 180.0);
      const Ellipse e1{3.0, 1.0, theta, centre};
      const Ellipse e2{c.e2.a, c.e2.b, c.e2.theta + theta, centre + c.e2.c * axis};
      EXPECT_EQ(name(test(e1, e2)), name(c.expected)) << describe(e1, e2);
      EXPECT_EQ(name(test(e2, e1)), name(c.expected)) << describe(e2, e1);
      Relation sampled;
      ASSERT_TRUE(bruteForce(e1, e2, 0.01, sampled));
      EXPECT_EQ(name(sampled), name(c.expected)) << describe(e1, e2);
    }
  }
}

TEST(EllIntersection, TallEllipsesCrossingFarFromTheirCentres) {
  // Ellipses taller than long meet near their upper ends, far beyond 3 (a1 + a2).
  const Ellipse e1{0.1, 10, 0, {0, 0}}, e2{0.1, 10, 3, {0.5, 0}};
  EXPECT_EQ(name(test(e1, e2)), "intersect");
  EXPECT_EQ(name(test(e2, e1)), "intersect");
  Relation expected;
  ASSERT_TRUE(bruteForce(e1, e2, 0.01, expected));
  EXPECT_EQ(name(expected), "intersect");
}

// The Sturm members count the distinct real roots of a monic quartic between -B and B.
TEST(EllIntersection, SturmSequenceCountsRealRoots) {
  auto count = [](double P3, double P2, double P1, double P0, double bound) {
    const double Dp = 3 * P3 * P3 - 8 * P2;
    const double A = 9 * P3 * P3 * P3 + 48 * P1 - 32 * P3 * P2;
    const double B = 6 * P3 * P3 * P2 + 64 * P0 - 16 * P2 * P2 - 4 * P3 * P1;
    const double C = P1 * Dp, D = Dp, E = 2 * P2 * P3 - 12 * P1, F = P3 * P1 - 16 * P0;
    auto changes = [&](double t) {
      const double s[5] = {F0(t, P3, P2, P1, P0), F1(t, P3, P2, P1), F2(t, P3, P2, P1, P0),
                           F3(t, A, B, C, D, E, F), F4(A, B, C, D, E, F)};
      int v = 0;
      for (int i = 0; i < 4; ++i) v += s[i] * s[i + 1] < 0;
      return v;
    };
    return changes(-bound) - changes(bound);
  };
  // (t - r1)(t - r2)(t^2 + q1 t + q0)
  auto quartic = [](double r1, double r2, double q1, double q0, double P[4]) {
    const double s = -(r1 + r2), p = r1 * r2;  // t^2 + s t + p
    P[0] = s + q1;                 // P3
    P[1] = p + s * q1 + q0;        // P2
    P[2] = p * q1 + s * q0;        // P1
    P[3] = p * q0;                 // P0
  };
  struct Quartic {
    double r1, r2, q1, q0;
    int expected;
  };
  const Quartic quartics[] = {
      {1.0, 2.0, 1.0, -12.0, 4},  // roots 1, 2, -4, 3
      {1.0, 2.0, 2.5, -1.5, 4},   // roots 1, 2, 0.5, -3
      {1.0, -2.0, 0.0, 1.0, 2},   // t^2 + 1: no further real roots
      {0.5, 0.7, 1.0, 4.0, 2},
      {30.0, 0.7, 1.0, 4.0, 1},   // one root beyond the bound
  };
  for (const Quartic& q : quartics) {
    double P[4];
    quartic(q.r1, q.r2, q.q1, q.q0, P);
    EXPECT_EQ(count(P[0], P[1], P[2], P[3], 10.0), q.expected) << q.r1 << " " << q.r2;
  }
  // No real roots: (t^2 + 1)(t^2 + 2t + 5).
  EXPECT_EQ(count(2.0, 6.0, 2.0, 5.0, 10.0), 0);
}

}  // namespace
}  // namespace tovel
