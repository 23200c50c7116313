// OBJECTIVE: one model evaluation of the inverse model, a solve with the current element
// properties followed by the head comparison.
#pragma once

#include "analysis/headcompare.h"
#include "base/runstate.h"
#include "base/store.h"
#include "solver/solve.h"

namespace tovel {

// Solves the model (iteration mode `derivative`, no progress records) and compares its heads
// with head.dat at the given power; result.powersum is the objective. With the derivative
// solve mode 1 (local re-solve) the solve redoes only the area sinks of the changed
// elements, otherwise all of them. Status as the solve or the comparison left it (1 or -3
// for a usable evaluation).
void OBJECTIVE(Store& store, RunState& run, int& status, int derivative, const SolveSelection& changed, int mode, double power,
               HeadComparison& result);

}  // namespace tovel
