// The singular value decomposition on matrices of known structure: orthonormal factors that
// rebuild the matrix, non-negative singular values, rank deficiency, and no decomposition of
// a matrix that holds no numbers.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

#include "solver/svd.h"
#include "solver/svdcmp.h"

namespace tovel {
namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

struct Case {
  const char* name;
  int m, n;
  int rank;  // expected number of singular values above 1e-12 times the largest
  std::vector<double> a;  // column-major
};

std::vector<double> Random(int m, int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> a(At(m) * At(n));
  for (double& v : a) v = u(rng);
  return a;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"tall random", 40, 12, 12, Random(40, 12, 1)});
  cases.push_back({"square random", 9, 9, 9, Random(9, 9, 2)});
  cases.push_back({"one by one", 1, 1, 1, {-3.0}});
  cases.push_back({"one column", 5, 1, 1, {1.0, -2.0, 0.5, 0.0, 4.0}});
  // Columns 2 and 4 repeat column 1 (scaled): rank 3 of 5.
  std::vector<double> deficient = Random(20, 5, 3);
  for (int i = 0; i < 20; ++i) {
    deficient[At(i + 20)] = 2.0 * deficient[At(i)];
    deficient[At(i + 60)] = -deficient[At(i)];
  }
  cases.push_back({"rank deficient", 20, 5, 3, deficient});
  // A zero column and widely graded columns.
  std::vector<double> graded = Random(15, 6, 4);
  for (int i = 0; i < 15; ++i) {
    graded[At(i + 15 * 2)] = 0.0;
    graded[At(i + 15 * 4)] *= 1e-4;
    graded[At(i + 15 * 5)] *= 1e6;
  }
  cases.push_back({"graded with a zero column", 15, 6, 5, graded});
  // Already diagonal (bidiagonal from the start, with a negative entry).
  std::vector<double> diagonal(16, 0.0);
  diagonal[0] = 4.0;
  diagonal[5] = -1.0;
  diagonal[10] = 0.25;
  diagonal[15] = 2.0;
  cases.push_back({"diagonal", 4, 4, 4, diagonal});
  return cases;
}

TEST(SvdcmpTest, FactorsAreOrthonormalAndRebuildTheMatrix) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::vector<double> U = c.a, w, V;
    int units = 0, status = -5;
    SVDCMP(U, c.m, c.n, w, V, [&] { ++units; }, status);
    ASSERT_EQ(status, 1);
    EXPECT_EQ(units, 4 * c.n);
    double norm = 0.0;
    for (double v : c.a) norm = std::max(norm, std::abs(v));
    const double largest = *std::max_element(w.begin() + 1, w.end());
    int rank = 0;
    for (int k = 1; k <= c.n; ++k) {
      EXPECT_GE(w[At(k)], 0.0);
      if (w[At(k)] > 1e-12 * largest) ++rank;
    }
    EXPECT_EQ(rank, c.rank);
    auto u = [&](int i, int k) { return U[At(i - 1) + At(c.m) * At(k - 1)]; };
    auto v = [&](int i, int k) { return V[At(i - 1) + At(c.n) * At(k - 1)]; };
    for (int i = 1; i <= c.m; ++i)
      for (int j = 1; j <= c.n; ++j) {
        double s = 0.0;
        for (int k = 1; k <= c.n; ++k) s += u(i, k) * w[At(k)] * v(j, k);
        EXPECT_NEAR(s, c.a[At(i - 1) + At(c.m) * At(j - 1)], 1e-13 * norm) << i << " " << j;
      }
    // V is orthogonal; the columns of U that belong to non-zero singular values are
    // orthonormal.
    for (int k = 1; k <= c.n; ++k)
      for (int l = 1; l <= c.n; ++l) {
        double vv = 0.0, uu = 0.0;
        for (int i = 1; i <= c.n; ++i) vv += v(i, k) * v(i, l);
        for (int i = 1; i <= c.m; ++i) uu += u(i, k) * u(i, l);
        EXPECT_NEAR(vv, k == l ? 1.0 : 0.0, 1e-13);
        if (w[At(k)] > 0.0 && w[At(l)] > 0.0) {
          EXPECT_NEAR(uu, k == l ? 1.0 : 0.0, 1e-13);
        }
      }
  }
}

TEST(SvdcmpTest, KnownSingularValues) {
  // diag(4, -1, 0.25, 2): the singular values are the magnitudes, in any order.
  const Case diagonal = Cases().back();
  std::vector<double> U = diagonal.a, w, V;
  int status = 0;
  SVDCMP(U, 4, 4, w, V, [] {}, status);
  ASSERT_EQ(status, 1);
  std::vector<double> sorted(w.begin() + 1, w.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<double>{0.25, 1.0, 2.0, 4.0}));
}

TEST(SvdcmpTest, NoNumbersNoDecomposition) {
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    std::vector<double> a = Random(6, 3, 5);
    a[4] = bad;
    std::vector<double> w, V;
    int status = 1;
    SVDCMP(a, 6, 3, w, V, [] {}, status);
    EXPECT_EQ(status, 0) << bad;
  }
}

TEST(Matmult2Test, MultipliesByTheTranspose) {
  // M = [[1, 2], [3, 4], [5, 6]] (3 x 2, column-major); M' (1, 1, -1) = (-1, 0).
  const std::vector<double> M{1.0, 3.0, 5.0, 2.0, 4.0, 6.0};
  std::vector<double> y(3, 9.0);
  MATMULT2(M, {0.0, 1.0, 1.0, -1.0}, y, 3, 2);
  EXPECT_EQ(y[1], -1.0);
  EXPECT_EQ(y[2], 0.0);
}

}  // namespace
}  // namespace tovel
