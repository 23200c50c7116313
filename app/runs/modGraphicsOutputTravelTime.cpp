/*
 * Floods the map with the loaded travel-time grid, calling the tracker first only when the grid is
 * not loaded.
 */
#include "runs/modGraphicsOutputTravelTime.h"

#include "drawing/modGridOutputPlots.h"
#include "runs/frmEngine_Tracking.h"

namespace korvane::modGraphicsOutput {

void PlotTravelTime(ModelState& st) {
  GridRecord& grid = st.grids.TravelTimeGrid;
  if (!grid.Loaded) frmEngine_Tracking::CreateTravelTimeGrid(st);
  modGridOutput::PlotGridFlood(st, grid, false, true, true, 1);
}

}  // namespace korvane::modGraphicsOutput
