#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "elementcheck.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "linefixture.h"

namespace tovel {
namespace {

using elementcheck::ChebyshevT;
using elementcheck::ChebyshevTPrime;
using elementcheck::Integrate;
using elementcheck::kPi;
using linefixture::DefiningIntegral;
using linefixture::FlagsOf;
using linefixture::Flags;
using linefixture::LineField;
using linefixture::MakeLine;
using linefixture::RandomCoefficients;
using linefixture::RandomNearPoint;
using linefixture::SolvedCoefficients;
using linefixture::Tables;

// Local coordinate and its inverse for the element from z1 to z2.
complex ToLocal(const LineRecord& l, complex z) {
  const complex z1(l.x1, l.y1), z2(l.x2, l.y2);
  return (2.0 * z - z1 - z2) / (z2 - z1);
}
complex ToGlobal(const LineRecord& l, complex Z) {
  const complex z1(l.x1, l.y1), z2(l.x2, l.y2);
  return 0.5 * (z1 + z2) + 0.5 * Z * (z2 - z1);
}
double SumOfMagnitudes(const LineRecord& l) {
  double S = 0.0;
  for (int k = 0; k <= l.order; ++k) S += std::abs(l.coef[static_cast<std::size_t>(k)]);
  return S;
}

TEST(FAndGTest, TablesHoldTheDifferenceQuotientPolynomials) {
  const FGTables& fg = Tables();
  EXPECT_DOUBLE_EQ(fg.F[1][0], 2.0);
  EXPECT_DOUBLE_EQ(fg.F[2][1], 4.0);
  EXPECT_DOUBLE_EQ(fg.F[3][2], 4.0);
  EXPECT_DOUBLE_EQ(fg.F[3][0], 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(fg.G[2][0], 4.0);
  EXPECT_DOUBLE_EQ(fg.G[3][1], 16.0);
  // P_n(Z) = integral of (T_n(t) - T_n(Z))/(t - Z) is a polynomial of degree n - 1; its
  // Chebyshev coefficients are F(n, .) and those of P_n' are G(n, .).
  for (int n = 0; n <= 30; ++n) {
    for (const double Z : {-0.97, -0.41, 0.0, 0.33, 0.88, 1.7}) {
      const double exact = Integrate([&](double t) {
        return t == Z ? ChebyshevTPrime(n, Z) : (ChebyshevT(n, t) - ChebyshevT(n, Z)) / (t - Z);
      }, -1.0, 1.0, 1, 40);
      double p = 0.0, dp = 0.0;
      for (int j = 0; j <= 30; ++j) {
        p += fg.F[n][j] * ChebyshevT(j, Z);
        dp += fg.G[n][j] * ChebyshevT(j, Z);
      }
      EXPECT_NEAR(p, exact, 1e-11 * (1.0 + std::abs(exact))) << "n = " << n << " Z = " << Z;
      const double h = 1e-4;
      auto P = [&](double x) {
        double s = 0.0;
        for (int j = 0; j <= 30; ++j) s += fg.F[n][j] * ChebyshevT(j, x);
        return s;
      };
      const double fd = (-P(Z + 2 * h) + 8 * P(Z + h) - 8 * P(Z - h) + P(Z - 2 * h)) / (12 * h);
      EXPECT_NEAR(dp, fd, 1e-6 * (1.0 + std::abs(dp))) << "n = " << n << " Z = " << Z;
    }
    for (int j = n; j <= 30; ++j) EXPECT_EQ(fg.F[n][j], 0.0);
    for (int j = std::max(n - 1, 0); j <= 30; ++j) EXPECT_EQ(fg.G[n][j], 0.0);
  }
}

TEST(LineElementTest, NearSeriesEqualsTheDefiningIntegral) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int order : {2, 5, 10, 20, 30}) {
    for (const int kind : {kLineDoublet, kLineSinkNoEndTerms}) {
      const LineRecord l = MakeLine({1.0, 2.0}, {4.0, -1.5}, SolvedCoefficients(order, rng), kind);
      const double S = SumOfMagnitudes(l);
      const auto field = LineField(l, {0.0, 0.0});
      for (int p = 0; p < 40; ++p) {
        const complex Z = RandomNearPoint(order, rng);
        const complex exact = DefiningIntegral(l, Z);
        const complex got = field(ToGlobal(l, Z)).omega;
        EXPECT_LT(std::abs(got - exact), 1e-10 * S)
            << "order " << order << " kind " << kind << " Z = " << Z;
      }
    }
  }
}

// With end terms a line sink is the classical one of density -a'(t) in the local coordinate:
// Phi = -(1/2pi) integral of a'(t) ln|Z - t| dt + (s2 ln rho2 - s1 ln rho1)/(2pi).
TEST(LineElementTest, SinkWithEndTermsIsALogarithmicLineSink) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const complex zref(20.0, -7.0);
  for (const int order : {2, 5, 10, 20, 30}) {
    const LineRecord l = MakeLine({-3.0, 1.0}, {2.0, 2.0}, SolvedCoefficients(order, rng), kLineSinkEndTerms);
    const double S = SumOfMagnitudes(l);
    const complex Zr = ToLocal(l, zref);
    double s1 = 0.0, s2 = 0.0;
    for (int k = 0; k <= order; ++k) {
      s1 += (k % 2 ? -1.0 : 1.0) * l.coef[static_cast<std::size_t>(k)];
      s2 += l.coef[static_cast<std::size_t>(k)];
    }
    const double constant = (s2 * std::log(std::abs(Zr - 1.0)) - s1 * std::log(std::abs(Zr + 1.0))) / (2 * kPi);
    const auto field = LineField(l, zref, 1);
    for (int p = 0; p < 30; ++p) {
      const complex Z = RandomNearPoint(order, rng);
      const double integral = Integrate([&](double t) {
        double da = 0.0;
        for (int k = 0; k <= order; ++k) da += l.coef[static_cast<std::size_t>(k)] * ChebyshevTPrime(k, t);
        return da * std::log(std::abs(Z - t));
      }, -1.0, 1.0, 200, 20);
      const double exact = -integral / (2 * kPi) + constant;
      EXPECT_NEAR(field(ToGlobal(l, Z)).omega.real(), exact, 1e-10 * S) << "order " << order << " Z = " << Z;
    }
  }
}

// A line sink of uniform extraction Q (f = -Q X/2) with end terms, in closed form:
// Phi = (Q/4pi) [Re F(Z) - 2 - ln|Zr + 1| - ln|Zr - 1|], F(Z) = (Z+1) ln(Z+1) - (Z-1) ln(Z-1),
// W = Q log((Z-1)/(Z+1)) / (2pi (z2 - z1)); near and far, on both sides, beyond and at its
// ends, with the stored constants and without them, with and without the angle.
TEST(LineElementTest, UniformLineSinkHasItsClosedForm) {
  const double Q = 3.0;
  const complex zref(20.0, -7.0);
  for (const int order : {2, 10}) {
    LineRecord l = MakeLine({-3.0, 1.0}, {2.0, 2.5}, std::vector<double>(static_cast<std::size_t>(order) + 1, 0.0),
                            kLineSinkEndTerms);
    l.coef[1] = -0.5 * Q;
    GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
    LineRecord bare = l;
    SETLINECONSTANTS(l, zref);
    const complex z1(l.x1, l.y1), z2(l.x2, l.y2);
    const complex Zr = ToLocal(l, zref);
    const double ends = std::log(std::abs(Zr + 1.0)) + std::log(std::abs(Zr - 1.0));
    const double R = LineFarRadius(order);
    struct Point {
      complex z, evaluated;  // the point and where the element sees it
      double tolerance;      // of Phi in units of Q
    };
    std::vector<Point> points;
    auto local = [&](complex Z, double tolerance) { points.push_back({ToGlobal(l, Z), ToGlobal(l, Z), tolerance}); };
    for (const double side : {1.0, -1.0}) {
      local({0.3, 0.2 * side}, 1e-12);
      local({-0.9, 0.05 * side}, 1e-12);
      local({0.999, 1e-4 * side}, 1e-12);
      local(std::polar(0.9 * R, 1.0 * side), 1e-12);
      local(std::polar(1.5 * R, 2.5 * side), 1e-8);
      local(std::polar(4.0 * R, 0.4 * side), 1e-8);
    }
    local({1.5, 0.0}, 1e-12);
    local({-2.5, 0.0}, 1e-12);
    // At the ends the element sees the point moved off them (straight down from an end it
    // lies on, else radially out to the guard distance); the series cancel terms of the size
    // of 1/(Z^2 - 1) there.
    const complex near2 = z2 + 1e-7 * std::polar(1.0, 0.7);
    points.push_back({z1, z1 - complex(0.0, kLineEndGuard), 1e-10});
    points.push_back({z2, z2 - complex(0.0, kLineEndGuard), 1e-10});
    points.push_back({near2, z2 + (near2 - z2) * (kLineEndGuard / std::abs(near2 - z2)), 1e-10});
    for (const Point& p : points) {
      const complex Z = ToLocal(l, p.evaluated);
      const complex F = (Z + 1.0) * std::log(Z + 1.0) - (Z - 1.0) * std::log(Z - 1.0);
      const double phi = Q / (4 * kPi) * (F.real() - 2.0 - ends);
      const complex W = Q * std::log((Z - 1.0) / (Z + 1.0)) / (2 * kPi * (z2 - z1));
      complex omega, w, omegaBare, wBare, omegaAngle, wAngle;
      double angle = 7.0;
      OW_LINE(p.z, l, Tables(), nullptr, zref, 0, 1, 1, 0, -1, -1, omega, w);
      OW_LINE(p.z, bare, Tables(), nullptr, zref, 0, 1, 1, 0, -1, -1, omegaBare, wBare);
      OW_LINE(p.z, l, Tables(), &angle, zref, 0, 1, 1, 0, -1, -1, omegaAngle, wAngle);
      EXPECT_NEAR(omega.real(), phi, p.tolerance * Q) << "order " << order << " Z = " << Z;
      EXPECT_LT(std::abs(w - W), p.tolerance * Q * (1.0 + std::abs(W))) << "order " << order << " Z = " << Z;
      // The stored constants are the same doubles as those computed afresh.
      EXPECT_EQ(omega, omegaBare);
      EXPECT_EQ(w, wBare);
      EXPECT_EQ(omega, omegaAngle);
      EXPECT_EQ(w, wAngle);
      EXPECT_NEAR(angle, std::arg((Z - 1.0) / (Z + 1.0)), 1e-8) << "Z = " << Z;
    }
  }
}

// Stored constants that belong to other end points or another reference point are not used.
TEST(LineElementTest, ConstantsOfOtherGeometryAreNotUsed) {
  std::mt19937_64 rng(21);
  LineRecord l = MakeLine({0.0, 0.0}, {4.0, 1.0}, SolvedCoefficients(5, rng), kLineSinkEndTerms);
  const complex zref(-30.0, 12.0);
  SETLINECONSTANTS(l, zref);
  LineRecord moved = l;  // its constants still belong to the old end point
  moved.y2 = 1.5;
  LineRecord fresh = moved;
  SETLINECONSTANTS(fresh, zref);
  for (const complex z : {complex(1.0, 1.0), complex(-2.0, 0.5), complex(40.0, -20.0)}) {
    const auto a = LineField(moved, zref, 0)(z), b = LineField(fresh, zref, 0)(z);
    EXPECT_EQ(a.omega, b.omega);
    EXPECT_EQ(a.W, b.W);
    const auto c = LineField(l, {5.0, 5.0}, 0)(z);
    LineRecord other = l;
    SETLINECONSTANTS(other, {5.0, 5.0});
    EXPECT_EQ(c.omega, LineField(other, {5.0, 5.0}, 0)(z).omega);
  }
}

// Across the element the doublet's potential jumps by f(X), the sink's stream function by f(X)
// (left side minus right side).
TEST(LineElementTest, JumpAcrossTheElementIsTheElementFunction) {
  std::mt19937_64 rng(9);
  for (const int kind : {kLineDoublet, kLineSinkNoEndTerms}) {
    const LineRecord l = MakeLine({0.0, 0.0}, {3.0, 4.0}, RandomCoefficients(10, rng), kind);
    const auto field = LineField(l, {0.0, 0.0});
    for (const double X : {-0.95, -0.5, 0.0, 0.3, 0.9}) {
      double f = 0.0;
      for (int k = 0; k <= 10; ++k) f += l.coef[static_cast<std::size_t>(k)] * ChebyshevT(k, X);
      const complex jump = field(ToGlobal(l, complex(X, 1e-9))).omega - field(ToGlobal(l, complex(X, -1e-9))).omega;
      const complex expected = kind == kLineDoublet ? complex(f, 0.0) : complex(0.0, f);
      EXPECT_LT(std::abs(jump - expected), 1e-7) << "X = " << X;
    }
  }
}

TEST(LineElementTest, DischargeIsMinusTheDerivativeAndPhiIsHarmonic) {
  std::mt19937_64 rng(13);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const complex zref(10.0, 10.0);
  for (const int order : {2, 5, 10, 20, 30}) {
    for (const int kind : {kLineDoublet, kLineSinkEndTerms, kLineSinkNoEndTerms}) {
      LineRecord l = MakeLine({-1.0, -2.0}, {1.5, 0.5}, SolvedCoefficients(order, rng), kind);
      GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
      const double half = 0.5 * std::abs(complex(l.x2 - l.x1, l.y2 - l.y1));
      for (const int forceNear : {1, 0}) {
        const auto field = LineField(l, zref, forceNear);
        for (int p = 0; p < 12; ++p) {
          // Near points, points just beyond the ends, and (with the far series) far points.
          complex Z = p < 8 ? RandomNearPoint(order, rng) : complex(p % 2 ? 1.1 : -1.1, 0.02 * u(rng));
          if (forceNear == 0) Z = std::polar(LineFarRadius(order) * (1.2 + 3.0 * std::abs(u(rng))), kPi * u(rng));
          const double d = half * (forceNear == 0 ? std::abs(Z) : std::min(std::abs(Z.imag()) + 0.1 * (p >= 8), 1.0));
          const double h = 1e-3 * d / (1.0 + order / 5.0);
          SCOPED_TRACE(testing::Message() << "order " << order << " kind " << kind << " Z = " << Z);
          const double noise = forceNear == 1 ? linefixture::NearSeriesNoise(l, Z) : 0.0;
          elementcheck::ExpectDischargeIsMinusDerivative(field, ToGlobal(l, Z), h, 1e-7, noise);
          elementcheck::ExpectHarmonic(field, ToGlobal(l, Z), 10.0 * h, d, 1e-6, noise);
        }
      }
    }
  }
}

TEST(LineElementTest, EndTermsCancelAConstantStrength) {
  // A kind-2 sink of constant strength carries no net flow: W = 0 and
  // Re Omega = ln(rho2/rho1)/(2pi) everywhere near the element.
  const LineRecord l = MakeLine({2.0, 1.0}, {5.0, 3.0}, {1.0, 0.0, 0.0}, kLineSinkEndTerms);
  const complex zref(-4.0, 9.0);
  const complex Zr = ToLocal(l, zref);
  const double expected = std::log(std::abs(Zr - 1.0) / std::abs(Zr + 1.0)) / (2 * kPi);
  const auto field = LineField(l, zref, 1);
  for (const complex Z : {complex(0.0, 0.5), complex(-2.0, -3.0), complex(1.1, 0.0), complex(0.3, -0.01),
                          complex(8.0, 5.0)}) {
    const auto v = field(ToGlobal(l, Z));
    EXPECT_NEAR(v.omega.real(), expected, 1e-13);
    EXPECT_LT(std::abs(v.W), 1e-13);
  }
}

TEST(LineElementTest, ZeroCoefficientsGiveNothingWhateverIsWanted) {
  const LineRecord l = MakeLine({0.0, 0.0}, {1.0, 0.0}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, kLineSinkEndTerms);
  for (const int wantO : {0, -1}) {
    for (const int wantW : {0, -1}) {
      complex omega(7.0, 7.0), W(7.0, 7.0);
      double angle = 99.0;
      OW_LINE({0.5, 0.5}, l, Tables(), &angle, {3.0, 3.0}, 1, 1, 1, 0, wantO, wantW, omega, W);
      EXPECT_EQ(omega, complex(0.0, 0.0));
      EXPECT_EQ(W, complex(0.0, 0.0));
      EXPECT_NEAR(angle, kPi / 2, 1e-14);  // the angle is still reported
    }
  }
}

TEST(LineElementTest, OnlyWantedOutputsAreWritten) {
  std::mt19937_64 rng(1);
  const LineRecord l = MakeLine({0.0, 0.0}, {1.0, 0.0}, RandomCoefficients(5, rng), kLineSinkEndTerms);
  const complex marker(123.0, 456.0);
  complex omega = marker, W = marker;
  double angle;
  OW_LINE({0.5, 0.5}, l, Tables(), &angle, {3.0, 3.0}, 1, 1, 1, 0, -1, 0, omega, W);
  EXPECT_NE(omega, marker);
  EXPECT_EQ(W, marker);
  omega = marker;
  OW_LINE({0.5, 0.5}, l, Tables(), &angle, {3.0, 3.0}, 1, 1, 1, 0, 1, -1, omega, W);  // 1 is not true
  EXPECT_EQ(omega, marker);
  EXPECT_NE(W, marker);
}

TEST(LineElementTest, PointsAtTheEndsAreMovedOffThem) {
  std::mt19937_64 rng(17);
  const LineRecord l = MakeLine({1.0, 1.0}, {2.0, 3.0}, RandomCoefficients(10, rng), kLineSinkEndTerms);
  const auto field = LineField(l, {0.0, 0.0});
  auto same = [&](complex a, complex b) {
    const auto va = field(a), vb = field(b);
    EXPECT_EQ(va.omega, vb.omega);
    EXPECT_EQ(va.W, vb.W);
  };
  same({1.0, 1.0}, {1.0, 1.0 - 1e-5});
  same({1.0 + 1e-11, 1.0}, {1.0, 1.0 - 1e-5});
  const complex dir = std::polar(1.0, 0.7);
  const auto moved = field(complex(2.0, 3.0) + 1e-6 * dir), onGuard = field(complex(2.0, 3.0) + 1e-5 * dir);
  EXPECT_LT(std::abs(moved.omega - onGuard.omega), 1e-12 * std::abs(onGuard.omega));
  EXPECT_LT(std::abs(moved.W - onGuard.W), 1e-9 * std::abs(onGuard.W));
}

TEST(LineElementTest, AngleSumsToTwoPiInsideACounterClockwiseBoundary) {
  const std::vector<complex> corners = {{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}};
  std::vector<LineRecord> sides;
  for (std::size_t i = 0; i < corners.size(); ++i)
    sides.push_back(MakeLine(corners[i], corners[(i + 1) % corners.size()], {1.0, 0.5, 0.25}));
  auto angleSum = [&](complex z, int forceNear) {
    double sum = 0.0;
    for (const auto& s : sides) {
      double angle = 0.0;
      complex omega, W;
      OW_LINE(z, s, Tables(), &angle, {0.0, 0.0}, forceNear, 0, 0, 0, -1, 0, omega, W);
      sum += angle;
    }
    return sum;
  };
  for (const int forceNear : {0, 1}) {
    EXPECT_NEAR(angleSum({1.0, 1.0}, forceNear), 2 * kPi, 1e-12);
    EXPECT_NEAR(angleSum({3.9, 2.95}, forceNear), 2 * kPi, 1e-12);
    EXPECT_NEAR(angleSum({5.0, 1.0}, forceNear), 0.0, 1e-12);
    EXPECT_NEAR(angleSum({-100.0, 70.0}, forceNear), 0.0, 1e-12);
  }
}

// An element kept at its points (LINEPOINT) gives OW_LINE's Omega and W there to the bit,
// for every kind, near and far, forced or not, at a point on the element and at an end, and
// for a degenerate element; after the coefficients change too, which the points do not hold.
TEST(LineElementTest, KeptPointsGiveTheEvaluationsBits) {
  std::mt19937_64 rng(11);
  const complex zref(40.0, -25.0);
  const complex z1(-3.0, 1.0), z2(5.0, 2.5);
  const std::vector<complex> points = {{0.3, 1.8},   {1.0, 1.75}, z1,           {-2.999995, 1.0},
                                       {30.0, 40.0}, {7.0, 2.9},  {1.0, 1.7500001}, {-120.0, 60.0}};
  for (const int kind : {kLineDoublet, kLineSinkEndTerms, kLineSinkNoEndTerms})
    for (const int order : {0, 2, 7})
      for (const int forceNear : {0, 1}) {
        LineRecord line = MakeLine(z1, z2, RandomCoefficients(order, rng), kind);
        line.nfar = 20;
        for (int m = 1; m <= maxfarterms; ++m) line.far[m] = complex(0.1 / m, 0.0);
        const Flags f = FlagsOf(kind);
        for (const complex z : points) {
          LinePoint p;
          LINEPOINT(z, line, forceNear, p);
          for (int round = 0; round < 2; ++round) {
            complex o1, w1, o2, w2;
            OW_LINE(z, line, Tables(), nullptr, zref, forceNear, f.isSink, f.hasEnds, 0, -1, -1, o1, w1);
            OW_LINEAT(p, line, Tables(), zref, f.isSink, f.hasEnds, -1, -1, o2, w2);
            const auto same = [](complex a, complex b) {
              return std::memcmp(&a, &b, sizeof a) == 0;
            };
            EXPECT_TRUE(same(o1, o2)) << "kind " << kind << " order " << order << " forced " << forceNear << " at " << z
                                      << ": " << o1 << " against " << o2;
            EXPECT_TRUE(same(w1, w2)) << "kind " << kind << " order " << order << " forced " << forceNear << " at " << z;
            const std::vector<double> a = RandomCoefficients(order, rng);
            for (std::size_t k = 0; k < a.size(); ++k) line.coef[k] = a[k];
          }
        }
      }
  LineRecord degenerate = MakeLine(z1, z1, {0.5, 0.2});
  LinePoint p;
  LINEPOINT({1.0, 1.0}, degenerate, 0, p);
  complex o(9.0, 9.0), w(9.0, 9.0);
  OW_LINEAT(p, degenerate, Tables(), zref, 0, 0, -1, -1, o, w);
  EXPECT_EQ(o, complex(0.0, 0.0));
  EXPECT_EQ(w, complex(0.0, 0.0));
}

// Kept points are made again when anything they were made of changes (the element's order or
// an end point, a point or their count) and are left as they are otherwise.
TEST(LineElementTest, KeptPointsAreMadeAgainWhenTheirElementOrPointsChange) {
  std::mt19937_64 rng(3);
  LineRecord line = MakeLine({-3.0, 1.0}, {5.0, 2.5}, RandomCoefficients(2, rng));
  std::vector<complex> z = {{0.3, 1.8}, {1.0, 1.75}, {30.0, 40.0}};
  const auto bits = [](const LinePoint& p) {
    return std::vector<complex>{p.Z, p.L, p.P1, p.P2};
  };
  const auto expectMadeFor = [&](const LinePoints& kept, const char* what) {
    ASSERT_EQ(kept.points.size(), z.size()) << what;
    for (std::size_t j = 0; j < z.size(); ++j) {
      LinePoint p;
      LINEPOINT(z[j], line, 0, p);
      EXPECT_EQ(bits(kept.points[j]), bits(p)) << what << ", point " << j;
      EXPECT_EQ(kept.points[j].near, p.near) << what << ", point " << j;
    }
  };
  LinePoints kept;
  KEEPLINEPOINTS(line, z.data(), z.size(), kept);
  expectMadeFor(kept, "first");
  // Unchanged: a mark put into the points stays.
  kept.points[0].Z = complex(99.0, 99.0);
  KEEPLINEPOINTS(line, z.data(), z.size(), kept);
  EXPECT_EQ(kept.points[0].Z, complex(99.0, 99.0));
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"order", [&] { line.order = 3; }},
      {"x1", [&] { line.x1 += 0.5; }},
      {"y1", [&] { line.y1 -= 0.5; }},
      {"x2", [&] { line.x2 += 0.5; }},
      {"y2", [&] { line.y2 -= 0.5; }},
      {"a point", [&] { z[1] += complex(0.0, 1e-9); }},
      {"the count", [&] { z.push_back({2.0, 2.0}); }},
  };
  for (const auto& [what, change] : changes) {
    kept.points[0].Z = complex(99.0, 99.0);
    change();
    KEEPLINEPOINTS(line, z.data(), z.size(), kept);
    expectMadeFor(kept, what);
  }
}

TEST(LineElementTest, FarRadiusDecidesTheSeries) {
  // Far coefficients all zero: the far series gives exactly zero, the near one does not.
  LineRecord l = MakeLine({-1.0, 0.0}, {1.0, 0.0}, {0.3, 0.1, 0.2, 0.0, 0.1, 0.4, 0.0, 0.0, 0.1, 0.2, 0.5});
  l.nfar = 2;
  const auto farField = LineField(l, {0.0, 0.0}, 0);
  const auto nearField = LineField(l, {0.0, 0.0}, 1);
  EXPECT_NE(farField({2.999, 0.0}).omega, complex(0.0, 0.0));
  EXPECT_EQ(farField({2.999, 0.0}).omega, nearField({2.999, 0.0}).omega);
  EXPECT_EQ(farField({3.0, 0.0}).omega, complex(0.0, 0.0));
  EXPECT_NE(nearField({3.0, 0.0}).omega, complex(0.0, 0.0));
  EXPECT_EQ(LineFarRadius(2), 12.0);
  EXPECT_EQ(LineFarRadius(5), 6.0);
  EXPECT_EQ(LineFarRadius(10), 3.0);
  EXPECT_EQ(LineFarRadius(20), 1.5);
  EXPECT_EQ(LineFarRadius(30), 1.1);
}

}  // namespace
}  // namespace tovel
