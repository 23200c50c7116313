// The lag sums: the blocked, threaded sums give the bits of the plain loops for every term,
// lattice shape and thread count; the plain loops are the sums over the pairs of each lag.
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "analysis/lagsums.h"

namespace tovel {
namespace {

TEST(LagSums, PlainLoopsSumThePairsOfEachLag) {
  // Two lines of three nodes.
  const std::vector<double> a{1, 2, 3, 4, 5, 6}, b{1, 1, 2, 0, 3, 1};
  EXPECT_EQ(LagSumsDirect(a, b, 3, 2, 2, LagTerm::Product), (std::vector<double>{1 + 2 + 6 + 0 + 15 + 6, 1 * 1 + 2 * 2 + 4 * 3 + 5 * 1, 1 * 2 + 4 * 1}));
  // (b(p+s) - a(p))^2
  EXPECT_EQ(LagSumsDirect(a, b, 3, 2, 2, LagTerm::SquaredDifference),
            (std::vector<double>{0 + 1 + 1 + 16 + 4 + 25, 0 + 0 + 1 + 16, 1 + 9}));
  // (b(p+s-1) - b(p+s)) a(p) with p+s short of the last node: lag 1 pairs p = 0 only.
  EXPECT_EQ(LagSumsDirect(a, b, 3, 2, 2, LagTerm::Increment), (std::vector<double>{0, (1 - 1) * 1 + (0 - 3) * 4, 0}));
  EXPECT_EQ(LagPairsPerLine(LagTerm::Product, 3, 2), 1);
  EXPECT_EQ(LagPairsPerLine(LagTerm::Increment, 3, 2), 0);
  EXPECT_EQ(LagPairsPerLine(LagTerm::Increment, 3, 0), 0);
}

TEST(LagSums, BlockedAndThreadedSumsKeepTheBitsOfThePlainLoops) {
  struct Shape {
    int n, lines, maxlag;
  };
  std::mt19937_64 rng(11);
  std::normal_distribution<double> normal;
  for (const Shape shape : {Shape{1, 1, 0}, Shape{2, 3, 1}, Shape{7, 5, 6}, Shape{17, 4, 16}, Shape{40, 41, 40},
                            Shape{101, 3, 10}, Shape{300, 60, 299}}) {
    const std::size_t size = static_cast<std::size_t>(shape.n) * static_cast<std::size_t>(shape.lines);
    std::vector<double> a(size), b(size);
    for (std::size_t k = 0; k < size; ++k) {
      a[k] = static_cast<float>(normal(rng));
      b[k] = static_cast<float>(normal(rng));
    }
    for (const LagTerm term : {LagTerm::Product, LagTerm::SquaredDifference, LagTerm::Increment}) {
      const std::vector<double> direct = LagSumsDirect(a, b, shape.n, shape.lines, shape.maxlag, term);
      for (const int threads : {1, 2, 3, 8})
        EXPECT_EQ(LagSums(a, b, shape.n, shape.lines, shape.maxlag, term, threads), direct)
            << "n " << shape.n << " lines " << shape.lines << " term " << static_cast<int>(term) << " threads " << threads;
    }
  }
}

}  // namespace
}  // namespace tovel
