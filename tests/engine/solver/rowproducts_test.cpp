// The row products: a product over ranges is the sum, place by place, of eight partial sums
// over the places mod 8, whatever the cut into ranges taken in order and wherever the
// coefficients are zero, in either compilation; and the ranges where coefficients are not zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "base/simd.h"
#include "solver/rowproducts.h"

namespace tovel {
namespace {

std::vector<double> Random(std::size_t n, std::uint64_t seed, double zeros = 0.0) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = u(rng) < -1.0 + 2.0 * zeros ? 0.0 : u(rng) * 1e3;
  return v;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The definition, one place at a time.
double Reference(const std::vector<double>& g, const std::vector<double>& p) {
  double s[8] = {};
  for (std::size_t k = 0; k < g.size(); ++k) s[k % 8] += g[k] * p[k];
  return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
}

complex ReferenceW(const std::vector<double>& g, const std::vector<double>& w) {
  double re[4] = {}, im[4] = {};
  for (std::size_t k = 0; k < g.size(); ++k) {
    re[k % 4] += g[k] * w[2 * k];
    im[k % 4] += g[k] * w[2 * k + 1];
  }
  return complex((re[0] + re[2]) + (re[1] + re[3]), (im[0] + im[2]) + (im[1] + im[3]));
}

// [0, n) cut at the given places (those within it).
std::vector<ColumnRange> Cut(std::size_t n, std::vector<std::size_t> at) {
  std::vector<ColumnRange> ranges;
  std::size_t from = 0;
  at.push_back(n);
  for (const std::size_t place : at) {
    const std::size_t to = std::min(place, n);
    if (to > from) ranges.push_back({from, to});
    from = std::max(from, to);
  }
  return ranges;
}

TEST(RowProducts, AnyCutGivesTheProductOfTheWholeRow) {
  for (const bool plain : {false, true}) {
    simd::SetPlainInstructions(plain);
    for (const std::size_t n : {1u, 7u, 8u, 13u, 64u, 301u, 3001u}) {
      SCOPED_TRACE(testing::Message() << n << (plain ? " plain" : " AVX2"));
      const std::vector<double> g = Random(n, n), p = Random(n, n + 1), w = Random(2 * n, n + 2);
      const double whole = Reference(g, p);
      const complex wholeW = ReferenceW(g, w);
      const std::vector<std::vector<std::size_t>> cuts{
          {}, {n / 2}, {1, 2, 3}, {n / 3, n / 3 + 1, 2 * n / 3}, {5, 9, 17, 33, n - 1}};
      for (const auto& at : cuts) {
        const std::vector<ColumnRange> ranges = Cut(n, at);
        EXPECT_TRUE(SameBits(RangesProduct(g.data(), p.data(), ranges), whole));
        const complex cw = RangesProductW(g.data(), w.data(), ranges);
        EXPECT_TRUE(SameBits(cw.real(), wholeW.real()) && SameBits(cw.imag(), wholeW.imag()));
        // Two parts in place order, added into the same lanes one after the other.
        if (ranges.size() >= 2) {
          ProductLanes lanes;
          AddRangesProduct(g.data(), p.data(), ranges.data(), 1, lanes);
          AddRangesProduct(g.data(), p.data(), ranges.data() + 1, ranges.size() - 1, lanes);
          EXPECT_TRUE(SameBits(LanesSum(lanes), whole));
        }
      }
    }
  }
  simd::SetPlainInstructions(false);
}

// Zero coefficients add signed zeros to partial sums that start at +0: a product over the
// ranges where they are not zero is the product of the whole row, to the bit.
TEST(RowProducts, TheNonzeroRangesGiveTheProductOfTheWholeRow) {
  for (const double zeros : {0.0, 0.3, 0.9, 1.0}) {
    for (const std::size_t n : {5u, 40u, 1000u}) {
      SCOPED_TRACE(testing::Message() << n << " zeros " << zeros);
      std::vector<double> g = Random(n, 7 * n, zeros);
      // A long run of zeros, and one short enough to stay within a range.
      for (std::size_t k = n / 4; k < n / 4 + 40 && k < n; ++k) g[k] = 0.0;
      for (std::size_t k = n / 2; k < n / 2 + 3 && k < n; ++k) g[k] = 0.0;
      const std::vector<double> p = Random(n, 7 * n + 1);
      std::vector<ColumnRange> ranges;
      NonzeroRanges(g.data(), n, ranges);
      EXPECT_TRUE(SameBits(RangesProduct(g.data(), p.data(), ranges), Reference(g, p)));
      // Every nonzero coefficient lies in a range, the ranges are increasing and disjoint,
      // start and end on nonzero coefficients, and no run of 16 zeros or more lies within one.
      std::vector<int> in(n, 0);
      for (std::size_t r = 0; r < ranges.size(); ++r) {
        ASSERT_LT(ranges[r].from, ranges[r].to);
        if (r > 0) {
          ASSERT_LT(ranges[r - 1].to, ranges[r].from);
        }
        EXPECT_NE(g[ranges[r].from], 0.0);
        EXPECT_NE(g[ranges[r].to - 1], 0.0);
        std::size_t run = 0;
        for (std::size_t k = ranges[r].from; k < ranges[r].to; ++k) {
          in[k] = 1;
          run = g[k] == 0.0 ? run + 1 : 0;
          EXPECT_LT(run, 16u);
        }
      }
      for (std::size_t k = 0; k < n; ++k) EXPECT_TRUE(g[k] == 0.0 || in[k] == 1) << k;
    }
  }
}

TEST(RowProducts, ClippedRanges) {
  const std::vector<ColumnRange> ranges{{0, 10}, {20, 30}, {40, 50}};
  std::vector<ColumnRange> out;
  ClipRanges(ranges, 5, 45, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].from, 5u);
  EXPECT_EQ(out[0].to, 10u);
  EXPECT_EQ(out[1].from, 20u);
  EXPECT_EQ(out[2].to, 45u);
  out.clear();
  ClipRanges(ranges, 10, 20, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace tovel
