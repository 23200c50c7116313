// Incremental updates of the superblock expansions after one element's coefficients changed:
// the element's old contribution (its second coefficient set, with which the expansions were
// last built) is taken off the block and its new one (the current set) put on, from its
// potential on the block circle. Both sets are unchanged on return.
//
// Explicit mode: block is the one block to update (the caller calls once per level at which
// the element is an inside member). Implicit mode: the element's block at its inside level is
// updated and every ancestor rebuilt from its children and leftover members; block ends as
// the element's level-1 block. An element that is no inside member of the block (or of any
// block), or a model without a tree, changes nothing.
//
// Both first bring the expansions up to date with the changes the deferred upkeep holds
// (elements/superblocksupkeep.h).
#pragma once

#include <array>
#include <vector>

#include "base/store.h"
#include "elements/superfit.h"

namespace tovel {

void LUPDATESUPER(Store& store, int line, int& block);
void CUPDATESUPER(Store& store, int circle, int& block);

// The steps of the updates, which the deferred upkeep takes for many changes at once.

// Takes a member's contribution (the Fourier sums of its potential on the block circle) off
// the block's expansion (sign -1) or puts it on (sign +1).
void ApplySums(SuperBlockRecord& b, const FitTables& t, double sum0, const BlockSeries& sums, double sign);

// True when the element with these block fields is an inside member of block n.
bool InsideMemberOf(const SuperBlockData& sb, const std::array<int, maxlevel + 1>& blocks, int insidelevel, int n);

// The map of line element `line` in block b, kept with its entry of the inside lines; own (a
// map that serves nothing, so that the sums are taken from values) for a line the list does
// not hold.
LineFit* KeptFit(SuperBlockRecord& b, int line, LineFit& own);

// The line element's contribution with its current set taken off block b (sign -1) or put on
// (sign +1): its Fourier sums through the map fit (never made here) and its net discharge.
void TakeLine(const LineRecord& line, const FGTables& fg, complex zref, SuperBlockRecord& b, const FitTables& t,
              LineFit& fit, double sign);

// Implicit mode: block P above the deepest level assembled anew from its four children's
// parent-frame expansions and its leftover members with their current sets, then its own
// parent-frame expansion.
void AssembleBlock(Store& store, int P, const FitTables& t, std::vector<double>& phi);

}  // namespace tovel
