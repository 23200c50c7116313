/*
 * Checks the two series of a circle in zeta = (z - zc) / R and the discharge derived from them.
 * INSIDE sums Re a_0 + a_j zeta^j, OUTSIDE sums -conj(a_j) zeta^-j from the same coefficients, and
 * CI_W must return -dOmega/dz for whichever side z lies on. Direct power sums, finite differences
 * and the matching conditions on the circle itself supply the expected values.
 */
#include <gtest/gtest.h>
#include <vector>

#include "elementcheck.h"
#include "elements/circle.h"

namespace tovel {
namespace {

using elementcheck::kPi;
using elementcheck::Value;

// Returns n + 1 coefficients, a_0 included, with term j scaled by decay^j. At decay 0.95 the term
// of order 100 is cut to about 0.006 of its draw.
std::vector<complex> RandomSeries(int n, std::mt19937_64& rng, double decay = 1.0) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<complex> a(static_cast<std::size_t>(n) + 1);
  for (int j = 0; j <= n; ++j) a[static_cast<std::size_t>(j)] = std::pow(decay, j) * complex(u(rng), u(rng));
  return a;
}

TEST(CircleTest, FirstOrderCoefficientGivesZetaAndMinusItsInverse) {
  const complex a[] = {complex(0.0, 0.0), complex(1.0, 0.0)};
  for (const complex zeta : {complex(0.3, 0.2), complex(0.0, 1.0), complex(2.0, -1.0), complex(-0.6, 0.8)}) {
    complex in, out;
    INSIDE(in, zeta, 1, a);
    OUTSIDE(out, zeta, 1, a);
    EXPECT_LT(std::abs(in - zeta), 1e-15);
    // The outside series is compared only from the circle outwards; for 0.3 + 0.2i its value is
    // computed but not used.
    if (std::abs(zeta) >= 1.0) {
      EXPECT_LT(std::abs(out + 1.0 / zeta), 1e-15);
    }
  }
  // At zeta = i both series give i, since -1/i = i, so the stream function is 1 from either side.
  complex in, out;
  INSIDE(in, {0.0, 1.0}, 1, a);
  OUTSIDE(out, {0.0, 1.0}, 1, a);
  EXPECT_DOUBLE_EQ(in.imag(), 1.0);
  EXPECT_DOUBLE_EQ(out.imag(), 1.0);
}

TEST(CircleTest, SeriesAreThePowerSeriesOfTheCoefficients) {
  std::mt19937_64 rng(41);
  for (const int n : {1, 2, 10, 50, 100}) {
    const auto a = RandomSeries(n, rng);
    for (const complex zeta : {complex(0.5, 0.3), complex(-0.2, -0.9), complex(1.5, 0.5), complex(-0.4, 3.0)}) {
      // Only the real part of a_0 enters, and only inside. Its imaginary part is random too, so
      // adding it by mistake would show.
      complex expectIn = a[0].real(), expectOut = 0.0;
      for (int j = 1; j <= n; ++j) {
        expectIn += a[static_cast<std::size_t>(j)] * std::pow(zeta, j);
        expectOut -= std::conj(a[static_cast<std::size_t>(j)]) * std::pow(zeta, -j);
      }
      complex in, out;
      if (std::abs(zeta) < 1.0) {
        INSIDE(in, zeta, n, a.data());
        EXPECT_LT(std::abs(in - expectIn), 1e-13 * n) << "n " << n << " zeta " << zeta;
      } else {
        OUTSIDE(out, zeta, n, a.data());
        EXPECT_LT(std::abs(out - expectOut), 1e-13 * n) << "n " << n << " zeta " << zeta;
      }
    }
  }
}

// On the circle 1/zeta = conj(zeta), so the outside sum is -conj(S): the imaginary parts agree
// while the real parts have opposite signs, apart from Re a_0 inside. The offset of 0.1 keeps the
// sample points off the axes.
TEST(CircleTest, StreamFunctionsAgreeOnTheCircle) {
  std::mt19937_64 rng(43);
  for (const int n : {2, 10, 50, 100}) {
    const auto a = RandomSeries(n, rng);
    for (int s = 0; s < 50; ++s) {
      const complex zeta = std::polar(1.0, 2 * kPi * s / 50.0 + 0.1);
      complex in, out, S = 0.0;
      INSIDE(in, zeta, n, a.data());
      OUTSIDE(out, zeta, n, a.data());
      for (int j = 1; j <= n; ++j) S += a[static_cast<std::size_t>(j)] * std::pow(zeta, j);
      EXPECT_NEAR(in.imag(), out.imag(), 1e-12 * n);
      EXPECT_NEAR(in.real(), a[0].real() + S.real(), 1e-12 * n);
      EXPECT_NEAR(out.real(), -S.real(), 1e-12 * n);
    }
  }
}

// At order zero even the constant a_0 = 3 + 4i is left out. The results start at 9 + 9i to show
// that each call overwrites them.
TEST(CircleTest, OrderZeroGivesNothing) {
  const complex a[] = {complex(3.0, 4.0)};
  complex in(9.0, 9.0), out(9.0, 9.0), W(9.0, 9.0);
  INSIDE(in, {0.5, 0.0}, 0, a);
  OUTSIDE(out, {2.0, 0.0}, 0, a);
  CI_W(W, {1.0, 1.0}, {0.0, 0.0}, 0, a, 1.0);
  EXPECT_EQ(in, complex(0.0, 0.0));
  EXPECT_EQ(out, complex(0.0, 0.0));
  EXPECT_EQ(W, complex(0.0, 0.0));
}

TEST(CircleTest, DischargeIsMinusTheDerivativeOnBothSides) {
  std::mt19937_64 rng(47);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const complex zc(5.0, -3.0);
  const double R = 2.5;
  for (const int n : {2, 10, 50, 100}) {
    // A spectrum of a solved circle: decaying so that the outer terms matter little near
    // the circle's opposite side.
    const auto a = RandomSeries(n, rng, 0.95);
    for (const bool outside : {false, true}) {
      const auto field = [&](complex z) {
        Value v;
        const complex zeta = (z - zc) / R;
        // Omega takes its side from the flag, whereas CI_W has to find it from z, zc and R.
        if (outside) OUTSIDE(v.omega, zeta, n, a.data()); else INSIDE(v.omega, zeta, n, a.data());
        CI_W(v.W, z, zc, n, a.data(), R);
        return v;
      };
      for (int p = 0; p < 10; ++p) {
        const double rho = outside ? 1.05 + 3.0 * u(rng) : 0.95 * u(rng);
        const complex z = zc + R * std::polar(rho, 2 * kPi * u(rng));
        const double gap = std::abs(rho - 1.0);
        // The differences must stay on one side, because Omega jumps across the circle. The widest
        // stencil reaches 2 * 5h = 0.02 R min(gap, 1/n), well short of the distance R gap. The 1/n
        // limit follows the highest term, which varies over a length of about R/n.
        const double h = 2e-3 * R * std::min(gap, 1.0 / n);
        elementcheck::ExpectDischargeIsMinusDerivative(field, z, h, 1e-6);
        // The larger step 5h is used because second differences divide the rounding error by h^2
        // instead of h.
        elementcheck::ExpectHarmonic(field, z, 5.0 * h, R * std::min(gap, 1.0 / n), 1e-5);
      }
    }
  }
}

TEST(CircleTest, OnTheCircleTheDischargeIsTheInsideSeries) {
  std::mt19937_64 rng(53);
  const auto a = RandomSeries(10, rng);
  const complex zc(1.0, 1.0);
  const double R = 2.0;
  const complex z = zc + R * complex(0.0, 1.0);  // |zeta| = 1 exactly
  complex W, S = 0.0;
  CI_W(W, z, zc, 10, a.data(), R);
  const complex zeta = (z - zc) / R;
  // Differentiating a_j zeta^j by z gives j a_j zeta^(j-1) / R, so W must equal -S / R; a point at
  // |zeta| = 1 counts as inside.
  for (int j = 1; j <= 10; ++j) S += static_cast<double>(j) * a[static_cast<std::size_t>(j)] * std::pow(zeta, j - 1);
  EXPECT_LT(std::abs(W + S / R), 1e-13);
}

}  // namespace
}  // namespace tovel
