// The world rectangle of the current drawing target.
#pragma once

#include "geometry/georecords.h"
#include "model/state.h"

namespace korvane::modGraphicsOutput {

// Target 1: the view window; 2: the extent of all elements of the model; 3: the stored extents
// of the basemap that the map window has picked (all 0 when the pick is no basemap); 4: the
// cross-section picture's user scale (north its top, south its top plus its height); any other
// target, or a missing picture, all 0.
ExtentsRecord GetOutputTargetWindow(const State& st);

}  // namespace korvane::modGraphicsOutput
