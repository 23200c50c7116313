/*
 * Checks the routines that sum Chebyshev and inverse-power series against the same sums built term
 * by term from the definition. Coefficients come from generators with fixed seeds, so each run
 * tests the same numbers. Random series are compared within rounding bounds, short ones with
 * exactly known results. The last test compares the many-point routine with the one-point routine
 * bit for bit, switching the process-wide instruction setting as it goes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "base/simd.h"

#include "elementcheck.h"
#include "elements/series.h"

namespace tovel {
namespace {

using elementcheck::ChebyshevT;

TEST(ClenshawTest, SumsChebyshevSeriesOfEveryLength) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int n = 0; n <= 30; ++n) {
    // Order n runs from 0 to n inclusive, so it needs n + 1 coefficients.
    std::vector<complex> c(static_cast<std::size_t>(n) + 1);
    std::vector<double> r(static_cast<std::size_t>(n) + 1);
    for (int j = 0; j <= n; ++j) {
      c[static_cast<std::size_t>(j)] = complex(u(rng), u(rng));
      r[static_cast<std::size_t>(j)] = u(rng);
    }
    for (const complex Z : {complex(0.3, 0.4), complex(-1.2, 0.7), complex(0.0, -1.1), complex(0.9, 0.0)}) {
      complex expected = 0.0;
      double scale = 0.0;
      for (int j = 0; j <= n; ++j) {
        expected += c[static_cast<std::size_t>(j)] * ChebyshevT(j, Z);
        scale += std::abs(c[static_cast<std::size_t>(j)] * ChebyshevT(j, Z));
      }
      complex got;
      C_CLENSHAW(got, n, Z, c.data());
      // Off the interval [-1, 1] the polynomials grow with j, so the bound follows the summed term
      // magnitudes, not the possibly cancelled result.
      EXPECT_LT(std::abs(got - expected), 1e-14 * (n + 1) * scale)
          << "n = " << n << " Z = " << Z;
    }
    // These points stay within [-1, 1], where acos is defined and T_j(X) = cos(j acos X) is at
    // most 1 in size, so an absolute bound suffices.
    for (const double X : {-0.99, -0.3, 0.0, 0.55, 1.0}) {
      double expected = 0.0;
      for (int j = 0; j <= n; ++j) expected += r[static_cast<std::size_t>(j)] * std::cos(j * std::acos(X));
      EXPECT_NEAR(R_CLENSHAW(n, X, r.data()), expected, 1e-13 * (n + 1)) << "n = " << n << " X = " << X;
    }
  }
}

TEST(ClenshawTest, ShortSeries) {
  const complex c[] = {complex(2.0, -1.0), complex(0.5, 3.0)};
  complex got;
  C_CLENSHAW(got, 0, complex(5.0, 5.0), c);
  EXPECT_EQ(got, c[0]);
  C_CLENSHAW(got, 1, complex(0.5, -2.0), c);
  EXPECT_EQ(got, c[0] + c[1] * complex(0.5, -2.0));
  // A negative order gives the constant term, just as order 0 does.
  C_CLENSHAW(got, -3, complex(0.5, -2.0), c);
  EXPECT_EQ(got, c[0]);
  const double r[] = {1.5, -2.0};
  EXPECT_EQ(R_CLENSHAW(0, 0.7, r), 1.5);
  // 1.5 + 0.5 * (-2.0) = 0.5, exact in binary.
  EXPECT_EQ(R_CLENSHAW(1, 0.5, r), 0.5);
}

TEST(KnuthTest, SumsInversePowers) {
  const double half[] = {0.0, 1.0, 0.0};
  complex got;
  KNUTH(got, 2, half, complex(2.0, 0.0));
  EXPECT_DOUBLE_EQ(got.real(), 0.5);
  EXPECT_DOUBLE_EQ(got.imag(), 0.0);

  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> c(81);
  for (auto& v : c) v = u(rng);
  for (int n : {1, 2, 3, 10, 41, 80}) {
    for (const complex Z : {complex(1.1, 0.0), complex(-3.0, 2.0), complex(0.2, -1.3), complex(0.0, 12.0)}) {
      complex expected = 0.0;
      // The sum starts at m = 1: c[0] is random here, so using it would break the match.
      for (int m = 1; m <= n; ++m) expected += c[static_cast<std::size_t>(m)] * std::pow(Z, -m);
      KNUTH(got, n, c.data(), Z);
      EXPECT_LT(std::abs(got - expected), 1e-13 * n) << "n = " << n << " Z = " << Z;
    }
  }
  // With no terms the result must overwrite the previous value with zero.
  KNUTH(got, 0, c.data(), complex(2.0, 0.0));
  EXPECT_EQ(got, complex(0.0, 0.0));
}

// The far-field term search sums its check points together; each result must be the number
// KNUTH gives at that point alone, in both compilations, for every group size and a short last
// group.
TEST(KnuthTest, PointsTogetherGiveEachPointsOwnBits) {
  std::mt19937_64 rng(13);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> c(81);
  for (auto& v : c) v = u(rng);
  std::vector<complex> Z(11);
  for (auto& z : Z) z = complex(12.0 * u(rng), 12.0 * u(rng));
  for (const bool plain : {false, true}) {
    simd::SetPlainInstructions(plain);
    for (int n : {-1, 0, 1, 2, 3, 9, 80}) {
      for (int count = 1; count <= static_cast<int>(Z.size()); ++count) {
        // The filler exposes a result that the call leaves unwritten.
        std::vector<complex> together(static_cast<std::size_t>(count), complex(7.0, 7.0));
        KNUTHPOINTS(together.data(), n, c.data(), Z.data(), count);
        for (int i = 0; i < count; ++i) {
          complex alone;
          KNUTH(alone, n, c.data(), Z[static_cast<std::size_t>(i)]);
          const complex got = together[static_cast<std::size_t>(i)];
          // Comparing bits also tells -0.0 from 0.0, which == would not.
          EXPECT_EQ(std::bit_cast<std::uint64_t>(got.real()), std::bit_cast<std::uint64_t>(alone.real()))
              << "plain " << plain << " n " << n << " count " << count << " point " << i;
          EXPECT_EQ(std::bit_cast<std::uint64_t>(got.imag()), std::bit_cast<std::uint64_t>(alone.imag()))
              << "plain " << plain << " n " << n << " count " << count << " point " << i;
        }
      }
    }
  }
  // The loop ends with plain set to true; later tests in this process need the setting put back.
  simd::SetPlainInstructions(false);
}

}  // namespace
}  // namespace tovel
