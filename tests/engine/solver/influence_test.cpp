// The influence cache of the solve: evaluations from its rows equal the direct sums, also
// after elements move, change kind or rate; a solve through it reaches the heads,
// coefficients and pass counts of the direct solve; a memory limit that holds only some rows
// or none gives the same answers.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>

#include "base/index.h"
#include "base/simd.h"
#include "base/status.h"
#include "base/threads.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/lineinfluences.h"
#include "elements/omegaw.h"
#include "elements/superblocks.h"
#include "solvefixture.h"
#include "solver/influence.h"
#include "solver/linesinkconst.h"
#include "solver/solve.h"
#include "solver/stringcommon.h"

namespace tovel {
namespace {

using solvefixture::CacheLimit;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::Read;
using solvefixture::Vertices;
using testing_support::ScratchFolder;

const std::string kAquifer = "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.2 0.05\nREFERENCEPOINT 2000 0 25\n"
                             "SOLVEONLY\nMAXIMUMSOLVEITERATIONS 80\n";

// Every string type solved by the common procedure, with wells, in uniform flow.
std::string Strings(const std::string& solver) { return solvefixture::EveryStringType(kAquifer + solver); }

// Inhomogeneity strings, a leaky wall, circles and ellipses.
std::string Zones() { return solvefixture::Zones(kAquifer); }

using solvefixture::AreasAndRiver;

// Phreatic strings whose inner vertices move towards the head below them.
std::string Phreatic() {
  return "BASEANDTHICKNESS 0 100\nCONDUCTIVITY 1\nUNIFORM 0.05 0\nREFERENCEPOINT 500 0 40\n"
         "SOLVEONLY\nPHREATIC two\n 1\n 1\n 0 45\n 10 44\n 20 43\n&\n"
         "PHREATIC one\n 1\n 1\n 30 45\n 40 44\n&\nENDINPUT\n";
}

// Eight rivers of 11 pieces across a square of 1000 m, four extraction lines and ten wells.
std::string Rivers(const std::string& superblocks) { return solvefixture::RiversAndExtractionLines(superblocks); }

struct Solved {
  Store store;
  RunState run;
  int status = 0;
};

// Reads and solves (building the superblocks as the main program does) under a cache limit.
void Solve(Solved& s, const std::string& text, const char* megabytes) {
  const CacheLimit limit(megabytes);
  s.status = Read(s.store, s.run, text);
  if (s.status != kSuccess) return;
  if (s.store.SOLVERSETTINGS.superblocks) {
    INIT_SUPERBLOCKS(s.store, s.status);
    if (s.status != kSuccess) return;
  }
  SOLVE(s.store, s.run, s.status, 0, 0);
}

// Points over the square of the given half width, off the grid lines the models use.
std::vector<complex> Grid(double half) {
  std::vector<complex> p;
  for (int i = 0; i <= 16; ++i)
    for (int j = 0; j <= 16; ++j) p.emplace_back(-half + 2.0 * half * i / 16.0 + 0.37, -half + 2.0 * half * j / 16.0 + 0.71);
  return p;
}

// Largest head difference over the points, and the range of the first model's heads there.
std::pair<double, double> HeadDifference(const Store& a, const Store& b, const std::vector<complex>& points) {
  double low = 1e300, high = -1e300, largest = 0.0;
  for (const complex z : points) {
    const double ha = Head(a, z), hb = Head(b, z);
    low = std::min(low, ha);
    high = std::max(high, ha);
    largest = std::max(largest, std::abs(ha - hb));
  }
  return {largest, high - low};
}

// Same status and passes, the same geometry, coefficients within 1e-9 of the largest one and
// heads within 1e-10 of their range.
void ExpectSameSolution(const Solved& cached, const Solved& direct, double half, double tolerance = 1e-10) {
  EXPECT_EQ(cached.status, direct.status);
  EXPECT_EQ(cached.run.solve.iterations, direct.run.solve.iterations);
  const Store& a = cached.store;
  const Store& b = direct.store;
  double scale = 0.0;
  for (int l = 1; l <= b.nlines; ++l)
    for (const double c : b.LINEDATA(l).coef) scale = std::max(scale, std::abs(c));
  for (int l = 1; l <= b.nlines; ++l) {
    const LineRecord& la = a.LINEDATA(l);
    const LineRecord& lb = b.LINEDATA(l);
    EXPECT_NEAR(la.y1, lb.y1, 1e-10) << "line " << l;
    EXPECT_NEAR(la.y2, lb.y2, 1e-10) << "line " << l;
    for (int n = 0; n <= lb.order; ++n)
      EXPECT_NEAR(la.coef[n], lb.coef[n], 10.0 * tolerance * scale) << "line " << l << " a" << n;
  }
  // Circle and ellipse coefficients are potentials: measured against the largest of them
  // and of the line coefficients.
  double series = scale;
  for (int c = 1; c <= b.ncircles; ++c)
    for (const complex v : b.CIRCLEDATA(c).A) series = std::max(series, std::abs(v));
  for (int e = 1; e <= b.nellipses; ++e)
    for (int n = 0; n <= NmaxEllipse; ++n)
      series = std::max({series, std::abs(b.ELLIPSEDATA(e).outside[n]), std::abs(b.ELLIPSEDATA(e).inside[n])});
  for (int c = 1; c <= b.ncircles; ++c)
    for (int n = 0; n <= b.CIRCLEDATA(c).order; ++n)
      EXPECT_NEAR(std::abs(a.CIRCLEDATA(c).A[n] - b.CIRCLEDATA(c).A[n]), 0.0, 10.0 * tolerance * series);
  for (int e = 1; e <= b.nellipses; ++e)
    for (int n = 0; n <= b.ELLIPSEDATA(e).order; ++n) {
      EXPECT_NEAR(std::abs(a.ELLIPSEDATA(e).outside[n] - b.ELLIPSEDATA(e).outside[n]), 0.0, 10.0 * tolerance * series);
      EXPECT_NEAR(std::abs(a.ELLIPSEDATA(e).inside[n] - b.ELLIPSEDATA(e).inside[n]), 0.0, 10.0 * tolerance * series);
    }
  const auto [largest, range] = HeadDifference(a, b, Grid(half));
  EXPECT_GT(range, 0.0);
  EXPECT_LE(largest, tolerance * range);
}

TEST(InfluenceSolveTest, CachedSolveReachesTheDirectSolution) {
  // The tolerance of the heads relative to their range. The solves of one-element systems
  // meet 1e-10; where a pass also solves the head-line constants as one system, rounding
  // differences of the evaluations (1e-15 of the potentials) come back multiplied by that
  // system's condition, and conjugate gradients stop at a relative residual of 1e-5, so the
  // two solves agree to what those systems resolve.
  struct Case {
    const char* name;
    std::string text;
    double half;  // of the square the heads are compared over
    double tolerance;
  };
  std::string jacobi = Zones();
  jacobi.insert(jacobi.find("INHOMOGENEITY"), "JACOBI\n");
  const std::vector<Case> cases{
      {"every string type", Strings(""), 400.0, 1e-9},
      {"every string type, head-line constants by GAUSS and A1S", Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n"), 400.0,
       1e-7},
      {"every string type, head-line constants by GAUSS and FLUXES", Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS FLUXES\n"),
       400.0, 1e-5},
      {"every string type, head-line constants by PCG, ALLPOINTS and Q1S", Strings("CONSTRAINTS 3 PCG ALLPOINTS Q1S\n"),
       400.0, 1e-5},
      {"inhomogeneities, a leaky wall, circles and ellipses", Zones(), 450.0, 1e-10},
      {"the same under JACOBI", jacobi, 450.0, 1e-9},
      {"an area sink and a perched river", AreasAndRiver(), 250.0, 1e-10},
      {"phreatic strings", Phreatic(), 60.0, 1e-10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    Solved cached, direct;
    Solve(cached, c.text, nullptr);
    Solve(direct, c.text, "0");
    ASSERT_TRUE(cached.status == kSuccess || cached.status == kMaxIterations) << cached.status;
    ExpectSameSolution(cached, direct, c.half, c.tolerance);
    // The solve did go through the cache, and the direct one did not.
    ASSERT_TRUE(cached.run.solve.influence);
    EXPECT_GT(cached.run.solve.influence->counters().cached, 0u);
    EXPECT_EQ(direct.run.solve.influence->counters().cached, 0u);
  }
}

// Every line element's coefficients, one after the other.
std::vector<double> Coefficients(const Store& store) {
  std::vector<double> c;
  for (int l = 1; l <= store.nlines; ++l) c.insert(c.end(), store.LINEDATA(l).coef.begin(), store.LINEDATA(l).coef.end());
  return c;
}

// Head lines whose constants the head-line constants take (a(0) = 0 throughout), and the same
// with an extraction line, whose constant is its strength. The head lines alone keep the
// constants apart throughout; with the extraction line, when the head-line constants take
// whole discharges or when they are found by conjugate gradients, the rows hold the constants
// from the start and the layout is never built anew for them. Each cached solve reaches the direct one, on one thread and on four with the
// same bits on both.
TEST(InfluenceSolveTest, RowsHoldTheLineConstantsFromTheStartWhereTheyBecomeNonZero) {
  const std::string heads = kAquifer + "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n" +
                            "HEAD west\n -300 -300 20.5\n -290 -100 20.3\n -310 100 20.1\n -300 300 19.9\n& 2\n"
                            "HEAD east\n 300 -300 19.5\n 320 -50 19.4\n 300 300 19.0\n& 2\n"
                            "WELL w\n -50 -50 300 0.2\n&\n";
  const std::string extraction = "EXTRACTION e\n -100 200 0.05\n -60 210 0.05\n -20 200 0.05\n&\n";
  ScratchFolder folder;
  LogCapture log;
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"an extraction line", heads + extraction + "ENDINPUT\n"},
      {"whole discharges", std::regex_replace(heads, std::regex("A1S"), "Q1S") + "ENDINPUT\n"},
      {"conjugate gradients", std::regex_replace(heads, std::regex("GAUSS"), "PCG") + "ENDINPUT\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Solved direct;
    Solve(direct, c.text, "0");
    ASSERT_EQ(direct.status, kSuccess);
    std::vector<double> first;
    for (const int threads : {1, 4}) {
      SCOPED_TRACE(testing::Message() << threads << " threads");
      SetThreadCount(threads);
      Solved cached;
      Solve(cached, c.text, nullptr);
      SetThreadCount(0);
      ASSERT_EQ(cached.status, kSuccess);
      ExpectSameSolution(cached, direct, 400.0, 1e-7);
      const InfluenceCache& cache = *cached.run.solve.influence;
      EXPECT_GT(cache.counters().cached, 0u);
      EXPECT_EQ(cache.constantsApart(), 0u);
      EXPECT_EQ(cache.counters().constants, 0u);
      EXPECT_EQ(cache.counters().forgotten, 0u);
      const std::vector<double> now = Coefficients(cached.store);
      if (first.empty()) first = now;
      EXPECT_EQ(std::memcmp(now.data(), first.data(), now.size() * sizeof(double)), 0);
    }
  }
  Solved alone;
  Solve(alone, heads + "ENDINPUT\n", nullptr);
  ASSERT_EQ(alone.status, kSuccess);
  const InfluenceCache& cache = *alone.run.solve.influence;
  EXPECT_GT(cache.counters().cached, 0u);
  EXPECT_GT(cache.constantsApart(), 0u);
  EXPECT_EQ(cache.counters().constants, 0u);
}

// The row products run in vector lanes, compiled for AVX2 and plainly; either gives the same
// solve, byte for byte (the compact rows of the head-line constants included).
TEST(InfluenceSolveTest, PlainAndAvx2ProductsGiveTheSameSolve) {
  ScratchFolder folder;
  LogCapture log;
  const std::string text = Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n");
  Solved avx2, plain;
  Solve(avx2, text, nullptr);
  simd::SetPlainInstructions(true);
  Solve(plain, text, nullptr);
  simd::SetPlainInstructions(false);
  ASSERT_EQ(avx2.status, plain.status);
  EXPECT_GT(avx2.run.solve.influence->counters().cached, 0u);
  EXPECT_EQ(avx2.run.solve.iterations, plain.run.solve.iterations);
  EXPECT_EQ(Coefficients(avx2.store), Coefficients(plain.store));
}

// A second solve in the same run takes its rows in the memory of the first (no fresh blocks,
// whose first touch the kernel clears page by page), builds and fills the rows a new cache
// would and reaches the same solution, byte for byte; a lower limit gives the memory back and
// still solves alike.
TEST(InfluenceSolveTest, SolvingAgainReusesTheMemoryOfTheRows) {
  ScratchFolder folder;
  LogCapture log;
  Solved solved;
  ASSERT_EQ(Read(solved.store, solved.run, Rivers("")), kSuccess);
  const Store start = solved.store;
  SOLVE(solved.store, solved.run, solved.status, 0, 0);
  ASSERT_EQ(solved.status, kSuccess);
  const InfluenceCache& cache = *solved.run.solve.influence;
  EXPECT_GT(cache.counters().blocks, 0u);
  const std::size_t bytes = cache.bytes();
  for (const char* megabytes : {static_cast<const char*>(nullptr), "0.5"}) {
    SCOPED_TRACE(megabytes ? megabytes : "default limit");
    Solved fresh;
    Solve(fresh, Rivers(""), megabytes);
    ASSERT_EQ(fresh.status, kSuccess);
    const CacheLimit limit(megabytes);
    solved.store = start;
    solved.status = kSuccess;
    SOLVE(solved.store, solved.run, solved.status, 0, 0);
    ASSERT_EQ(solved.status, kSuccess);
    EXPECT_EQ(Coefficients(solved.store), Coefficients(fresh.store));
    EXPECT_EQ(solved.run.solve.iterations, fresh.run.solve.iterations);
    EXPECT_GT(cache.counters().cached, 0u);
    // Nothing of the forgotten rows is taken up again: the rows are made anew, as in a new cache.
    EXPECT_EQ(cache.counters().rows, fresh.run.solve.influence->counters().rows);
    EXPECT_EQ(cache.counters().fills, fresh.run.solve.influence->counters().fills);
    if (!megabytes) {
      EXPECT_EQ(cache.counters().blocks, 0u);
      EXPECT_EQ(cache.bytes(), bytes);
    } else {
      EXPECT_LE(cache.bytes(), std::size_t{1} << 19);
    }
  }
}

TEST(InfluenceSolveTest, PhreaticVerticesMovedRecomputeTheirColumns) {
  ScratchFolder folder;
  LogCapture log;
  Solved cached;
  Solve(cached, Phreatic(), nullptr);
  ASSERT_EQ(cached.status, kSuccess);
  // The vertices moved in most passes; each move changes the influence of both lines.
  EXPECT_GT(cached.run.solve.influence->counters().columns, 2u);
}

TEST(InfluenceSolveTest, ALimitThatHoldsSomeRowsGivesTheSameAnswers) {
  ScratchFolder folder;
  LogCapture log;
  const std::string text = Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n");
  Solved some, direct;
  Solve(direct, text, "0");
  Solve(some, text, "0.05");  // 50 kB: a few dozen rows
  ExpectSameSolution(some, direct, 400.0, 1e-7);
  const InfluenceCache::Counters& n = some.run.solve.influence->counters();
  EXPECT_GT(n.cached, 0u);
  EXPECT_GT(n.direct, 0u);
  EXPECT_LE(some.run.solve.influence->bytes(), some.run.solve.influence->limit());
  // A limit that is no number falls back to the default.
  Solved unreadable;
  Solve(unreadable, text, "a lot");
  EXPECT_EQ(unreadable.run.solve.influence->limit(), DefaultInfluenceLimit());
  ExpectSameSolution(unreadable, direct, 400.0, 1e-7);
}

// With superblocks the direct solve sums far blocks by their expansions; the cached one sums
// every element exactly, so both stay within the expansions' accuracy of the solve without
// superblocks.
TEST(InfluenceSolveTest, WithSuperblocksWithinTheExpansionAccuracy) {
  ScratchFolder folder;
  LogCapture log;
  Solved plain, cached, direct;
  Solve(plain, Rivers(""), "0");
  Solve(cached, Rivers("SUPERBLOCKS 3 9 IMPLICIT\n"), nullptr);
  Solve(direct, Rivers("SUPERBLOCKS 3 9 IMPLICIT\n"), "0");
  ASSERT_EQ(plain.status, kSuccess);
  ASSERT_EQ(cached.status, kSuccess);
  ASSERT_EQ(direct.status, kSuccess);
  const std::vector<complex> points = Grid(500.0);
  std::vector<complex> inside;
  for (const complex z : points) inside.push_back(z + complex(500.0, 500.0));
  const auto [d1, range] = HeadDifference(plain.store, direct.store, inside);
  const auto [d2, unused] = HeadDifference(plain.store, cached.store, inside);
  EXPECT_LT(d1, 1e-6 * range);
  EXPECT_LT(d2, 1e-6 * range);
}

// A solve of one pass fills no rows (they would not pay): it is the direct solve, bit for bit.
TEST(InfluenceSolveTest, OnePassIsSolvedDirectly) {
  ScratchFolder folder;
  LogCapture log;
  std::string text = Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n");
  text.replace(text.find("MAXIMUMSOLVEITERATIONS 80"), 25, "MAXIMUMSOLVEITERATIONS 1");
  Solved cached, direct;
  Solve(cached, text, nullptr);
  Solve(direct, text, "0");
  ASSERT_EQ(cached.status, kMaxIterations);
  const InfluenceCache::Counters& n = cached.run.solve.influence->counters();
  EXPECT_EQ(n.rows, 0u);
  EXPECT_GT(n.unpaid, 0u);
  for (int l = 1; l <= direct.store.nlines; ++l)
    EXPECT_TRUE(cached.store.LINEDATA(l).coef == direct.store.LINEDATA(l).coef) << "line " << l;
  EXPECT_EQ(cached.store.FARFIELDDATA.constant, direct.store.FARFIELDDATA.constant);
}


// Circular inhomogeneities alone: a circle's series costs no more to sum than to read from a
// row, so over a full solve the cache keeps nothing and takes no memory (it used to fill rows
// for every circle coefficient at every control point: gigabytes for a thousand circles), and
// the solve is the direct one, bit for bit.
TEST(InfluenceSolveTest, CirclesAloneKeepNoRows) {
  ScratchFolder folder;
  LogCapture log;
  std::string text = kAquifer;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      text += "CIRCULARINHOMOGENEITY c\n " + std::to_string(-150.0 + 60.0 * i) + " " + std::to_string(-150.0 + 60.0 * j) +
              " " + std::to_string(2.0 + 3.0 * ((i + 2 * j) % 5)) + " " + std::to_string(10.0 + 2.0 * ((i + j) % 4)) +
              "\n& 2\n";
  text += "ENDINPUT\n";
  Solved cached, direct;
  Solve(cached, text, nullptr);
  Solve(direct, text, "0");
  ASSERT_EQ(cached.status, kSuccess);
  ASSERT_GT(cached.run.solve.iterations, 1);
  const InfluenceCache& cache = *cached.run.solve.influence;
  EXPECT_EQ(cache.counters().rows, 0u);
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_GT(cache.counters().unpaid, 0u);
  EXPECT_EQ(cached.run.solve.iterations, direct.run.solve.iterations);
  for (int c = 1; c <= direct.store.ncircles; ++c)
    EXPECT_TRUE(cached.store.CIRCLEDATA(c).A == direct.store.CIRCLEDATA(c).A) << "circle " << c;
}
// With superblocks and many circles, the evaluations that the superblocks take (the strings'
// and circles' potentials) go through them: rows would sum the circles one by one. Those with
// string lists (the head-line constants) still come from rows. The solution is the one of the
// direct solve within the expansions' accuracy.
TEST(InfluenceSolveTest, WithSuperblocksManyCirclesGoThroughThem) {
  ScratchFolder folder;
  LogCapture log;
  std::string circles;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j)
      circles += "CIRCULARINHOMOGENEITY c\n " + std::to_string(25.0 + 50.0 * i) + " " + std::to_string(25.0 + 50.0 * j) +
                 " " + std::to_string(5.0 + (i + j) % 7) + " 4\n& 2\n";
  const std::string text = Rivers("SUPERBLOCKS 3 2 IMPLICIT\n" + circles);
  Solved cached, direct;
  Solve(cached, text, nullptr);
  Solve(direct, text, "0");
  ASSERT_EQ(cached.status, kSuccess);
  ASSERT_EQ(direct.status, kSuccess);
  const InfluenceCache::Counters& n = cached.run.solve.influence->counters();
  EXPECT_GT(n.unpaid, 0u);
  EXPECT_GT(n.cached, 0u);
  std::vector<complex> inside;
  for (const complex z : Grid(500.0)) inside.push_back(z + complex(500.0, 500.0));
  const auto [largest, range] = HeadDifference(direct.store, cached.store, inside);
  EXPECT_LT(largest, 1e-6 * range);
}

// The zones model solved by direct sums, and an empty cache to evaluate it with: over many
// passes the ellipses pay their place in the rows; over the ten of a default solve they are
// summed directly beside them, as the circles always are.
struct SolvedZones {
  ScratchFolder folder;
  LogCapture log;
  Solved solved;
  InfluenceCache cache;
  explicit SolvedZones(int passes = 1000) {
    Solve(solved, Zones(), "0");
    cache.Reset(64u << 20, passes);
  }
};

// The rivers model (more than one block of row sums) solved by direct sums, and an empty cache
// to evaluate it with.
struct SolvedRivers {
  ScratchFolder folder;
  LogCapture log;
  Solved solved;
  InfluenceCache cache;
  SolvedRivers() {
    Solve(solved, Rivers(""), "0");
    cache.Reset(64u << 20, 1000);
  }
};

// Evaluations of a solved model from the cache against OMEGAW, for several masks, before and
// after elements move, change kind, order of coefficients or rate.
class RowsEqualTheDirectSum : public testing::TestWithParam<int> {};

TEST_P(RowsEqualTheDirectSum, AsElementsChange) {
  SolvedZones zones(GetParam());
  ASSERT_EQ(zones.solved.status, kSuccess);
  Store& store = zones.solved.store;
  InfluenceCache& cache = zones.cache;
  // Ellipses are kept only over many passes; their columns count as changed.
  const bool all = GetParam() > InfluenceCache::kDefaultPasses;
  std::vector<complex> points = Grid(450.0);
  points.push_back(complex(200.0, 250.0));   // inside the circle
  points.push_back(complex(250.0, -220.0));  // inside the elliptical inhomogeneity
  points.push_back(complex(-300.0, 250.0));  // inside the lake
  points.push_back(complex(-100.0, 0.0));    // inside the polygon
  points.push_back(complex(150.0, 0.1));     // inside the well's screen

  std::vector<EVALMASK> masks(5);
  for (EVALMASK& m : masks) ALLACTIVE(m);
  masks[1].wantW = 0;
  masks[1].E = store.STRINGDATA(1).line(2);
  masks[2].wantOmega = 0;
  masks[3].circleMode = 0;
  masks[3].listCircle(1);
  masks[3].stringMode = 1;
  masks[3].listString(2);
  masks[4].wellsOn = 0;
  masks[4].ellipsesOn = 0;

  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (std::size_t m = 0; m < masks.size(); ++m) {
      std::vector<PointEval> cached(points.size());
      cache.Evaluate(store, 1, static_cast<int>(m), 1, points.data(), static_cast<int>(points.size()), masks[m],
                     cached.data());
      for (std::size_t i = 0; i < points.size(); ++i) {
        PointEval direct;
        OMEGAW(store, points[i], masks[m], direct);
        const PointEval& c = cached[i];
        if (masks[m].wantOmega) {
          EXPECT_NEAR(c.omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
              << "mask " << m << " point " << points[i];
        }
        if (masks[m].wantW) {
          // Near high-order elements the discharge series cancel to a few digits less in
          // either sum (see the line influence test).
          EXPECT_NEAR(std::abs(c.W - direct.W), 0.0, 1e-7 * (1.0 + std::abs(direct.W)))
              << "mask " << m << " point " << points[i];
        }
        EXPECT_EQ(c.K, direct.K);
        EXPECT_EQ(c.inwell, direct.inwell);
        EXPECT_EQ(c.circle, direct.circle);
        EXPECT_EQ(c.ellipse, direct.ellipse);
        EXPECT_EQ(c.inhomogeneity, direct.inhomogeneity);
      }
    }
  };
  check("solved");
  EXPECT_TRUE(cache.keepsLines());
  EXPECT_EQ(cache.keepsEllipses(), all);
  const std::size_t built = cache.counters().rows;
  check("again from the rows");
  EXPECT_EQ(cache.counters().rows, built);

  // New coefficients need nothing recomputed.
  // (The far field follows the coefficients, as every solve keeps it.)
  for (int l = 1; l <= store.nlines; ++l) {
    store.LINEDATA(l).coef[1] *= 1.5;
    GETFARBOTHSETS(store.LINEDATA(l), store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
  }
  store.CIRCLEDATA(1).A[2] += complex(0.3, -0.2);
  store.WELLDATA(1).q *= 2.0;  // but a rate is the wells' column
  check("new coefficients and rate");

  // A vertex of the inhomogeneity moves (points change sides), a line changes kind, the
  // circle grows and the ellipse turns.
  LineRecord& edge = store.LINEDATA(store.STRINGDATA(1).line(1));
  edge.x1 -= 30.0;
  store.LINEDATA(store.STRINGDATA(1).line(4)).x2 -= 30.0;
  LineRecord& wall = store.LINEDATA(store.STRINGDATA(2).line(1));
  wall.kind = 3;
  store.CIRCLEDATA(1).rc = 60.0;
  store.ELLIPSEDATA(1).angle += 25.0;
  const std::size_t before = cache.counters().columns;
  check("moved and changed");
  EXPECT_GE(cache.counters().columns, before + (all ? 4 : 3));
  EXPECT_EQ(cache.counters().rows, built);  // the points stayed, so did their rows

  // A row whose point moves is rebuilt.
  points[0] += complex(1.0, 1.0);
  check("a point moved");
  EXPECT_EQ(cache.counters().rows, built + masks.size());  // one row of each mask
}

// A model whose line elements carry nothing yet leaves most columns of every row waiting; as
// the elements take their coefficients a few at a time (the first pass of a solve), the rows
// fill them and their sums stay the direct ones, also after a point moves.
TEST(InfluenceCacheTest, ColumnsWaitingForCoefficientsAreFilledAsTheyCome) {
  SolvedRivers rivers;
  ASSERT_EQ(rivers.solved.status, kSuccess);
  Store& store = rivers.solved.store;
  InfluenceCache& cache = rivers.cache;
  ASSERT_GT(store.nlines, 64);
  std::vector<std::vector<double>> coefficients;
  for (int l = 1; l <= store.nlines; ++l) {
    LineRecord& line = store.LINEDATA(l);
    coefficients.emplace_back(line.coef.begin(), line.coef.end());
    std::fill(line.coef.begin(), line.coef.end(), 0.0);
    GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
  }
  std::vector<complex> points = Grid(480.0);
  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;
  const auto check = [&](int restored) {
    SCOPED_TRACE(testing::Message() << restored << " elements with coefficients");
    std::vector<PointEval> cached(points.size());
    cache.Evaluate(store, kSiteHeadSolve, 1, 1, points.data(), static_cast<int>(points.size()), mask, cached.data());
    for (std::size_t i = 0; i < points.size(); ++i) {
      PointEval direct;
      OMEGAW(store, points[i], mask, direct);
      ASSERT_NEAR(cached[i].omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
          << "point " << points[i];
    }
  };
  check(0);
  int restored = 0;
  for (const int step : {1, 2, 5, 13, 40, 1000}) {
    for (int k = 0; k < step && restored < store.nlines; ++k, ++restored) {
      LineRecord& line = store.LINEDATA(restored + 1);
      std::copy(coefficients[static_cast<std::size_t>(restored)].begin(), coefficients[static_cast<std::size_t>(restored)].end(), line.coef.begin());
      GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
    }
    check(restored);
  }
  EXPECT_GT(cache.counters().cached, 0u);
  const std::size_t built = cache.counters().rows;
  points[3] += complex(2.0, -1.0);
  check(restored);
  EXPECT_EQ(cache.counters().rows, built + 1);
}

// Columns an evaluation takes nothing from are not filled; when such an element moves (or
// changes its coefficients) meanwhile, the row's numbers of it are out of date, and the next
// evaluation that takes it fills them afresh. Evaluations that take only some families from a
// full row (the wells alone, every element but one) give the direct sum too. Few moved
// elements and more than a row lists as waiting both.
TEST(InfluenceCacheTest, ColumnsChangedWhileLeftOutAreFilledWhenTakenAgain) {
  SolvedRivers rivers;
  ASSERT_EQ(rivers.solved.status, kSuccess);
  Store& store = rivers.solved.store;
  InfluenceCache& cache = rivers.cache;
  ASSERT_GT(store.nlines, 64);
  const std::vector<complex> points = Grid(480.0);
  EVALMASK all, wellsOnly, withoutFirst;
  ALLACTIVE(all);
  all.wantW = 0;
  wellsOnly = all;
  wellsOnly.stringMode = 1;  // no string listed: no line takes part
  withoutFirst = all;
  withoutFirst.E = 1;
  const auto check = [&](const EVALMASK& mask, const char* when) {
    SCOPED_TRACE(when);
    std::vector<PointEval> cached(points.size());
    cache.Evaluate(store, kSiteHeadSolve, 1, 1, points.data(), static_cast<int>(points.size()), mask, cached.data());
    for (std::size_t i = 0; i < points.size(); ++i) {
      PointEval direct;
      OMEGAW(store, points[i], mask, direct);
      ASSERT_NEAR(cached[i].omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
          << "point " << points[i];
    }
  };
  check(all, "every element");
  check(wellsOnly, "the wells alone from the full rows");
  const std::size_t built = cache.counters().rows;
  for (const int moved : {3, 50}) {
    SCOPED_TRACE(testing::Message() << moved << " elements moved");
    std::vector<std::vector<double>> saved;
    // The first elements lose their coefficients and move: the evaluation takes nothing
    // from them, so their columns wait.
    for (int l = 1; l <= moved; ++l) {
      LineRecord& line = store.LINEDATA(l);
      saved.emplace_back(line.coef.begin(), line.coef.end());
      std::fill(line.coef.begin(), line.coef.end(), 0.0);
      line.x1 += 3.0;
      line.y2 -= 2.0;
      GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
    }
    check(all, "moved without coefficients");
    check(wellsOnly, "the wells alone");
    // They take their coefficients again; the first is left out of one more evaluation.
    for (int l = 1; l <= moved; ++l) {
      LineRecord& line = store.LINEDATA(l);
      std::copy(saved[At(l - 1)].begin(), saved[At(l - 1)].end(), line.coef.begin());
      GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
    }
    check(withoutFirst, "all but the first");
    check(all, "with their coefficients again");
    check(wellsOnly, "the wells alone again");
  }
  EXPECT_EQ(cache.counters().rows, built);  // the points stayed, so did their rows
}

// The evaluations that force near fields take the head lines as constants: their rows hold one
// number a line element, the basis values the head-line constants read (bit for bit the
// values HEADBASIS computes without a row), and give the direct
// sum as lines move; a forced evaluation that takes more than those numbers is summed
// directly.
TEST(InfluenceCacheTest, RowsOfForcedNearFieldsHoldTheLinearCoefficients) {
  ScratchFolder folder;
  LogCapture log;
  Solved solved;
  Solve(solved, Rivers(""), "0");
  ASSERT_EQ(solved.status, kSuccess);
  Store& store = solved.store;
  std::vector<int> lines{0};
  for (int l = 1; l <= store.nlines; ++l) lines.push_back(l);
  InfluenceCache cache;
  cache.Reset(64u << 20, 1000);
  const std::vector<complex> points = Grid(480.0);
  const int n = static_cast<int>(points.size());
  EVALMASK constants;
  ALLACTIVE(constants);
  constants.wantW = 0;
  constants.wellsOn = constants.circlesOn = constants.ellipsesOn = 0;
  constants.forceNear = 1;
  const auto check = [&](const char* when, const EVALMASK& mask) {
    SCOPED_TRACE(when);
    std::vector<PointEval> cached(points.size());
    cache.Evaluate(store, kSiteHeadLines, 0, 1, points.data(), n, mask, cached.data());
    for (std::size_t i = 0; i < points.size(); ++i) {
      PointEval direct;
      OMEGAW(store, points[i], mask, direct);
      ASSERT_NEAR(cached[i].omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
          << "point " << points[i];
    }
  };
  const auto basis = [&](const char* when) {
    SCOPED_TRACE(when);
    std::vector<const double*> rows(points.size());
    cache.RowsPotentials(store, kSiteHeadLines, 0, 1, n, true, rows.data());
    for (std::size_t i = 0; i < points.size(); i += 7) {
      ASSERT_NE(rows[i], nullptr);
      for (int l = 1; l <= store.nlines; l += 3) {
        const std::ptrdiff_t offset = cache.NearLinearOffset(l);
        ASSERT_GE(offset, 0);
        // The same number, not only a close one: a solve that reads some basis values from
        // rows and computes the others (a limited cache, the processes of a parallel run)
        // must come out as the solve that reads them all from rows.
        EXPECT_EQ(-0.5 * rows[i][offset], HEADBASIS(store, l, points[i])) << "line " << l;
      }
    }
  };
  {
    const HeadLinesAsConstants constantParts(store, lines, false);
    check("the constant parts", constants);
    const std::size_t held = cache.bytes();
    EXPECT_LT(held, points.size() * (static_cast<std::size_t>(store.nlines) * sizeof(double) + 400));
  }
  basis("solved");
  const std::size_t built = cache.counters().rows, columns = cache.counters().columns;
  // A line moves: its number in every row follows it.
  store.LINEDATA(5).x2 += 7.0;
  store.LINEDATA(6).x1 += 7.0;
  SETLINECONSTANTS(store.LINEDATA(5), complex(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref));
  SETLINECONSTANTS(store.LINEDATA(6), complex(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref));
  {
    const HeadLinesAsConstants constantParts(store, lines, false);
    check("a line moved", constants);
  }
  EXPECT_EQ(cache.counters().rows, built);
  EXPECT_EQ(cache.counters().columns, columns + 2);
  basis("a line moved");
  // Full coefficients and the wells: more than the rows hold.
  const std::size_t direct = cache.counters().direct;
  EVALMASK everything = constants;
  everything.wellsOn = 1;
  check("with the wells", everything);
  EXPECT_EQ(cache.counters().direct, direct);  // the rows were found, their sums taken directly
}

INSTANTIATE_TEST_SUITE_P(InfluenceCacheTest, RowsEqualTheDirectSum,
                         testing::Values(1000, InfluenceCache::kDefaultPasses));

// Every element's potential but leftOut's.
EVALMASK PotentialMask(int leftOut) {
  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;
  mask.E = leftOut;
  return mask;
}

// A request's points evaluated through the cache, as its local solve asks for them.
std::vector<PointEval> EvaluateRequest(InfluenceCache& cache, const Store& store, const ControlRequest& request) {
  std::vector<PointEval> cached(request.z.size());
  cache.Evaluate(store, request.site, request.owner, 1, request.z.data(), static_cast<int>(request.z.size()),
                 request.mask, cached.data());
  return cached;
}

// The cache's potentials at the points, with leftOut left out, against OMEGAW's.
void ExpectCachedPotentials(InfluenceCache& cache, const Store& store, const std::vector<complex>& points,
                            int leftOut) {
  const EVALMASK mask = PotentialMask(leftOut);
  std::vector<PointEval> cached(points.size());
  cache.Evaluate(store, 1, leftOut, 1, points.data(), static_cast<int>(points.size()), mask, cached.data());
  for (std::size_t i = 0; i < points.size(); ++i) {
    PointEval direct;
    OMEGAW(store, points[i], mask, direct);
    EXPECT_NEAR(cached[i].omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
        << points[i];
  }
}

// Within local solves an evaluation takes afresh only the elements named as changed: named
// changes of coefficients, order and far-term count give the direct sum, and the check finds
// a change that was not named.
TEST(InfluenceCacheTest, LocalSolvesTakeTheNamedChanges) {
  SolvedZones zones;
  ASSERT_EQ(zones.solved.status, kSuccess);
  Store& store = zones.solved.store;
  InfluenceCache& cache = zones.cache;
  const std::vector<complex> points = Grid(450.0);
  const int n = static_cast<int>(points.size());
  const int a = store.STRINGDATA(1).line(2), b = store.STRINGDATA(2).line(1);
  auto agrees = [&](int leftOut, const char* when) {
    SCOPED_TRACE(when);
    ExpectCachedPotentials(cache, store, points, leftOut);
  };
  SetLocalSolveCheck(true);
  {
    const LocalSolves local(&cache);
    agrees(a, "first evaluation");
    // (The far field follows the coefficients, as every solve keeps it.)
    const auto refar = [&](int l) {
      GETFARBOTHSETS(store.LINEDATA(l), store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
    };
    store.LINEDATA(a).coef[0] += 0.25;
    store.LINEDATA(b).coef[1] -= 0.5;
    refar(a);
    refar(b);
    local.changed(a);
    local.changed(b);
    agrees(b, "new coefficients of two elements");
    LineRecord& line = store.LINEDATA(a);
    line.coef[2] = 0.1;
    refar(a);
    local.changed(a);
    agrees(b, "a new far field");
    line.order -= 1;  // the layout is built anew
    refar(a);
    local.changed(a);
    agrees(b, "a lower order");
    store.LINEDATA(b).coef[0] += 1.0;  // not named
    refar(b);
    std::vector<PointEval> out(points.size());
    EXPECT_THROW(cache.Evaluate(store, 1, a, 1, points.data(), n, PotentialMask(a), out.data()), std::logic_error);
  }
  SetLocalSolveCheck(false);
  agrees(a, "after the local solves");
}

// Within local solves a block of the row sums that neither the last evaluation nor this one
// leaves out keeps its state while its coefficients stay: an element named as changed there,
// far from the elements left out, is taken at the next evaluation, and so is the element left
// out before. The check of the named changes is off: it gathers everything anew.
TEST(InfluenceCacheTest, LocalSolvesTakeChangesAwayFromTheElementsLeftOut) {
  SolvedRivers rivers;
  ASSERT_EQ(rivers.solved.status, kSuccess);
  Store& store = rivers.solved.store;
  InfluenceCache& cache = rivers.cache;
  std::vector<complex> points;
  for (const complex z : Grid(500.0)) points.push_back(z + complex(500.0, 500.0));
  // The first and the last river's first elements, and one of the fourth river.
  const int first = store.STRINGDATA(1).line(1), last = store.STRINGDATA(8).line(1),
            middle = store.STRINGDATA(4).line(6);
  auto agrees = [&](int leftOut, const char* when) {
    SCOPED_TRACE(when);
    ExpectCachedPotentials(cache, store, points, leftOut);
  };
  const auto change = [&](const LocalSolves& local, int l, double by) {
    store.LINEDATA(l).coef[1] += by;
    GETFARBOTHSETS(store.LINEDATA(l), store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
    local.changed(l);
  };
  const LocalSolves local(&cache);
  agrees(first, "first evaluation");
  agrees(first, "again from the rows");
  change(local, last, -0.5);
  agrees(first, "an element far from the one left out");
  change(local, first, 0.25);
  agrees(last, "the element left out before, another left out");
  change(local, middle, 0.3);
  agrees(last, "an element between them");
  agrees(first, "the first left out again");
}

// Weighted sums over groups of points from one row a group against the weighted sums of
// OMEGAW at the points, with every point's conductivity, for several masks: before and after
// the elements' coefficients change and elements move, when a point moves or a weight
// changes (the group's row is rebuilt), with no room for rows, and on several threads (the
// same numbers).
TEST(InfluenceCacheTest, GroupsEqualTheWeightedDirectSums) {
  SolvedZones zones(1000);
  ASSERT_EQ(zones.solved.status, kSuccess);
  Store& store = zones.solved.store;
  InfluenceCache& cache = zones.cache;
  constexpr int m = 4;
  std::vector<complex> points = Grid(450.0);
  // Inside the circle, the elliptical inhomogeneity, the lake, the polygon and a well's screen.
  for (const complex z : {complex(200.0, 250.0), complex(250.0, -220.0), complex(-300.0, 250.0), complex(-100.0, 0.0),
                          complex(150.0, 0.1)})
    points.push_back(z);
  points.resize(points.size() / m * m);
  const int groups = static_cast<int>(points.size()) / m;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> weight(-1.5, 2.0);
  std::vector<double> w(points.size());
  for (double& v : w) v = weight(random);

  std::vector<EVALMASK> masks(4);
  for (EVALMASK& mask : masks) {
    ALLACTIVE(mask);
    mask.wantW = 0;
  }
  masks[1].stringMode = 1;  // the first two strings only
  masks[1].listString(1);
  masks[1].listString(2);
  masks[2].wellsOn = 0;
  masks[2].ellipsesOn = 0;
  masks[3].wantW = 1;  // the potential alone all the same

  auto expected = [&](const EVALMASK& mask, int g, std::vector<double>& K) {
    EVALMASK potential = mask;
    potential.wantW = 0;
    double sum = 0.0;
    for (int k = 0; k < m; ++k) {
      PointEval direct;
      OMEGAW(store, points[At(g * m + k)], potential, direct);
      sum += w[At(g * m + k)] * direct.omega.real();
      K[At(g * m + k)] = direct.K;
    }
    return sum;
  };
  auto check = [&](InfluenceCache* through, const char* when) {
    SCOPED_TRACE(when);
    for (std::size_t i = 0; i < masks.size(); ++i) {
      std::vector<double> sums(At(groups)), K(points.size(), -1.0), directK(points.size());
      GROUPEDOMEGAW(store, through, kSiteHeadLineGroups, static_cast<int>(i), 1, points.data(), w.data(), m, groups,
                    masks[i], sums.data(), K.data());
      for (int g = 0; g < groups; ++g) {
        const double direct = expected(masks[i], g, directK);
        EXPECT_NEAR(sums[At(g)], direct, 1e-10 * (1.0 + std::abs(direct))) << "mask " << i << " group " << g;
      }
      EXPECT_EQ(K, directK) << "mask " << i;
    }
  };
  check(&cache, "solved");
  const std::size_t built = cache.counters().rows;
  EXPECT_EQ(built, masks.size() * At(groups));
  EXPECT_GT(cache.counters().cached, 0u);
  check(&cache, "again from the rows");
  EXPECT_EQ(cache.counters().rows, built);

  for (int l = 1; l <= store.nlines; ++l) {
    store.LINEDATA(l).coef[1] *= 1.5;
    GETFARBOTHSETS(store.LINEDATA(l), store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
  }
  store.CIRCLEDATA(1).A[2] += complex(0.3, -0.2);
  store.WELLDATA(1).q *= 2.0;
  check(&cache, "new coefficients and rate");
  store.LINEDATA(store.STRINGDATA(1).line(1)).x1 -= 30.0;
  store.LINEDATA(store.STRINGDATA(1).line(4)).x2 -= 30.0;
  store.CIRCLEDATA(1).rc = 60.0;
  store.ELLIPSEDATA(1).angle += 25.0;
  check(&cache, "moved and changed");
  EXPECT_EQ(cache.counters().rows, built);

  // A moved point and a new weight: their groups' rows are rebuilt, in every mask's rows.
  points[1] += complex(1.0, 1.0);
  w[At(2 * m + 3)] *= 0.5;
  check(&cache, "a point moved and a weight changed");
  EXPECT_EQ(cache.counters().rows, built + 2 * masks.size());

  // The same sums on four threads, to the bit; and directly, without a cache.
  std::vector<double> one(At(groups)), four(At(groups));
  GROUPEDOMEGAW(store, &cache, kSiteHeadLineGroups, 0, 1, points.data(), w.data(), m, groups, masks[0], one.data(),
                nullptr);
  SetThreadCount(4);
  SetThreadedWork(0);
  InfluenceCache threaded;
  threaded.Reset(64u << 20, 1000);
  GROUPEDOMEGAW(store, &threaded, kSiteHeadLineGroups, 0, 1, points.data(), w.data(), m, groups, masks[0],
                four.data(), nullptr);
  SetThreadedWork(kDefaultThreadedWork);
  SetThreadCount(0);
  EXPECT_EQ(one, four);
  check(nullptr, "without a cache");
  // No room for a row: every group summed directly.
  InfluenceCache none;
  none.Reset(1, 1000);
  check(&none, "no room");
  EXPECT_EQ(none.counters().rows, 0u);
}

// A group row's numbers of a line element are the weighted sums of the element's influences at
// the group's points, added in point order, to the bit (the fill adds a batch's numbers in one
// run where its columns lie together, else column by column): for every element, with the
// columns of the other strings waiting (a mask of the first and third strings, which leaves a
// gap in the batches) and filled later (the row's potentials read whole), and with every
// string at once.
TEST(InfluenceCacheTest, GroupRowsHoldTheWeightedSumsOfTheirPointsInfluences) {
  SolvedZones zones(1000);
  ASSERT_EQ(zones.solved.status, kSuccess);
  Store& store = zones.solved.store;
  InfluenceCache& cache = zones.cache;
  constexpr int m = 3;
  std::vector<complex> points = Grid(450.0);
  points.resize(std::min<std::size_t>(points.size() / m * m, 8 * m));
  const int groups = static_cast<int>(points.size()) / m;
  std::vector<double> w(points.size());
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = 0.75 - 0.37 * static_cast<double>(i % 5);

  const FarFieldData& far = store.FARFIELDDATA;
  std::vector<LineInfluenceGeometry> lines(At(store.nlines) + 1);
  for (int l = 1; l <= store.nlines; ++l) lines[At(l)] = LINEINFLUENCEGEOMETRY(store.LINEDATA(l), {far.xref, far.yref});
  ASSERT_GT(store.nstrings, 2);
  for (const bool twoStrings : {true, false}) {
    SCOPED_TRACE(twoStrings ? "two strings" : "every string");
    EVALMASK mask;
    ALLACTIVE(mask);
    mask.wantW = 0;
    if (twoStrings) {
      mask.stringMode = 1;
      mask.listString(1);
      mask.listString(3);
    }
    const int owner = twoStrings ? 1 : 0;
    std::vector<double> sums(At(groups));
    GROUPEDOMEGAW(store, &cache, kSiteHeadLineGroups, owner, 1, points.data(), w.data(), m, groups, mask,
                  sums.data(), nullptr);
    for (int g = 0; g < groups; ++g) {
      const double* row = cache.RowPotentials(store, kSiteHeadLineGroups, owner, 1 + g, false);
      ASSERT_NE(row, nullptr);
      std::vector<std::vector<double>> expected(At(store.nlines) + 1, std::vector<double>(maxorder + 1));
      for (int k = 0; k < m; ++k) {
        const std::size_t p = At(g * m + k);
        std::vector<std::vector<double>> at(At(store.nlines) + 1, std::vector<double>(maxorder + 1));
        std::vector<LineInfluenceTask> tasks;
        for (int l = 1; l <= store.nlines; ++l) tasks.push_back({&lines[At(l)], at[At(l)].data(), nullptr});
        LINEINFLUENCES(points[p], tasks.data(), tasks.size(), store.FGTABLES, FARMOMENTS(), 0);
        for (int l = 1; l <= store.nlines; ++l)
          for (int n = 0; n <= lines[At(l)].N; ++n)
            expected[At(l)][At(n)] =
                k == 0 ? w[p] * at[At(l)][At(n)] : expected[At(l)][At(n)] + w[p] * at[At(l)][At(n)];
      }
      for (int l = 1; l <= store.nlines; ++l) {
        const std::ptrdiff_t offset = cache.LineOffset(l);
        ASSERT_GE(offset, 0);
        for (int n = 0; n <= lines[At(l)].N; ++n)
          EXPECT_EQ(row[offset + n], expected[At(l)][At(n)]) << "group " << g << " line " << l << " coefficient " << n;
      }
    }
  }
}

// A pass of local solves through the plan Prefill makes: each evaluation finds most of its
// rows' products taken ahead (on the workers, or at the evaluation with one thread), outside
// their windows and in their windows' settled parts, which stand as the check takes them again
// at the evaluation, to the bit; the evaluations give the direct sums, also through the changes
// the plan does not expect (elements far from the one solved, an element solved a segment
// before changed again, an element moved, a request asked again out of order); and one thread
// and four give the same numbers. The same when every constant coefficient is zero until the
// pass is well under way: the layout is then built anew with the constants in place, part-way
// through the pass, and the evaluations after it go on without the plan.
TEST(InfluenceCacheTest, SumsTakenAheadOfAPassStandThroughItsChanges) {
  const auto pass = [](int threads, bool laterConstants, std::size_t& ahead, std::size_t& settled) {
    SolvedRivers rivers;
    EXPECT_EQ(rivers.solved.status, kSuccess);
    Store& store = rivers.solved.store;
    InfluenceCache& cache = rivers.cache;
    const int n = store.nlines;
    if (laterConstants)
      for (int l = 1; l <= n; ++l) {
        LineRecord& line = store.LINEDATA(l);
        line.coef[0] = 0.0;
        GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
      }
    EXPECT_GT(n, 100);  // more requests than the windows of a few segments
    std::vector<ControlRequest> requests;
    for (int l = 1; l <= n; ++l) {
      const LineRecord& line = store.LINEDATA(l);
      ControlRequest& request = requests.emplace_back();
      request.site = kSiteHeadSolve;
      request.owner = l;
      for (int j = 0; j < 5; ++j) request.z.push_back(OnElement(line, -0.8 + 0.4 * j, 1e-3));
      request.mask = PotentialMask(l);
    }
    SetThreadCount(threads);
    SetThreadedWork(0);
    SetLocalSolveCheck(true);
    std::vector<double> values;
    const auto evaluate = [&](const ControlRequest& request) {
      const std::vector<PointEval> cached = EvaluateRequest(cache, store, request);
      for (std::size_t i = 0; i < request.z.size(); ++i) {
        PointEval direct;
        OMEGAW(store, request.z[i], request.mask, direct);
        EXPECT_NEAR(cached[i].omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
            << "element " << request.owner << " point " << i;
        values.push_back(cached[i].omega.real());
      }
    };
    {
      const BackgroundWork passWork(threads);
      cache.Prefill(store, requests);
      const LocalSolves local(&cache);
      int p = 0;
      const auto change = [&](int l, double by) {
        LineRecord& line = store.LINEDATA(l);
        if (!laterConstants || p >= 50) line.coef[0] += by;
        line.coef[2] -= 0.5 * by;
        GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
        local.changed(l);
      };
      for (; p < n; ++p) {
        if (p == 60) evaluate(requests[20]);  // out of order
        EXPECT_NO_THROW(evaluate(requests[At(p)])) << "request " << p;
        change(p + 1, 0.01 * (p % 7 + 1));
        if (p % 9 == 4) change((p + n / 2) % n + 1, -0.02);  // far outside the window
        if (p == 70) change(p - 5, 0.003);                    // settled for the next segments
        if (p == 40) {
          // An element ahead moves with its neighbour's end.
          LineRecord& a = store.LINEDATA(p + 31);
          LineRecord& b = store.LINEDATA(p + 32);
          a.x2 += 2.0;
          b.x1 += 2.0;
          for (LineRecord* line : {&a, &b}) {
            SETLINECONSTANTS(*line, complex(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref));
            GETFARBOTHSETS(*line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
          }
          local.changed(p + 31);
          local.changed(p + 32);
        }
      }
    }
    SetLocalSolveCheck(false);
    SetThreadedWork(kDefaultThreadedWork);
    SetThreadCount(0);
    ahead = cache.counters().partial;
    settled = cache.counters().settled;
    EXPECT_GE(cache.counters().columns, 2u);  // the element that moved and its neighbour
    EXPECT_GT(cache.counters().constants, 0u);
    return values;
  };
  for (const bool laterConstants : {false, true}) {
    SCOPED_TRACE(laterConstants ? "constants zero until later" : "constants throughout");
    std::size_t aheadOne = 0, aheadFour = 0, settledOne = 0, settledFour = 0;
    const std::vector<double> one = pass(1, laterConstants, aheadOne, settledOne);
    const std::vector<double> four = pass(4, laterConstants, aheadFour, settledFour);
    EXPECT_EQ(one, four);
    EXPECT_EQ(aheadOne, 0u);  // no workers to hand sums to
    EXPECT_EQ(settledOne, 0u);
    EXPECT_GT(aheadFour, 0u);
    // A settled part is taken once the sums outside its window are done; with the layout built
    // anew at request 50 only the first segments have the chance.
    if (!laterConstants) {
      EXPECT_GT(settledFour, 0u);
    }
  }
}

// Rows filled while every line element's constant coefficient is zero hold no constants; once
// the constants come back the layout is built anew with them in place and the rows made again:
// their sums (of potential, discharge and groups of points) are the direct ones, and the same
// bits as those of a cache that had the constants from the start, on one thread and on four;
// under a limit that held the rows without constants, the points that find no room are summed
// directly.
TEST(InfluenceCacheTest, ConstantsTakenAfterTheRowsAreFilled) {
  for (const int threads : {1, 4})
    for (const bool tight : {false, true}) {
      SCOPED_TRACE(testing::Message() << threads << " threads" << (tight ? ", no room for the constants" : ""));
      SolvedRivers rivers;
      ASSERT_EQ(rivers.solved.status, kSuccess);
      Store& store = rivers.solved.store;
      std::vector<double> constants;
      const auto setConstants = [&](bool zero) {
        for (int l = 1; l <= store.nlines; ++l) {
          LineRecord& line = store.LINEDATA(l);
          if (zero) constants.push_back(line.coef[0]);
          line.coef[0] = zero ? 0.0 : constants[At(l - 1)];
          GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), store.SOLVERSETTINGS);
        }
      };
      setConstants(true);
      SetThreadCount(threads);
      SetThreadedWork(0);
      std::vector<complex> points = Grid(480.0);
      constexpr int m = 3;
      points.resize(points.size() / m * m);
      std::vector<double> w(points.size());
      for (std::size_t i = 0; i < w.size(); ++i) w[i] = 0.6 - 0.21 * static_cast<double>(i % 4);
      EVALMASK both, potential;
      ALLACTIVE(both);
      ALLACTIVE(potential);
      potential.wantW = 0;
      // The sums, as evaluated.
      const auto check = [&](InfluenceCache& cache, const char* when) {
        SCOPED_TRACE(when);
        std::vector<double> sums;
        for (const EVALMASK* mask : {&both, &potential}) {
          std::vector<PointEval> cached(points.size());
          cache.Evaluate(store, kSiteHeadSolve, mask == &both ? 1 : 2, 1, points.data(),
                         static_cast<int>(points.size()), *mask, cached.data());
          for (std::size_t i = 0; i < points.size(); ++i) {
            sums.insert(sums.end(), {cached[i].omega.real(), cached[i].W.real(), cached[i].W.imag()});
            PointEval direct;
            OMEGAW(store, points[i], *mask, direct);
            EXPECT_NEAR(cached[i].omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
                << "point " << points[i];
            if (mask == &both) {
              EXPECT_NEAR(std::abs(cached[i].W - direct.W), 0.0, 1e-7 * (1.0 + std::abs(direct.W)))
                  << "point " << points[i];
            }
          }
        }
        const int groups = static_cast<int>(points.size()) / m;
        std::vector<double> grouped(At(groups)), expected(At(groups));
        GROUPEDOMEGAW(store, &cache, kSiteHeadLineGroups, 0, 1, points.data(), w.data(), m, groups, potential,
                      grouped.data(), nullptr);
        GROUPEDOMEGAW(store, nullptr, kSiteHeadLineGroups, 0, 1, points.data(), w.data(), m, groups, potential,
                      expected.data(), nullptr);
        for (int g = 0; g < groups; ++g)
          EXPECT_NEAR(grouped[At(g)], expected[At(g)], 1e-10 * (1.0 + std::abs(expected[At(g)]))) << "group " << g;
        sums.insert(sums.end(), grouped.begin(), grouped.end());
        return sums;
      };
      InfluenceCache& cache = rivers.cache;
      check(cache, "without constants");
      EXPECT_EQ(cache.counters().constants, 0u);
      const std::size_t rows = cache.counters().rows, bytes = cache.bytes();
      if (tight) cache.Reset(bytes + 4096, 1000);
      if (tight) check(cache, "without constants, again");
      const std::size_t cached = cache.counters().cached;
      setConstants(false);
      const std::vector<double> later = check(cache, "with constants");
      EXPECT_EQ(cache.counters().constants, 1u);
      if (tight) {
        EXPECT_GT(cache.counters().direct, 0u);
      } else {
        EXPECT_EQ(cache.counters().rows, 2 * rows);  // the rows made again
        EXPECT_EQ(cache.counters().cached, 2 * cached);
        EXPECT_GT(cache.bytes(), bytes);
        InfluenceCache fresh;
        fresh.Reset(64u << 20, 1000);
        const std::vector<double> throughout = check(fresh, "constants from the start");
        ASSERT_EQ(later.size(), throughout.size());
        EXPECT_EQ(std::memcmp(later.data(), throughout.data(), later.size() * sizeof(double)), 0);
        // Once taken, the constants stay in place while they are zero again.
        setConstants(true);
        check(cache, "constants zero again");
        EXPECT_EQ(cache.counters().constants, 1u);
        EXPECT_EQ(cache.counters().rows, 2 * rows);
      }
      SetThreadedWork(kDefaultThreadedWork);
      SetThreadCount(0);
    }
}

// The points of a pass's requests find what they take beside their rows (containment,
// conductivity) when Prefill fills their rows, on the fill's threads and under each request's
// own mask; their evaluations give what OMEGAW gives at them, on one thread and on four, and
// again after the well whose screen holds a point has moved away from it.
TEST(InfluenceCacheTest, PointsPreparedAheadTakeTheirContainmentAsTheDirectSum) {
  const std::vector<complex> inside{
      complex(150.0, 0.1),     // the well's screen
      complex(200.0, 250.0),   // the circle
      complex(250.0, -220.0),  // the elliptical inhomogeneity
      complex(-300.0, 250.0),  // the lake
      complex(-100.0, 0.0),    // the polygon
      complex(400.0, 400.0),   // none of them
  };
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    SolvedZones zones;
    ASSERT_EQ(zones.solved.status, kSuccess);
    Store& store = zones.solved.store;
    InfluenceCache& cache = zones.cache;
    std::vector<ControlRequest> requests;
    for (int variant = 0; variant < 3; ++variant) {
      ControlRequest& request = requests.emplace_back();
      request.site = kSiteHeadSolve;
      request.owner = variant + 1;
      request.z = inside;
      request.mask = PotentialMask(store.STRINGDATA(1).line(1));
      if (variant == 1) request.mask.wellsOn = 0;  // no well's screen holds a point
      if (variant == 2) request.mask.ellipsesOn = 0;
    }
    SetThreadCount(threads);
    SetThreadedWork(0);
    const auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      const BackgroundWork passWork(threads);
      cache.Prefill(store, requests);
      for (const ControlRequest& request : requests) {
        const std::vector<PointEval> cached = EvaluateRequest(cache, store, request);
        for (std::size_t i = 0; i < request.z.size(); ++i) {
          PointEval direct;
          OMEGAW(store, request.z[i], request.mask, direct);
          const PointEval& c = cached[i];
          EXPECT_NEAR(c.omega.real(), direct.omega.real(), 1e-10 * (1.0 + std::abs(direct.omega.real())))
              << "request " << request.owner << " point " << i;
          EXPECT_EQ(c.K, direct.K) << "request " << request.owner << " point " << i;
          EXPECT_EQ(c.inwell, direct.inwell) << "request " << request.owner << " point " << i;
          EXPECT_EQ(c.circle, direct.circle) << "request " << request.owner << " point " << i;
          EXPECT_EQ(c.ellipse, direct.ellipse) << "request " << request.owner << " point " << i;
          EXPECT_EQ(c.inhomogeneity, direct.inhomogeneity) << "request " << request.owner << " point " << i;
        }
      }
    };
    check("prepared");
    EXPECT_GT(cache.counters().prefilled, 0u);
    PointEval before;
    OMEGAW(store, inside[0], requests[0].mask, before);
    EXPECT_EQ(before.inwell, 1);
    store.WELLDATA(1).xw += 5.0;  // the point leaves its screen
    check("the well moved");
    SetThreadedWork(kDefaultThreadedWork);
    SetThreadCount(0);
  }
}

TEST(InfluenceCacheTest, LimitFromTheEnvironment) {
  {
    const CacheLimit limit("12.5");
    EXPECT_EQ(InfluenceLimitFromEnvironment(), static_cast<std::size_t>(12.5 * 1024 * 1024));
  }
  for (const char* text : {"", "-3", "12 MB", "nan", "inf"}) {
    const CacheLimit limit(text);
    EXPECT_EQ(InfluenceLimitFromEnvironment(), DefaultInfluenceLimit()) << text;
  }
  const CacheLimit none(nullptr);
  EXPECT_EQ(InfluenceLimitFromEnvironment(), DefaultInfluenceLimit());
  EXPECT_GT(DefaultInfluenceLimit(), 0u);
}

}  // namespace
}  // namespace tovel
