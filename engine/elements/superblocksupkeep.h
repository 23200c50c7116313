// Keeping the block expansions of the superblock tree current with the coefficients of their
// members: the fits of every block (or of one) from the members, and the deferred upkeep.
//
// The solve of a line element changes the expansions of the blocks that hold it. Where the
// upkeep is deferred (one process, superblocks on, not the Jacobi mode), the solve only
// records the element's sets before and after, and a refit of every block (the head-line
// constants' step) is only marked due; the expansions take what waits the first time they are
// read (EVALSUPERBLOCKS, the incremental updates, a fit of some blocks), on any thread. A
// solve whose evaluations all come from the influence cache then fits the blocks once, after
// it, instead of after every element.
//
// What the expansions take is what the updates made at once would have given: the changes
// of the elements one by one in the order of the solves, each block above the deepest
// assembled once from its children at the end (in the implicit mode), or a refit of every
// block from the current sets. With one change waiting, the expansions are those of
// LUPDATESUPER bit for bit; with more they may differ from them in the rounding only. Either
// way they are the same on any number of threads.
#pragma once

#include "base/store.h"

namespace tovel {

// The fits behind SUPERCOEFFICIENTS, which leave the backlog as it is: selector 0 every
// block (the implicit mode, but for the Jacobi mode, fits the deepest blocks and assembles
// the levels above), -1 every block after a solution was read, a block number that block
// alone.
void FitSuperblocks(Store& store, int selector);

// True when the solves leave the upkeep of the expansions to their next read.
bool DefersSuperblockUpkeep(const Store& store);

// Records the change of line element `line` from its second set (newcoef, newnfar, newfar:
// those the expansions took last) to its current one. Many changes waiting cost more to take
// than a refit of every block: past half as many as there are line elements, a refit is due
// instead. False, with nothing recorded, where the expansions were read since the last change
// (the evaluations of a solve come from no cache): the caller makes the change at once
// (LUPDATESUPER).
bool DeferLineChange(Store& store, int line);

// A refit of every block from the current sets, due at the next read; the changes recorded
// before it are part of it. False, with nothing due, where the expansions were read since the
// last change: the caller refits at once.
bool DeferSuperblockRefit(Store& store);

// Brings the expansions up to date with what waits, and marks them read (the evaluations
// through them); nothing more when nothing waits (two atomic tests). Safe on many threads at
// once, while no element changes: the first takes the backlog, the others wait for it.
void BringSuperblocksCurrent(const Store& store);

// BringSuperblocksCurrent without the mark: for the updates and fits, which write the
// expansions.
void TakeSuperblockBacklog(const Store& store);

// Forgets what waits: for a refit of every block made at once, and a new tree.
void DropSuperblockBacklog(Store& store);

// While a refit of every block waits (and the upkeep is deferred), makes the maps of the
// line elements (LineFit) that the refit would make, ahead on the workers of this thread's
// BackgroundWork, from the elements' geometry and far-term counts as they are now: the refit
// takes a map made ahead where the count is still the same and makes its own otherwise, so
// the expansions are those of the refit alone, bit for bit. The maps take no part in the
// solves in between; whatever reads or writes the fits or the expansions first waits for the
// maps being made and leaves those not begun. Nothing where a batch is still open, no
// workers are held, or the maps were looked for twice since the expansions took a refit.
void PremakeSuperblockMaps(Store& store);

// True while changes or a refit wait.
bool SuperblockBacklogWaits(const Store& store);

}  // namespace tovel
