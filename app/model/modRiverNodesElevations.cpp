// The elevation locks of river nodes and the smoothing of spikes and dips in their elevations.
#include <cstddef>

#include "model/modRiverNodes.h"

namespace korvane::modRiverNodes {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void LockUnlock(ModelState& st, int river, bool lock) {
  RiverRecord& r = st.model.Rivers[river];
  const int n = HeldNodes(r.Line);
  if (r.Locks.size() < At(n)) r.Locks.resize(At(n), false);
  const bool value = lock && r.Kind != RiverKind::ExtractionSpecified;
  for (int k = 0; k < n; ++k) r.Locks[At(k)] = value;
}

void CleanRiver(ModelState& st, int river, double tolerance, double weight) {
  RiverRecord& r = st.model.Rivers[river];
  if (r.Kind == RiverKind::ExtractionSpecified) return;
  const int n = HeldNodes(r.Line);
  if (r.Heads.size() < At(n)) r.Heads.resize(At(n), 0.0);
  if (r.Locks.size() < At(n)) r.Locks.resize(At(n), false);
  std::vector<double>& e = r.Heads;
  // One pass in node order: a node cleaned counts with its new value as the next one's neighbour.
  for (int k = 0; k + 2 < n; ++k) {
    const double before = e[At(k)], node = e[At(k + 1)], after = e[At(k + 2)];
    const bool spike = node > (1.0 + tolerance) * before && node > (1.0 + tolerance) * after;
    const bool dip = node < (1.0 - tolerance) * before && node < (1.0 - tolerance) * after;
    if (!spike && !dip) continue;
    e[At(k + 1)] = (before + after) * weight / 2.0 + (1.0 - weight) * node;
    r.Locks[At(k + 1)] = true;
  }
}

}  // namespace korvane::modRiverNodes
