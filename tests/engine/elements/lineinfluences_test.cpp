// The batched influences of many line elements at one point against LINEINFLUENCE element by
// element: the same bits where no logarithm enters an output (the far series, every
// discharge of the far field), a few ulp of the output's terms elsewhere; the AVX2 and the
// plain compilation bit for bit; and the physics through the sum of the influences.

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "base/simd.h"
#include "elements/line.h"
#include "elements/lineinfluence.h"
#include "elements/lineinfluences.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "linefixture.h"

namespace tovel {
namespace {

using linefixture::Tables;

constexpr complex kRef(300.0, -40.0);
constexpr double kPi = 3.141592653589793;
// A few ulp: the lanes' logarithm and arc tangent are within 1 and 2 ulp of the standard
// library's, and every later rounding of the output may go the other way.
constexpr double kUlps = 8.0 * 0x1p-52;

LineInfluenceGeometry Geometry(int kind, int order, int nfar, complex z1, complex z2) {
  LineRecord line;
  line.kind = kind;
  line.order = order;
  line.nfar = nfar;
  line.x1 = z1.real();
  line.y1 = z1.imag();
  line.x2 = z2.real();
  line.y2 = z2.imag();
  return LINEINFLUENCEGEOMETRY(line, kRef);
}

// Elements of every kind and order 0..maxorder, short and long, with the fewest and the most
// far terms (0 and an odd count are raised or kept as LINEINFLUENCEGEOMETRY clamps them), in
// every direction around the points below; one of zero length.
std::vector<LineInfluenceGeometry> Pool() {
  std::vector<LineInfluenceGeometry> pool;
  const int kinds[] = {kLineDoublet, kLineSinkEndTerms, kLineSinkNoEndTerms};
  const int nfars[] = {6, 0, 80, 7, 20, 2};
  const double lengths[] = {50.0, 0.02, 3.0, 2000.0, 12.0};
  for (int order = 0; order <= maxorder; ++order) {
    const double angle = 0.7 * order;
    const complex centre = std::polar(3.0 * order, 1.3 * order);
    const complex half = 0.5 * lengths[order % 5] * std::polar(1.0, angle);
    pool.push_back(Geometry(kinds[order % 3], order, nfars[order % 6], centre - half, centre + half));
  }
  // The order-2 sinks with end terms of the solve benchmark, along a string through the points.
  for (int k = 0; k < 12; ++k) {
    const complex z1(40.0 * std::sin(k), -300.0 + 50.0 * k), z2(40.0 * std::sin(k + 1.0), -250.0 + 50.0 * k);
    pool.push_back(Geometry(kLineSinkEndTerms, 2, 6, z1, z2));
  }
  // Elements of one order and term count but of every kind, so that lane-mates differ in
  // their kind and end terms alone.
  for (int k = 0; k < 8; ++k) {
    const complex z1 = std::polar(20.0 + 3.0 * k, 0.9 * k);
    pool.push_back(Geometry(kinds[k % 3], 5, 10, z1, z1 + std::polar(4.0, 0.4 * k)));
  }
  // Runs of nine elements alike in order and term count, so that whole quads of them, and two
  // quads in a row, take the far series together: the low orders (each worked by code of its
  // own) and the first order beyond them, with odd and even term counts and the kinds mixed
  // within a quad or (kind >= 0) one kind for the whole run; runs alike but for their end terms
  // follow each other. The runs of sinks alone, of every low order, take the far series' path
  // for elements whose c is real (every kind but the doublet).
  const struct {
    int order, nfar, kind;
  } runs[] = {{0, 7, -1},
              {1, 6, -1},
              {1, 6, kLineSinkEndTerms},
              {1, 6, -1},
              {3, 2, -1},
              {4, 9, -1},
              {5, 80, -1},
              {2, 13, kLineSinkNoEndTerms},
              {0, 7, kLineSinkNoEndTerms},
              {2, 6, kLineSinkEndTerms},
              {3, 11, kLineSinkNoEndTerms},
              {4, 9, kLineSinkEndTerms}};
  for (const auto& run : runs)
    for (int k = 0; k < 9; ++k) {
      const complex z1 = std::polar(40.0 + 2.0 * k, 0.5 * run.order + 0.3 * k);
      const int kind = run.kind >= 0 ? run.kind : kinds[(k + run.order) % 3];
      pool.push_back(Geometry(kind, run.order, run.nfar, z1, z1 + std::polar(6.0, 1.1 * k)));
    }
  pool.push_back(Geometry(kLineSinkEndTerms, 3, 6, {5.0, 5.0}, {5.0, 5.0}));
  return pool;
}

// Far from most elements, near many, on an element (its middle), at an end point and within
// its guard, at the reference point, on the line of an element beyond its end, and about the
// far radius of the benchmark's elements.
std::vector<complex> Points(const std::vector<LineInfluenceGeometry>& pool) {
  const LineInfluenceGeometry& e = pool[2];
  const LineInfluenceGeometry& s = pool[maxorder + 4];
  return {{1e4, -3e3},
          {0.3, 0.2},
          0.5 * (s.z1 + s.z2),
          0.5 * (e.z1 + e.z2),
          s.z2,
          s.z1 + complex(3e-6, -2e-6),
          kRef,
          s.z2 + 0.5 * s.length,
          0.5 * (s.z1 + s.z2) + 12.0 * 0.5 * s.length * complex(0.0, 1.0)};
}

// The size of the terms that make up each output of LINEINFLUENCE for g at z, and whether the
// output holds no logarithm (then the batch gives its bits). A degenerate element's zeros are
// exact too.
struct Terms {
  double phi[maxorder + 1] = {}, W[maxorder + 1] = {};
  bool exactPhi = false, exactW = false;
};

Terms TermsOf(complex z, const LineInfluenceGeometry& g, const FGTables& fg, const FarMoments& D, int forceNear) {
  Terms t;
  if (g.length == complex(0.0, 0.0)) {
    t.exactPhi = t.exactW = true;
    return t;
  }
  const complex Z = cx::Quotient(2.0 * AwayFromEnds(z, g.z1, g.z2) - g.z1 - g.z2, g.length);
  const bool near = LINEINFLUENCENEAR(z, g, forceNear);
  t.exactPhi = !near && !g.hasEnds;
  t.exactW = !near;
  std::vector<complex> T(maxorder + 2), U(maxorder + 2);
  T[0] = 1.0;
  T[1] = Z;
  U[0] = 1.0;
  U[1] = 2.0 * Z;
  for (int j = 1; j <= maxorder; ++j) {
    T[j + 1] = 2.0 * Z * T[j] - T[j - 1];
    U[j + 1] = 2.0 * Z * U[j] - U[j - 1];
  }
  const double L = std::abs(std::log((Z - 1.0) / (Z + 1.0)));
  const double d = std::abs(2.0 / ((Z - 1.0) * (Z + 1.0)));
  const double c = std::abs(g.c), factorW = 2.0 * c / std::abs(g.length);
  const double ends = (0.5 / kPi) * (0.5 * std::abs(std::log(std::norm(Z + 1.0))) +
                                     0.5 * std::abs(std::log(std::norm(Z - 1.0))) + std::abs(g.logrho1) +
                                     std::abs(g.logrho2));
  const double endsW = (1.0 / kPi) * (1.0 / std::abs(Z + 1.0) + 1.0 / std::abs(Z - 1.0)) / std::abs(g.length);
  for (int n = 0; n <= g.N; ++n) {
    double sp = 0.0, sw = 0.0;
    if (near) {
      sp = L * std::abs(T[n]);
      for (int j = n - 1; j >= 0; j -= 2) sp += std::abs(fg.F[n][j]) * std::abs(T[j]);
      sw = d * std::abs(T[n]) + (n > 0 ? n * L * std::abs(U[n - 1]) : 0.0);
      for (int j = n - 2; j >= 0; j -= 2) sw += std::abs(fg.G[n][j]) * std::abs(T[j]);
    } else {
      for (int m = 1; m <= g.terms; ++m) sp += std::abs(D(m, n)) * std::pow(std::abs(Z), -m);
      sw = sp * g.terms;
    }
    t.phi[n] = c * sp + (g.hasEnds ? ends : 0.0);
    t.W[n] = factorW * sw + (g.hasEnds ? endsW : 0.0);
  }
  return t;
}

constexpr double kUnwritten = -1234.5;

// Outputs of one task: phi and W, filled with kUnwritten before a call.
struct Outputs {
  std::vector<double> phi = std::vector<double>(maxorder + 1, kUnwritten);
  std::vector<double> W = std::vector<double>(2 * (maxorder + 1), kUnwritten);
};

enum class Want { kPhi, kW, kBoth, kMixed, kFourth };

// A mix: two elements of three want each output, so lanes differ in what they want. Fourth:
// every element wants phi and every fourth W as well, so that the last lane of a quad alone
// differs.
bool WantsPhi(Want want, std::size_t i) {
  return want == Want::kPhi || want == Want::kBoth || want == Want::kFourth || (want == Want::kMixed && i % 3 != 1);
}
bool WantsW(Want want, std::size_t i) {
  return want == Want::kW || want == Want::kBoth || (want == Want::kMixed && i % 3 != 0) ||
         (want == Want::kFourth && i % 4 == 3);
}

// The batch over the elements first .. first + count - 1 of the pool.
std::vector<Outputs> Batch(complex z, const std::vector<LineInfluenceGeometry>& pool, std::size_t first,
                           std::size_t count, Want want, int forceNear) {
  std::vector<Outputs> out(count);
  std::vector<LineInfluenceTask> tasks(count);
  for (std::size_t i = 0; i < count; ++i) {
    tasks[i].g = &pool[first + i];
    tasks[i].phi = WantsPhi(want, first + i) ? out[i].phi.data() : nullptr;
    tasks[i].W = WantsW(want, first + i) ? out[i].W.data() : nullptr;
  }
  LINEINFLUENCES(z, tasks.data(), count, Tables(), FARMOMENTS(), forceNear);
  return out;
}

std::uint64_t BitsOf(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// One output against LINEINFLUENCE's: written where it writes, untouched elsewhere, the same
// bits where exact, within kUlps of the term size otherwise.
void ExpectClose(double got, double want, bool exact, double terms, const char* what, int n) {
  if (BitsOf(want) == BitsOf(kUnwritten) || exact) {
    EXPECT_EQ(BitsOf(got), BitsOf(want)) << what << "[" << n << "] got " << got << " want " << want;
  } else {
    EXPECT_NEAR(got, want, kUlps * terms) << what << "[" << n << "]";
  }
}

// Every output of the batch of pool[first .. first + count) at z against LINEINFLUENCE's.
void CheckBatch(complex z, const std::vector<LineInfluenceGeometry>& pool, std::size_t first, std::size_t count,
                Want want, int forceNear) {
  const std::vector<Outputs> got = Batch(z, pool, first, count, want, forceNear);
  for (std::size_t i = 0; i < count; ++i) {
    const LineInfluenceGeometry& g = pool[first + i];
    SCOPED_TRACE(testing::Message() << "element " << first + i << " order " << g.N << " terms " << g.terms
                                    << " ends " << g.hasEnds << " z " << z << " forced " << forceNear);
    const bool wantPhi = WantsPhi(want, first + i), wantW = WantsW(want, first + i);
    Outputs ref;
    LINEINFLUENCE(z, g, Tables(), FARMOMENTS(), forceNear, wantPhi, wantW, ref.phi.data(), ref.W.data());
    const Terms terms = TermsOf(z, g, Tables(), FARMOMENTS(), forceNear);
    for (int n = 0; n <= maxorder; ++n) {
      ExpectClose(got[i].phi[n], ref.phi[n], terms.exactPhi, terms.phi[n], "phi", n);
      ExpectClose(got[i].W[2 * n], ref.W[2 * n], terms.exactW, terms.W[n], "W re", n);
      ExpectClose(got[i].W[2 * n + 1], ref.W[2 * n + 1], terms.exactW, terms.W[n], "W im", n);
    }
  }
}

class LineInfluencesTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam() && !simd::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    simd::SetPlainInstructions(GetParam());
  }
  void TearDown() override { simd::SetPlainInstructions(false); }
};

// The whole pool in one batch and in batches of 1 to 9 elements (every remainder of the
// lanes, and lane-mates of every other kind, order and series), for phi only, W only, both and
// a mix, with and without forced near fields.
TEST_P(LineInfluencesTest, EqualLineInfluenceElementByElement) {
  const std::vector<LineInfluenceGeometry> pool = Pool();
  for (const complex z : Points(pool))
    for (const int forceNear : {0, 1})
      for (const Want want : {Want::kPhi, Want::kW, Want::kBoth, Want::kMixed, Want::kFourth}) {
        CheckBatch(z, pool, 0, pool.size(), want, forceNear);
        for (std::size_t size = 1; size <= 9; ++size)
          for (std::size_t first = 0; first < pool.size(); first += size)
            CheckBatch(z, pool, first, std::min(size, pool.size() - first), want, forceNear);
      }
}

// One coefficient of each element under forced near fields, against LINEINFLUENCE with the
// order set to it: k = 0 and 1 (the head-line constants) and higher, mixed in a batch.
TEST_P(LineInfluencesTest, NearCoefficientsEqualLineInfluence) {
  const std::vector<LineInfluenceGeometry> pool = Pool();
  for (const complex z : Points(pool))
    for (const int spread : {1, 2, maxorder + 1}) {
      std::vector<double> got(pool.size(), kUnwritten);
      std::vector<LineCoefficientTask> tasks(pool.size());
      for (std::size_t i = 0; i < pool.size(); ++i) tasks[i] = {&pool[i], static_cast<int>(i) % spread, &got[i]};
      for (std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{7}, pool.size()})
        for (std::size_t first = 0; first < pool.size(); first += size)
          LINENEARCOEFFICIENTS(z, tasks.data() + first, std::min(size, pool.size() - first), Tables());
      for (std::size_t i = 0; i < pool.size(); ++i) {
        LineInfluenceGeometry g = pool[i];
        g.N = tasks[i].k;
        SCOPED_TRACE(testing::Message() << "element " << i << " k " << g.N << " z " << z);
        std::vector<double> phi(maxorder + 1);
        LINEINFLUENCE(z, g, Tables(), FARMOMENTS(), 1, true, false, phi.data(), nullptr);
        const Terms terms = TermsOf(z, g, Tables(), FARMOMENTS(), 1);
        ExpectClose(got[i], phi[g.N], terms.exactPhi, terms.phi[g.N], "phi", g.N);
      }
    }
}

// Moments whose odd-integrand entries are not zero (LINEINFLUENCE sums every term it is
// given): the far outputs are still LINEINFLUENCE's bits.
TEST_P(LineInfluencesTest, FarSeriesSumsEveryMomentItIsGiven) {
  FarMoments D = FARMOMENTS();
  for (int m = 1; m <= maxfarterms; ++m)
    for (int n = 0; n <= maxorder; ++n)
      if ((m + n) % 2 == 0) D(m, n) = 1e-3 / (m + n);
  const std::vector<LineInfluenceGeometry> pool = Pool();
  const complex z(1e4, -3e3);
  for (const Want want : {Want::kPhi, Want::kW, Want::kBoth}) {
    std::vector<Outputs> got(pool.size());
    std::vector<LineInfluenceTask> tasks(pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i)
      tasks[i] = {&pool[i], WantsPhi(want, i) ? got[i].phi.data() : nullptr,
                  WantsW(want, i) ? got[i].W.data() : nullptr};
    LINEINFLUENCES(z, tasks.data(), tasks.size(), Tables(), D, 0);
    for (std::size_t i = 0; i < pool.size(); ++i) {
      if (pool[i].hasEnds || LINEINFLUENCENEAR(z, pool[i], 0)) continue;
      Outputs ref;
      LINEINFLUENCE(z, pool[i], Tables(), D, 0, WantsPhi(want, i), WantsW(want, i), ref.phi.data(), ref.W.data());
      EXPECT_EQ(std::memcmp(got[i].phi.data(), ref.phi.data(), ref.phi.size() * sizeof(double)), 0) << i;
      EXPECT_EQ(std::memcmp(got[i].W.data(), ref.W.data(), ref.W.size() * sizeof(double)), 0) << i;
    }
  }
}

// An element's outputs are the same bits whatever else its batch holds: alone, among the whole
// pool, and in every grouping of a few, with lane-mates that want other outputs or take other
// series. The influence cache relies on it: a row's columns are filled in batches that depend
// on which columns are out of date, so one element's numbers must not depend on its neighbours.
TEST_P(LineInfluencesTest, OutputsDoNotDependOnTheBatch) {
  const std::vector<LineInfluenceGeometry> pool = Pool();
  for (const complex z : Points(pool))
    for (const int forceNear : {0, 1})
      for (const Want want : {Want::kPhi, Want::kBoth, Want::kMixed}) {
        const std::vector<Outputs> whole = Batch(z, pool, 0, pool.size(), want, forceNear);
        for (std::size_t size = 1; size <= 9; ++size)
          for (std::size_t first = 0; first < pool.size(); first += size) {
            const std::size_t count = std::min(size, pool.size() - first);
            const std::vector<Outputs> part = Batch(z, pool, first, count, want, forceNear);
            for (std::size_t i = 0; i < count; ++i) {
              SCOPED_TRACE(testing::Message() << "element " << first + i << " batch of " << size << " z " << z
                                              << " forced " << forceNear);
              EXPECT_EQ(std::memcmp(part[i].phi.data(), whole[first + i].phi.data(), part[i].phi.size() * sizeof(double)), 0);
              EXPECT_EQ(std::memcmp(part[i].W.data(), whole[first + i].W.data(), part[i].W.size() * sizeof(double)), 0);
            }
          }
      }
  // The same for one coefficient under forced near fields: coefficients 0 and 1 mixed, and one
  // coefficient for all (whole quads of it are worked as they are read, the rest through the
  // series; batches of 1 and 3 hold no whole quad).
  for (const complex z : Points(pool))
    for (const int same : {-1, 0, 1, 2}) {
      std::vector<double> whole(pool.size()), part(pool.size());
      std::vector<LineCoefficientTask> tasks(pool.size());
      for (std::size_t i = 0; i < pool.size(); ++i)
        tasks[i] = {&pool[i], same < 0 ? static_cast<int>(i % 2) : same, &whole[i]};
      LINENEARCOEFFICIENTS(z, tasks.data(), tasks.size(), Tables());
      for (std::size_t i = 0; i < pool.size(); ++i) tasks[i].out = &part[i];
      for (std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{5}})
        for (std::size_t first = 0; first < pool.size(); first += size)
          LINENEARCOEFFICIENTS(z, tasks.data() + first, std::min(size, pool.size() - first), Tables());
      EXPECT_EQ(std::memcmp(part.data(), whole.data(), part.size() * sizeof(double)), 0) << z << " k " << same;
    }
}

// A batch at many points gives at each point the bits of the batch at that point alone: for
// one point, two, an odd number and more than the kernel works at once (far points, where
// whole quads are worked for all points together, beside near ones, end points and guards),
// every output wanted or a mix, from the constant or the linear coefficient on, with and
// without forced near fields, for the whole pool and batches of a few; outputs of tasks that
// want nothing stay as they were.
TEST_P(LineInfluencesTest, AtManyPointsGiveEachPointsBits) {
  const std::vector<LineInfluenceGeometry> pool = Pool();
  std::vector<complex> points = Points(pool);
  for (const double r : {2.0e3, 3.0e3, 5.0e3, 8.0e3, 1.3e4, 2.1e4, 4.0e4, 9.0e4, 1.7e5}) points.push_back(std::polar(r, 0.1 * r));
  std::vector<complex> far(points.end() - 9, points.end());
  far.push_back(points[2]);
  for (const std::vector<complex>& at :
       {std::vector<complex>{points[0]}, std::vector<complex>{points[9], points[10]},
        std::vector<complex>(points.begin(), points.begin() + 5), far, points})
    for (const int forceNear : {0, 1})
      for (const Want want : {Want::kPhi, Want::kW, Want::kBoth, Want::kMixed})
        for (const int from : {0, 1})
          for (const std::size_t size : {pool.size(), std::size_t{5}, std::size_t{8}}) {
            SCOPED_TRACE(testing::Message() << at.size() << " points, forced " << forceNear << ", from " << from
                                            << ", batches of " << size);
            const std::size_t m = at.size(), n = pool.size();
            std::vector<Outputs> expected(m * n), got(m * n);
            const auto tasksFor = [&](std::vector<Outputs>& out, std::size_t p, std::size_t i) {
              return LineInfluenceTask{&pool[i], WantsPhi(want, i) ? out[p * n + i].phi.data() : nullptr,
                                       WantsW(want, i) ? out[p * n + i].W.data() : nullptr};
            };
            for (std::size_t first = 0; first < n; first += size) {
              const std::size_t count = std::min(size, n - first), stride = count + 3;
              std::vector<LineInfluenceTask> tasks(m * stride);
              for (std::size_t p = 0; p < m; ++p) {
                std::vector<LineInfluenceTask> one(count);
                for (std::size_t i = 0; i < count; ++i) {
                  one[i] = tasksFor(expected, p, first + i);
                  tasks[p * stride + i] = tasksFor(got, p, first + i);
                }
                LINEINFLUENCES(at[p], one.data(), count, Tables(), FARMOMENTS(), forceNear, from);
              }
              LINEINFLUENCESAT(at.data(), static_cast<int>(m), tasks.data(), stride, count, Tables(), FARMOMENTS(),
                               forceNear, from);
            }
            for (std::size_t k = 0; k < m * n; ++k) {
              EXPECT_EQ(std::memcmp(got[k].phi.data(), expected[k].phi.data(), got[k].phi.size() * sizeof(double)), 0)
                  << "point " << k / n << " element " << k % n;
              EXPECT_EQ(std::memcmp(got[k].W.data(), expected[k].W.data(), got[k].W.size() * sizeof(double)), 0)
                  << "point " << k / n << " element " << k % n;
            }
          }
}

// The group sums are the weighted sums of the batch's potentials at the group's points, added
// in point order, to the bit: for groups of one point, two, an odd number and every point
// (far ones side by side with near ones, end points and guards), with and without forced near
// fields, for the whole pool and for batches of a few (quads whole and not, lane-mates of
// other orders and kinds), and tasks that want nothing left as they were.
TEST_P(LineInfluencesTest, GroupSumsAreTheWeightedSumsInPointOrder) {
  const std::vector<LineInfluenceGeometry> pool = Pool();
  const std::vector<complex> all = Points(pool);
  std::vector<complex> far;  // points far from every run of the pool, then one near
  for (const double r : {2.0e3, 3.0e3, 5.0e3, 8.0e3, 1.3e4}) far.push_back(std::polar(r, 0.1 * r));
  far.push_back(all[2]);
  for (const std::vector<complex>& points :
       {std::vector<complex>{all[0]}, std::vector<complex>{all[0], all[8]}, std::vector<complex>(all.begin(), all.begin() + 5),
        all, far})
    for (const int forceNear : {0, 1}) {
      const int m = static_cast<int>(points.size());
      std::vector<double> group;
      for (int k = 0; k < m; ++k) {
        group.push_back(points[At(k)].real());
        group.push_back(points[At(k)].imag());
        group.push_back(0.5 + 0.25 * k - 0.1 * k * k);
      }
      std::vector<std::vector<double>> expected(pool.size(), std::vector<double>(maxorder + 1, kUnwritten));
      for (int k = 0; k < m; ++k) {
        const std::vector<Outputs> at = Batch(points[At(k)], pool, 0, pool.size(), Want::kPhi, forceNear);
        const double w = group[At(3 * k + 2)];
        for (std::size_t i = 0; i < pool.size(); ++i)
          for (int n = 0; n <= pool[i].N; ++n)
            expected[i][At(n)] = k == 0 ? w * at[i].phi[At(n)] : expected[i][At(n)] + w * at[i].phi[At(n)];
      }
      for (const std::size_t size : {pool.size(), std::size_t{4}, std::size_t{5}, std::size_t{9}}) {
        SCOPED_TRACE(testing::Message() << m << " points, batches of " << size << ", forced " << forceNear);
        std::vector<Outputs> got(pool.size());
        std::vector<LineInfluenceTask> tasks(pool.size());
        for (std::size_t i = 0; i < pool.size(); ++i) tasks[i] = {&pool[i], i % 11 == 10 ? nullptr : got[i].phi.data(), nullptr};
        for (std::size_t first = 0; first < pool.size(); first += size)
          LINEGROUPINFLUENCES(group.data(), m, tasks.data() + first, std::min(size, pool.size() - first), Tables(),
                              FARMOMENTS(), forceNear);
        for (std::size_t i = 0; i < pool.size(); ++i) {
          if (!tasks[i].phi) {
            EXPECT_EQ(got[i].phi, Outputs{}.phi) << "element " << i;
            continue;
          }
          for (int n = 0; n <= pool[i].N; ++n)
            EXPECT_EQ(std::memcmp(&got[i].phi[At(n)], &expected[i][At(n)], sizeof(double)), 0)
                << "element " << i << " coefficient " << n;
        }
      }
    }
}

// From the linear coefficient on (from = 1), for a row that keeps the constants apart: every
// coefficient n >= 1 is the bits of the whole batch's, at n - 1, and nothing else is written
// (an element of order 0 writes nothing); for single points and for group sums, the whole
// pool and batches of a few, every output wanted.
TEST_P(LineInfluencesTest, FromTheLinearCoefficientOnGiveTheSameBitsShifted) {
  const std::vector<LineInfluenceGeometry> pool = Pool();
  const std::vector<complex> points = Points(pool);
  const auto expectShifted = [&](const Outputs& got, const Outputs& whole, const LineInfluenceGeometry& g) {
    for (int n = 0; n <= maxorder; ++n) {
      const bool written = n + 1 <= g.N;
      const double phi = written ? whole.phi[At(n + 1)] : kUnwritten;
      EXPECT_EQ(BitsOf(got.phi[At(n)]), BitsOf(phi)) << "phi " << n + 1;
      for (int part = 0; part < 2; ++part) {
        const double w = written ? whole.W[At(2 * (n + 1) + part)] : kUnwritten;
        EXPECT_EQ(BitsOf(got.W[At(2 * n + part)]), BitsOf(w)) << "W " << n + 1 << " part " << part;
      }
    }
  };
  for (const complex z : points)
    for (const int forceNear : {0, 1})
      for (const Want want : {Want::kPhi, Want::kBoth, Want::kMixed}) {
        const std::vector<Outputs> whole = Batch(z, pool, 0, pool.size(), want, forceNear);
        for (const std::size_t size : {pool.size(), std::size_t{4}, std::size_t{5}}) {
          SCOPED_TRACE(testing::Message() << "z " << z << " forced " << forceNear << " batches of " << size);
          std::vector<Outputs> got(pool.size());
          std::vector<LineInfluenceTask> tasks(pool.size());
          for (std::size_t i = 0; i < pool.size(); ++i)
            tasks[i] = {&pool[i], WantsPhi(want, i) ? got[i].phi.data() : nullptr,
                        WantsW(want, i) ? got[i].W.data() : nullptr};
          for (std::size_t first = 0; first < pool.size(); first += size)
            LINEINFLUENCES(z, tasks.data() + first, std::min(size, pool.size() - first), Tables(), FARMOMENTS(),
                           forceNear, 1);
          for (std::size_t i = 0; i < pool.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            expectShifted(got[i], whole[i], pool[i]);
          }
        }
      }
  // The group sums: a far group and one of every point.
  std::vector<complex> far;
  for (const double r : {2.0e3, 5.0e3, 1.3e4}) far.push_back(std::polar(r, 0.1 * r));
  for (const std::vector<complex>& group : {far, points})
    for (const int forceNear : {0, 1}) {
      std::vector<double> g;
      for (std::size_t k = 0; k < group.size(); ++k)
        g.insert(g.end(), {group[k].real(), group[k].imag(), 0.3 + 0.2 * static_cast<double>(k)});
      const int m = static_cast<int>(group.size());
      std::vector<Outputs> whole(pool.size()), got(pool.size());
      std::vector<LineInfluenceTask> all(pool.size()), shifted(pool.size());
      for (std::size_t i = 0; i < pool.size(); ++i) {
        all[i] = {&pool[i], whole[i].phi.data(), nullptr};
        shifted[i] = {&pool[i], got[i].phi.data(), nullptr};
      }
      LINEGROUPINFLUENCES(g.data(), m, all.data(), all.size(), Tables(), FARMOMENTS(), forceNear);
      for (std::size_t first = 0; first < pool.size(); first += 5)
        LINEGROUPINFLUENCES(g.data(), m, shifted.data() + first, std::min<std::size_t>(5, pool.size() - first),
                            Tables(), FARMOMENTS(), forceNear, 1);
      for (std::size_t i = 0; i < pool.size(); ++i) {
        SCOPED_TRACE(testing::Message() << m << " points, forced " << forceNear << ", element " << i);
        for (int n = 0; n <= maxorder; ++n)
          EXPECT_EQ(BitsOf(got[i].phi[At(n)]), BitsOf(n + 1 <= pool[i].N ? whole[i].phi[At(n + 1)] : kUnwritten))
              << "phi " << n + 1;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Compilations, LineInfluencesTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Plain" : "Avx2"; });

// Both compilations give the same bits for every output.
TEST(LineInfluencesCompilationTest, Avx2AndPlainGiveTheSameBits) {
  if (!simd::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  const std::vector<LineInfluenceGeometry> pool = Pool();
  for (const complex z : Points(pool))
    for (const int forceNear : {0, 1}) {
      simd::SetPlainInstructions(true);
      const std::vector<Outputs> plain = Batch(z, pool, 0, pool.size(), Want::kMixed, forceNear);
      simd::SetPlainInstructions(false);
      const std::vector<Outputs> avx2 = Batch(z, pool, 0, pool.size(), Want::kMixed, forceNear);
      for (std::size_t i = 0; i < pool.size(); ++i) {
        EXPECT_EQ(std::memcmp(plain[i].phi.data(), avx2[i].phi.data(), plain[i].phi.size() * sizeof(double)), 0) << i;
        EXPECT_EQ(std::memcmp(plain[i].W.data(), avx2[i].W.data(), plain[i].W.size() * sizeof(double)), 0) << i;
      }
      for (const int same : {-1, 1}) {
        std::vector<double> a(pool.size()), b(pool.size());
        std::vector<LineCoefficientTask> tasks(pool.size());
        for (std::size_t i = 0; i < pool.size(); ++i)
          tasks[i] = {&pool[i], same < 0 ? static_cast<int>(i % 2) : same, &a[i]};
        simd::SetPlainInstructions(true);
        LINENEARCOEFFICIENTS(z, tasks.data(), tasks.size(), Tables());
        for (std::size_t i = 0; i < pool.size(); ++i) tasks[i].out = &b[i];
        simd::SetPlainInstructions(false);
        LINENEARCOEFFICIENTS(z, tasks.data(), tasks.size(), Tables());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(double)), 0) << " k " << same;
      }
    }
}

// The influences summed with a coefficient set give what OW_LINE gives for that set once its
// far field is the one GETFAR computes (as for LINEINFLUENCE), for a batch of every kind.
TEST(LineInfluencesPhysicsTest, SumOfInfluencesIsTheElementsPotentialAndDischarge) {
  const FGTables& fg = Tables();
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  struct Case {
    int kind, order;
  };
  const Case cases[] = {{kLineDoublet, 2}, {kLineSinkEndTerms, 2}, {kLineSinkNoEndTerms, 2}, {kLineDoublet, 5},
                        {kLineSinkEndTerms, 10}, {kLineSinkNoEndTerms, 20}, {kLineSinkEndTerms, 30}};
  std::vector<LineRecord> lines;
  std::vector<LineInfluenceGeometry> geometry;
  for (const Case c : cases) {
    LineRecord line;
    line.kind = c.kind;
    line.order = c.order;
    line.x1 = 10.0, line.y1 = 5.0, line.x2 = 40.0, line.y2 = 25.0;
    for (int n = 0; n <= c.order; ++n) line.coef[n] = u(rng) / (1.0 + n);
    GETFAR(line, fg, FarFieldData{}, FARMOMENTS(), SolverSettings{});
    lines.push_back(line);
    geometry.push_back(LINEINFLUENCEGEOMETRY(line, kRef));
  }
  for (const complex z : {complex(25.0, 15.0), complex(26.0, 14.0), complex(60.0, 30.0), complex(-100.0, 200.0),
                          complex(2000.0, -1500.0)}) {
    const std::vector<Outputs> out = Batch(z, geometry, 0, geometry.size(), Want::kBoth, 0);
    for (std::size_t e = 0; e < lines.size(); ++e) {
      const LineRecord& line = lines[e];
      SCOPED_TRACE(testing::Message() << "kind " << line.kind << " order " << line.order << " z " << z);
      int isSink = 0, hasEnds = 0, singleEnd = 0;
      GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
      complex omega, W;
      OW_LINE(z, line, fg, nullptr, kRef, 0, isSink, hasEnds, singleEnd, -1, -1, omega, W);
      double sumPhi = 0.0, scale = 0.0, scaleW = 0.0;
      complex sumW;
      for (int n = 0; n <= line.order; ++n) {
        const complex w(out[e].W[2 * n], out[e].W[2 * n + 1]);
        sumPhi += line.coef[n] * out[e].phi[n];
        sumW += line.coef[n] * w;
        scale += std::abs(line.coef[n] * out[e].phi[n]);
        scaleW += std::abs(line.coef[n]) * std::abs(w);
      }
      // The near series loses digits to cancellation as T_N grows off the element.
      const complex Z = (2.0 * z - complex(line.x1, line.y1) - complex(line.x2, line.y2)) /
                        complex(line.x2 - line.x1, line.y2 - line.y1);
      const bool nearSeries = std::abs(Z) < LineFarRadius(line.order);
      const double growth = nearSeries ? std::cosh(line.order * std::acosh(std::max(1.0, std::abs(Z)))) : 1.0;
      EXPECT_NEAR(sumPhi, omega.real(), 1e-12 * growth * (scale + std::abs(omega.real())));
      EXPECT_NEAR(std::abs(sumW - W), 0.0, 1e-12 * growth * (scaleW + std::abs(W)));
    }
  }
}

}  // namespace
}  // namespace tovel
