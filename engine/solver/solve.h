// The solve driver: the model prepared for solving,
// the outer iteration (or the SVD iteration), the 10 x 10 head sample whose mean becomes
// the average head, and the solve reports.
#pragma once

#include <array>

#include "base/runstate.h"
#include "base/store.h"
#include "solver/solvework.h"

namespace tovel {

// An element whose property changed since the last solve: its string and, for a property of
// an area sink or reservoir, the area-sink record (0 for none).
struct ChangedElement {
  int string = 0;
  int area = 0;
};

// The area sinks a solve redoes. With no changed element (the first string 0) every area
// sink is solved; otherwise only those of the changed strings that are area-sink boundaries
// of type 12, as the other area sinks depend on nothing that changed.
struct SolveSelection {
  std::array<ChangedElement, 2> changed{};
  bool all() const { return changed[0].string == 0; }
};

// The solution phase. iterationmode 0 is the normal solve; progress 1 writes the progress
// records.
void SOLVE(Store& store, RunState& run, int& status, int iterationmode, int progress);

// SOLVE with the area-sink work limited to the selection.
void SOLVE(Store& store, RunState& run, int& status, int iterationmode, int progress, const SolveSelection& selection);

// The model extent: centre, width, height and size of the box of all elements (1.0 each
// for an empty or zero-width box), the near point one size from the centre in the
// reference direction (perpendicular to the uniform flow), the start potential of the mean
// specified head of the HEAD and RIVER strings; reference receives the default reference
// point, 100 sizes from the centre in the same direction.
void INITIAL(Store& store, SolveWork& work, complex& reference);

// Rewritten for every sample point of the head sample: row, column, x, y and head.
inline constexpr const char* kTimerFile = "timer.tmp";

}  // namespace tovel
