/*
 * Replaces one element's share in a block's fitted expansion without refitting the other members.
 * The element's coefficient sets are swapped so that the old one is evaluated and subtracted, then
 * swapped back and the new one added, both through Fourier sums on the block circle. In implicit
 * mode the change then climbs the tree: the block's parent-frame series is renewed and each
 * ancestor is summed again from its children, deepest first. The deferred upkeep has to be taken
 * in before the block is changed.
 */
#include "elements/superupdates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/index.h"
#include "elements/superblocks.h"
#include "elements/superblocksupkeep.h"
#include "elements/superfit.h"

namespace tovel {

namespace {

// Implicit mode: the parent-frame expansion of the updated block B0 (at the element's inside
// level), then every ancestor rebuilt from its four children and its leftover members.
void RebuildAncestors(Store& store, int B0, int insidelevel, int& block, const FitTables& t) {
  // Ancestors add up their children's s, so this block's s must be renewed first. Dropping the
  // last decimal digit of a code gives the parent: from level 3, code 231 leads to 23 and then 2.
  // B0 is a copy, so callers may pass the same variable as block.
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  ParentFrame(sb, sb.block(B0), t.N, sb.block(B0).s);
  const int code = sb.block(B0).code;
  std::vector<double> phi;
  int divisor = 1;
  for (int level = insidelevel - 1; level >= 1; --level) {
    divisor *= 10;
    block = sb.lookup[At(code / divisor)];
    AssembleBlock(store, block, t, phi);
  }
}

// The far-field count travels with its terms, since the evaluation reads both from the current
// set.
void SwapSets(LineRecord& line) {
  std::swap(line.coef, line.newcoef);
  std::swap(line.nfar, line.newnfar);
  std::swap(line.far, line.newfar);
}

void SwapSets(CircleRecord& circle) {
  for (int k = 0; k <= circle.order && k <= NmaxCircle; ++k)
    std::swap(circle.A[At(k)], circle.B[At(k)]);
}

}  // namespace

void ApplySums(SuperBlockRecord& b, const FitTables& t, double sum0, const BlockSeries& sums, double sign) {
  const double M2 = t.M2;
  b.a[0] = complex((M2 * b.a[0].real() + sign * sum0) / M2, 0.0);
  for (int k = 1; k <= t.N; ++k) {
    complex& a = b.a[At(k)];
    a = (2.0 / M2) * (M2 * a * 0.5 + sign * sums[At(k)]);
  }
}

bool InsideMemberOf(const SuperBlockData& sb, const std::array<int, maxlevel + 1>& blocks, int insidelevel, int n) {
  // The range test comes first because sb.block(n) needs a valid number.
  if (n < 1 || n > sb.nblocks) return false;
  const int level = sb.block(n).level;
  return level <= insidelevel && blocks[At(level)] == n;
}

LineFit* KeptFit(SuperBlockRecord& b, int line, LineFit& own) {
  const auto entry = std::find(b.insidelines.begin(), b.insidelines.end(), line);
  if (entry == b.insidelines.end()) return &own;
  // Keeps one fit per inside line at the same index; the returned pointer holds only until
  // insidefits is resized again.
  b.insidefits.resize(b.insidelines.size());
  return &b.insidefits[static_cast<std::size_t>(entry - b.insidelines.begin())];
}

void TakeLine(const LineRecord& line, const FGTables& fg, complex zref, SuperBlockRecord& b, const FitTables& t,
              LineFit& fit, double sign) {
  double sum0 = 0.0;
  BlockSeries sums{};
  AddLineSums(line, fg, zref, b, t, fit, false, sum0, sums);
  ApplySums(b, t, sum0, sums, sign);
  if (CarriesDischarge(line)) b.Q += sign * LineDischarge(line.coef.data(), line.order);
}

void AssembleBlock(Store& store, int P, const FitTables& t, std::vector<double>& phi) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  SuperBlockRecord& p = sb.block(P);
  p.a.fill(complex(0.0, 0.0));
  p.Q = 0.0;
  for (int d = 1; d <= 4; ++d) {
    const SuperBlockRecord& child = sb.block(sb.lookup[At(10 * p.code + d)]);
    for (int m = 0; m <= t.N; ++m) p.a[At(m)] += child.s[At(m)];
    p.Q += child.Q;
  }
  // Only the real part of a_0 is fitted, so an imaginary part brought in by the shifted children
  // is dropped.
  p.a[0] = complex(p.a[0].real(), 0.0);
  double sum0 = 0.0;
  BlockSeries sums;
  LeftoverSums(store, p, t, false, phi, sum0, sums);
  p.a[0] = complex(p.a[0].real() + sum0 / t.M2, 0.0);
  for (int k = 1; k <= t.N; ++k) p.a[At(k)] += (2.0 / t.M2) * sums[At(k)];
  p.Q += LeftoverDischarge(store, p);
  ParentFrame(sb, p, t.N, p.s);
}

void LUPDATESUPER(Store& store, int line, int& block) {
  if (!SuperblocksBuilt(store)) return;
  TakeSuperblockBacklog(store);
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  const SolverSettings& set = store.SOLVERSETTINGS;
  LineRecord& e = store.LINEDATA(line);
  const int lambda = e.insidelevel;
  if (lambda <= 0) return;
  if (set.implicit) block = e.blocks[At(lambda)];
  if (!InsideMemberOf(sb, e.blocks, lambda, block)) return;
  const FitTables& t = FitTablesFor(sb, set);
  SuperBlockRecord& b = sb.block(block);
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  // The element's map in the block, kept with its entry of the inside lines by the refits (a
  // member the list does not hold is fitted from its values).
  LineFit own;
  LineFit* fit = KeptFit(b, line, own);

  SwapSets(e);
  TakeLine(e, store.FGTABLES, zref, b, t, *fit, -1.0);
  SwapSets(e);
  TakeLine(e, store.FGTABLES, zref, b, t, *fit, 1.0);

  if (set.implicit) RebuildAncestors(store, block, lambda, block, t);
}

void CUPDATESUPER(Store& store, int circle, int& block) {
  if (!SuperblocksBuilt(store)) return;
  TakeSuperblockBacklog(store);
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  const SolverSettings& set = store.SOLVERSETTINGS;
  CircleRecord& c = store.CIRCLEDATA(circle);
  const int lambda = c.insidelevel;
  if (lambda <= 0) return;
  if (set.implicit) block = c.blocks[At(lambda)];
  if (!InsideMemberOf(sb, c.blocks, lambda, block)) return;
  const FitTables& t = FitTablesFor(sb, set);
  SuperBlockRecord& b = sb.block(block);
  std::vector<double> phi(At(t.M2), 0.0);
  double sum0 = 0.0;
  BlockSeries sums;

  SwapSets(c);
  AddCirclePhi(c, b, t, phi);
  FourierSums(t, phi, sum0, sums);
  ApplySums(b, t, sum0, sums, -1.0);
  SwapSets(c);

  // AddCirclePhi accumulates, so the old set's values must be cleared first.
  phi.assign(At(t.M2), 0.0);
  AddCirclePhi(c, b, t, phi);
  FourierSums(t, phi, sum0, sums);
  ApplySums(b, t, sum0, sums, 1.0);
  // Packed after the swap back, so that the copy holds the current coefficients.
  if (b.level == set.nestlevel) PackInsideCircles(store, b);

  if (set.implicit) RebuildAncestors(store, block, lambda, block, t);
}

}  // namespace tovel
