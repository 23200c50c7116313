// The list of single particles: appending, removing and counting the particles that a run
// starts. Each change refreshes the tree's particle group and redraws the map.
#pragma once

#include "model/modelstate.h"

namespace korvane::frmParticle {

// Appends a particle at (x, y); returns its index. Nothing is picked.
int NewParticle(ModelState& st, double x, double y);

// Removes particle i; the later ones move down one place. A negative index does nothing.
void DeleteParticle(ModelState& st, int index);

// The particles a run would start: the single particles, the capture-zone particles of every
// well and the particles of every circle and line of particles, whatever their flags.
long long TotalParticleCount(const ModelStore& m);

// The particles of the tree's particle group: the single particles and those of every circle
// and line of particles. A well's capture-zone particles belong to the well, and a well whose
// capture zone is off keeps a count that the model file does not hold.
long long GroupParticleCount(const ModelStore& m);

}  // namespace korvane::frmParticle
