// River node elevations from the model's DEM (the topography grid): beside the node operations
// of the model (model/modRiverNodes.h), here because it samples a grid of the drawing.
#pragma once

#include "model/modelstate.h"

namespace korvane::modRiverNodes {

// Every unlocked node of river i takes the lowest DEM value of the 3 x 3 grid nodes about it,
// rounded to the short number format; locked nodes keep their elevations and an
// extraction-specified river is left alone. A node where the DEM has no value (off the grid,
// or only blank nodes about it) keeps its elevation too, and one message names those nodes.
void AssignDEMelevs(ModelState& st, int river);

}  // namespace korvane::modRiverNodes
