// Circles and lines of particles turned into single particles.
#pragma once

#include "model/modelstate.h"

namespace korvane::modParticleGroups {

// Particle k of a circle: at angle 2 pi k / count from due east of the centre,
// counter-clockwise.
PointRecord CircleParticle(const PartCirRecord& group, int k);
// Particle k of a line: at t = k / (count - 1) from the first end point (a single particle on
// the first end point).
PointRecord LineParticle(const PartLineRecord& group, int k);

// Replaces circle of particles i by its particles; then the circle is removed, nothing is
// picked, and the tree group and the map are refreshed.
void DissolveCircle(ModelState& st, int index);
// Replaces line of particles i by its particles; then as for circles.
void DissolveLine(ModelState& st, int index);

}  // namespace korvane::modParticleGroups
