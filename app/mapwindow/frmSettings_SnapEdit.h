// The snapping and picking settings of the map.
#pragma once

#include "model/state.h"

namespace korvane::frmSettings_SnapEdit {

// Snapping on, node snapping off, the tolerance 120, disabled elements pickable (and drawn),
// and every element type's snap and pick flags at their defaults.
void SetSnapDefaults(State& st);

}  // namespace korvane::frmSettings_SnapEdit
