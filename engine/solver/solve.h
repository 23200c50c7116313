// The solve driver: the model prepared for solving,
// the outer iteration (or the SVD iteration), the 10 x 10 head sample whose mean becomes
// the average head, and the solve reports.
#pragma once

#include "base/store.h"
#include "solver/solvework.h"

namespace tovel {

// The solution phase. iterationmode 0 is the normal solve; progress 1 writes the progress
// records.
void SOLVE(Store& store, int& status, int iterationmode, int progress);

// The model extent: centre, width, height and size of the box of all elements (1.0 each
// for an empty or zero-width box), the near point one size from the centre in the
// reference direction (perpendicular to the uniform flow), the start potential of the mean
// specified head of the HEAD and RIVER strings; reference receives the default reference
// point, 100 sizes from the centre in the same direction.
void INITIAL(Store& store, SolveWork& work, complex& reference);

// Rewritten for every sample point of the head sample: row, column, x, y and head.
inline constexpr const char* kTimerFile = "timer.tmp";

}  // namespace tovel
