// Block expansions: collocation points, the selector's choice of fitted blocks and
// propagation, assembled blocks against fitted ones, and the total discharge.
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "base/status.h"
#include "base/threads.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "elements/superfit.h"
#include "solver/exchange.h"
#include "solver/supercoefficients.h"
#include "superfixture.h"

namespace {

using namespace tovel;
using modelfixture::Builder;

void Build(Store& s, int level, int order, double factor, bool implicit) {
  ASSERT_EQ(superfixture::Build(s, level, order, factor, implicit), kSuccess);
}

// Re of a block's expansion at z outside its circle.
double Phi(const SuperBlockRecord& b, int N, complex z) {
  const complex zeta = (z - b.centre) / b.radius;
  complex sum = b.Q / (2.0 * pi) * std::log(zeta);
  for (int k = 0; k <= N; ++k) sum += b.a[k] * std::pow(zeta, -k);
  return sum.real();
}

TEST(SuperCoefficients, CollocationPointsFollowOrderAndOversampling) {
  const struct {
    int order;
    double factor;
    int M2;
  } cases[] = {{10, Single(1.4f), 29}, {20, 1.5, 61}, {30, 1.5, 91}, {40, Single(1.6f), 129}, {60, 2.0, 242}, {100, 3.0, 603}};
  for (const auto& k : cases) {
    SolverSettings set;
    set.superorder = k.order;
    set.oversampling = k.factor;
    SuperBlockData sb;
    const FitTables& t = FitTablesFor(sb, set);
    EXPECT_EQ(t.M2, k.M2) << k.order;
    EXPECT_EQ(t.unit.size(), static_cast<std::size_t>(k.M2));
    EXPECT_DOUBLE_EQ(t.cosk[static_cast<std::size_t>(3 * k.M2 + 5)], std::cos(3 * (2.0 * pi * 5 / k.M2)));
  }
}

// Which blocks a call fits to their members and whether the levels above the deepest are
// assembled, by propagation mode, Jacobi switch and selector.
TEST(SuperCoefficients, SelectorChoosesTheFittedBlocksAndThePropagation) {
  Store base;
  std::mt19937_64 rng(31);
  superfixture::RandomModel(base, rng, {200, 300});
  Build(base, 3, 20, 1.5, false);
  Store fitted = base;
  SUPERCOEFFICIENTS(fitted, -1);  // every block fitted to its members
  Store assembled = base;
  assembled.SOLVERSETTINGS.implicit = true;
  SUPERCOEFFICIENTS(assembled, -1);  // deepest fitted, the rest assembled

  enum Expect { kUntouched, kFitted, kAssembled, kChanged };
  struct Case {
    bool implicit, jacobi;
    int selector;
    Expect deepest, above;
    int only;  // the one block fitted, or 0
  };
  const Case cases[] = {
      {false, false, -1, kFitted, kFitted, 0},         {false, true, 0, kFitted, kFitted, 0},
      {false, false, 30, kUntouched, kUntouched, 30},  {true, false, 0, kFitted, kAssembled, 0},
      {true, true, 0, kUntouched, kChanged, 0},        {true, true, -1, kFitted, kAssembled, 0},
      {true, false, 7, kUntouched, kUntouched, 7},     {true, false, 60, kUntouched, kUntouched, 60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.implicit << " " << k.jacobi << " " << k.selector);
    Store s = base;
    s.SOLVERSETTINGS.implicit = k.implicit;
    s.SOLVERSETTINGS.jacobi = k.jacobi;
    for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
      s.SUPERBLOCKDATA.block(n).a.fill(complex(1e9, 0.0));
      s.SUPERBLOCKDATA.block(n).Q = 1e9;
    }
    SUPERCOEFFICIENTS(s, k.selector);
    for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
      const SuperBlockRecord& b = s.SUPERBLOCKDATA.block(n);
      Expect e = b.level == 3 ? k.deepest : k.above;
      if (k.only != 0) e = n == k.only ? kFitted : kUntouched;
      const bool untouched = b.a[1] == complex(1e9, 0.0) && b.Q == 1e9;
      switch (e) {
        case kUntouched: EXPECT_TRUE(untouched) << n; break;
        case kChanged: EXPECT_FALSE(untouched) << n; break;
        case kFitted:
          EXPECT_EQ(b.a, fitted.SUPERBLOCKDATA.block(n).a) << n;
          EXPECT_EQ(b.Q, fitted.SUPERBLOCKDATA.block(n).Q) << n;
          break;
        case kAssembled:
          EXPECT_EQ(b.a, assembled.SUPERBLOCKDATA.block(n).a) << n;
          EXPECT_EQ(b.Q, assembled.SUPERBLOCKDATA.block(n).Q) << n;
          break;
      }
    }
  }
  // With one level there is nothing to assemble.
  Store one;
  rng.seed(32);
  superfixture::RandomModel(one, rng, {100, 100});
  Build(one, 1, 20, 1.5, true);
  Store explicitFit = one;
  explicitFit.SOLVERSETTINGS.implicit = false;
  SUPERCOEFFICIENTS(one, -1);
  SUPERCOEFFICIENTS(explicitFit, -1);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(one.SUPERBLOCKDATA.block(n).a, explicitFit.SUPERBLOCKDATA.block(n).a);
}

// The refit of every block (the head-line step, the checkpoint) gives, in either mode, the
// expansions of its two steps taken in full (every block fitted, then in the implicit mode
// every deepest block again and the levels above assembled), bit for bit, and the same on one
// thread and on eight.
TEST(SuperCoefficients, RefitGivesTheExpansionsOfItsStepsOnAnyThreadCount) {
  for (const bool implicit : {true, false}) {
    SCOPED_TRACE(implicit ? "implicit" : "explicit");
    Store base;
    std::mt19937_64 rng(35);
    superfixture::RandomModel(base, rng, {150, 250});
    Build(base, 3, 20, 1.5, implicit);
    Store steps = base;
    for (int n = 1; n <= steps.SUPERBLOCKDATA.nblocks; ++n) SUPERCOEFFICIENTS(steps, n);
    if (implicit) SUPERCOEFFICIENTS(steps, 0);
    for (const int threads : {1, 8}) {
      SetThreadCount(threads);
      Store s = base;
      for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) s.SUPERBLOCKDATA.block(n).a.fill(complex(1e9, 0.0));
      REFITSUPERBLOCKS(s);
      SetThreadCount(0);
      for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
        const SuperBlockRecord& a = s.SUPERBLOCKDATA.block(n);
        const SuperBlockRecord& b = steps.SUPERBLOCKDATA.block(n);
        EXPECT_EQ(a.a, b.a) << threads << " threads, block " << n;
        EXPECT_EQ(a.s, b.s) << threads << " threads, block " << n;
        EXPECT_EQ(a.Q, b.Q) << threads << " threads, block " << n;
      }
    }
  }
}

// Blocks assembled from their children (moved into their frame) and their leftover members
// carry the same far field as blocks fitted to all their inside members.
TEST(SuperCoefficients, AssembledBlocksCarryTheFieldOfTheirMembers) {
  Store base;
  Builder b{base};
  std::mt19937_64 rng(33);
  std::uniform_real_distribution<double> u(0.0, 1000.0), r(0.5, 2.0);
  for (int i = 0; i < 500; ++i) b.circle({u(rng), u(rng)}, r(rng), 2.0, 10);
  for (int i = 0; i < 60; ++i) b.circle({u(rng), u(rng)}, 20.0, 2.0, 10);  // leftovers for many
  for (int i = 0; i < 60; ++i) {
    const complex z(u(rng), u(rng));
    b.string(kHead, {z, z + complex(3.0, 1.0)}, false, 0.0, 5);
  }
  INIT_OMEGAW(base);
  modelfixture::FillCoefficients(base, rng, modelfixture::Exact, false);
  Build(base, 4, 40, Single(1.6f), true);
  Store fitted = base;
  fitted.SOLVERSETTINGS.implicit = false;
  SUPERCOEFFICIENTS(fitted, -1);
  SUPERCOEFFICIENTS(base, -1);
  int leftovers = 0;
  for (int n = 1; n < FirstBlockOfLevel(4); ++n) {
    const SuperBlockRecord& a = base.SUPERBLOCKDATA.block(n);
    const SuperBlockRecord& f = fitted.SUPERBLOCKDATA.block(n);
    leftovers += static_cast<int>(a.leftovercircles.size() + a.leftoverlines.size());
    EXPECT_NEAR(a.Q, f.Q, 1e-12);
    for (double distance : {1.3, 3.0, 20.0})
      for (int j = 0; j < 8; ++j) {
        const complex z = a.centre + distance * a.radius * std::polar(1.0, 0.8 * j + 0.1);
        EXPECT_NEAR(Phi(a, 40, z), Phi(f, 40, z), 1e-7) << n << " " << distance;
      }
  }
  EXPECT_GE(leftovers, 8);
}

// A block's logarithmic term is the net discharge of its inside line elements with end
// terms; a fitted block has a real constant term and its parent-frame expansion stored; a
// block of straddling members only has no expansion.
TEST(SuperCoefficients, TotalDischargeAndFittedTerms) {
  Store s;
  Builder b{s};
  b.circle({0.5, 0.5}, 0.5, 1.0, 2);
  b.circle({99.5, 99.5}, 0.5, 1.0, 2);
  const int types[] = {kHead, kRiver, kExtraction, kQNormal, kDrain, kLeakyWall, kHWell, kNormalDischarge};
  for (int i = 0; i < 8; ++i) b.string(types[i], {{20.0 + 2.0 * i, 70.0}, {21.0 + 2.0 * i, 72.0}}, false, 1.0, 5);
  b.string(kHead, {{90.0, 10.0}, {55.0, 45.0}}, false, 1.0, 2);  // block 3 only straddles at level 2
  INIT_OMEGAW(s);
  std::mt19937_64 rng(34);
  modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
  Build(s, 2, 20, 1.5, false);
  SUPERCOEFFICIENTS(s, -1);
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  double q = 0.0;
  for (int i = 0; i < 8; ++i) {
    const LineRecord& l = s.LINEDATA(i + 1);
    ASSERT_EQ(l.blocks[1], 1);
    if (types[i] != kQNormal && types[i] != kDrain && types[i] != kLeakyWall) q += LineDischarge(l.coef.data(), l.order);
  }
  EXPECT_NE(q, 0.0);
  EXPECT_NEAR(sb.block(1).Q, q, 1e-14);
  for (int n = 1; n <= sb.nblocks; ++n) {
    const SuperBlockRecord& blk = sb.block(n);
    EXPECT_EQ(blk.a[0].imag(), 0.0);
    BlockSeries s2;
    ParentFrame(sb, blk, 20, s2);
    EXPECT_EQ(blk.s, s2);
  }
  const SuperBlockRecord& straddled = sb.block(sb.lookup[31]);
  ASSERT_EQ(straddled.straddlinglines.size(), 1u);
  ASSERT_TRUE(straddled.insidelines.empty() && straddled.insidecircles.empty());
  EXPECT_EQ(straddled.a, BlockSeries{});
  EXPECT_EQ(straddled.Q, 0.0);
}

}  // namespace
