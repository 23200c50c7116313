// Solves with and without the superblocks: the block expansions (kept in step by the
// incremental updates of the line solves) lead the iteration to the same heads, within the
// accuracy of their order, in both propagation modes; nest level 0 solves as without them.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/status.h"
#include "elements/omegaw.h"
#include "elements/superblocks.h"
#include "solver/supercoefficients.h"
#include "solvefixture.h"
#include "solver/solve.h"

namespace {

using namespace tovel;
using solvefixture::LastRun;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::Read;
using solvefixture::Vertices;
using testing_support::ScratchFolder;

// Eight rivers across a square of 1000 m (head lines, 11 pieces each), four extraction lines
// between them and ten wells, in uniform flow: 108 line elements. The constants of the head
// lines are solved together (the block expansions refitted after them), which brings the
// iteration to its tolerance in some twenty passes.
std::string Model(const std::string& superblocks) { return solvefixture::RiversAndExtractionLines(superblocks); }

// Reads, builds the superblocks as the main program does, and solves, each model in a run of
// its own: what a run carries from solve to solve (the scale of the conjugate gradients'
// residual test) must not pass from one case to the next.
// The solves here sum through the superblocks' expansions: the influence cache, which sums
// every element exactly, is off.
int Solve(Store& store, const std::string& text) {
  const solvefixture::CacheLimit direct("0");
  LastRun() = RunState{};
  if (Read(store, text) != kSuccess) return -100;
  int status = kSuccess;
  if (store.SOLVERSETTINGS.superblocks) {
    INIT_SUPERBLOCKS(store, status);
    if (status != kSuccess) return status;
  }
  SOLVE(store, LastRun(), status, 0, 0);
  return status;
}

std::vector<complex> Points() {
  std::vector<complex> p;
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) p.emplace_back(-100.0 + 60.0 * i + 7.0, -100.0 + 60.0 * j + 3.0);
  return p;
}

// Heads of a solved model at Points(), and their range.
struct HeadSample {
  std::vector<double> heads;
  double range = 0.0;
};

HeadSample Sample(Store& store) {
  HeadSample sample;
  double low = 1e300, high = -1e300;
  for (const complex z : Points()) {
    sample.heads.push_back(Head(store, z));
    low = std::min(low, sample.heads.back());
    high = std::max(high, sample.heads.back());
  }
  sample.range = high - low;
  return sample;
}

// The largest head difference of a solved model from a sample, over Points().
double LargestDifference(Store& store, const HeadSample& reference) {
  double largest = 0.0;
  const std::vector<complex> points = Points();
  for (std::size_t i = 0; i < points.size(); ++i)
    largest = std::max(largest, std::abs(Head(store, points[i]) - reference.heads[i]));
  return largest;
}

TEST(SuperblockSolve, HeadsWithAndWithoutSuperblocksAgree) {
  ScratchFolder folder;
  LogCapture log;
  Store direct;
  ASSERT_EQ(Solve(direct, Model("")), kSuccess);
  const HeadSample reference = Sample(direct);
  ASSERT_GT(reference.range, 5.0);

  const struct {
    const char* keyword;
    double tolerance;  // of the heads, relative to their range
  } cases[] = {
      {"SUPERBLOCKS 3 9 EXPLICIT\n", 1e-6}, {"SUPERBLOCKS 3 9 IMPLICIT\n", 1e-6},
      {"SUPERBLOCKS 4 2 EXPLICIT\n", 1e-3}, {"SUPERBLOCKS 4 2 IMPLICIT\n", 1e-3},
      {"SUPERBLOCKS 2 4 IMPLICIT\n", 1e-4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    Store store;
    ASSERT_EQ(Solve(store, Model(c.keyword)), kSuccess);
    ASSERT_TRUE(store.SOLVERSETTINGS.superblocks);
    const double largest = LargestDifference(store, reference);
    EXPECT_LT(largest, c.tolerance * reference.range);
    EXPECT_GT(largest, 0.0);  // the solve did go through the expansions
  }

  // Nest level 0 makes no tree: every line element and circle takes part and the heads are
  // those of the direct solve.
  Store none;
  ASSERT_EQ(Solve(none, Model("SUPERBLOCKS 0 2 IMPLICIT\n")), kSuccess);
  ASSERT_EQ(none.SOLVERSETTINGS.nestlevel, 0);
  EXPECT_LE(LargestDifference(none, reference), 1e-12 * reference.range);
}

// Sixty circular inhomogeneities on a jittered lattice in uniform flow, some more and some less
// permeable than the aquifer: the circle solves keep the block expansions in step through
// their incremental updates, so the heads with superblocks equal the direct ones.
std::string CircleModel(const std::string& superblocks) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM 0.2 0.05\nREFERENCEPOINT 3000 0 30\n"
                     "SOLVEONLY\nMAXIMUMSOLVEITERATIONS 300\n" + superblocks;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 6; ++j) {
      const double K = (i + j) % 2 == 0 ? 2.0 : 40.0;
      text += "CIRCULARINHOMOGENEITY c" + std::to_string(6 * i + j) + "\n " + std::to_string(100.0 * i + 10.0 * u(rng)) +
              " " + std::to_string(150.0 * j + 10.0 * u(rng)) + " " + std::to_string(K) + " " +
              std::to_string(25.0 + 10.0 * u(rng)) + "\n& 3\n";
    }
  return text + "ENDINPUT\n";
}

TEST(SuperblockSolve, CircleModelHeadsWithAndWithoutSuperblocksAgree) {
  ScratchFolder folder;
  LogCapture log;
  Store direct;
  ASSERT_EQ(Solve(direct, CircleModel("")), kSuccess);
  const HeadSample reference = Sample(direct);
  ASSERT_GT(reference.range, 1.0);
  for (const char* keyword : {"SUPERBLOCKS 3 9 EXPLICIT\n", "SUPERBLOCKS 3 9 IMPLICIT\n"}) {
    SCOPED_TRACE(keyword);
    Store store;
    ASSERT_EQ(Solve(store, CircleModel(keyword)), kSuccess);
    ASSERT_TRUE(store.SOLVERSETTINGS.superblocks);
    const double largest = LargestDifference(store, reference);
    EXPECT_LT(largest, 1e-6 * reference.range);
    EXPECT_GT(largest, 0.0);
  }
}

// With the influence cache on, the solves leave the upkeep of the expansions to their next
// read: a read right after the solve sees expansions as current as those of a refit from the
// solved coefficients (to the rounding of the upkeep made at once) and the potential of the
// direct sums to the accuracy of the expansions, in both propagation modes.
TEST(SuperblockSolve, AReadAfterTheSolveSeesTheSolvedCoefficients) {
  ScratchFolder folder;
  LogCapture log;
  for (const char* keyword : {"SUPERBLOCKS 3 9 IMPLICIT\n", "SUPERBLOCKS 3 9 EXPLICIT\n"}) {
    SCOPED_TRACE(keyword);
    const solvefixture::CacheLimit cache(nullptr);
    LastRun() = RunState{};
    Store store;
    ASSERT_EQ(Read(store, Model(keyword)), kSuccess);
    int status = kSuccess;
    INIT_SUPERBLOCKS(store, status);
    ASSERT_EQ(status, kSuccess);
    SOLVE(store, LastRun(), status, 0, 0);
    ASSERT_EQ(status, kSuccess);
    ASSERT_TRUE(LastRun().solve.influence);

    EVALMASK mask;
    ALLACTIVE(mask);
    mask.wantW = 0;  // the potential alone: the path through the blocks
    std::vector<double> through, direct;
    for (const complex z : Points()) {
      PointEval a, d;
      OMEGAW(store, z, mask, a);
      SumDirectly(store, store.NESTINGDATA, store.FGTABLES, z, mask, d);
      through.push_back(a.omega.real());
      direct.push_back(d.omega.real());
    }
    const auto [low, high] = std::minmax_element(direct.begin(), direct.end());
    const double range = *high - *low;
    ASSERT_GT(range, 1.0);
    double largest = 0.0;
    for (std::size_t i = 0; i < direct.size(); ++i) largest = std::max(largest, std::abs(through[i] - direct[i]));
    EXPECT_LT(largest, 1e-6 * range);
    EXPECT_GT(largest, 0.0);  // the reads did go through the expansions

    Store refit = store;
    SUPERCOEFFICIENTS(refit, -1);
    for (int n = 1; n <= store.SUPERBLOCKDATA.nblocks; ++n) {
      const SuperBlockRecord& a = store.SUPERBLOCKDATA.block(n);
      const SuperBlockRecord& b = refit.SUPERBLOCKDATA.block(n);
      double scale = std::abs(b.Q);
      for (int k = 0; k <= store.SOLVERSETTINGS.superorder; ++k) scale += std::abs(b.a[k]);
      EXPECT_NEAR(a.Q, b.Q, 1e-12 * (1.0 + scale)) << n;
      EXPECT_NEAR(a.a[0].real(), b.a[0].real(), 1e-12 * (1.0 + scale)) << n;
      for (int k = 1; k <= store.SOLVERSETTINGS.superorder; ++k)
        EXPECT_NEAR(std::abs(a.a[k] - b.a[k]), 0.0, 1e-12 * (1.0 + scale)) << n << " " << k;
    }
  }
}

}  // namespace
