// Tracking inside the program on the result grids the map has read: one particle walked in
// fixed steps along the seepage velocity of the displayed layer until a well, river, lake or
// horizontal well captures it or it leaves the grid, and the travel-time grid built from one
// such walk per node of the contouring grid.
#pragma once

#include "model/modelstate.h"

namespace korvane::frmEngine_Tracking {

// The mouse button of the map's QuickTrack mode: 1 (left) tracks forward, any other backward.
inline constexpr int kForward = 1;

// Tracks a particle released at (x, y) on the grids of the displayed layer and time (loading
// them when needed) and returns its travel time; 0 when the walk could not start. Unless
// noDraw, the path is drawn on the current drawing target, red forward and green backward; the
// capture message goes to the status hint.
double QuickTrack(ModelState& st, double x, double y, bool noDraw, int direction);

// Builds the travel-time grid over the contouring grid's window, one forward particle per
// node, and offers to export it as a Surfer grid.
void CreateTravelTimeGrid(ModelState& st);

}  // namespace korvane::frmEngine_Tracking
