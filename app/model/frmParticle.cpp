/*
 * Adds and removes single particles, refreshing the tree and the map after each change, and sums
 * particle counts over the model's records.
 */
#include "model/frmParticle.h"

#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"

namespace korvane::frmParticle {

namespace {

void Refresh(const ModelState& st) {
  UpdateObjectTree(st, ElementType::Particle);
  RedrawMap(st, "misc");
}

}  // namespace

int NewParticle(ModelState& st, double x, double y) {
  const int index = modElementRecords::NewParticle(st, x, y);
  Refresh(st);
  return index;
}

void DeleteParticle(ModelState& st, int index) {
  if (index < 0) return;
  st.model.Particles.Remove(index);
  Refresh(st);
}

long long GroupParticleCount(const ModelStore& m) {
  long long count = m.Particles.Count();
  for (const PartCirRecord& c : m.PartCircles) count += c.Count;
  for (const PartLineRecord& l : m.PartLines) count += l.Count;
  return count;
}

long long TotalParticleCount(const ModelStore& m) {
  // Wells come on top of the group: 3 single particles, a circle of 8 and a line of 5 make 16, and
  // a well with 20 raises the total to 36.
  long long count = GroupParticleCount(m);
  for (const WellRecord& w : m.Wells) count += w.CaptureParticles;
  return count;
}

}  // namespace korvane::frmParticle
