/*
 * Checks MQUADRIC, which gives the complex potential, W and the local rate N of an area sink in
 * one call. Expected values come from the closed form for a constant rate, from finite differences
 * on random records, and from the point where a basis distance is zero. RandomAreaSink draws from
 * the caller's generator, so the fixed seed governs the whole sequence of records.
 */
#include <gtest/gtest.h>

#include "elementcheck.h"
#include "elements/areasink.h"

namespace tovel {
namespace {

using elementcheck::Value;

// Basis entries run from 1 to m, so index 0 is not set here. The points lie within 5 of the centre
// (1, -2) along each axis.
AreaSinkRecord RandomAreaSink(int m, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  AreaSinkRecord a;
  a.nbasis = m;
  a.rate = 0.3 * u(rng);
  a.x0 = 1.0;
  a.y0 = -2.0;
  for (int j = 1; j <= m; ++j) {
    a.gamma[static_cast<std::size_t>(j)] = 0.01 * u(rng);
    a.basisx[static_cast<std::size_t>(j)] = 1.0 + 5.0 * u(rng);
    a.basisy[static_cast<std::size_t>(j)] = -2.0 + 5.0 * u(rng);
  }
  return a;
}

TEST(AreaSinkTest, ConstantRate) {
  AreaSinkRecord a;
  a.rate = 1.0;
  a.x0 = 3.0;
  a.y0 = 4.0;
  // With r = 2 the potential is rate r^2 / 4 = 1, and W = -conj(1.2 + 1.6i) / 2 = -0.6 + 0.8i.
  const complex z(3.0 + 2.0 * 0.6, 4.0 + 2.0 * 0.8);  // distance 2 from the centre
  complex omega, W;
  double N;
  MQUADRIC(z, omega, W, N, a);
  EXPECT_NEAR(omega.real(), 1.0, 1e-15);
  EXPECT_EQ(omega.imag(), 0.0);
  EXPECT_LT(std::abs(W + 0.5 * std::conj(z - complex(3.0, 4.0))), 1e-15);
  EXPECT_EQ(N, 1.0);
}

TEST(AreaSinkTest, LaplacianIsTheRateAndWIsMinusTheGradient) {
  std::mt19937_64 rng(83);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int m : {0, 1, 10, 100}) {
    const AreaSinkRecord a = RandomAreaSink(m, rng);
    const auto field = [&](complex z) {
      Value v;
      double N;
      MQUADRIC(z, v.omega, v.W, N, a);
      return v;
    };
    for (int p = 0; p < 20; ++p) {
      const complex z(1.0 + 6.0 * u(rng), -2.0 + 6.0 * u(rng));
      const double h = 1e-3;
      Value v = field(z);
      double N;
      // The lambda discards N, so a direct call is needed to obtain it.
      MQUADRIC(z, v.omega, v.W, N, a);
      double rate = a.rate;
      for (int j = 1; j <= m; ++j)
        rate += a.gamma[static_cast<std::size_t>(j)] *
                std::abs(z - complex(a.basisx[static_cast<std::size_t>(j)], a.basisy[static_cast<std::size_t>(j)]));
      EXPECT_NEAR(N, rate, 1e-14 * (1.0 + std::abs(rate)));
      EXPECT_NEAR(elementcheck::LaplacianOfPhi(field, z, h), N, 1e-6 * (1.0 + std::abs(N)));
      const double phix = (field(z + h).omega.real() - field(z - h).omega.real()) / (2 * h);
      const double phiy =
          (field(z + complex(0.0, h)).omega.real() - field(z - complex(0.0, h)).omega.real()) / (2 * h);
      EXPECT_LT(std::abs(v.W - complex(-phix, phiy)), 1e-6 * (1.0 + std::abs(v.W)));  // W = Qx - iQy, Q = -grad Phi
      // Where the Laplacian is not zero, Phi has no harmonic conjugate, so the imaginary part must
      // be exactly zero.
      EXPECT_EQ(v.omega.imag(), 0.0);
    }
  }
}

// The distance is zero here, and the exact comparisons would also fail on a NaN from dividing by
// it.
TEST(AreaSinkTest, BasisPointGetsNothingFromItsOwnFunction) {
  AreaSinkRecord a;
  a.nbasis = 1;
  a.gamma[1] = 2.0;
  a.basisx[1] = 5.0;
  a.basisy[1] = 6.0;
  complex omega, W;
  double N;
  MQUADRIC({5.0, 6.0}, omega, W, N, a);
  EXPECT_EQ(omega, complex(0.0, 0.0));
  EXPECT_EQ(W, complex(0.0, 0.0));
  EXPECT_EQ(N, 0.0);
}

}  // namespace
}  // namespace tovel
