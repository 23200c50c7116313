// Nearest point of a line element to a point, for the capture tests of the particle phases.
#pragma once

#include "base/store.h"

namespace tovel {

// The distance from p to the element z1-z2 and the foot (its nearest point). endflag is 0
// when the perpendicular from p meets the element strictly between its ends; otherwise 1,
// and the nearest end point is the foot. A point within 1e-10 of an end point has distance 0
// and flag 1 (the foot is that end); a point on the line through the element is treated as
// a point level with it (on the element: flag 0, beyond an end: flag 1).
void DISTANCE(complex p, complex z1, complex z2, int& endflag, complex& foot, double& distance);

}  // namespace tovel
