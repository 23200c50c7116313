#include "solver/supercoefficients.h"

#include <stdexcept>
#include <vector>

#include "base/index.h"
#include "elements/superblocks.h"
#include "elements/superfit.h"

namespace tovel {

namespace {

void FitToMembers(Store& store, int number, const FitTables& t, std::vector<double>& phi) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  SuperBlockRecord& b = sb.block(number);
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  phi.assign(At(t.M2), 0.0);
  for (int l : b.insidelines) AddLinePhi(store.LINEDATA(l), store.FGTABLES, zref, b, t, phi);
  for (int c : b.insidecircles) AddCirclePhi(store.CIRCLEDATA(c), b, t, phi);
  double sum0 = 0.0;
  BlockSeries sums;
  FourierSums(t, phi, sum0, sums);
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

// Levels above the deepest, bottom-up: the children's expansions in the block's frame plus
// its leftover members.
void Propagate(Store& store, const FitTables& t, std::vector<double>& phi) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  const int L = store.SOLVERSETTINGS.nestlevel;
  for (int level = L - 1; level >= 1; --level) {
    for (int n = FirstBlockOfLevel(level); n < FirstBlockOfLevel(level + 1); ++n) {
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
      phi.assign(At(t.M2), 0.0);
      AddLeftoverPhi(store, b, t, phi);
      double sum0 = 0.0;
      BlockSeries sums;
      FourierSums(t, phi, sum0, sums);
      b.a[0] += sum0 / t.M2;
      for (int k = 1; k <= t.N; ++k) b.a[At(k)] += (2.0 / t.M2) * sums[At(k)];
      b.Q += LeftoverDischarge(store, b);
      ParentFrame(sb, b, t.N, b.s);
    }
  }
}

}  // namespace

void SUPERCOEFFICIENTS(Store& store, int selector) {
  if (!SuperblocksBuilt(store)) return;
  const SolverSettings& set = store.SOLVERSETTINGS;
  const int nblocks = store.SUPERBLOCKDATA.nblocks;
  if (selector < -1 || selector > nblocks) throw std::out_of_range("superblock selector outside -1..nblocks");
  const FitTables& t = FitTablesFor(store.SUPERBLOCKDATA, set);
  std::vector<double> phi;
  if (selector >= 1) {
    FitToMembers(store, selector, t, phi);
    return;
  }
  if (!set.implicit) {
    for (int n = 1; n <= nblocks; ++n) FitToMembers(store, n, t, phi);
    return;
  }
  if (selector == -1 || !set.jacobi)
    for (int n = FirstBlockOfLevel(set.nestlevel); n <= nblocks; ++n) FitToMembers(store, n, t, phi);
  if (set.nestlevel > 1) Propagate(store, t, phi);
}

}  // namespace tovel
