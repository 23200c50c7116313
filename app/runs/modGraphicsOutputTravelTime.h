// The travel-time plot of the map: the grid of forward travel times from every node of the
// contouring grid, built by the in-program tracker when it is not there yet.
#pragma once

#include "model/modelstate.h"

namespace korvane::modGraphicsOutput {

// Builds the travel-time grid when it is not loaded, then floods it translucently over the map
// (no contours).
void PlotTravelTime(ModelState& st);

}  // namespace korvane::modGraphicsOutput
