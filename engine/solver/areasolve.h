// Solve of one area sink or reservoir: the rate fit and its two boundary strings.
#pragma once

#include "driver/store.h"

namespace tovel {

// Area sink a (its centre set by the solve driver). status 1 when solved; 0 when the fit
// matrix or a boundary element's system is singular (the solve driver then fails the solve).
void SOLVEAREA(Store& store, int a, int& status);

}  // namespace tovel
