/*
 * Checks the conversion between Cartesian and elliptic coordinates, and the two series built on
 * it, against closed forms. The conversion tests go there and back or compare with known angles.
 * The series tests turn a point into w = eta + i psi, sum the cosh or exponential terms directly,
 * and compare with OMEGAINSIDE or OMEGAOUTSIDE. Others test W as minus the derivative of omega,
 * the behaviour at the foci, the cut-off of tiny terms and the output switches. Random
 * coefficients come from fixed seeds.
 */
#include <gtest/gtest.h>
#include <vector>

#include "elementcheck.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"

namespace tovel {
namespace {

using elementcheck::kPi;
using elementcheck::Value;

TEST(EllipseCoordinatesTest, RoundTripOffAndOnTheAxes) {
  const double f = 2.5;
  // The list starts just above -pi because -pi and pi are the same point and the conversion
  // returns pi, so an exact -pi would not come back.
  std::vector<double> psis = {-kPi + 1e-9, -2.0, -kPi / 2, -0.3, 0.0, 0.4, kPi / 2, 2.9, kPi};
  for (int s = 0; s < 40; ++s) psis.push_back(-kPi + 2 * kPi * (s + 0.5) / 40);
  // Eta stays above zero: at eta = 0 the angles psi and -psi give the same point on the focal
  // segment, so the sign could not be recovered.
  for (const double eta : {1e-3, 0.05, 0.5, 1.0, 2.0, 5.0}) {
    for (const double psi : psis) {
      double x, y, psi2, eta2;
      GETXANDY(f, psi, eta, x, y);
      GETPSIANDETA(f, psi2, eta2, x, y);
      EXPECT_NEAR(eta2, eta, 1e-12 * (1.0 + eta)) << "psi " << psi << " eta " << eta;
      EXPECT_NEAR(psi2, psi, 1e-10) << "psi " << psi << " eta " << eta;
      double x2, y2;
      GETXANDY(f, psi2, eta2, x2, y2);
      // The tolerance scales with the semi-major axis f cosh(eta), since rounding grows with the
      // coordinates; at eta = 5 it is about 1.9e-10.
      EXPECT_NEAR(x2, x, 1e-12 * f * std::cosh(eta));
      EXPECT_NEAR(y2, y, 1e-12 * f * std::cosh(eta));
    }
  }
}

TEST(EllipseCoordinatesTest, RoundTripFromPointsOnTheAxes) {
  const double f = 2.0;
  for (const double x : {0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 3.5, -3.5}) {
    for (const double y : {0.0, -0.0, 0.5, -0.5, 4.0, -4.0}) {
      // Negative zero compares equal to zero, so it counts as lying on an axis. With f = 2, (1,
      // 0.5) is skipped, (3.5, 0.5) is kept and (2, 0) is a focus.
      if (x != 0.0 && y != 0.0 && std::abs(x) != 3.5) continue;  // the axes, and a line beyond a focus
      double psi, eta, x2, y2;
      GETPSIANDETA(f, psi, eta, x, y);
      GETXANDY(f, psi, eta, x2, y2);
      EXPECT_NEAR(x2, x, 1e-14) << x << ", " << y;
      EXPECT_NEAR(y2, y, 1e-14) << x << ", " << y;
    }
  }
}

TEST(EllipseCoordinatesTest, AxisPoints) {
  const double f = 4.0;
  struct Case {
    double x, y, psi, eta;
  };
  // On the major axis beyond a focus eta is acosh(|x| / f), here 6 / 4; on the minor axis it is
  // asinh(|y| / f), here 3 / 4. On the focal segment eta is 0 and psi is acos(x / f), taken from
  // the upper side.
  const Case cases[] = {
      {6.0, 0.0, 0.0, std::acosh(1.5)},          // major axis beyond the focus
      {-6.0, 0.0, kPi, std::acosh(1.5)},         // the other side
      {-6.0, -0.0, kPi, std::acosh(1.5)},        // a negative zero keeps the principal angle
      {0.0, -3.0, -kPi / 2, std::asinh(0.75)},   // minor axis below the centre
      {-0.0, -3.0, -kPi / 2, std::asinh(0.75)},
      {0.0, 3.0, kPi / 2, std::asinh(0.75)},
      {-0.0, 3.0, kPi / 2, std::asinh(0.75)},
      {0.0, 0.0, kPi / 2, 0.0},                  // the centre
      {2.0, 0.0, std::acos(0.5), 0.0},           // on the focal segment
      {4.0, 0.0, 0.0, 0.0},                      // the focus
  };
  for (const Case& c : cases) {
    double psi, eta;
    GETPSIANDETA(f, psi, eta, c.x, c.y);
    EXPECT_NEAR(psi, c.psi, 1e-14) << c.x << ", " << c.y;
    EXPECT_NEAR(eta, c.eta, 1e-14) << c.x << ", " << c.y;
  }
  // With a = 5, b = 3 (f = 4) the point (0, -3.5) lies outside the ellipse.
  double psi, eta, eta0;
  // The vertex (5, 0) gives eta0 = acosh(1.25) = 0.693, and (0, -3.5) gives asinh(0.875) = 0.790.
  // The larger eta is what marks a point as outside.
  GETPSIANDETA(f, psi, eta0, 5.0, 0.0);
  GETPSIANDETA(f, psi, eta, 0.0, -3.5);
  EXPECT_GT(eta, eta0);
  EXPECT_NEAR(f * std::sinh(eta0), 3.0, 1e-14);
}

// Returns n + 1 coefficients, index 0 to n, with parts of term k bounded by decay^k. The two draws
// are arguments of one call, so which becomes the real part depends on the compiler; tests must
// not rely on exact values.
std::vector<complex> RandomSeries(int n, std::mt19937_64& rng, double decay) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<complex> c(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) c[static_cast<std::size_t>(k)] = std::pow(decay, k) * complex(u(rng), u(rng));
  return c;
}

// With w = eta + i psi the point is z = f cosh(w), which lets the expected series be written in w
// alone.
complex Omega(double x, double y, double f) {
  double psi, eta;
  GETPSIANDETA(f, psi, eta, x, y);
  return complex(eta, psi);
}

TEST(EllipseTest, InsideSeriesIsTheCoshSeries) {
  std::mt19937_64 rng(61);
  const double f = 3.0;
  for (const int n : {0, 1, 2, 10, 50}) {
    const auto c = RandomSeries(n, rng, 0.8);
    for (const complex z : {complex(0.5, 0.5), complex(-2.0, 1.0), complex(3.0, 0.0), complex(0.0, -1.5)}) {
      const complex w = Omega(z.real(), z.imag(), f);
      // The constant enters as 2 c0 without conjugation, while the terms from k = 1 use the
      // conjugate. For n = 0 only the constant remains. The point (3, 0) is a focus, where w = 0
      // and each cosh is 1.
      complex expected = 2.0 * c[0];
      for (int k = 1; k <= n; ++k) expected += 2.0 * std::conj(c[static_cast<std::size_t>(k)]) * std::cosh(static_cast<double>(k) * w);
      complex omega, W;
      OMEGAINSIDE(z.real(), z.imag(), f, c.data(), n, omega, W, -1, -1);
      EXPECT_LT(std::abs(omega - expected), 1e-12 * (1.0 + std::abs(expected))) << "n " << n << " z " << z;
    }
  }
}

TEST(EllipseTest, OutsideSeriesIsTheExponentialSeries) {
  std::mt19937_64 rng(67);
  const double f = 3.0, etar = 2.0;
  for (const int subtype : {1, 2, 3}) {
    for (const int n : {1, 2, 10, 50, 100}) {
      const auto c = RandomSeries(n, rng, 1.0);
      for (const complex z : {complex(4.0, 0.5), complex(-2.0, 3.0), complex(0.0, -3.5), complex(30.0, 20.0)}) {
        const complex w = Omega(z.real(), z.imag(), f);
        // Subtype 1 ignores c0; subtypes 2 and 3 add c0 (w - etar).
        complex expected = subtype == 1 ? 0.0 : c[0] * (w - etar);
        for (int k = 1; k <= n; ++k) expected += c[static_cast<std::size_t>(k)] * std::exp(-static_cast<double>(k) * w);
        complex omega, W;
        OMEGAOUTSIDE(z.real(), z.imag(), f, c.data(), n, omega, W, -1, -1, subtype, etar);
        EXPECT_LT(std::abs(omega - expected), 1e-13 * n) << "n " << n << " z " << z;
      }
    }
  }
}

TEST(EllipseTest, DischargeIsMinusTheDerivative) {
  std::mt19937_64 rng(71);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double f = 2.0, eta0 = 0.8, etar = 3.0;
  for (const int n : {2, 10, 50}) {
    // cosh(k w) grows like exp(k eta), so coefficients shrinking by exp(-eta0) per term keep the
    // sum bounded up to the ellipse eta0.
    const auto cin = RandomSeries(n, rng, std::exp(-eta0));
    // These coefficients grow like exp(0.4 k), but outside eta is at least 0.84, so the terms
    // still fall at least as fast as exp(-0.44 k).
    const auto cout = RandomSeries(n, rng, std::exp(eta0 * 0.5));
    for (const int side : {0, 1, 2}) {  // inside, outside inhomogeneity, outside lake
      const auto field = [&](complex z) {
        Value v;
        if (side == 0) OMEGAINSIDE(z.real(), z.imag(), f, cin.data(), n, v.omega, v.W, -1, -1);
        else OMEGAOUTSIDE(z.real(), z.imag(), f, cout.data(), n, v.omega, v.W, -1, -1, side == 1 ? 1 : 2, etar);
        return v;
      };
      for (int p = 0; p < 10; ++p) {
        const double eta = side == 0 ? eta0 * u(rng) : eta0 * (1.05 + 2.0 * u(rng));
        const double psi = 2 * kPi * u(rng) - kPi;
        double x, y;
        GETXANDY(f, psi, eta, x, y);
        // Stay clear of the focal segment, where the angular coordinate jumps.
        if (side != 0 && std::abs(y) < 0.05) continue;
        // Term n varies over a length of about f / n, so the difference step shrinks with it: 1e-3
        // for n = 2 and 4e-5 for n = 50.
        const double h = 1e-3 * f / n;
        elementcheck::ExpectDischargeIsMinusDerivative(field, {x, y}, h, 1e-6);
        elementcheck::ExpectHarmonic(field, {x, y}, 5.0 * h, f / n, 1e-5);
      }
    }
  }
}

// W contains sinh(k w) / sinh(w), which is 0 / 0 at a focus but has a finite limit, so both
// outputs must be finite there and continuous with a point close by.
TEST(EllipseTest, InsideSeriesIsRegularAtTheFoci) {
  std::mt19937_64 rng(73);
  const auto c = RandomSeries(20, rng, 0.7);
  const double f = 1.5;
  for (const double xf : {f, -f}) {
    complex omega, W, omegaNear, WNear;
    OMEGAINSIDE(xf, 0.0, f, c.data(), 20, omega, W, -1, -1);
    OMEGAINSIDE(xf - 1e-10, 1e-10, f, c.data(), 20, omegaNear, WNear, -1, -1);
    EXPECT_TRUE(elementcheck::Finite(omega) && elementcheck::Finite(W));
    EXPECT_LT(std::abs(W - WNear), 1e-6 * (1.0 + std::abs(W)));
    EXPECT_LT(std::abs(omega - omegaNear), 1e-8);
  }
}

TEST(EllipseTest, LakeTermVanishesOnTheReferenceEllipse) {
  // With just c0 set, the logarithm-like term c0 (w - etar) stands alone; on eta = etar its real
  // part is zero and the imaginary part c0 psi remains, so only the real part is tested.
  std::vector<complex> c(11, complex(0.0, 0.0));
  c[0] = complex(2.5, 0.0);
  const double f = 2.0, etar = 1.3;
  for (int s = 0; s < 12; ++s) {
    double x, y;
    GETXANDY(f, 2 * kPi * (s + 0.3) / 12 - kPi, etar, x, y);
    for (const int subtype : {2, 3}) {
      complex omega, W;
      OMEGAOUTSIDE(x, y, f, c.data(), 10, omega, W, -1, -1, subtype, etar);
      EXPECT_NEAR(omega.real(), 0.0, 1e-14);
    }
    complex omega, W;
    OMEGAOUTSIDE(x, y, f, c.data(), 10, omega, W, -1, -1, 1, etar);
    EXPECT_EQ(omega, complex(0.0, 0.0));  // an inhomogeneity has no net discharge term
    EXPECT_EQ(W, complex(0.0, 0.0));
  }
  // The lake term draws water like a well of discharge 2 pi c0: its outward flux through any
  // confocal ellipse is -2 pi c0.
  const double eta = 2.0;
  double flux = 0.0;
  // The midpoint rule converges very fast for a smooth periodic integrand, which is why 400 points
  // support a tolerance of 1e-10.
  const int m = 400;
  for (int s = 0; s < m; ++s) {
    const double psi = -kPi + 2 * kPi * (s + 0.5) / m;
    double x, y;
    GETXANDY(f, psi, eta, x, y);
    complex omega, W;
    OMEGAOUTSIDE(x, y, f, c.data(), 10, omega, W, 0, -1, 2, etar);
    // Outward normal times arc length: d(x, y)/dpsi rotated clockwise.
    const double dx = -f * std::cosh(eta) * std::sin(psi), dy = f * std::sinh(eta) * std::cos(psi);
    // The discharge vector is (Re W, -Im W) and the outward normal times arc length is (dy, -dx),
    // so this is their dot product. The total is -2 pi 2.5, about -15.71.
    flux += (W.real() * dy - (-W.imag()) * dx) * (2 * kPi / m);
  }
  EXPECT_NEAR(flux, -2 * kPi * c[0].real(), 1e-10);
}

TEST(EllipseTest, TermsBeyondTheExponentLimitAreLeftOut) {
  // Far away eta is about 10, so terms with k >= 50 have k eta >= 500.
  std::vector<complex> c(101, complex(0.0, 0.0));
  for (int k = 50; k <= 100; ++k) c[static_cast<std::size_t>(k)] = complex(1.0, -1.0);
  const double f = 1.0;
  double x, y;
  GETXANDY(f, 0.7, 10.0, x, y);
  // Nonzero starting values show that the call writes zeros when no term counts, instead of
  // leaving its outputs alone.
  complex omega(5.0, 5.0), W(5.0, 5.0);
  OMEGAOUTSIDE(x, y, f, c.data(), 100, omega, W, -1, -1, 1, 0.0);
  EXPECT_EQ(omega, complex(0.0, 0.0));
  EXPECT_EQ(W, complex(0.0, 0.0));
  // Just inside the limit (k eta < 500) the term counts.
  GETXANDY(f, 0.7, 9.99, x, y);
  // Here 50 * 9.99 = 499.5, so term 50 alone passes; its size, near 1e-217, is still representable
  // and therefore nonzero.
  OMEGAOUTSIDE(x, y, f, c.data(), 100, omega, W, -1, -1, 1, 0.0);
  EXPECT_NE(omega, complex(0.0, 0.0));
}

TEST(EllipseTest, FocusIsGuardedForTheOutsideSeries) {
  std::mt19937_64 rng(79);
  const auto c = RandomSeries(10, rng, 1.0);
  const double f = 2.0;
  complex omega, W, omegaMoved, WMoved;
  // The derivative of w is infinite at a focus and the exponential terms do not cancel it. The
  // result there must equal, bit for bit, the one at the point 1e-5 below.
  OMEGAOUTSIDE(f, 0.0, f, c.data(), 10, omega, W, -1, -1, 2, 1.0);
  OMEGAOUTSIDE(f, -1e-5, f, c.data(), 10, omegaMoved, WMoved, -1, -1, 2, 1.0);
  EXPECT_EQ(omega, omegaMoved);
  EXPECT_EQ(W, WMoved);
  // Without a guard W grows like one over the square root of the distance to the focus, so
  // distances 1e-7 and 1e-5 would differ about tenfold; agreement to 1e-9 shows both use
  // practically the same point.
  OMEGAOUTSIDE(-f + 1e-7, 0.0, f, c.data(), 10, omega, W, -1, -1, 2, 1.0);
  OMEGAOUTSIDE(-f + 1e-5, 0.0, f, c.data(), 10, omegaMoved, WMoved, -1, -1, 2, 1.0);
  EXPECT_LT(std::abs(W - WMoved), 1e-9 * std::abs(W));
}

TEST(EllipseTest, OnlyWantedOutputsAreWritten) {
  const std::vector<complex> c = {complex(1.0, 0.0), complex(0.5, 0.5), complex(0.2, 0.1)};
  const complex marker(8.0, 8.0);
  for (const int wantO : {0, -1, 1}) {
    for (const int wantW : {0, -1, 1}) {
      complex o1 = marker, w1 = marker, o2 = marker, w2 = marker;
      OMEGAINSIDE(0.5, 0.2, 1.0, c.data(), 2, o1, w1, wantO, wantW);
      OMEGAOUTSIDE(3.0, 0.2, 1.0, c.data(), 2, o2, w2, wantO, wantW, 2, 0.5);
      // An output keeps the marker exactly when its switch is 0; both -1 and 1 request it, and
      // each switch acts independently of the other.
      EXPECT_EQ(o1 == marker, wantO == 0);
      EXPECT_EQ(w1 == marker, wantW == 0);
      EXPECT_EQ(o2 == marker, wantO == 0);
      EXPECT_EQ(w2 == marker, wantW == 0);
    }
  }
}

}  // namespace
}  // namespace tovel
