// The element layout files: the outline of the grid window and the geometry of the model's
// elements as Atlas BNA files, to overlay contour maps of the grids.
#pragma once

#include "base/store.h"

namespace tovel {

// Writes bound.bna, lines.bna, wells.bna, heter.bna, circle.bna, areas.bna and ellipse.bna
// in the working folder; every file is created (possibly empty) or replaced.
void LAYOUT(const Store& store);

}  // namespace tovel
