// More result plots of the map: any grid file, the effective velocities, the conductivity
// flood of the aquifer and the concentrations of the transport run with their legend.
#pragma once

#include <array>
#include <string>

#include "model/modelstate.h"
#include "platform/picture.h"

namespace korvane::modGraphicsOutput {

// The transport panel of the map window as the concentration plots read and set it.
struct ConcentrationPanel {
  bool consistentColours = false;  // one colour scale for every output time of a species
  bool fillContours = false;       // a colour flood under the contours
  bool logScale = false;
  int resolution = 0;              // the resolution slider: the flood's cell step is 5 minus it
  std::string units;               // the units label, set by the plots
  platform::Picture* strip = nullptr;  // the legend strip
  std::array<std::string, 5> labels;   // the strip's five labels
};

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
// The largest concentration of each species over the transport output times, from the grids'
// headers; 0 for a species without grids.
void FindMaxConcentrations(ModelState& st);
// The concentration of a species (0-6) at a transport output time: its legend, units "mg/L",
// with fill a flood, then contours. With consistent colours the contours reach half the
// species' largest value. A missing grid draws nothing and says nothing.
void PlotConcentration(ModelState& st, int species, int time, ConcentrationPanel& panel);
// The same for the sorbed concentration (sorbed-<time + 1>-<species>.grd, "mg/kg"), from 0.
void PlotSorbedConcentration(ModelState& st, int species, int time, ConcentrationPanel& panel);

}  // namespace korvane::modGraphicsOutput
