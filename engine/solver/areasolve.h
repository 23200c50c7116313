// Solve of one area sink or reservoir: the rate fit and its two boundary strings.
//
// The rate N(z) = gamma_0 + sum gamma_j |z - z_j| is fitted to the specified rates at the
// control points; its particular solution (MQUADRIC) exists inside the polygon only. The
// bounding string (line doublets) carries minus that potential along the boundary, so that
// it vanishes outside; the second string (line sinks) carries the water the particular
// solution extracts across the boundary, accumulated from the string's first element, so
// that its total extraction is the integral of N over the polygon.
#pragma once

#include "base/store.h"

namespace tovel {

// Area sink a (its centre set by the solve driver). status 1 when solved; -1 with a message
// in the log when the fit matrix or a boundary element's system is singular (the elements
// from the failing one on keep their coefficients, and the solve driver fails the solve).
void SOLVEAREA(Store& store, int a, int& status);

// The rate fit alone: gamma_0 (rate) and gamma(1..m) of the area sink; false when the fit
// matrix is singular (nothing is written then).
bool FITAREARATE(AreaSinkRecord& area);

}  // namespace tovel
