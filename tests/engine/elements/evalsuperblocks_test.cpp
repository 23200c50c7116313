// Evaluation through the superblocks against the direct sums: random models near and far, the
// far field of line sinks, single elements at the domain centre, models without members,
// nest level 0, excluded elements, the straddling-line counter and containing circles.
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "base/status.h"
#include "elements/evalsuperblocks.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "solver/supercoefficients.h"
#include "superfixture.h"

namespace {

using namespace tovel;
using modelfixture::Builder;
using superfixture::PotentialOnly;
using superfixture::Settings;

void Prepare(Store& s, int level, int order, double factor, bool implicit) {
  ASSERT_EQ(superfixture::Build(s, level, order, factor, implicit), kSuccess);
  SUPERCOEFFICIENTS(s, -1);
}

PointEval Through(Store& s, complex z, const EVALMASK& mask = PotentialOnly()) {
  PointEval out;
  OMEGAW(s, z, mask, out);
  return out;
}

PointEval Direct(const Store& s, complex z, const EVALMASK& mask = PotentialOnly()) {
  PointEval out;
  SumDirectly(s, s.NESTINGDATA, s.FGTABLES, z, mask, out);
  return out;
}

void ExpectSameContainment(const PointEval& a, const PointEval& d) {
  EXPECT_EQ(a.K, d.K);
  EXPECT_EQ(a.circle, d.circle);
  EXPECT_EQ(a.ellipse, d.ellipse);
  EXPECT_EQ(a.area, d.area);
  EXPECT_EQ(a.inhomogeneity, d.inhomogeneity);
  EXPECT_EQ(a.inwell, d.inwell);
  EXPECT_EQ(a.rate, d.rate);
}

// Points of every kind: random over the model and around it, on, just inside and just
// outside circles and at their centres, beside line elements and on their end points, on and
// just outside block circles, and far away.
std::vector<complex> TestPoints(const Store& s, std::mt19937_64& rng, std::vector<complex>& far) {
  std::uniform_real_distribution<double> u(-50.0, 1050.0), angle(0.0, 6.283185307179586), pick(0.0, 1.0);
  std::vector<complex> p;
  for (int i = 0; i < 600; ++i) p.emplace_back(u(rng), u(rng));
  for (int i = 0; i < 100; ++i) {
    const CircleRecord& c = s.CIRCLEDATA(1 + static_cast<int>(pick(rng) * s.ncircles) % s.ncircles);
    const complex zc(c.xc, c.yc), e = std::polar(c.rc, angle(rng));
    for (const complex q : {zc, zc + e, zc + e * (1.0 - 1e-9), zc + e * (1.0 + 1e-9), zc + 0.5 * e}) p.push_back(q);
  }
  for (int i = 0; i < 100; ++i) {
    const LineRecord& l = s.LINEDATA(1 + static_cast<int>(pick(rng) * s.nlines) % s.nlines);
    if (l.blocks[1] == 0) continue;  // area-sink boundaries
    const complex z1(l.x1, l.y1), z2(l.x2, l.y2), n = complex(0.0, 1e-3) * (z2 - z1) / std::abs(z2 - z1);
    for (const complex q : {0.5 * (z1 + z2) + n, 0.5 * (z1 + z2) - n, z1, z2 + 1e-7}) p.push_back(q);
  }
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  for (int i = 0; i < 60; ++i) {
    const SuperBlockRecord& b = sb.block(1 + static_cast<int>(pick(rng) * sb.nblocks) % sb.nblocks);
    const complex e = std::polar(b.radius, angle(rng));
    p.push_back(b.centre + e);
    p.push_back(b.centre + e * (1.0 + 1e-12));
  }
  for (int i = 0; i < 20; ++i) far.push_back(complex(500.0, 500.0) + std::polar(5000.0, angle(rng)));
  return p;
}

// The expansions reproduce the direct sums to the accuracy of their order, in both modes of
// propagation, at every kind of point; containment and conductivity agree exactly. Far from
// the model the explicit fits of the level-1 blocks are exact to rounding; blocks assembled
// from their children keep the small constant errors of the deepest fits (members that nearly
// touch a deepest block circle), which no distance reduces.
TEST(EvalSuperblocks, RandomModelsMatchTheDirectSums) {
  struct Case {
    bool implicit;
    int order;
    double factor, maxError, meanError, farError;
  };
  const Case cases[] = {
      {false, 10, Single(1.4f), 5e-2, 3e-3, 1e-4}, {true, 10, Single(1.4f), 5e-2, 8e-3, 8e-3},
      {false, 20, 1.5, 2e-2, 4e-4, 1e-7},          {true, 20, 1.5, 2e-2, 1.5e-3, 1.5e-3},
      {false, 40, Single(1.6f), 8e-3, 6e-5, 1e-9}, {true, 40, Single(1.6f), 8e-3, 1e-3, 1e-3},
      {false, 100, 3.0, 2e-4, 5e-7, 1e-9},         {true, 100, 3.0, 2e-4, 5e-6, 5e-6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "order " << k.order << (k.implicit ? " implicit" : " explicit"));
    Store s;
    std::mt19937_64 rng(21);
    superfixture::RandomModel(s, rng);
    Prepare(s, 4, k.order, k.factor, k.implicit);
    std::vector<complex> far;
    const std::vector<complex> points = TestPoints(s, rng, far);
    double largest = 0.0, sum = 0.0;
    for (const complex z : points) {
      const PointEval a = Through(s, z), d = Direct(s, z);
      ExpectSameContainment(a, d);
      const double error = std::abs(a.omega.real() - d.omega.real());
      largest = std::max(largest, error);
      sum += error;
    }
    EXPECT_LT(largest, k.maxError);
    EXPECT_LT(sum / static_cast<double>(points.size()), k.meanError);
    for (const complex z : far) EXPECT_NEAR(Through(s, z).omega.real(), Direct(s, z).omega.real(), k.farError);
  }
}

// A line sink's net discharge is the coefficient of the logarithm in its far field; every
// line element with end terms carries it into the block expansion (rivers as well as head
// lines), line doublets have none.
TEST(EvalSuperblocks, TheNetDischargeOfLineSinksEntersTheFarField) {
  for (int type : {kHead, kExtraction, kRiver, kNormalDischarge, kHWell, kQNormal, kDrain}) {
    SCOPED_TRACE(type);
    Store s;
    Builder b{s};
    b.string(type, {{10.0, 10.0}, {12.0, 11.0}, {14.0, 10.5}}, false, 1.0, 5);
    b.circle({90.0, 90.0}, 1.0, 2.0, 10);
    INIT_OMEGAW(s);
    std::mt19937_64 rng(2);
    modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
    for (int l = 1; l <= 2; ++l) {
      LineRecord& line = s.LINEDATA(l);
      line.coef[0] += 0.5;  // a clear net discharge
      line.nfar = 0;
      GETFAR(line, s.FGTABLES, s.FARFIELDDATA, FARMOMENTS(), s.SOLVERSETTINGS);
    }
    Prepare(s, 3, 30, 1.5, true);
    for (const complex z : {complex(60.0, 20.0), complex(20.0, 70.0), complex(-300.0, 400.0), complex(80.0, 10.0)})
      EXPECT_NEAR(Through(s, z).omega.real(), Direct(s, z).omega.real(), 1e-7) << z;
  }
}

// An element exactly at the centre of a block square belongs to one child; a model of one
// element has it at the domain centre.
TEST(EvalSuperblocks, ASingleElementAtTheDomainCentreTakesPart) {
  for (int model = 0; model < 3; ++model) {
    for (int level = 1; level <= 4; ++level) {
      SCOPED_TRACE(testing::Message() << "model " << model << " level " << level);
      Store s;
      Builder b{s};
      if (model == 0) b.circle({5.0, 7.0}, 2.0, 3.0, 20);
      if (model == 1) b.string(kHead, {{3.0, 7.0}, {7.0, 7.0}}, false, 1.0, 5);
      if (model == 2) b.string(kQNormal, {{5.0, 5.0}, {5.0, 9.0}}, false, 1.0, 10);
      INIT_OMEGAW(s);
      std::mt19937_64 rng(6);
      modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
      Prepare(s, level, 40, Single(1.6f), level % 2 == 0);
      for (const complex z : {complex(5.0, 7.0), complex(5.5, 7.2), complex(6.9, 7.0), complex(5.0, 9.5),
                              complex(12.0, 3.0), complex(-40.0, 90.0)}) {
        const PointEval a = Through(s, z), d = Direct(s, z);
        EXPECT_NEAR(a.omega.real(), d.omega.real(), 1e-9 * (1.0 + std::abs(d.omega))) << z;
        ExpectSameContainment(a, d);
      }
    }
  }
}

// Without members every block is empty: constant, uniform flow and wells, summed as the
// direct path sums them; nest level 0 (no tree) and a tree not built sum directly.
TEST(EvalSuperblocks, ModelsWithoutATreeOrMembersGiveTheDirectSum) {
  for (int level : {0, 2}) {
    SCOPED_TRACE(level);
    Store s;
    Builder b{s};
    s.FARFIELDDATA.constant = 3.5;
    s.FARFIELDDATA.Qx0 = 0.2;
    b.well({10.0, 10.0}, 40.0, 0.2);
    b.well({-10.0, 5.0}, -15.0, 0.1);
    INIT_OMEGAW(s);
    Prepare(s, level, 20, 1.5, true);
    for (const complex z : {complex(0.0, 0.0), complex(10.1, 10.0), complex(300.0, -20.0)}) {
      const PointEval a = Through(s, z), d = Direct(s, z);
      EXPECT_EQ(a.omega, d.omega);
      ExpectSameContainment(a, d);
    }
  }
  Store s;
  std::mt19937_64 rng(8);
  superfixture::RandomModel(s, rng, {100, 100});
  Settings(s, 3, 20, 1.5, true);  // switched on, never built
  const complex z(400.0, 300.0);
  EXPECT_EQ(Through(s, z).omega, Direct(s, z).omega);
  Prepare(s, 0, 20, 1.5, true);
  EXPECT_EQ(Through(s, z).omega, Direct(s, z).omega);
}

// The element being solved (E) and the listed circles are left out where members are summed
// one by one; far away they still take part through the expansion of their block.
TEST(EvalSuperblocks, ExcludedElementsAreLeftOutWhereTheyAreNear) {
  Store s;
  std::mt19937_64 rng(12);
  superfixture::RandomModel(s, rng);
  Prepare(s, 4, 100, 3.0, false);
  int E = 0, c = 0;
  for (int l = 1; l <= s.nlines && E == 0; ++l)
    if (s.LINEDATA(l).insidelevel == 4 && s.LINEDATA(l).kind == kLineSinkEndTerms) E = l;
  for (int i = 1; i <= s.ncircles && c == 0; ++i)
    if (s.CIRCLEDATA(i).insidelevel == 4 && s.CIRCLEDATA(i).order == 20) c = i;
  ASSERT_GT(E * c, 0);
  EVALMASK withoutE = PotentialOnly(), withoutC = PotentialOnly();
  withoutE.E = E;
  withoutC.listCircle(c);
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  for (const auto& [block, mask] : {std::pair(s.LINEDATA(E).blocks[4], withoutE), std::pair(s.CIRCLEDATA(c).blocks[4], withoutC)}) {
    const SuperBlockRecord& b = sb.block(block);
    for (const complex z : {b.centre, b.centre + 0.5 * b.radius, b.centre - complex(0.0, 0.9 * b.radius)}) {
      EXPECT_NEAR(Through(s, z, mask).omega.real(), Direct(s, z, mask).omega.real(), 1e-6) << z;
      EXPECT_GT(std::abs(Through(s, z).omega.real() - Direct(s, z, mask).omega.real()), 1e-4) << z;
    }
  }
  EVALMASK mask = withoutE;
  mask.listCircle(c);
  // Far from both, the difference to the sums without them is their own potential.
  const complex z(2500.0, -1500.0);
  EVALMASK only = PotentialOnly();
  only.singleLine = 1;
  only.E = E;
  only.circlesOn = only.ellipsesOn = only.wellsOn = 0;
  EVALMASK circle = PotentialOnly();
  circle.linesOn = circle.ellipsesOn = circle.wellsOn = 0;
  circle.circleMode = 1;
  circle.listCircle(c);
  const double own = Direct(s, z, only).omega.real() + Direct(s, z, circle).omega.real();
  EXPECT_NEAR(Through(s, z, mask).omega.real() - Direct(s, z, mask).omega.real(), own, 1e-9);
}

TEST(EvalSuperblocks, CountsTheStraddlingLinesOfFarBlocks) {
  Store s;
  std::mt19937_64 rng(13);
  superfixture::RandomModel(s, rng, {600, 100});
  Builder b{s};
  for (int i = 0; i < 30; ++i) b.string(kHead, {{30.0 * i, 300.0}, {30.0 * i + 25.0, 550.0}}, false);  // straddle
  INIT_OMEGAW(s);
  modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
  Prepare(s, 3, 20, 1.5, false);
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  EVALMASK mask = PotentialOnly();
  mask.E = sb.block(1).straddlinglines.empty() ? 0 : sb.block(1).straddlinglines[0];
  long expected = 0, counted = 0;
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  for (int i = 0; i < 200; ++i) {
    const complex z(u(rng), u(rng));
    BlockLists lists;
    INSIDEBLOCK(sb, 3, z, lists);
    for (int k = 1; k <= lists.nfar; ++k)
      for (int l : sb.block(sb.lookup[lists.far[k]]).straddlinglines) expected += l != mask.E;
    counted += Through(s, z, mask).straddling;
  }
  EXPECT_GT(expected, 100);
  EXPECT_EQ(counted, expected);
}

// Nested and overlapping circles: the containing circle is the last in the circle order, as
// the direct sums find it.
TEST(EvalSuperblocks, ContainingCircleIsTheLastInTheCircleOrder) {
  Store s;
  std::mt19937_64 rng(14);
  superfixture::RandomModel(s, rng, {50, 300});
  Builder b{s};
  b.circle({400.0, 400.0}, 30.0, 2.0, 20);
  b.circle({405.0, 402.0}, 10.0, 4.0, 20);
  b.circle({407.0, 401.0}, 3.0, 6.0, 20);
  b.circle({420.0, 400.0}, 10.0, 8.0, 20);  // overlaps the middle one
  b.circle({700.0, 300.0}, 5.0, 9.0, 10);
  b.circle({700.0, 300.0}, 5.0, 7.0, 10);  // the same circle twice: the higher number is later
  INIT_OMEGAW(s);
  modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
  Prepare(s, 4, 20, 1.5, true);
  for (const complex z : {complex(407.0, 401.5), complex(404.0, 404.0), complex(414.0, 401.0), complex(385.0, 400.0),
                          complex(427.0, 400.0), complex(701.0, 301.0), complex(500.0, 500.0)}) {
    SCOPED_TRACE(z);
    const PointEval a = Through(s, z), d = Direct(s, z);
    EXPECT_EQ(a.circle, d.circle);
    EXPECT_EQ(a.K, d.K);
  }
  EXPECT_EQ(Through(s, {407.0, 401.5}).circle, s.ncircles - 3);
  EXPECT_EQ(Through(s, {701.0, 301.0}).circle, s.ncircles);
}

}  // namespace
