#include "solver/supercoefficients.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "base/index.h"
#include "base/threads.h"
#include "elements/superblocks.h"
#include "elements/superfit.h"

namespace tovel {

namespace {

void FitToMembers(Store& store, int number, const FitTables& t, std::vector<double>& phi) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  SuperBlockRecord& b = sb.block(number);
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  double sum0 = 0.0;
  BlockSeries sums{};
  if (!b.insidecircles.empty()) {
    phi.assign(At(t.M2), 0.0);
    for (int c : b.insidecircles) AddCirclePhi(store.CIRCLEDATA(c), b, t, phi);
    FourierSums(t, phi, sum0, sums);
  }
  b.insidefits.resize(b.insidelines.size());
  for (std::size_t i = 0; i < b.insidelines.size(); ++i)
    AddLineSums(store.LINEDATA(b.insidelines[i]), store.FGTABLES, zref, b, t, b.insidefits[i], true, sum0, sums);
  b.a.fill(complex(0.0, 0.0));
  b.a[0] = complex(sum0 / t.M2, 0.0);
  for (int k = 1; k <= t.N; ++k) b.a[At(k)] = (2.0 / t.M2) * sums[At(k)];
  b.Q = 0.0;
  for (int l : b.insidelines) {
    const LineRecord& line = store.LINEDATA(l);
    if (CarriesDischarge(line)) b.Q += LineDischarge(line.coef.data(), line.order);
  }
  ParentFrame(sb, b, t.N, b.s);
  if (b.level == store.SOLVERSETTINGS.nestlevel) PackInsideCircles(store, b);
}

// Blocks a chunk of a parallel refit takes.
constexpr int kBlocksAChunk = 4;

// body(n, phi) for the blocks n = first .. last, in fixed chunks on the run's threads (each
// with a work array of its own): a block's fit writes only that block.
template <class Body>
void ForBlocks(int first, int last, const Body& body) {
  if (first > last) return;
  const std::size_t chunks = static_cast<std::size_t>((last - first) / kBlocksAChunk + 1);
  ParallelChunks(
      chunks, ThreadCount(),
      [&](std::size_t c, int) {
        std::vector<double> phi;
        const int from = first + static_cast<int>(c) * kBlocksAChunk;
        for (int n = from; n <= std::min(last, from + kBlocksAChunk - 1); ++n) body(n, phi);
      },
      [](std::size_t) { return true; });
}

// Levels above the deepest, bottom-up: the children's expansions in the block's frame plus
// its leftover members. A level's blocks take only their children's expansions.
void Propagate(Store& store, const FitTables& t) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  const int L = store.SOLVERSETTINGS.nestlevel;
  for (int level = L - 1; level >= 1; --level) {
    ForBlocks(FirstBlockOfLevel(level), FirstBlockOfLevel(level + 1) - 1, [&](int n, std::vector<double>& phi) {
      SuperBlockRecord& b = sb.block(n);
      b.a.fill(complex(0.0, 0.0));
      b.Q = 0.0;
      for (int d = 1; d <= 4; ++d) {
        const SuperBlockRecord& child = sb.block(sb.lookup[At(10 * b.code + d)]);
        BlockSeries shifted;
        ParentFrame(sb, child, t.N, shifted);
        for (int m = 0; m <= t.N; ++m) b.a[At(m)] += shifted[At(m)];
        b.Q += child.Q;
      }
      double sum0 = 0.0;
      BlockSeries sums;
      LeftoverSums(store, b, t, true, phi, sum0, sums);
      b.a[0] += sum0 / t.M2;
      for (int k = 1; k <= t.N; ++k) b.a[At(k)] += (2.0 / t.M2) * sums[At(k)];
      b.Q += LeftoverDischarge(store, b);
      ParentFrame(sb, b, t.N, b.s);
    });
  }
}

}  // namespace

void SUPERCOEFFICIENTS(Store& store, int selector) {
  if (!SuperblocksBuilt(store)) return;
  const SolverSettings& set = store.SOLVERSETTINGS;
  const int nblocks = store.SUPERBLOCKDATA.nblocks;
  if (selector < -1 || selector > nblocks) throw std::out_of_range("superblock selector outside -1..nblocks");
  const FitTables& t = FitTablesFor(store.SUPERBLOCKDATA, set);
  const auto fit = [&](int n, std::vector<double>& phi) { FitToMembers(store, n, t, phi); };
  if (selector >= 1) {
    std::vector<double> phi;
    fit(selector, phi);
    return;
  }
  if (!set.implicit) {
    ForBlocks(1, nblocks, fit);
    return;
  }
  if (selector == -1 || !set.jacobi) ForBlocks(FirstBlockOfLevel(set.nestlevel), nblocks, fit);
  if (set.nestlevel > 1) Propagate(store, t);
}

}  // namespace tovel
