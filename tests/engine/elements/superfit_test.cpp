// A block's Fourier sums of a line element through its kept map (AddLineSums) against the sums
// of the element's values at the collocation points (AddLinePhi, FourierSums): for members of
// every kind and order, near and far from the circle, and after each change a map must follow
// (coefficients, far field, end points, order, reference point, the block's circle).
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "base/simd.h"
#include "base/status.h"
#include "elements/complexmath.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/superblocks.h"
#include "elements/superfit.h"
#include "superfixture.h"

namespace {

using namespace tovel;

struct Sums {
  double sum0 = 0.0;
  BlockSeries sums{};
};

Sums FromValues(const Store& s, const LineRecord& line, const SuperBlockRecord& b, const FitTables& t) {
  const complex zref(s.FARFIELDDATA.xref, s.FARFIELDDATA.yref);
  std::vector<double> phi(static_cast<std::size_t>(t.M2), 0.0);
  AddLinePhi(line, s.FGTABLES, zref, b, t, phi);
  Sums r;
  FourierSums(t, phi, r.sum0, r.sums);
  return r;
}

// The sums through the map, added to a nonzero start (which they must keep).
Sums FromMap(const Store& s, const LineRecord& line, const SuperBlockRecord& b, const FitTables& t, LineFit& fit,
             bool make) {
  const complex zref(s.FARFIELDDATA.xref, s.FARFIELDDATA.yref);
  Sums r;
  r.sum0 = 3.0;
  for (int k = 1; k <= t.N; ++k) r.sums[static_cast<std::size_t>(k)] = complex(-1.0, 2.0);
  AddLineSums(line, s.FGTABLES, zref, b, t, fit, make, r.sum0, r.sums);
  r.sum0 -= 3.0;
  for (int k = 1; k <= t.N; ++k) r.sums[static_cast<std::size_t>(k)] -= complex(-1.0, 2.0);
  return r;
}

void ExpectClose(const Sums& a, const Sums& b, int N, const char* what) {
  double scale = std::abs(b.sum0);
  for (int k = 1; k <= N; ++k) scale += std::abs(b.sums[static_cast<std::size_t>(k)]);
  const double tol = 1e-12 * (1.0 + scale);
  ASSERT_NEAR(a.sum0, b.sum0, tol) << what;
  for (int k = 1; k <= N; ++k)
    ASSERT_NEAR(std::abs(a.sums[static_cast<std::size_t>(k)] - b.sums[static_cast<std::size_t>(k)]), 0.0, tol)
        << what << " k " << k;
}

TEST(SuperFit, KeptMapsGiveTheSumsOfTheValuesThroughEveryChange) {
  Store s;
  std::mt19937_64 rng(41);
  superfixture::RandomModel(s, rng, {300, 20});
  ASSERT_EQ(superfixture::Build(s, 3, 20, 1.5, true), kSuccess);
  const FitTables& t = FitTablesFor(s.SUPERBLOCKDATA, s.SOLVERSETTINGS);

  // Every (block, member) pair of the inside and leftover lists, with its map kept across the
  // steps below as the blocks keep theirs.
  std::map<std::pair<int, int>, LineFit> fits;
  int nearPoints = 0, farPoints = 0, endKinds = 0;
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
    const SuperBlockRecord& b = s.SUPERBLOCKDATA.block(n);
    for (const auto* list : {&b.insidelines, &b.leftoverlines})
      for (const int l : *list) {
        fits[{n, l}];
        const LineRecord& line = s.LINEDATA(l);
        endKinds += CarriesDischarge(line) ? 1 : 0;
        for (int j = 0; j < t.M2; ++j) {
          LinePoint p;
          LINEPOINT(b.centre + b.radius * t.unit[static_cast<std::size_t>(j)], line, 0, p);
          (p.near ? nearPoints : farPoints) += 1;
        }
      }
  }
  ASSERT_GT(fits.size(), 200u);
  EXPECT_GT(nearPoints, 100);
  EXPECT_GT(farPoints, 1000);
  EXPECT_GT(endKinds, 20);

  // Without make first (a map that does not serve is left, the sums come from the values),
  // then with it (the map made anew where it does not serve), then from the map.
  const auto check = [&](const char* what) {
    for (auto& [key, fit] : fits) {
      const SuperBlockRecord& b = s.SUPERBLOCKDATA.block(key.first);
      const LineRecord& line = s.LINEDATA(key.second);
      const Sums values = FromValues(s, line, b, t);
      for (const bool make : {false, true, false}) {
        ExpectClose(FromMap(s, line, b, t, fit, make), values, t.N, what);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  };
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const auto newCoefficients = [&](LineRecord& line) {
    for (int k = 0; k <= line.order; ++k) line.coef[static_cast<std::size_t>(k)] = u(rng) * std::pow(0.6, k);
    GETFAR(line, s.FGTABLES, s.FARFIELDDATA, FARMOMENTS(), s.SOLVERSETTINGS);
  };
  const auto eachLine = [&](const std::function<void(LineRecord&)>& change) {
    for (int l = 1; l <= s.nlines; ++l) change(s.LINEDATA(l));
  };
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"as built", [] {}},
      {"new coefficients and far fields", [&] { eachLine(newCoefficients); }},
      {"more far terms", [&] { eachLine([](LineRecord& line) { line.nfar = std::min(maxfarterms, line.nfar + 7); }); }},
      {"fewer far terms", [&] { eachLine([](LineRecord& line) { line.nfar = std::max(min_far, line.nfar - 9); }); }},
      {"a far field apart from the coefficients",
       [&] { eachLine([&](LineRecord& line) { line.far[1] += complex(0.25 * u(rng), 0.0); }); }},
      {"end points moved",
       [&] {
         eachLine([&](LineRecord& line) {
           line.x2 += 0.5 * u(rng);
           line.y1 += 0.5 * u(rng);
           newCoefficients(line);
         });
       }},
      {"order lowered", [&] { eachLine([&](LineRecord& line) { line.order = 1; newCoefficients(line); }); }},
      {"reference point moved", [&] { s.FARFIELDDATA.xref += 40.0; }},
      {"circles moved",
       [&] {
         for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) s.SUPERBLOCKDATA.block(n).centre += complex(1.5, -0.5);
       }},
      {"circles widened",
       [&] {
         for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) s.SUPERBLOCKDATA.block(n).radius *= 1.1;
       }},
      {"no coefficients", [&] { eachLine([](LineRecord& line) { line.coef.fill(0.0); }); }},
  };
  for (const auto& step : steps) {
    step.change();
    check(step.what);
    if (HasFatalFailure()) return;
  }
  // An element without coefficients adds nothing, whatever its far field holds.
  for (auto& [key, fit] : fits) {
    const Sums r = FromMap(s, s.LINEDATA(key.second), s.SUPERBLOCKDATA.block(key.first), t, fit, true);
    ASSERT_EQ(r.sum0, 0.0);
  }
}

// A block's expansion in its parent's frame is the sum of the shift tables times its terms,
// each s(m) taken in the order of k: the same bits on either instruction set, for every order
// (odd counts of terms too) and digit.
TEST(SuperFit, ParentFrameIsTheSumOfTheShiftedTerms) {
  Store s;
  std::mt19937_64 rng(43);
  superfixture::RandomModel(s, rng, {40, 10});
  ASSERT_EQ(superfixture::Build(s, 2, 20, 1.5, true), kSuccess);
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int N : {0, 1, 7, 20}) {
    for (int n = FirstBlockOfLevel(2); n < FirstBlockOfLevel(2) + 4; ++n) {
      SuperBlockRecord b = sb.block(n);
      b.Q = u(rng);
      for (int k = 0; k <= N; ++k) b.a[static_cast<std::size_t>(k)] = complex(u(rng), u(rng));
      const int d = b.digits[static_cast<std::size_t>(b.level)];
      BlockSeries expected{};
      for (int m = 0; m <= N; ++m) {
        complex sum = b.Q * sb.LOGSHIFT(m, d);
        for (int k = 0; k <= N; ++k) sum += cx::Times(sb.POWERSHIFT(m, k, d), b.a[static_cast<std::size_t>(k)]);
        expected[static_cast<std::size_t>(m)] = sum;
      }
      for (const bool plain : {false, true}) {
        simd::SetPlainInstructions(plain);
        BlockSeries shifted;
        shifted.fill(complex(5.0, 5.0));
        ParentFrame(sb, b, N, shifted);
        simd::SetPlainInstructions(false);
        EXPECT_EQ(shifted, expected) << "order " << N << " block " << n << (plain ? " plain" : "");
      }
    }
  }
}

}  // namespace

namespace {

// The Fourier sums of values at the collocation points are the sums of their definition,
// each order's products added in the order of the points from zero, bit for bit on both
// compilations of the loops: for orders filling whole runs of four and not, and for an odd
// number of runs.
TEST(SuperFit, FourierSumsAreThoseOfTheirDefinition) {
  std::mt19937_64 rng(61);
  std::uniform_real_distribution<double> u(-5.0, 5.0);
  const struct {
    int order;
    double factor;
  } cases[] = {{1, 1.5}, {3, 2.0}, {4, 1.0}, {9, 1.5}, {20, 1.5}, {30, 1.2}, {100, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    SuperBlockData sb;
    SolverSettings settings;
    settings.superorder = c.order;
    settings.oversampling = c.factor;
    const FitTables& t = FitTablesFor(sb, settings);
    std::vector<double> phi(static_cast<std::size_t>(t.M2));
    for (double& v : phi) v = u(rng);
    double sum0 = 0.0;
    BlockSeries expected{};
    for (int j = 0; j < t.M2; ++j) sum0 += phi[j];
    for (int k = 1; k <= t.N; ++k) {
      double re = 0.0, im = 0.0;
      for (int j = 0; j < t.M2; ++j) {
        re += phi[j] * t.cosk[k * t.M2 + j];
        im += phi[j] * t.sink[k * t.M2 + j];
      }
      expected[k] = complex(re, im);
    }
    for (const bool plain : {false, true}) {
      simd::SetPlainInstructions(plain);
      double s0 = -1.0;
      BlockSeries sums;
      sums.fill(complex(7.0, 7.0));
      FourierSums(t, phi, s0, sums);
      simd::SetPlainInstructions(false);
      EXPECT_EQ(s0, sum0);
      EXPECT_EQ(sums, expected) << (plain ? "plain" : "vector");
    }
  }
}

}  // namespace
