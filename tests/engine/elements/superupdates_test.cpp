// Incremental updates of the block expansions against full refits, in both propagation modes,
// for line elements and circles; unchanged coefficients, elements outside the block and a
// tree of one level.
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "base/status.h"
#include "elements/linefar.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "elements/superupdates.h"
#include "solver/supercoefficients.h"
#include "superfixture.h"

namespace {

using namespace tovel;

void Build(Store& s, int level, bool implicit) {
  ASSERT_EQ(superfixture::Build(s, level, 20, 1.5, implicit), kSuccess);
  SUPERCOEFFICIENTS(s, -1);
}

// The solve of one element: its coefficients with which the expansions were built go to its
// second set, the new ones to the current set (with their far field for a line element).
void NewLine(Store& s, int l, std::mt19937_64& rng) {
  LineRecord& line = s.LINEDATA(l);
  line.newcoef = line.coef;
  line.newnfar = line.nfar;
  line.newfar = line.far;
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k <= line.order; ++k) line.coef[k] = u(rng) * std::pow(0.6, k);
  GETFAR(line, s.FGTABLES, s.FARFIELDDATA, FARMOMENTS(), s.SOLVERSETTINGS);
}

void NewCircle(Store& s, int c, std::mt19937_64& rng) {
  CircleRecord& circle = s.CIRCLEDATA(c);
  circle.B = circle.A;
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k <= circle.order; ++k) circle.A[k] = complex(u(rng), u(rng)) * std::pow(0.8, k);
}

// The updates as the element solves make them: once in the implicit mode, once per level at
// which the element is an inside member in the explicit mode. Returns the block argument.
template <class Record>
int Update(Store& s, void (*update)(Store&, int, int&), int element, const Record& r) {
  int block = 0;
  if (s.SOLVERSETTINGS.implicit) {
    block = r.blocks[r.insidelevel];
    update(s, element, block);
    return block;
  }
  for (int l = 1; l <= r.insidelevel; ++l) {
    block = r.blocks[l];
    update(s, element, block);
    EXPECT_EQ(block, r.blocks[l]);
  }
  return block;
}

// Every block against a refit from the members. The stream-function constant (Im a0) of an
// assembled block is not kept by the updates.
void ExpectRefit(const Store& s, double tolerance) {
  Store refit = s;
  SUPERCOEFFICIENTS(refit, -1);
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
    const SuperBlockRecord& a = s.SUPERBLOCKDATA.block(n);
    const SuperBlockRecord& b = refit.SUPERBLOCKDATA.block(n);
    double scale = std::abs(b.Q);
    for (int k = 0; k <= 20; ++k) scale += std::abs(b.a[k]);
    const double tol = tolerance * (1.0 + scale);
    ASSERT_NEAR(a.Q, b.Q, tol) << n;
    ASSERT_NEAR(a.a[0].real(), b.a[0].real(), tol) << n;
    for (int k = 1; k <= 20; ++k) ASSERT_NEAR(std::abs(a.a[k] - b.a[k]), 0.0, tol) << n << " " << k;
    EXPECT_EQ(a.packedcircles, b.packedcircles) << n;
    if (!s.SOLVERSETTINGS.implicit) continue;
    ASSERT_NEAR(a.s[0].real(), b.s[0].real(), tol) << n;
    for (int m = 1; m <= 20; ++m) ASSERT_NEAR(std::abs(a.s[m] - b.s[m]), 0.0, tol) << n << " " << m;
  }
}

TEST(SuperUpdates, UpdatesEqualARefit) {
  for (bool implicit : {false, true}) {
    SCOPED_TRACE(implicit ? "implicit" : "explicit");
    Store s;
    std::mt19937_64 rng(41);
    superfixture::RandomModel(s, rng, {500, 500});
    // Large circles and long head lines: leftover members for many blocks.
    modelfixture::Builder b{s};
    std::uniform_real_distribution<double> u(100.0, 900.0);
    for (int i = 0; i < 40; ++i) {
      b.circle({u(rng), u(rng)}, 20.0, 2.0, 10);
      const complex z(u(rng), u(rng));
      b.string(kHead, {z, z + std::polar(60.0, u(rng))}, false, 0.0, 5);
    }
    INIT_OMEGAW(s);
    modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
    for (int c = 1; c <= s.ncircles; ++c) s.CIRCLEDATA(c).B = s.CIRCLEDATA(c).A;
    Build(s, 4, implicit);
    int leftovers = 0;
    for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n)
      for (int l : s.SUPERBLOCKDATA.block(n).leftoverlines) leftovers += s.LINEDATA(l).incremental;
    EXPECT_GT(leftovers, 5);
    int lines = 0, circles = 0;
    for (int l = 1; l <= s.nlines && lines < 40; ++l) {
      const LineRecord& line = s.LINEDATA(l);
      if (!line.incremental || line.insidelevel == 0) continue;
      ++lines;
      NewLine(s, l, rng);
      const LineRecord before = s.LINEDATA(l);
      const int block = Update(s, LUPDATESUPER, l, line);
      if (implicit) {
        EXPECT_EQ(block, line.blocks[1]);
      }
      EXPECT_EQ(s.LINEDATA(l).coef, before.coef);
      EXPECT_EQ(s.LINEDATA(l).newcoef, before.newcoef);
      EXPECT_EQ(s.LINEDATA(l).far, before.far);
      EXPECT_EQ(s.LINEDATA(l).newnfar, before.newnfar);
    }
    for (int c = 1; c <= s.ncircles && circles < 40; ++c) {
      const CircleRecord& circle = s.CIRCLEDATA(c);
      if (circle.insidelevel == 0) continue;
      ++circles;
      NewCircle(s, c, rng);
      const CircleRecord before = s.CIRCLEDATA(c);
      const int block = Update(s, CUPDATESUPER, c, circle);
      if (implicit) {
        EXPECT_EQ(block, circle.blocks[1]);
      }
      EXPECT_EQ(s.CIRCLEDATA(c).A, before.A);
      EXPECT_EQ(s.CIRCLEDATA(c).B, before.B);
    }
    ASSERT_EQ(lines + circles, 80);
    ExpectRefit(s, 1e-12);
    // Evaluation through the updated blocks matches the direct sums of the new coefficients.
    EVALMASK mask = superfixture::PotentialOnly();
    for (const complex z : {complex(300.0, 700.0), complex(-900.0, 200.0), complex(512.0, 498.0)}) {
      PointEval a, d;
      OMEGAW(s, z, mask, a);
      SumDirectly(s, s.NESTINGDATA, s.FGTABLES, z, mask, d);
      EXPECT_NEAR(a.omega.real(), d.omega.real(), 2e-2) << z;
    }
  }
}

TEST(SuperUpdates, UnchangedCoefficientsLeaveTheExpansion) {
  for (bool implicit : {false, true}) {
    Store s;
    std::mt19937_64 rng(42);
    superfixture::RandomModel(s, rng, {200, 200});
    Build(s, 3, implicit);
    int l = 1;
    while (!s.LINEDATA(l).incremental || s.LINEDATA(l).insidelevel < 2) ++l;
    const Store before = s;
    const LineRecord& line = s.LINEDATA(l);
    Update(s, LUPDATESUPER, l, line);
    for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
      const SuperBlockRecord& a = s.SUPERBLOCKDATA.block(n);
      const SuperBlockRecord& b = before.SUPERBLOCKDATA.block(n);
      const double tol = 1e-13 * (1.0 + std::abs(b.a[0]) + std::abs(b.Q));
      EXPECT_NEAR(a.Q, b.Q, tol) << n;
      EXPECT_NEAR(a.a[0].real(), b.a[0].real(), tol) << n;
      for (int k = 1; k <= 20; ++k) EXPECT_NEAR(std::abs(a.a[k] - b.a[k]), 0.0, tol) << n;
      if (!implicit || a.level == 3 || n == line.blocks[line.insidelevel]) {
        EXPECT_EQ(a.a[0].imag(), 0.0) << n;
      }
    }
  }
}

// An element that is no inside member of the block given, or of any block, changes nothing;
// with one level only the updated block changes.
TEST(SuperUpdates, OnlyTheBlocksHoldingTheElementChange) {
  Store s;
  std::mt19937_64 rng(43);
  superfixture::RandomModel(s, rng, {200, 200});
  Build(s, 3, false);
  int c = 1;
  while (s.CIRCLEDATA(c).insidelevel < 3) ++c;
  NewCircle(s, c, rng);
  const CircleRecord& circle = s.CIRCLEDATA(c);
  const Store before = s;
  int other = circle.blocks[3] == 21 ? 22 : 21;
  CUPDATESUPER(s, c, other);
  EXPECT_EQ(other, circle.blocks[3] == 21 ? 22 : 21);
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) EXPECT_EQ(s.SUPERBLOCKDATA.block(n).a, before.SUPERBLOCKDATA.block(n).a);
  int block = circle.blocks[2];
  CUPDATESUPER(s, c, block);
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n)
    EXPECT_EQ(s.SUPERBLOCKDATA.block(n).a == before.SUPERBLOCKDATA.block(n).a, n != circle.blocks[2]) << n;

  Store one;
  rng.seed(44);
  superfixture::RandomModel(one, rng, {100, 100});
  Build(one, 1, true);
  int l = 1;
  while (!one.LINEDATA(l).incremental || one.LINEDATA(l).insidelevel == 0) ++l;
  NewLine(one, l, rng);
  const Store previous = one;
  int b = 0;
  LUPDATESUPER(one, l, b);
  EXPECT_EQ(b, one.LINEDATA(l).blocks[1]);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(one.SUPERBLOCKDATA.block(n).a == previous.SUPERBLOCKDATA.block(n).a, n != b) << n;
  ExpectRefit(one, 1e-12);
}

}  // namespace
