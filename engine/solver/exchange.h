// The exchanges of the solve between processes: after each dealt-out phase every process
// sends the elements it solved, so that each holds the whole solution; the pass's largest
// change and error are merged in process order, so results do not depend on timing. With one
// process every routine does nothing.
#pragma once

#include "base/runstate.h"
#include "base/store.h"
#include "solver/solvmisc.h"

namespace tovel {

// Deals the lines of the work list (strings other than area-sink boundaries, in string
// order), the circles and the ellipses (in nesting order) to the processes in contiguous
// runs, and records each element's process. Area-sink boundary lines belong to process 0.
// Strings whose elements join in a chain (EXTRACTION, JUMPQT, HWELL) stay whole with the
// process of their first line. Under JACOBI every process solves every ellipse (their solves
// update in place).
void DEALELEMENTS(Store& store, SolveWork& work);

// The lines of the work list that this process solved reach every process (whole records:
// coefficients, far fields, errors, corrections), with their solve flags. With
// inhomogeneitiesOnly, only the lines of inhomogeneity strings.
void EXCHANGELINES(Store& store, SolveWork& work, bool inhomogeneitiesOnly = false);
// The same for the circles (both series, errors, flags) and the ellipses (both series).
void EXCHANGECIRCLES(Store& store, SolveWork& work);
void EXCHANGEELLIPSES(Store& store, SolveWork& work);

// The pass's values of every process merged in process order by the rule of the family
// steps (a change replaces the running one only when its magnitude is strictly greater; so
// does an error), and the per-string changes likewise.
void EXCHANGEPASS(SolveWork& work, PassValues& values);

// Fits the superblocks of this process's block list, exchanges the block expansions and,
// with IMPLICIT set, builds the parent expansions once more (selector 0).
void REFITSUPERBLOCKS(Store& store);
// The block expansions of every process's block list reach every process.
void EXCHANGESUPERBLOCKS(Store& store);

// After a pass solved with several processes: the superblocks, which each process kept in
// step only with its own elements, are fitted again from the exchanged elements.
void SYNCSUPERBLOCKS(Store& store);

}  // namespace tovel
