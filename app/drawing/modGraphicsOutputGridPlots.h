// More result plots of the map: any grid file, the effective velocities, the conductivity
// flood of the aquifer.
#pragma once

#include "model/modelstate.h"
#include "platform/picture.h"

namespace korvane::modGraphicsOutput {

// Asks for a grid file ("Load Grid File") and contours it once at its natural levels in black;
// nothing is kept.
void PlotOtherGrid(ModelState& st);
// Arrows of the effective velocities (effective_vx_1.grd, effective_vy_1.grd), 30 across the
// view, when both files read; nothing is kept.
void PlotEffectiveVelocity(ModelState& st);
// Floods Conductivity_1.grd (read again at every call) in greys of the inhomogeneity colours of
// its range, then contours it in grey with labels; the colour settings' interior fill graded
// by conductivity is switched on.
void PlotConductivity(ModelState& st);
}  // namespace korvane::modGraphicsOutput
