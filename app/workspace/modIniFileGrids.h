// The program's grid records at start-up and for a new model: names, sign modes, labels and
// the colour ramps of the concentration and travel-time grids.
#pragma once

#include "model/state.h"

namespace korvane::modIniFile {

// Every grid record as the program starts: the default ramp (set by the colour defaults)
// copied into the concentration grids, the travel-time ramp red to black to blue.
void SetStartupGrids(State& st);
// The grid records of a new model; the travel-time grid keeps its settings.
void ResetModelGrids(State& st);
// The concentration and sorbed-concentration grids of a new transport set-up: no values, not
// loaded, no labels, contour interval 0.
void ResetConcentrationGrids(State& st);

// The travel-time ramp: red for the lowest quarter, black at the middle, blue for the highest.
ColorRampTable TravelTimeRamp();

}  // namespace korvane::modIniFile
