/*
 * Checks the uniform and normal random generators against their recurrences, seed rules and
 * statistics. RAN1 and GASDEV draw from streams kept in a RANDOMSTATE, while RANUT, RANNW and the
 * routines beneath them are also called directly on work arrays owned by the tests, so that the
 * two levels can be compared value for value. The seed is an in-out argument that steers the path:
 * a small positive one sets up a stream and is cleared, and a cleared one continues it. Streams
 * are compared exactly, moments and tails within five standard errors, and failures through the
 * status and the log file.
 */
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/random_lagfib.h"
#include "base/random_wallace.h"
#include "base/runio.h"
#include "scratch.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing_support::readLines;
using testing_support::ScratchFolder;

constexpr double kGrain = 0x1.0p-49;  // the own family's fractions are multiples of this

// Dividing by a power of two is exact, so the comparison needs no tolerance: 3 * 2^-49 comes back
// unchanged, while 1.5 * 2^-49 is floored to 2^-49 and fails.
bool onGrain(double v) { return std::floor(v / kGrain) * kGrain == v; }

// Every test has generators of its own, in the state at the start of a run.
class RandomTest : public testing::Test {
 protected:
  // A test that needs a second fresh start assigns RANDOMSTATE{} here; without that, a draw with a
  // cleared seed goes on from the earlier ones.
  RANDOMSTATE state_;
};

// The log stream goes to debug.out of a scratch folder while the fixture lives.
class LoggedRandomTest : public RandomTest {
 protected:
  // The folder member exists before SetUp runs and is destroyed after TearDown, so the log is
  // opened and closed while the folder is there.
  void SetUp() override { ASSERT_TRUE(Streams().log.open(kLogFile)); }
  void TearDown() override { Streams().log.close(); }
  // Closes the stream before reading, so that buffered lines are in the file. A test takes the log
  // once, after the last call whose message it expects.
  std::vector<std::string> log() {
    Streams().log.close();
    return readLines(kLogFile);
  }
  ScratchFolder folder_;
};

// The seed is a copy, so the caller's value stays as it was. The first draw changes the copy (a
// small seed to 0, 11 to -11), which makes the later draws continue; a second call of this helper
// with the same positive seed therefore starts the sequence again.
std::vector<double> uniforms(RANDOMSTATE& state, int seed, int n) {
  std::vector<double> v;
  int status = 0;
  for (int i = 0; i < n; ++i) {
    v.push_back(RAN1(state, seed, status));
    EXPECT_EQ(status, kSuccess);
  }
  return v;
}

// Handles the seed as uniforms does, by a local copy that GASDEV may change.
std::vector<double> normals(RANDOMSTATE& state, int seed, int n) {
  std::vector<double> v;
  int status = 0;
  for (int i = 0; i < n; ++i) {
    v.push_back(GASDEV(state, seed, status));
    EXPECT_EQ(status, kSuccess);
  }
  return v;
}

// The kurtosis is not reduced by 3, so a normal sample gives about 3 and not 0.
struct Moments {
  double mean = 0, variance = 0, skewness = 0, kurtosis = 0;
};

// Takes the mean in a first pass and the central moments about it in a second, each divided by n
// and not n - 1. For {1, 3} the mean is 2, the variance 1, the skewness 0 and the kurtosis 1. The
// sample must not be empty or constant, as the divisions would then be 0/0.
Moments moments(const std::vector<double>& v) {
  Moments m;
  const double n = static_cast<double>(v.size());
  for (double x : v) m.mean += x;
  m.mean /= n;
  double m2 = 0, m3 = 0, m4 = 0;
  for (double x : v) {
    const double d = x - m.mean;
    m2 += d * d;
    m3 += d * d * d;
    m4 += d * d * d * d;
  }
  m2 /= n;
  m3 /= n;
  m4 /= n;
  m.variance = m2;
  m.skewness = m3 / std::pow(m2, 1.5);
  m.kurtosis = m4 / (m2 * m2);
  return m;
}

// ---------------------------------------------------------------------------------------
// Reproducibility and the seed rules

TEST_F(RandomTest, SameSeedGivesSameSequences) {
  for (int seed : {1, 7, 10, 11, 123456}) {
    state_ = RANDOMSTATE{};
    // The normals are given the seed anew after the uniforms, so the second round has to repeat
    // the two calls in this order to start from the same states.
    const auto u = uniforms(state_, seed, 3000);
    const auto g = normals(state_, seed, 3000);
    state_ = RANDOMSTATE{};
    EXPECT_EQ(uniforms(state_, seed, 3000), u) << "seed " << seed;
    EXPECT_EQ(normals(state_, seed, 3000), g) << "seed " << seed;
  }
  state_ = RANDOMSTATE{};
  const auto one = uniforms(state_, 1, 100);
  state_ = RANDOMSTATE{};
  EXPECT_NE(uniforms(state_, 2, 100), one);
}

// The cleared seed is what makes the second call continue: a caller that wrote 5 before every draw
// would get the first value each time.
TEST_F(RandomTest, SmallSeedSetsUpOnceAndIsCleared) {
  int seed = 5;
  int status = 0;
  const double first = RAN1(state_, seed, status);
  EXPECT_EQ(seed, 0);
  const double second = RAN1(state_, seed, status);
  EXPECT_EQ(seed, 0);
  EXPECT_NE(first, second);
  // Writing the seed again sets the streams up again.
  seed = 5;
  EXPECT_EQ(RAN1(state_, seed, status), first);
  EXPECT_EQ(RAN1(state_, seed, status), second);
}

TEST_F(RandomTest, SmallSeedsUseTheLaggedFibonacciStream) {
  // The first value of RAN1 is the second of the stream that RANUT sets up from the seed.
  std::vector<double> work(kUniformWork);
  // Six values for the five of RAN1, because the first one is left out of the comparison.
  std::vector<double> stream(6);
  int seed = 1;
  int status = 0;
  RANUT(seed, stream, work, state_.bits, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(seed, 0);
  const auto u = uniforms(state_, 1, 5);
  EXPECT_THAT(std::vector<double>(stream.begin() + 1, stream.end()), testing::ContainerEq(u));
  for (double v : u) EXPECT_TRUE(onGrain(v) && v >= 0.0 && v < 1.0) << v;
}

TEST_F(RandomTest, SmallSeedNormalsComeFromTheWallacePool) {
  // The first value of GASDEV is the second that RANNW hands out after its set-up.
  std::vector<double> work(kNormalWork);
  // Four values, of which the last three are compared with the three of GASDEV.
  std::vector<double> pool(4);
  int seed = 3;
  int status = 0;
  RANNW(0.0, 1.0, seed, pool, work, state_.bits, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(seed, 0);
  EXPECT_EQ(normals(state_, 3, 3), std::vector<double>(pool.begin() + 1, pool.end()));
}

TEST_F(RandomTest, StreamsAreIndependentOfTheirInterleaving) {
  const auto u = uniforms(state_, 1, 500);
  state_ = RANDOMSTATE{};
  const auto g = normals(state_, 1, 500);
  state_ = RANDOMSTATE{};
  // GASDEV first sets up both streams; RAN1 then continues the uniform one as if alone.
  int seed = 1;
  int status = 0;
  std::vector<double> mixedU, mixedG;
  mixedG.push_back(GASDEV(state_, seed, status));
  for (int i = 0; i < 500; ++i) {
    mixedU.push_back(RAN1(state_, seed, status));
    // Draws 167 normals between the uniforms (i = 0, 3, ..., 498). With the one before the loop
    // that makes 168, and the loop below adds the remaining 332 without any uniforms between them.
    if (i % 3 == 0) mixedG.push_back(GASDEV(state_, seed, status));
  }
  while (mixedG.size() < 500) mixedG.push_back(GASDEV(state_, seed, status));
  EXPECT_EQ(mixedU, u);
  EXPECT_EQ(mixedG, g);
}

TEST_F(RandomTest, LargePositiveSeedSeedsTheRunTimeGeneratorOnce) {
  int seed = 11;
  int status = 0;
  const double first = RAN1(state_, seed, status);
  EXPECT_EQ(status, kSuccess);
  // The sign is turned so that the next call with the same variable draws on instead of seeding
  // again.
  EXPECT_EQ(seed, -11);
  EXPECT_EQ(state_.runtimeseed[0], 11);
  EXPECT_EQ(state_.runtimeseed[1], 11);
  const double second = RAN1(state_, seed, status);
  EXPECT_EQ(seed, -11);
  EXPECT_EQ(state_.runtimevalue, second);
  EXPECT_NE(first, second);
  // A new positive value seeds again: the sequence restarts.
  seed = 11;
  EXPECT_EQ(RAN1(state_, seed, status), first);
  EXPECT_EQ(RAN1(state_, seed, status), second);
  // The run-time generator gives full 53-bit fractions, not the own family's grain.
  seed = 11;
  // Of fractions with 53 bits one in sixteen has its four lowest bits zero and falls on the grain
  // of 2^-49 by chance, so a single draw would prove little; twenty in a row would do so with a
  // chance of 2^-80.
  bool anyOffGrain = false;
  for (int i = 0; i < 20; ++i) anyOffGrain |= !onGrain(RAN1(state_, seed, status));
  EXPECT_TRUE(anyOffGrain);
}

TEST_F(RandomTest, LargeNegativeSeedDrawsWithoutSeeding) {
  int seed = -11;
  int status = 0;
  // The elements of a braced list are evaluated from left to right, so the two draws are stored in
  // the order they were made.
  const auto a = std::vector<double>{RAN1(state_, seed, status), RAN1(state_, seed, status)};
  EXPECT_EQ(seed, -11);
  state_ = RANDOMSTATE{};
  seed = -500;
  const auto b = std::vector<double>{RAN1(state_, seed, status), RAN1(state_, seed, status)};
  EXPECT_EQ(seed, -500);
  EXPECT_EQ(a, b);  // both from the unseeded generator
  // Continuing after a positive seed: -seed keeps drawing the seeded sequence.
  state_ = RANDOMSTATE{};
  seed = 12;
  const double first = RAN1(state_, seed, status);
  const double second = RAN1(state_, seed, status);
  state_ = RANDOMSTATE{};
  seed = 12;
  EXPECT_EQ(RAN1(state_, seed, status), first);
  // A separate variable shows that the sequence is carried by the state and not by the seed
  // variable that started it.
  int other = -12;
  EXPECT_EQ(RAN1(state_, other, status), second);
}

TEST_F(RandomTest, RannumUsesTheOwnFamilyForAnySeed) {
  int seed = 1;
  int status = 0;
  double out = 0.0;
  RANNUM(state_, seed, out, 1, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(seed, 0);
  // Seeding again with 1 on the same state restarts the stream, so this is the first value RAN1
  // gives for that seed, and RANNUM with the argument 1 must have returned the same.
  EXPECT_EQ(out, uniforms(state_, 1, 1)[0]);
  // A large seed also sets up the own family.
  state_ = RANDOMSTATE{};
  // RAN1 keeps a seed of this size and turns its sign, as 11 becomes -11; here it must end as 0,
  // the mark of the own family.
  seed = 20;
  RANNUM(state_, seed, out, 1, status);
  EXPECT_EQ(seed, 0);
  EXPECT_TRUE(onGrain(out));
  RANNUM(state_, seed, out, 2, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_TRUE(std::isfinite(out));
}

// ---------------------------------------------------------------------------------------
// The lagged-Fibonacci stream

TEST_F(RandomTest, RecurrenceHoldsExactlyOverALongRun) {
  // RAN1's stream: r = 19937, s = 10095, alpha = 1, beta = 13.
  const int r = 19937, s = 10095;
  // Ten blocks of r values and part of an eleventh, so the recurrence is also checked across the
  // block boundaries.
  const auto u = uniforms(state_, 1, 10 * r + 123);
  for (std::size_t k = r; k < u.size(); ++k) {
    // Exact equality is justified: the values are multiples of 2^-49 and the sum stays below 1 +
    // 13 = 14, so it needs at most 4 + 49 = 53 bits and is not rounded, and fmod is exact as well.
    const double expected = std::fmod(u[k - r] + 13.0 * u[k - s], 1.0);
    ASSERT_EQ(u[k], expected) << "value " << k;
  }
  for (double v : u) ASSERT_TRUE(v >= 0.0 && v < 1.0 && onGrain(v)) << v;
}

// The uniform stream of RANNW: set up with 2m = 8192 values in a work array of 7546, which
// gives r = 3217, s = 2641, alpha = 5, beta = 7, then drawn 63 at a time.
std::vector<double> normalGeneratorStream(int seed, std::vector<double>& work, int& bits, int n) {
  std::vector<double> u(8192);
  int status = 0;
  RANUT(seed, u, work, bits, status);
  EXPECT_EQ(status, kSuccess);
  std::vector<double> more(63);
  // Whole portions of 63 are appended, so the result can be longer than n: for n = 25736 it takes
  // 279 portions and ends with 25769 values. Callers go by the size of the vector.
  while (static_cast<int>(u.size()) < n) {
    RANUT(seed, more, work, bits, status);
    u.insert(u.end(), more.begin(), more.end());
  }
  return u;
}

TEST_F(RandomTest, RecurrenceHoldsForTheNormalGeneratorsStream) {
  const int r = 3217, s = 2641;
  std::vector<double> work(7546);
  const auto u = normalGeneratorStream(4, work, state_.bits, 8 * r);
  // The header at the front of the work array holds r, s, alpha and beta in its first four words;
  // the tests of damaged streams rely on this layout.
  EXPECT_EQ(work[0], r);
  EXPECT_EQ(work[1], s);
  EXPECT_EQ(work[2], 5);
  EXPECT_EQ(work[3], 7);
  for (std::size_t k = r; k < u.size(); ++k)
    ASSERT_EQ(u[k], std::fmod(5.0 * u[k - r] + 7.0 * u[k - s], 1.0)) << "value " << k;
}

TEST_F(RandomTest, ChunkedDrawsGiveTheSameStream) {
  // Chunks of every size cross block boundaries at different places.
  std::vector<double> workOne(9658), workChunks(9658);  // 3r + 7 for r = 3217
  // Each stream needs its own seed variable, since the set-up clears it; with a shared one the
  // second array would never be set up.
  int seedOne = 2, seedChunks = 2;
  int status = 0;
  std::vector<double> one(20000), chunks;
  for (double& v : one) RANUT(seedOne, std::span<double>(&v, 1), workOne, state_.bits, status);
  // The sizes lie around the block length of 3217 and well above it, and as they follow one
  // another the portions start at 0, 1, 8, 3224, 6441 and 9659.
  for (std::size_t size : {1u, 7u, 3216u, 3217u, 3218u, 5000u}) {
    std::vector<double> part(size);
    RANUT(seedChunks, part, workChunks, state_.bits, status);
    ASSERT_EQ(status, kSuccess);
    chunks.insert(chunks.end(), part.begin(), part.end());
  }
  // The portions add up to 14659 values. They must stay within the 20000 single draws, as resize
  // would otherwise fill up with zeros and the comparison would fail.
  one.resize(chunks.size());
  EXPECT_EQ(chunks, one);
}

TEST_F(RandomTest, RenewalInPlaceMatchesRenewalIntoAnotherBlock) {
  const int r = 127, s = 97, alpha = 5, beta = 7;
  std::vector<double> block(r);
  for (int i = 0; i < r; ++i) block[static_cast<std::size_t>(i)] = std::fmod((i * 37 + 11) * 0x1.0p-20, 1.0);
  std::vector<double> out(r);
  FIL2UT(r, s, alpha, beta, block, out);
  std::vector<double> sequence = block;
  // Continues the recurrence one value at a time as the reference. The first 97 new values use
  // only the old block; from then on x(k-s) is itself new, for example new value 97 needs old
  // value 97 and new value 0.
  for (int k = r; k < 2 * r; ++k)
    sequence.push_back(std::fmod(alpha * sequence[static_cast<std::size_t>(k - r)] +
                                     beta * sequence[static_cast<std::size_t>(k - s)], 1.0));
  EXPECT_EQ(out, std::vector<double>(sequence.begin() + r, sequence.end()));
  // Comes last because it overwrites the block. Each slot holds the x(k-r) needed for its own
  // replacement, so renewal in place depends on reading a slot before writing it and on going
  // upwards.
  FIL2UT(r, s, alpha, beta, block, block);
  EXPECT_EQ(block, out);
}

// SKIPUT jumps over k steps of the bit-level recurrence x(k) = x(k-r) xor x(k-s); stepping
// one by one from the unit state must arrive at the same block.
TEST_F(RandomTest, SkipMatchesSteppingOneByOne) {
  struct Lags { int r, s; };
  for (Lags lags : {Lags{127, 97}, Lags{258, 175}, Lags{521, 353}}) {
    const int r = lags.r, s = lags.s;
    std::vector<int> bits(static_cast<std::size_t>(r), 0);
    bits[0] = 1;
    // The last argument of SKIPUT below is the size of a set bit; with 1.0 the block can be
    // compared directly with the integer bits.
    std::vector<double> block(static_cast<std::size_t>(r)), poly(static_cast<std::size_t>(2 * r));
    for (int k = 0; k <= 5 * r; ++k) {
      // Only some steps are compared: the first three, those within two of r, where the last
      // starting value leaves the window, and every thirteenth up to 5r.
      if (k % 13 == 0 || k < 3 || (k > r - 3 && k < r + 3)) {
        SKIPUT(r, s, k, 0, block, poly, 1.0);
        for (int i = 0; i < r; ++i)
          ASSERT_EQ(block[static_cast<std::size_t>(i)], bits[static_cast<std::size_t>(i)])
              << "r " << r << " step " << k << " word " << i;
      }
      // One step: the block holds the last r values; the next one is x(1) xor x(r+1-s).
      const int next = bits[0] ^ bits[static_cast<std::size_t>(r - s)];
      // The new bit has to be formed before this shift, which moves the indices. With r = 127 and
      // s = 97 the first step gives bits[0] xor bits[30] = 1, so the window becomes 126 zeros and
      // a one.
      bits.erase(bits.begin());
      bits.push_back(next);
    }
  }
}

TEST_F(RandomTest, SkipSquaringsMultiplyTheJump) {
  const int r = 258, s = 175;
  std::vector<double> a(r), b(r), poly(2 * r);
  // Each squaring doubles the jump: 3 with 5 squarings is 96 steps, 1 with 10 is 1024 and 77 with
  // 3 is 616, so jumps shorter and longer than r = 258 are covered.
  for (auto [k, squarings] : {std::pair{3, 5}, std::pair{1, 10}, std::pair{77, 3}}) {
    SKIPUT(r, s, k, squarings, a, poly, 0.25);
    SKIPUT(r, s, k << squarings, 0, b, poly, 0.25);
    EXPECT_EQ(a, b) << k << " " << squarings;
  }
  // Negative jumps count as none: the unit state.
  SKIPUT(r, s, -4, 0, a, poly, 0.25);
  EXPECT_EQ(a[0], 0.25);
  EXPECT_EQ(std::count(a.begin(), a.end(), 0.25), 1);
}

TEST_F(RandomTest, LowestBitsFollowTheBitRecurrence) {
  // With odd multipliers the lowest fraction bit of the stream is the xor recurrence.
  const int r = 3217, s = 2641;
  std::vector<double> work(7546);
  const auto u = normalGeneratorStream(9, work, state_.bits, 6 * r);
  // v / kGrain is a whole number below 2^49 and its remainder by 2 is the lowest bit. In 5a + 7b
  // the odd factors keep the parity of a + b, and taking off whole ones removes multiples of 2^49
  // grains, which are even.
  auto low = [](double v) { return static_cast<int>(std::fmod(v / kGrain, 2.0)); };
  for (std::size_t k = r; k < u.size(); ++k)
    ASSERT_EQ(low(u[k]), low(u[k - r]) ^ low(u[k - s])) << k;
}

// ---------------------------------------------------------------------------------------
// Distributions

TEST_F(RandomTest, UniformMomentsHold) {
  // A million draws make the bands about 0.00144 for the mean and 0.00037 for the variance. The
  // seeds are fixed, so the outcome does not vary from run to run.
  const int n = 1000000;
  for (int seed : {1, 10, 4321}) {
    state_ = RANDOMSTATE{};
    const Moments m = moments(uniforms(state_, seed, n));
    // Five standard errors: sd(u) = 1/sqrt(12), sd((u - 1/2)^2) = 1/sqrt(180).
    EXPECT_NEAR(m.mean, 0.5, 5.0 / std::sqrt(12.0 * n)) << "seed " << seed;
    EXPECT_NEAR(m.variance, 1.0 / 12.0, 5.0 / std::sqrt(180.0 * n)) << "seed " << seed;
  }
}

TEST_F(RandomTest, NormalMomentsHold) {
  const int n = 1000000;
  for (int seed : {1, 6, 4321}) {
    state_ = RANDOMSTATE{};
    const Moments m = moments(normals(state_, seed, n));
    // The factors below come from the large-sample standard errors for normal data: sqrt(1/n),
    // sqrt(2/n), sqrt(6/n) and sqrt(24/n) for mean, variance, skewness and kurtosis. The widest
    // band, for the kurtosis, is about 0.0245.
    const double tolerance = 5.0 / std::sqrt(n);
    EXPECT_NEAR(m.mean, 0.0, tolerance) << "seed " << seed;
    EXPECT_NEAR(m.variance, 1.0, tolerance * std::sqrt(2.0)) << "seed " << seed;
    EXPECT_NEAR(m.skewness, 0.0, tolerance * std::sqrt(6.0)) << "seed " << seed;
    EXPECT_NEAR(m.kurtosis, 3.0, tolerance * std::sqrt(24.0)) << "seed " << seed;
  }
}

TEST_F(RandomTest, NormalTailsHaveTheirShare) {
  // P(|g| > 2) = 0.0455; P(|g| > 3) = 0.0027.
  const int n = 1000000;
  for (int seed : {2, 99}) {
    state_ = RANDOMSTATE{};
    int beyond2 = 0, beyond3 = 0;
    for (double g : normals(state_, seed, n)) {
      beyond2 += std::abs(g) > 2.0;
      beyond3 += std::abs(g) > 3.0;
    }
    // The standard error of a share p is sqrt(p(1 - p)/n); leaving out 1 - p widens the band
    // slightly. It is about 0.00107 here and 0.00026 for the share beyond 3.
    EXPECT_NEAR(beyond2 / double(n), 0.04550, 5.0 * std::sqrt(0.0455 / n)) << "seed " << seed;
    EXPECT_NEAR(beyond3 / double(n), 0.00270, 5.0 * std::sqrt(0.0027 / n)) << "seed " << seed;
  }
}

TEST_F(RandomTest, RannwScalesByMeanAndDeviation) {
  std::vector<double> workA(kNormalWork), workB(kNormalWork), a(5000), b(5000);
  // Equal seeds in separate variables and work arrays give both calls the same underlying normals,
  // so the results can differ only by the scaling.
  int seedA = 8, seedB = 8, status = 0;
  RANNW(0.0, 1.0, seedA, a, workA, state_.bits, status);
  RANNW(10.0, 2.0, seedB, b, workB, state_.bits, status);
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_DOUBLE_EQ(b[i], 10.0 + 2.0 * a[i]);
}

TEST_F(RandomTest, RotationsKeepTheScaledNorm) {
  const int m = 256;
  std::vector<double> A(m), B(m), A2(m), B2(m), u(63);
  double before = 0.0;
  for (int i = 0; i < m; ++i) {
    A[static_cast<std::size_t>(i)] = std::sin(i + 1.0);
    B[static_cast<std::size_t>(i)] = std::cos(3.0 * i);
    before += A[static_cast<std::size_t>(i)] * A[static_cast<std::size_t>(i)] +
              B[static_cast<std::size_t>(i)] * B[static_cast<std::size_t>(i)];
  }
  // Fractions of multiples of the golden ratio spread evenly over [0, 1) and are the same in every
  // run.
  for (int k = 0; k < 63; ++k) u[static_cast<std::size_t>(k)] = std::fmod(0.618033988749895 * (k + 1), 1.0);
  // A rotation keeps the sum of squares of the values it mixes, so only the factor 1.5 changes the
  // total, by 1.5 * 1.5 = 2.25.
  RANNWB(m, 1.5, A, B, A2, B2, u);
  double after = 0.0;
  for (int i = 0; i < m; ++i)
    after += A2[static_cast<std::size_t>(i)] * A2[static_cast<std::size_t>(i)] +
             B2[static_cast<std::size_t>(i)] * B2[static_cast<std::size_t>(i)];
  EXPECT_NEAR(after, 2.25 * before, 1e-12 * after);
}

// ---------------------------------------------------------------------------------------
// Errors: the message goes to the log, the status tells the caller, the process goes on.

TEST_F(LoggedRandomTest, InvalidSeedsReportTheirErrors) {
  struct Case {
    int seed;
    bool normal;
    const char* text;
  };
  // A seed of 0 asks to continue a stream that was never set up. The value -10 still belongs to
  // the own family, which rejects it, whereas RAN1 takes -11 as a request to draw from the
  // run-time generator.
  const Case cases[] = {
      {0, false, "  Error 4 in ranut - work array not initialized ?"},
      {0, true, "  Error 2 in rannw - dwork overwritten internal consistency check failed"},
      {-3, false, "  Error 2 in ranut - negative seed"},
      {-10, true, "  Error 2 in ranut - negative seed"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // Without a fresh state a case with seed 0 could find a stream set up earlier and succeed.
    state_ = RANDOMSTATE{};
    int seed = c.seed;
    int status = kSuccess;
    const double value = c.normal ? GASDEV(state_, seed, status) : RAN1(state_, seed, status);
    EXPECT_EQ(status, kRandomError) << c.text;
    EXPECT_EQ(value, 0.0);
    // A failed call leaves the seed as it was and returns 0.0, so the status has to be looked at:
    // 0.0 is also a possible uniform value.
    EXPECT_EQ(seed, c.seed);
    expected.push_back(c.text);
  }
  EXPECT_EQ(log(), expected);
}

TEST_F(LoggedRandomTest, ANegativeSeedAfterSetUpFailsToo) {
  int seed = 4, status = 0;
  RAN1(state_, seed, status);
  ASSERT_EQ(status, kSuccess);
  // For the own family a negative seed does not mean drawing on, even when the stream is set up;
  // only 0 does.
  seed = -4;
  RAN1(state_, seed, status);
  EXPECT_EQ(status, kRandomError);
  // A valid seed recovers.
  seed = 4;
  RAN1(state_, seed, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_THAT(log(), ElementsAre("  Error 2 in ranut - negative seed"));
}

TEST_F(LoggedRandomTest, WorkArraysTooSmall) {
  int status = 0;
  int seed = 1;
  std::vector<double> small(300), one(1);
  RANUT(seed, one, small, state_.bits, status);
  EXPECT_EQ(status, kRandomError);
  // Written again so that the check of RANNW does not depend on what the failed RANUT left in the
  // variable.
  seed = 1;
  std::vector<double> pool(1000);
  RANNW(0.0, 1.0, seed, one, pool, state_.bits, status);
  EXPECT_EQ(status, kRandomError);
  EXPECT_THAT(log(), ElementsAre("  Error 1 in ranut - nwork too small",
                                 "  Error 1 in rannw - nwork =         1000 should be at least 1350"));
}

TEST_F(LoggedRandomTest, DamagedStreamsAreDetected) {
  struct Case {
    std::size_t word;  // 1-based
    double value;
    const char* text;
  };
  const int r = 3217;
  // Word 6 is a second copy of r and word 5 a position, for which r and -1 are both outside the
  // range. The multiplier 4 is even, and 13 beside alpha = 5 makes 18, above the limit of 16 that
  // INITUT sets.
  const Case cases[] = {
      {6, 3216.0, "  Error 3 in ranut - work array inconsistent"},
      {r + 7, 0.0, "  Error 5 in ranut - work array not initialized ?"},
      {2, 1500.0, "  Error 6 in ranut - work array overwritten ?"},
      {3, 4.0, "  Error 7 in ranut - work array overwritten ?"},
      {4, 13.0, "  Error 7 in ranut - work array overwritten ?"},
      {5, r, "  Error 8 in ranut - work array overwritten ?"},
      {5, -1.0, "  Error 8 in ranut - work array overwritten ?"},
  };
  std::vector<double> fresh(3 * r + 7), one(1);
  int seed = 1, status = 0;
  RANUT(seed, one, fresh, state_.bits, status);
  ASSERT_EQ(status, kSuccess);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // Each case damages one word of an intact copy. The seed is 0 since the set-up above, so RANUT
    // examines the array; a positive seed would set it up again and wipe out the damage.
    std::vector<double> work = fresh;
    work[c.word - 1] = c.value;
    RANUT(seed, one, work, state_.bits, status);
    EXPECT_EQ(status, kRandomError) << c.text;
    expected.push_back(c.text);
  }
  // Both copies of r changed together: outside the table's range.
  std::vector<double> work = fresh;
  work[0] = work[5] = 100.0;
  RANUT(seed, one, work, state_.bits, status);
  EXPECT_EQ(status, kRandomError);
  expected.push_back("  Error 4 in ranut - work array not initialized ?");
  EXPECT_EQ(log(), expected);
}

TEST_F(LoggedRandomTest, DamagedPoolHeaderIsDetected) {
  std::vector<double> fresh(kNormalWork), one(1);
  int seed = 1, status = 0;
  RANNW(0.0, 1.0, seed, one, fresh, state_.bits, status);
  ASSERT_EQ(status, kSuccess);
  // m, p, 2m, q, norm, c1, c2
  const std::pair<std::size_t, double> damages[] = {{1, 128.0}, {2, 0.0}, {2, 8192.0}, {3, 4096.0},
                                                    {4, 5.0},   {5, 0.0}, {6, 0.5},    {7, 20.0}};
  for (auto [word, value] : damages) {
    std::vector<double> work = fresh;
    work[word - 1] = value;
    RANNW(0.0, 1.0, seed, one, work, state_.bits, status);
    EXPECT_EQ(status, kRandomError) << "word " << word;
  }
  // One line for each damage shows that every call reported once and then stopped.
  const auto lines = log();
  EXPECT_EQ(lines.size(), std::size(damages));
  for (const auto& line : lines)
    EXPECT_EQ(line, "  Error 2 in rannw - dwork overwritten internal consistency check failed");
}

TEST_F(LoggedRandomTest, DriftingPoolNormIsDetected) {
  // A pool value changed behind the generator's back makes the carried norm wrong; the
  // occasional check (one refill in a thousand) finds it.
  std::vector<double> work(kNormalWork), x(2047);
  int seed = 1, status = 0;
  RANNW(0.0, 1.0, seed, x, work, state_.bits, status);
  ASSERT_EQ(status, kSuccess);
  // The seven header words are followed by the pools, and q, the fourth word, is the offset of the
  // current one; index 7 + q + 100 is therefore its value 101.
  const std::size_t q = static_cast<std::size_t>(work[3]);
  work[7 + q + 100] = 5.0;  // pool value 101 of the current pool
  int refills = 0;
  // Each call is counted as one refill. At one check in a thousand refills the limit leaves room
  // for about twenty checks, and it ends the loop if none of them fails.
  while (status == kSuccess && refills < 20000) {
    RANNW(0.0, 1.0, seed, x, work, state_.bits, status);
    ++refills;
  }
  EXPECT_EQ(status, kRandomError);
  const auto lines = log();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "  Error 3 in rannw - buffer probably overwritten");
  EXPECT_THAT(lines[1], testing::StartsWith("  Relative error in norm "));
  EXPECT_THAT(lines[1], testing::EndsWith(" is too large"));
}

TEST_F(LoggedRandomTest, SetUpChecksOfTheBlock) {
  std::vector<double> block(200), scratch(400);
  int bits = 49, position = 0, status = 0;
  INITUT(100, 60, 5, 7, bits, 1, position, block, scratch, status);
  EXPECT_EQ(status, kRandomError);
  INITUT(127, 97, 9, 9, bits, 1, position, block, scratch, status);
  EXPECT_EQ(status, kRandomError);
  // Calls the family never makes fail without a message.
  struct Bad { int r, s, alpha, beta, seed; };
  // Each set spoils one argument: s = 30 is less than half of r, alpha = 4 is even, and the seed
  // is 0.
  for (Bad b : {Bad{127, 30, 5, 7, 1}, Bad{127, 97, 4, 7, 1}, Bad{127, 97, 5, 7, 0}}) {
    INITUT(b.r, b.s, b.alpha, b.beta, bits, b.seed, position, block, scratch, status);
    EXPECT_EQ(status, kRandomError);
  }
  // Five calls have failed but only the first two may have written a line; the exact list also
  // proves the silence of the others.
  EXPECT_THAT(log(), ElementsAre("  Error 1 in initut - r =          100 is too small",
                                 "  Error 2 in initut - alpha + beta > 16"));
  // A valid call: resolution 49 bits, values on that grain, warmed up.
  INITUT(127, 97, 5, 7, bits, 3, position, block, scratch, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(bits, 49);
  EXPECT_EQ(position, 0);
  for (int i = 0; i < 127; ++i) EXPECT_TRUE(onGrain(block[static_cast<std::size_t>(i)]));
  // Among 127 evenly spread values the chance that none exceeds one half is 2^-127, so this tells
  // a well mixed block from one that is still nearly empty.
  EXPECT_GT(*std::max_element(block.begin(), block.begin() + 127), 0.5);
}

}  // namespace
}  // namespace tovel
