// Helpers of the solve driver's work state (SolveWork, held in the run state).
#pragma once

#include "base/runstate.h"
#include "base/store.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"

namespace tovel {

// Relative error of an absolute head error against the mean sampled head. A mean head of 0
// (a dry or empty model) has no relative scale: the relative error is then reported as 0
// rather than as not-a-number or infinity.
double RelativeError(double absolute, double averagehead);

// Extraction of a line element, its total outflow: -sum a(j) (1 - (-1)^j) over the current
// coefficients.
double LineExtraction(const LineRecord& line);

}  // namespace tovel
