// The view window of the map and the zoom operations.
#pragma once

#include "common/georecords.h"
#include "model/modelstate.h"

namespace korvane::modZoom {

// Copies the current view window.
void GetViewWindow(const ModelState& st, ExtentsRecord& rect);
// Stores the view window, made square about its centre, when north > south and east > west;
// nothing is redrawn.
void SetViewWindow(ModelState& st, double north, double east, double west, double south);
// Makes the rectangle, squared about its centre, the view window when north > south and
// east > west, and redraws the map when asked.
void ZoomToRectangle(ModelState& st, const ExtentsRecord& rect, bool redraw);

}  // namespace korvane::modZoom
