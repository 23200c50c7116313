// The deferred upkeep of the block expansions against the updates made at once after every
// element's solve, in both propagation modes: what a read takes after many changes (elements
// changed twice, leftover members, a refit due), after each change, on one thread and on
// eight, with many readers at once, and with the maps of a due refit made ahead on workers.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/status.h"
#include "base/threads.h"
#include "elements/linefar.h"
#include "elements/superblocks.h"
#include "elements/superblocksupkeep.h"
#include "elements/superupdates.h"
#include "solver/stringsolve.h"
#include "solver/supercoefficients.h"
#include "superfixture.h"

namespace {

using namespace tovel;

// A model of about 600 line elements with head lines long enough to be leftover members of
// many blocks, its tree of four levels fitted.
Store Model(bool implicit, std::uint64_t seed, superfixture::Counts counts = {500, 300}) {
  Store s;
  std::mt19937_64 rng(seed);
  superfixture::RandomModel(s, rng, counts);
  modelfixture::Builder b{s};
  std::uniform_real_distribution<double> u(100.0, 900.0);
  for (int i = 0; i < 30; ++i) {
    const complex z(u(rng), u(rng));
    b.string(kHead, {z, z + std::polar(60.0, u(rng))}, false, 0.0, 5);
  }
  INIT_OMEGAW(s);
  modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
  for (int c = 1; c <= s.ncircles; ++c) s.CIRCLEDATA(c).B = s.CIRCLEDATA(c).A;
  superfixture::Settings(s, 4, 20, 1.5, implicit);
  int status = 0;
  INIT_SUPERBLOCKS(s, status);
  EXPECT_EQ(status, kSuccess);
  SUPERCOEFFICIENTS(s, -1);
  return s;
}

// The line elements whose solves keep the expansions in step, leftover members first.
std::vector<int> Changing(const Store& s, std::size_t count) {
  std::vector<int> lines;
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n)
    for (int l : s.SUPERBLOCKDATA.block(n).leftoverlines)
      if (s.LINEDATA(l).incremental && lines.size() < count / 4) lines.push_back(l);
  for (int l = 1; l <= s.nlines && lines.size() < count; ++l) {
    const LineRecord& line = s.LINEDATA(l);
    if (line.incremental && line.insidelevel > 0 && std::find(lines.begin(), lines.end(), l) == lines.end())
      lines.push_back(l);
  }
  return lines;
}

// The solve of one element as the string solves leave it: new coefficients and far field,
// the former ones in the second set until the upkeep has taken the change.
void Solve(Store& s, int l, std::mt19937_64& rng) {
  LineRecord& line = s.LINEDATA(l);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k <= line.order; ++k) line.coef[k] = u(rng) * std::pow(0.6, k);
  GETFAR(line, s.FGTABLES, s.FARFIELDDATA, FARMOMENTS(), s.SOLVERSETTINGS);
}

void Settle(LineRecord& line) {
  line.newcoef = line.coef;
  line.newnfar = line.nfar;
  line.newfar = line.far;
}

// The updates made at once, as the string solves made them before the upkeep was deferred.
void UpdateAtOnce(Store& s, int l) {
  const LineRecord& line = s.LINEDATA(l);
  if (s.SOLVERSETTINGS.implicit) {
    int block = line.blocks[line.insidelevel];
    LUPDATESUPER(s, l, block);
  } else {
    for (int level = 1; level <= line.insidelevel; ++level) {
      int block = line.blocks[level];
      LUPDATESUPER(s, l, block);
    }
  }
  Settle(s.LINEDATA(l));
}

// The upkeep as the string solves leave it now: deferred, or made at once where the
// expansions were read since the last change.
void Defer(Store& s, int l) { UpdateLineSuperblocks(s, l); }

// Both stores take the same solves: `eager` updated by `upkeep` (at once, unless told
// otherwise), `deferred` recording them.
void SolveBoth(Store& eager, Store& deferred, const std::vector<int>& lines, std::mt19937_64& rng,
               void (*upkeep)(Store&, int) = UpdateAtOnce) {
  for (int l : lines) {
    std::mt19937_64 same = rng;
    Solve(eager, l, rng);
    Solve(deferred, l, same);
    upkeep(eager, l);
    Defer(deferred, l);
  }
}

double Omega(const Store& s, complex z) {
  PointEval out;
  OMEGAW(s, z, superfixture::PotentialOnly(), out);
  return out.omega.real();
}

const std::vector<complex>& Points() {
  static const std::vector<complex> points{{300.0, 700.0}, {-900.0, 200.0}, {512.0, 498.0},
                                           {1500.0, 1500.0}, {50.0, 950.0}, {880.0, 120.0}};
  return points;
}

// Every block's expansion within tolerance (relative to its size) of the other's.
void ExpectBlocksNear(const Store& a, const Store& b, double tolerance) {
  for (int n = 1; n <= a.SUPERBLOCKDATA.nblocks; ++n) {
    const SuperBlockRecord& x = a.SUPERBLOCKDATA.block(n);
    const SuperBlockRecord& y = b.SUPERBLOCKDATA.block(n);
    double scale = std::abs(y.Q);
    for (int k = 0; k <= 20; ++k) scale += std::abs(y.a[k]) + std::abs(y.s[k]);
    const double tol = tolerance * (1.0 + scale);
    ASSERT_NEAR(x.Q, y.Q, tol) << n;
    for (int k = 0; k <= 20; ++k) {
      ASSERT_NEAR(std::abs(x.a[k] - y.a[k]), 0.0, tol) << n << " " << k;
      if (a.SOLVERSETTINGS.implicit) {
        ASSERT_NEAR(std::abs(x.s[k] - y.s[k]), 0.0, tol) << n << " " << k;
      }
    }
  }
}

void ExpectBlocksEqual(const Store& a, const Store& b) {
  for (int n = 1; n <= a.SUPERBLOCKDATA.nblocks; ++n) {
    const SuperBlockRecord& x = a.SUPERBLOCKDATA.block(n);
    const SuperBlockRecord& y = b.SUPERBLOCKDATA.block(n);
    ASSERT_EQ(x.a, y.a) << n;
    ASSERT_EQ(x.s, y.s) << n;
    ASSERT_EQ(x.Q, y.Q) << n;
  }
}

// Forty solves, some elements twice, some leftover members of blocks above the deepest:
// nothing moves until the read, which sees the expansions the updates at once would have
// given (to the rounding) and the direct sums to the expansions' accuracy; the same bits on
// one thread and on eight.
TEST(SuperblockUpkeep, AReadAfterManySolvesTakesThemAll) {
  for (const bool implicit : {true, false}) {
    SCOPED_TRACE(implicit ? "implicit" : "explicit");
    Store eager = Model(implicit, 51);
    ASSERT_TRUE(DefersSuperblockUpkeep(eager));
    Store deferred = eager;
    const Store fitted = eager;
    std::vector<int> lines = Changing(eager, 30);
    ASSERT_EQ(lines.size(), 30u);
    for (std::size_t i = 0; i < 10; ++i) lines.push_back(lines[3 * i]);
    std::mt19937_64 rng(52);
    SolveBoth(eager, deferred, lines, rng);

    ASSERT_TRUE(SuperblockBacklogWaits(deferred));
    ExpectBlocksEqual(deferred, fitted);
    Store eight = deferred;

    SetThreadCount(1);
    for (const complex z : Points()) {
      const double omega = Omega(deferred, z);
      EXPECT_NEAR(omega, Omega(eager, z), 1e-10 * (1.0 + std::abs(omega))) << z;
      PointEval direct;
      SumDirectly(deferred, deferred.NESTINGDATA, deferred.FGTABLES, z, superfixture::PotentialOnly(), direct);
      EXPECT_NEAR(omega, direct.omega.real(), 2e-2) << z;
    }
    EXPECT_FALSE(SuperblockBacklogWaits(deferred));
    ExpectBlocksNear(deferred, eager, 1e-12);
    // Expansions no longer those it was fitted with: the read took the changes.
    EXPECT_NE(deferred.SUPERBLOCKDATA.block(deferred.LINEDATA(lines[0]).blocks[1]).a,
              fitted.SUPERBLOCKDATA.block(fitted.LINEDATA(lines[0]).blocks[1]).a);

    SetThreadCount(8);
    BringSuperblocksCurrent(eight);
    SetThreadCount(0);
    ExpectBlocksEqual(eight, deferred);
  }
}

// With the expansions read after every solve, each change is that of LUPDATESUPER bit for
// bit; once reads come between the solves, the changes are taken at once.
TEST(SuperblockUpkeep, AReadAfterEverySolveIsTheUpdateBitForBit) {
  for (const bool implicit : {true, false}) {
    SCOPED_TRACE(implicit ? "implicit" : "explicit");
    Store eager = Model(implicit, 53);
    Store deferred = eager;
    const std::vector<int> lines = Changing(eager, 12);
    std::mt19937_64 rng(54);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SolveBoth(eager, deferred, {lines[i]}, rng);
      // The first change waits for its read; after it the reads come between the solves.
      EXPECT_EQ(SuperblockBacklogWaits(deferred), i == 0) << i;
      Omega(deferred, Points()[i % Points().size()]);
      ExpectBlocksEqual(deferred, eager);
    }
  }
}

// A refit due (the head-line constants' step) takes the changes before it, and so does a run
// of changes past half the line elements: the read then gives the expansions of a refit from
// the members, bit for bit.
TEST(SuperblockUpkeep, ARefitDueIsThatOfTheMembers) {
  const struct {
    const char* name;
    std::size_t changes;
    bool refit;
  } cases[] = {{"refit after changes", 20, true}, {"changes past half the lines", 0, false}};
  for (const bool implicit : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (implicit ? ", implicit" : ", explicit"));
      Store s = Model(implicit, 55, {120, 100});
      const std::size_t count = c.changes ? c.changes : static_cast<std::size_t>(s.nlines) / 2 + 5;
      std::vector<int> lines = Changing(s, count);
      while (lines.size() < count) lines.push_back(lines[lines.size() % 7]);
      std::mt19937_64 rng(56);
      for (int l : lines) {
        Solve(s, l, rng);
        Defer(s, l);
      }
      if (c.refit) DeferSuperblockRefit(s);
      ASSERT_TRUE(SuperblockBacklogWaits(s));
      ASSERT_TRUE(s.SUPERBLOCKDATA.backlog.refit);
      Store refit = s;
      SUPERCOEFFICIENTS(refit, -1);
      Omega(s, Points()[0]);
      EXPECT_FALSE(SuperblockBacklogWaits(s));
      ExpectBlocksEqual(s, refit);
    }
}

// Readers on eight threads at once right after the solves: the first takes the backlog, the
// others wait for it, and every value is that of a read on one thread.
TEST(SuperblockUpkeep, ManyReadersAtOnceSeeTheChanges) {
  Store s = Model(true, 57);
  const std::vector<int> lines = Changing(s, 40);
  std::mt19937_64 rng(58);
  for (int l : lines) {
    Solve(s, l, rng);
    Defer(s, l);
  }
  Store serial = s;
  BringSuperblocksCurrent(serial);
  std::vector<complex> z;
  std::uniform_real_distribution<double> u(-200.0, 1200.0);
  for (int i = 0; i < 256; ++i) z.emplace_back(u(rng), u(rng));
  std::vector<double> parallel(z.size());
  ParallelChunks(
      z.size(), 8, [&](std::size_t i, int) { parallel[i] = Omega(s, z[i]); }, [](std::size_t) { return true; });
  for (std::size_t i = 0; i < z.size(); ++i) EXPECT_EQ(parallel[i], Omega(serial, z[i])) << i;
  ExpectBlocksEqual(s, serial);
}

// The fits of every block, their maps and the far-term counts they were made for.
void ExpectFitsEqual(const Store& a, const Store& b) {
  for (int n = 1; n <= a.SUPERBLOCKDATA.nblocks; ++n) {
    const SuperBlockRecord& x = a.SUPERBLOCKDATA.block(n);
    const SuperBlockRecord& y = b.SUPERBLOCKDATA.block(n);
    for (const auto& [p, q] : {std::pair{&x.insidefits, &y.insidefits}, std::pair{&x.leftoverfits, &y.leftoverfits}}) {
      ASSERT_EQ(p->size(), q->size()) << n;
      for (std::size_t i = 0; i < p->size(); ++i) {
        ASSERT_EQ((*p)[i].nfar, (*q)[i].nfar) << n << " " << i;
        ASSERT_EQ((*p)[i].ahead, (*q)[i].ahead) << n << " " << i;
        ASSERT_EQ((*p)[i].map, (*q)[i].map) << n << " " << i;
      }
    }
  }
}

std::size_t MapsMadeAhead(const Store& s) {
  std::size_t count = 0;
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
    const SuperBlockRecord& b = s.SUPERBLOCKDATA.block(n);
    for (const LineFit& f : b.insidefits) count += f.ahead;
    for (const LineFit& f : b.leftoverfits) count += f.ahead;
  }
  return count;
}

void ForgetFits(Store& s) {
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) {
    s.SUPERBLOCKDATA.block(n).insidefits.clear();
    s.SUPERBLOCKDATA.block(n).leftoverfits.clear();
  }
}

// A refit due while the maps it needs are made ahead on the workers gives the expansions
// and the fits of the refit alone, bit for bit, whether the far-term counts stay, grow or
// shrink before it and whether or not the elements had maps before; so do the changes taken
// after it. A read while the maps are being made waits for them and leaves the others.
TEST(SuperblockUpkeep, MapsMadeAheadOfARefitChangeNothing) {
  const struct {
    const char* name;
    bool fresh;     // no maps before (a refit never taken yet)
    int farChange;  // added to the far-term count of some elements after the maps were made
    bool readAtOnce;
  } cases[] = {{"fresh maps", true, 0, false},
               {"far terms grow", true, 4, false},
               {"far terms shrink", true, -2, false},
               {"some maps kept", false, 0, false},
               {"read while made", true, 0, true}};
  for (const bool implicit : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (implicit ? ", implicit" : ", explicit"));
      Store s = Model(implicit, 59, {120, 100});
      if (c.fresh) ForgetFits(s);
      const std::vector<int> lines = Changing(s, 30);
      std::mt19937_64 rng(60);
      for (int l : lines) {
        Solve(s, l, rng);
        Defer(s, l);
      }
      DeferSuperblockRefit(s);
      Store alone = s;
      {
        BackgroundWork work(8);
        ASSERT_GT(work.workers(), 0);
        PremakeSuperblockMaps(s);
        if (c.readAtOnce) {
          Omega(s, Points()[0]);
        } else {
          while (s.SUPERBLOCKDATA.backlog.mapsOpen.load() != 0) std::this_thread::yield();
          EXPECT_GT(MapsMadeAhead(s), 0u);
        }
      }
      for (std::size_t i = 0; i < lines.size(); i += 3)
        for (Store* t : {&s, &alone}) {
          LineRecord& line = t->LINEDATA(lines[i]);
          line.nfar = std::clamp(line.nfar + c.farChange, min_far, maxfarterms);
          Settle(line);
        }
      SetThreadCount(8);
      Omega(s, Points()[1]);
      Omega(alone, Points()[1]);
      ExpectBlocksEqual(s, alone);
      ExpectFitsEqual(s, alone);
      SolveBoth(s, alone, lines, rng, Defer);
      Omega(s, Points()[2]);
      Omega(alone, Points()[2]);
      SetThreadCount(0);
      ExpectBlocksEqual(s, alone);
    }
}

}  // namespace
