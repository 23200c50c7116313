// The chain walk and extract.csv against the plain forms they replaced, kept here as the
// references: the walk compared every start with every end and started its search anew from
// the first candidate, every start flag reset, after every line done; extract.csv evaluated
// every line's function with ElementFunction and joined each record from its fields. The
// work arrays must come out bit for bit the same (the sums along a chain in the same order),
// the file byte for byte.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/index.h"
#include "elements/linetype.h"
#include "formats/fortio.h"
#include "modelfixture.h"
#include "scratch.h"
#include "solver/extractreports.h"
#include "solver/gensolve.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using testing_support::readLines;
using testing_support::ScratchFolder;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------
// The references.

bool ReferenceChainString(int type) {
  return type == kHead || type == kExtraction || type == kRiver || type == kNormalDischarge || type == kHWell;
}
bool ReferencePredecessorString(int type) {
  return type == kHead || type == kExtraction || type == kRiver || type == kNormalDischarge;
}

void ReferenceChainWalk(Store& store, SolveWork& work) {
  const std::size_t size = At(std::max(store.nlines, store.LINEDATA.allocated())) + 1;
  for (auto* t : {&work.lineextraction, &work.cumextraction}) t->resize(size, 0.0);
  for (auto* t : {&work.doneflag, &work.startflag}) t->resize(size, 0);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int p = 1; p <= string.nlines; ++p) {
      const std::size_t l = At(string.line(p));
      work.cumextraction[l] = 0.0;
      work.doneflag[l] = 0;
      work.startflag[l] = 1;
    }
  }
  struct Predecessor {
    int line;
    bool ownClosing;
  };
  struct Candidate {
    int line;
    std::vector<Predecessor> predecessors;
  };
  std::vector<Candidate> candidates;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (!ReferenceChainString(string.type)) continue;
    for (int p = 1; p <= string.nlines; ++p) {
      Candidate c{string.line(p), {}};
      const LineRecord& F = store.LINEDATA(c.line);
      const complex start(F.x1, F.y1);
      for (int r = 1; r <= store.nstrings; ++r) {
        const StringRecord& other = store.STRINGDATA(r);
        if (string.type != kHWell && !ReferencePredecessorString(other.type)) continue;
        for (int q = 1; q <= other.nlines; ++q) {
          const LineRecord& P = store.LINEDATA(other.line(q));
          if (std::abs(complex(P.x2, P.y2) - start) < 1e-10)
            c.predecessors.push_back({other.line(q), r == s && p == 1});
        }
      }
      candidates.push_back(std::move(c));
    }
  }
  std::size_t done = 0, next = 0;
  while (done < candidates.size()) {
    while (next < candidates.size() &&
           (work.startflag[At(candidates[next].line)] != 1 || work.doneflag[At(candidates[next].line)] != 0))
      ++next;
    if (next == candidates.size()) break;
    const Candidate& c = candidates[next];
    const std::size_t F = At(c.line);
    work.cumextraction[F] = 0.0;
    bool waits = false;
    for (const Predecessor& pred : c.predecessors) {
      const std::size_t P = At(pred.line);
      if (work.doneflag[P] == 0) {
        if (pred.ownClosing) continue;
        waits = true;
        break;
      }
      work.cumextraction[F] += work.cumextraction[P] + work.lineextraction[P];
    }
    if (waits) {
      work.startflag[F] = 0;
      work.cumextraction[F] = 0.0;
      ++next;
      continue;
    }
    work.doneflag[F] = 1;
    ++done;
    if (done < candidates.size()) {
      for (int s = 1; s <= store.nstrings; ++s) {
        const StringRecord& string = store.STRINGDATA(s);
        for (int p = 1; p <= string.nlines; ++p) work.startflag[At(string.line(p))] = 1;
      }
      next = 0;
    }
  }
}

std::vector<std::string> ReferenceExtractCsv(Store& store, const SolveWork& work) {
  std::vector<std::string> records{"x,y,extraction,cummulative"};
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    const int type = string.type;
    bool written = type == kHead || type == kQTangential || type == kExtraction || type == kRiver ||
                   type == kNormalDischarge || type == kHWell;
    if (type == kDrain && string.nlines >= 1) {
      const LineRecord& first = store.LINEDATA(string.line(1));
      const LineRecord& last = store.LINEDATA(string.line(string.nlines));
      written = first.x1 == last.x2 && first.y1 == last.y2;
    }
    if (!written) continue;
    for (int p = 1; p <= string.nlines; ++p) {
      const int l = string.line(p);
      const LineRecord& line = store.LINEDATA(l);
      const complex z1(line.x1, line.y1), z2(line.x2, line.y2), d = z2 - z1, mid = 0.5 * (z1 + z2);
      const double L = std::abs(d);
      const int N = std::clamp(line.order, 0, maxorder);
      const double* a = line.coef.data();
      const double cumulative = At(l) < work.cumextraction.size() ? work.cumextraction[At(l)] : 0.0;
      const double F0 = ElementFunction(a, N, -1.0);
      double previous = F0;
      for (int k = 1; k <= 20; ++k) {
        const double Xk = 2.0 * k / 20.0 - 1.0;
        const double Fk = ElementFunction(a, N, Xk);
        const complex z = mid + (((k - 0.5) / 10.0 - 1.0) / 2.0) * d;
        records.push_back(fio::E(z.real(), 20, 8) + "," + fio::E(z.imag(), 20, 8) + "," +
                          fio::E((previous - Fk) / (L / 20.0), 20, 8) + "," + fio::E(F0 - Fk + cumulative, 20, 8));
        previous = Fk;
      }
    }
  }
  return records;
}

// ---------------------------------------------------------------------------------------
// Layouts.

// Every string type, the chained ones more often.
const std::vector<int> kTypes = {kHead,      kExtraction, kRiver,     kNormalDischarge, kHWell,
                                 kHead,      kExtraction, kRiver,     kNormalDischarge, kHWell,
                                 kQNormal,   kDrain,      kLeakyWall, kInhomogeneity,   kQTangential};

struct Layout {
  Store store;
  modelfixture::Builder build{store};
  std::mt19937_64 random;
  explicit Layout(std::uint64_t seed) : random(seed) {}
  int type() { return kTypes[random() % kTypes.size()]; }
  // A string of a random type over the vertices, closed one time in five when it can be.
  int string(const std::vector<complex>& v) {
    const bool closed = v.size() >= 3 && random() % 5 == 0;
    return build.string(type(), v, closed);
  }
};

// What a walk did, summed over the layouts of a test: lines walked with a predecessor, lines
// left waiting. A layout that never connects or never waits tests little.
struct WalkCounts {
  int connected = 0;
  int waiting = 0;
};

// The chain walk and its reference on the same work state, with extractions of very different
// sizes (so that the order of every sum shows in its bits) and entries beyond the strings
// that neither may touch; the arrays must agree bit for bit.
void ExpectSameWalk(Store& store, std::uint64_t seed, WalkCounts& counts) {
  std::mt19937_64 random(seed);
  const std::vector<double> sizes = {1e16, 1.0, 1e-16, -3.0, 0.1, 7e5, -2.5e-3};
  SolveWork work;
  const std::size_t n = At(std::max(store.nlines, store.LINEDATA.allocated())) + 1;
  work.lineextraction.resize(n);
  work.cumextraction.resize(n);
  work.doneflag.resize(n);
  work.startflag.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    work.lineextraction[i] = sizes[random() % sizes.size()] * (1.0 + static_cast<double>(random() % 1000) / 997.0);
    work.cumextraction[i] = -17.0;
    work.doneflag[i] = 7;
    work.startflag[i] = 9;
  }
  SolveWork reference = work;
  CHAINWALK(store, work);
  ReferenceChainWalk(store, reference);
  ASSERT_EQ(work.cumextraction.size(), reference.cumextraction.size());
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(work.cumextraction[i]), std::bit_cast<std::uint64_t>(reference.cumextraction[i]))
        << "cumulative extraction of line " << i << ": " << work.cumextraction[i] << " against "
        << reference.cumextraction[i];
    ASSERT_EQ(work.doneflag[i], reference.doneflag[i]) << "done flag of line " << i;
    ASSERT_EQ(work.startflag[i], reference.startflag[i]) << "start flag of line " << i;
  }
  ASSERT_EQ(work.lineextraction, reference.lineextraction);
  for (int s = 1; s <= store.nstrings; ++s) {
    for (int p = 1; p <= store.STRINGDATA(s).nlines; ++p) {
      const std::size_t l = At(store.STRINGDATA(s).line(p));
      if (reference.doneflag[l] == 1 && reference.cumextraction[l] != 0.0) ++counts.connected;
      if (reference.startflag[l] == 0) ++counts.waiting;
    }
  }
}

// ExpectSameWalk on the layouts build(m, seed) makes for seed = 1 .. seeds, their counts added to
// counts; false once one of them failed fatally.
template <class Build>
bool SameWalks(std::uint64_t seeds, WalkCounts& counts, const Build& build) {
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Layout m(seed);
    build(m, seed);
    ExpectSameWalk(m.store, seed, counts);
    if (testing::Test::HasFatalFailure()) return false;
  }
  return true;
}

// The layouts of a test must have connected some lines and left some waiting.
void ExpectConnectedAndWaiting(const WalkCounts& counts) {
  EXPECT_GT(counts.connected, 0);
  EXPECT_GT(counts.waiting, 0);
}

// Many strings of every type meeting at one point: lines that start there, end there or pass
// through it, some closed, in a random string order.
TEST(ChainWalkAgainstReference, ManyCoincidentEnds) {
  WalkCounts counts;
  const bool same = SameWalks(20, counts, [](Layout& m, std::uint64_t) {
    const complex P(250.0, -75.0);
    std::uniform_real_distribution<double> u(-50.0, 50.0);
    for (int s = 0; s < 40; ++s) {
      const complex a = P + complex(u(m.random), u(m.random)), b = P + complex(u(m.random), u(m.random));
      switch (m.random() % 4) {
        case 0: m.string({P, a}); break;
        case 1: m.string({a, P}); break;
        case 2: m.string({a, P, b}); break;
        default: m.string({P, a, b}); break;
      }
    }
  });
  if (!same) return;
  ExpectConnectedAndWaiting(counts);
}

// Starts a hair inside and outside the 1e-10 of an end: along x, along y and on the diagonal,
// at coordinates near 0 and where one unit in the last place is near the tolerance itself.
TEST(ChainWalkAgainstReference, EndsAtTheToleranceAndOneUlpApart) {
  WalkCounts counts;
  const double t = 1e-10;
  const double diagonal = t / std::sqrt(2.0);
  const std::vector<complex> offsets = {
      {0.0, 0.0},
      {t, 0.0},
      {std::nextafter(t, 0.0), 0.0},
      {-std::nextafter(t, 0.0), 0.0},
      {0.0, -t},
      {0.0, std::nextafter(t, 0.0)},
      {diagonal, diagonal},
      {std::nextafter(diagonal, 0.0), std::nextafter(diagonal, 0.0)},
      {std::nextafter(diagonal, 1.0), diagonal},
      {-diagonal, std::nextafter(diagonal, 0.0)},
      {1.5 * t, 0.0},
      {2.0 * t, 0.0},
      {std::nextafter(2.0 * t, 0.0), 0.0},
      {0.5 * t, 0.9 * t},
      {0.0, 2.0 * t}};
  const std::vector<complex> bases = {{0.0, 0.0},   {-0.0, 1.0},  {1e5, -1e5}, {5e5, 5e5},
                                      {1e6, 2e6},   {-1e6, 3e6},  {7e-11, 0.0}, {1e-300, -1e-300}};
  const bool same = SameWalks(6, counts, [&](Layout& m, std::uint64_t) {
    for (const complex& E : bases) {
      for (const complex& d : offsets) {
        const complex far(std::max(1.0, std::abs(E.real())), 0.0);
        // An end at E, a start at E + d (the difference as the coordinates round it), and
        // the same the other way round.
        m.string({E - far, E});
        m.string({E + d, E + d + far});
        m.string({E + d - far, E + d});
        m.string({E, E + far});
        // One unit in the last place apart in x, in y and in both.
        const double x1 = std::nextafter(E.real(), kInf), y1 = std::nextafter(E.imag(), -kInf);
        m.string({{x1, E.imag()}, {x1, E.imag() + 1.0}});
        m.string({{E.real(), y1}, {E.real() + 1.0, y1}});
        m.string({{x1, y1}, {x1 - 1.0, y1 - 1.0}});
      }
    }
    // Shuffle the string order: the walk and its predecessor order follow it.
    for (int s = m.store.nstrings; s > 1; --s) std::swap(m.store.STRINGDATA(s), m.store.STRINGDATA(1 + static_cast<int>(m.random() % s)));
  });
  if (!same) return;
  ExpectConnectedAndWaiting(counts);
}

// Vertices on lattices of spacings around the tolerance and its double, across zero, so
// that ends lie on every side of a window's edge and many starts have several ends near them.
TEST(ChainWalkAgainstReference, LatticesAroundTheTolerance) {
  WalkCounts counts;
  for (const double h : {0.5e-10, 0.7e-10, 1e-10, 1.4142135623730951e-10, 2e-10, 3e-10}) {
    SCOPED_TRACE(testing::Message() << "spacing " << h);
    const bool same = SameWalks(4, counts, [h](Layout& m, std::uint64_t seed) {
      std::uniform_int_distribution<int> cell(-4, 4);
      const complex origin = seed % 2 == 0 ? complex(0.0, 0.0) : complex(1000.0, -1000.0);
      auto point = [&] { return origin + complex(cell(m.random) * h, cell(m.random) * h); };
      for (int s = 0; s < 60; ++s) {
        std::vector<complex> v{point(), point()};
        if (m.random() % 2 == 0) v.push_back(point());
        m.string(v);
      }
    });
    if (!same) return;
  }
  ExpectConnectedAndWaiting(counts);
}

// Huge coordinates (equal ends still meet; a difference that overflows does not), and ends
// and starts that are infinite or not a number, which meet nothing.
TEST(ChainWalkAgainstReference, HugeAndNonFiniteCoordinates) {
  WalkCounts counts;
  const std::vector<double> values = {1e300, -1e300, DBL_MAX, -DBL_MAX, 1e15, kInf, -kInf, kNaN, 0.0, 1.0};
  const bool same = SameWalks(20, counts, [&](Layout& m, std::uint64_t) {
    auto value = [&] { return values[m.random() % values.size()]; };
    for (int s = 0; s < 50; ++s) {
      std::vector<complex> v{{value(), value()}, {value(), value()}};
      if (m.random() % 3 == 0) v.push_back({value(), value()});
      m.string(v);
    }
    // A line of one string repeated in another: its line number is walked once.
    if (m.store.nstrings >= 2) {
      StringRecord& last = m.store.STRINGDATA(m.store.nstrings);
      last.line(last.nlines + 1) = m.store.STRINGDATA(1).line(1);
      ++last.nlines;
    }
  });
  if (!same) return;
  ExpectConnectedAndWaiting(counts);
}

// Random networks on a coarse lattice: strings that meet, branch, run into each other's
// middles, close on themselves and wait on each other in cycles, some with a jitter of the
// tolerance's size.
TEST(ChainWalkAgainstReference, RandomNetworks) {
  WalkCounts counts;
  const bool same = SameWalks(40, counts, [](Layout& m, std::uint64_t) {
    std::uniform_int_distribution<int> cell(0, 6);
    std::uniform_real_distribution<double> jitter(-1.2e-10, 1.2e-10);
    auto point = [&] {
      complex z(10.0 * cell(m.random), 10.0 * cell(m.random));
      if (m.random() % 4 == 0) z += complex(jitter(m.random), jitter(m.random));
      return z;
    };
    const int strings = 5 + static_cast<int>(m.random() % 60);
    for (int s = 0; s < strings; ++s) {
      std::vector<complex> v{point()};
      const int n = 1 + static_cast<int>(m.random() % 6);
      for (int k = 0; k < n; ++k) v.push_back(point());
      m.string(v);
    }
  });
  if (!same) return;
  ExpectConnectedAndWaiting(counts);
}

// extract.csv of lines of every order with coefficients of very different sizes, against the
// records joined from ElementFunction and fio::E.
TEST(ExtractCsvAgainstReference, EveryOrderAndLineType) {
  ScratchFolder folder;
  Layout m(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-12, 12);
  for (int order = 0; order <= maxorder + 2; ++order) {
    for (const int type : {kHead, kExtraction, kRiver, kNormalDischarge, kHWell, kQTangential, kDrain, kQNormal}) {
      const complex a(100.0 * u(m.random), 100.0 * u(m.random));
      const bool closed = type == kDrain && order % 2 == 0;
      const int s = m.build.string(type, {a, a + complex(3.0, 1.0), a + complex(2.0, 7.5)}, closed, 0.0, order);
      for (int p = 1; p <= m.store.STRINGDATA(s).nlines; ++p) {
        LineRecord& line = m.store.LINEDATA(m.store.STRINGDATA(s).line(p));
        for (double& c : line.coef) c = u(m.random) * std::pow(10.0, decade(m.random));
      }
    }
  }
  SolveWork work;
  WRITEEXTRACTDAT(m.store, work);
  CHAINWALK(m.store, work);
  WRITEEXTRACTCSV(m.store, work);
  const std::vector<std::string> expected = ReferenceExtractCsv(m.store, work);
  const std::vector<std::string> actual = readLines(kExtractCsvFile);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(actual[k], expected[k]) << "record " << k + 1;
}

}  // namespace
}  // namespace tovel
