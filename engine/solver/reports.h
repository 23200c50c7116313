// The solve reports: errors.csv, the change report in debug.out, phreatic.out, extract.dat,
// extract.csv, errors.dat, forces.csv and forces.dat, written after every solve whatever
// status the iteration left. They never change the status.
#pragma once

#include "driver/store.h"
#include "solver/solvework.h"

namespace tovel {

// Writes the reports from the store and the work state of the solve that just ended;
// iterationmode is that of the solve (nonzero suppresses the change report). Relative
// errors divide by the stored average head through RelativeError.
void SOLVEREPORTS(Store& store, SolveWork& work, int iterationmode);

}  // namespace tovel
