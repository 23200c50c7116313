// The solve on several threads is the solve of one thread: status, passes and every
// coefficient bit for bit with 1, 3 and 8 threads, for line sinks, head strings, every
// string type, wells, inhomogeneities, a leaky wall, circles and ellipses, an area sink and a
// river, in Gauss-Seidel order and under JACOBI, with the influence cache on, off and too
// small for every row, with evaluations put on threads at any size. The rows the cache fills
// ahead of a pass are the rows the pass then evaluates; under JACOBI the evaluations summed
// ahead give the solution of the direct sums.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/threads.h"
#include "elements/superblocks.h"
#include "elements/superblocksupkeep.h"
#include "solvefixture.h"
#include "solver/influence.h"
#include "solver/solve.h"

namespace tovel {
namespace {

using solvefixture::CacheLimit;
using solvefixture::LogCapture;
using solvefixture::Read;
using testing_support::ScratchFolder;

const std::string kAquifer = "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.2 0.05\nREFERENCEPOINT 2000 0 25\n"
                             "SOLVEONLY\nMAXIMUMSOLVEITERATIONS 30\n";

std::string Strings(const std::string& solver) { return solvefixture::EveryStringType(kAquifer + solver); }

std::string HeadsAndWells(const std::string& solver) {
  return kAquifer + solver +
         "HEAD river 1\n -300 -300 20.5\n -290 -100 20.3\n -310 100 20.1\n -300 300 19.9\n&\n"
         "HEAD river 2\n 300 -300 19.5\n 320 -50 19.4\n 300 300 19.0\n& 2\n"
         "DRAIN d\n 2\n 40\n -200 0\n -150 50\n&\n"
         "WELL w1\n -50 -50 300 0.2\n&\nWELL w2\n 200 100 150 0.2\n&\nENDINPUT\n";
}

std::string Zones(const std::string& solver) { return solvefixture::Zones(kAquifer + solver); }

// HEAD strings in a row share their local solves; a leaky wall, whose solve changes its
// elements without naming them, ends the run between them.
std::string HeadsAroundAWall(const std::string& solver) {
  return kAquifer + solver +
         "HEAD river 1\n -300 -300 20.5\n -290 -100 20.3\n -310 100 20.1\n -300 300 19.9\n&\n"
         "LEAKYWALL lw\n 0.5\n 2 1 3\n -100 -200\n -90 0\n -100 200\n&\n"
         "HEAD river 2\n 300 -300 19.5\n 320 -50 19.4\n 300 300 19.0\n& 2\n"
         "HEAD river 3\n 100 -300 19.8\n 120 0 19.7\n&\n"
         "WELL w1\n -50 -50 300 0.2\n&\nWELL w2\n 200 100 150 0.2\n&\nENDINPUT\n";
}

using solvefixture::AreasAndRiver;

// The bits of every number the solve sets: line coefficients, far fields and their term
// counts, circle and ellipse coefficients, the constant, the errors, and the block expansions
// as the first read after the solve takes them.
std::vector<std::uint64_t> Bits(const Store& store, const RunState& run, int status) {
  std::vector<std::uint64_t> bits{static_cast<std::uint64_t>(status), static_cast<std::uint64_t>(run.solve.iterations)};
  const auto put = [&bits](double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    bits.push_back(b);
  };
  for (int l = 1; l <= store.nlines; ++l) {
    const LineRecord& line = store.LINEDATA(l);
    for (const double c : line.coef) put(c);
    for (const double c : line.newcoef) put(c);
    bits.push_back(static_cast<std::uint64_t>(line.nfar));
    for (const complex f : line.far) {
      put(f.real());
      put(f.imag());
    }
    put(line.maxerror);
  }
  for (int c = 1; c <= store.ncircles; ++c)
    for (const complex a : store.CIRCLEDATA(c).A) {
      put(a.real());
      put(a.imag());
    }
  for (int e = 1; e <= store.nellipses; ++e)
    for (int n = 0; n <= NmaxEllipse; ++n) {
      put(store.ELLIPSEDATA(e).outside[n].real());
      put(store.ELLIPSEDATA(e).outside[n].imag());
      put(store.ELLIPSEDATA(e).inside[n].real());
      put(store.ELLIPSEDATA(e).inside[n].imag());
    }
  for (int n = 1; n <= store.SUPERBLOCKDATA.nblocks; ++n) {
    const SuperBlockRecord& b = store.SUPERBLOCKDATA.block(n);
    for (const auto* series : {&b.a, &b.s})
      for (const complex a : *series) {
        put(a.real());
        put(a.imag());
      }
    put(b.Q);
  }
  put(store.FARFIELDDATA.constant);
  put(run.solve.largesterror);
  put(store.AQUIFERDATA.averagehead);
  return bits;
}

struct Outcome {
  std::vector<std::uint64_t> bits;
  InfluenceCache::Counters counters;
  std::size_t rowsHeld = 0;
};

Outcome SolveWith(const std::string& text, int threads) {
  SetThreadCount(threads);
  Store store;
  RunState run;
  int status = Read(store, run, text);
  EXPECT_EQ(status, kSuccess);
  if (store.SOLVERSETTINGS.superblocks) INIT_SUPERBLOCKS(store, status);
  SOLVE(store, run, status, 0, 0);
  // The expansions a read would find (a refit may still wait, its maps made ahead).
  if (SuperblocksBuilt(store)) BringSuperblocksCurrent(store);
  SetThreadCount(0);
  EXPECT_TRUE(status == kSuccess || status == kMaxIterations) << status;
  Outcome o{Bits(store, run, status), {}};
  if (run.solve.influence) {
    o.counters = run.solve.influence->counters();
    o.rowsHeld = run.solve.influence->rowsHeld();
  }
  return o;
}

class SolveThreadsTest : public testing::Test {
 protected:
  void SetUp() override { SetThreadedWork(0); }
  void TearDown() override {
    SetThreadedWork(kDefaultThreadedWork);
    SetThreadCount(0);
  }
};

TEST_F(SolveThreadsTest, SolutionsAreThoseOfOneThread) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> models{
      {"every string type", Strings("")},
      {"every string type, head-line constants by GAUSS", Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n")},
      {"every string type, head-line constants by PCG", Strings("CONSTRAINTS 3 PCG ALLPOINTS Q1S\n")},
      {"head strings, a drain and wells under JACOBI", HeadsAndWells("JACOBI\n")},
      {"inhomogeneities, a leaky wall, circles and ellipses", Zones("")},
      {"the same under JACOBI", Zones("JACOBI\n")},
      {"an area sink and a river", AreasAndRiver()},
      {"head strings around a leaky wall", HeadsAroundAWall("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n")},
      {"every string type with superblocks, head-line constants by GAUSS",
       Strings("SUPERBLOCKS 4 3 IMPLICIT\nCONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n")},
  };
  // The default cache, no cache, and one that holds only some of the rows.
  const std::vector<const char*> limits{nullptr, "0", "0.005"};
  for (const Case& model : models) {
    for (const char* limit : limits) {
      SCOPED_TRACE(std::string(model.name) + ", cache " + (limit ? limit : "default"));
      ScratchFolder folder;
      LogCapture log;
      const CacheLimit cache(limit);
      const Outcome serial = SolveWith(model.text, 1);
      for (const int threads : {3, 8}) {
        const Outcome parallel = SolveWith(model.text, threads);
        EXPECT_TRUE(parallel.bits == serial.bits) << threads << " threads";
        EXPECT_EQ(parallel.counters.rows, serial.counters.rows) << threads << " threads";
        EXPECT_EQ(parallel.counters.cached, serial.counters.cached) << threads << " threads";
        EXPECT_EQ(parallel.counters.direct, serial.counters.direct) << threads << " threads";
        EXPECT_EQ(parallel.counters.fills, serial.counters.fills) << threads << " threads";
      }
      if (limit && std::string(limit) == "0.005") {
        // Too small for every row: some points are summed directly.
        EXPECT_GT(serial.counters.cached, 0u);
        EXPECT_GT(serial.counters.direct, 0u);
      }
    }
  }
}

// Head strings long enough that a pass's plan has many segments beyond the window of each:
// the products of their rows taken ahead on the workers give the solution of one thread, bit
// for bit. With barriers, the middle two strings are walls of no normal discharge instead,
// whose rows are of the discharge.
std::string LongHeadStrings(const std::string& solver, bool barriers = false) {
  std::ostringstream t;
  t << kAquifer << "PRECISION 1\n" << solver;
  for (int s = 0; s < 4; ++s) {
    const bool wall = barriers && (s == 1 || s == 2);
    t << (wall ? "QNORMAL wall " : "HEAD river ") << s + 1 << "\n";
    for (int k = 0; k <= 60; ++k) {
      const double y = -600.0 + 20.0 * k;
      t << ' ' << -450.0 + 300.0 * s + 15.0 * std::sin(y / 150.0 + s) << ' ' << y << ' '
        << (wall ? 0.0 : 21.0 - 0.3 * s + 0.001 * y) << "\n";
    }
    t << "&\n";
  }
  for (int w = 0; w < 12; ++w)
    t << "WELL w" << w + 1 << "\n " << -300.0 + 300.0 * (w % 3) + 20.0 * (w % 4) << ' ' << -500.0 + 90.0 * w
      << " 150 0.2\n&\n";
  t << "ENDINPUT\n";
  return t.str();
}

TEST_F(SolveThreadsTest, SumsTakenAheadAndInTheBackgroundAreThoseOfOneThread) {
  // Only the work worth threads goes on them, as in a run.
  SetThreadedWork(kDefaultThreadedWork);
  for (const auto& [solver, barriers] : {std::pair{std::string(), false},
                                         std::pair{std::string("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n"), false},
                                         std::pair{std::string(), true}}) {
    SCOPED_TRACE(solver + (barriers ? " with barriers" : ""));
    ScratchFolder folder;
    LogCapture log;
    const std::string text = LongHeadStrings(solver, barriers);
    const Outcome serial = SolveWith(text, 1);
    EXPECT_EQ(serial.counters.partial, 0u);
    for (const int threads : {3, 8}) {
      const Outcome parallel = SolveWith(text, threads);
      EXPECT_TRUE(parallel.bits == serial.bits) << threads << " threads";
      EXPECT_GT(parallel.counters.partial, 0u) << threads << " threads";
      EXPECT_GT(parallel.counters.background, 0u) << threads << " threads";
    }
  }
}

// The local solves of the strings name every element they change: with every evaluation
// also checked against a sweep of the whole model, each model solves as before.
TEST_F(SolveThreadsTest, LocalSolvesNameEveryElementTheyChange) {
  const std::vector<std::string> models{Strings(""), Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n"),
                                        HeadsAndWells(""), HeadsAndWells("JACOBI\n"), Zones(""), AreasAndRiver(),
                                        HeadsAroundAWall(""), HeadsAroundAWall("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n")};
  for (std::size_t k = 0; k < models.size(); ++k) {
    SCOPED_TRACE(k);
    ScratchFolder folder;
    LogCapture log;
    const Outcome plain = SolveWith(models[k], 3);
    SetLocalSolveCheck(true);
    Outcome checked;
    EXPECT_NO_THROW(checked = SolveWith(models[k], 3));
    SetLocalSolveCheck(false);
    EXPECT_TRUE(checked.bits == plain.bits);
    EXPECT_GT(checked.counters.watched, 0u);
  }
}

TEST_F(SolveThreadsTest, RowsFilledAheadAreTheRowsThePassEvaluates) {
  // Head strings, discharge conditions and a river: their rows are made ahead of each pass at
  // the points the solves then ask for. A point that differed would build its row again at
  // the evaluation and once more at the next pass's prefill. (The rows made before the layout
  // is built anew for the line constants are forgotten then.)
  for (const std::string& text : {Strings("CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n"), AreasAndRiver()}) {
    ScratchFolder folder;
    LogCapture log;
    const Outcome o = SolveWith(text, 4);
    EXPECT_GT(o.counters.prefilled, 0u);
    EXPECT_EQ(o.counters.rows, o.rowsHeld + o.counters.forgotten);
    EXPECT_EQ(o.counters.ahead, 0u);  // Gauss-Seidel: every evaluation waits for its predecessors
  }
}

TEST_F(SolveThreadsTest, JacobiEvaluationsAreComputedAheadAsTheSolvesWouldSumThem) {
  // Under JACOBI the pass's evaluations are summed ahead on the threads; the solution is the
  // one of a solve that sums every evaluation when asked (the cache's rows too small to hold
  // any, so that nothing is prepared ahead), within the solve's rounding, and the one of one
  // thread bit for bit.
  ScratchFolder folder;
  LogCapture log;
  const std::string text = Zones("JACOBI\n");
  const Outcome ahead = SolveWith(text, 8);
  EXPECT_GT(ahead.counters.ahead, 0u);
  EXPECT_TRUE(SolveWith(text, 1).bits == ahead.bits);
  Store a, b;
  RunState ra, rb;
  int status = kSuccess;
  ASSERT_EQ(Read(a, ra, text), kSuccess);
  SOLVE(a, ra, status, 0, 0);
  {
    const CacheLimit off("0");
    ASSERT_EQ(Read(b, rb, text), kSuccess);
    SOLVE(b, rb, status, 0, 0);
  }
  EXPECT_EQ(ra.solve.iterations, rb.solve.iterations);
  double scale = 0.0;
  for (int l = 1; l <= b.nlines; ++l)
    for (const double c : b.LINEDATA(l).coef) scale = std::max(scale, std::abs(c));
  for (int l = 1; l <= a.nlines; ++l)
    for (int n = 0; n <= a.LINEDATA(l).order; ++n)
      EXPECT_NEAR(a.LINEDATA(l).coef[n], b.LINEDATA(l).coef[n], 1e-9 * scale) << "line " << l << " a" << n;
}

}  // namespace
}  // namespace tovel
