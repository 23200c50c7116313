// The label settings of the map: what is written beside the elements and how contours are
// labelled.
#pragma once

#include "model/state.h"

namespace korvane::frmSettings_Labels {

// Every element type labelled with its name, plain contours with every fifth one bold, new
// elements unlabelled; the map is redrawn.
void SetDefaultLabelSettings(State& st);

}  // namespace korvane::frmSettings_Labels
