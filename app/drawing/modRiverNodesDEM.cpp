/*
 * Fills a river's node heads from the topography grid. One pass over the held nodes skips the
 * locked ones, samples the grid at the others and stores the rounded value. Nodes without a grid
 * value are collected during the pass and reported together after it.
 */
#include "drawing/modRiverNodesDEM.h"

#include <cstddef>
#include <string>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "drawing/modGridOutputSampling.h"

namespace korvane::modRiverNodes {

void AssignDEMelevs(ModelState& st, int river) {
  RiverRecord& r = st.model.Rivers[river];
  if (r.Kind == RiverKind::ExtractionSpecified) return;
  const int n = HeldNodes(r.Line);
  // Heads only grows here; added entries start at 0 and stay so when the node is locked or has no
  // grid value.
  if (r.Heads.size() < static_cast<std::size_t>(n)) r.Heads.resize(static_cast<std::size_t>(n), 0.0);
  const GridRecord& dem = st.grids.TopographyGrid;
  std::string kept;
  for (int k = 0; k < n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // A node beyond the end of Locks counts as unlocked.
    if (i < r.Locks.size() && r.Locks[i]) continue;
    const double value = modGridOutput::GetGridValue(dem, static_cast<float>(r.Line.x[i]), static_cast<float>(r.Line.y[i]),
                                                     modGridOutput::kMinimumAround, true);
    if (value >= kGridBlankThreshold) {
      // The message counts nodes from 1, so indices 2 and 6 are listed as 3 and 7.
      kept += (kept.empty() ? " " : ", ") + std::to_string(k + 1);
      continue;
    }
    r.Heads[i] = modCommonFunctions::RoundToShortFormat(st, value);
  }
  if (!kept.empty()) {
    MsgBox(st, "The DEM has no elevation at nodes" + kept + " of " + r.Name +
                   " (node IDs of the river's table): their elevations have been kept.",
           platform::mb::OKOnly + platform::mb::Exclamation);
  }
}

}  // namespace korvane::modRiverNodes
