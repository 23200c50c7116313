// The view window of the map and the zoom operations.
#pragma once

#include "geometry/georecords.h"
#include "model/state.h"

namespace korvane::modZoom {

// Copies the current view window.
void GetViewWindow(const State& st, ExtentsRecord& rect);

}  // namespace korvane::modZoom
