// Circles and lines of particles turned into single particles.
#pragma once

#include "model/state.h"

namespace korvane::modParticleGroups {

// Replaces circle of particles i by its particles: particle k at angle 2 pi k / count from due
// east of the centre, counter-clockwise; then the circle is removed, nothing is picked, and the
// tree group and the map are refreshed.
void DissolveCircle(State& st, int index);
// Replaces line of particles i by its particles: particle k at t = k / (count - 1) from the
// first end point (a single particle on the first end point); then as for circles.
void DissolveLine(State& st, int index);

}  // namespace korvane::modParticleGroups
