// The initial values of the program and of a model: the start-up defaults, the reset to a new
// empty model and the transport defaults that both use.
#pragma once

#include "model/modelstate.h"

namespace korvane::modIniFile {

// The program-wide values set once at start-up: solver, tracking and output options, the
// number formats, the transport grid and the transport defaults.
void SetStartupDefaults(ModelState& st);
// Turns the store into an empty new model: the new-model values of the aquifer, far field,
// solver, tracking and run settings (the "kept" ones stay), the moment point, contour mask and
// interpolation grid, every element list, the transport set-up, the additional commands and
// the view window.
void ResetModelDefaults(ModelState& st);
// Enables (or disables) the map window's controls and the model menus, then resets the map's
// buttons and redraws it.
void EnableModelControls(ModelState& st, bool enabled);
// The transport set-up of a new model: one species, one soil type "Background Soil", method
// none, and the default time stepping, dispersivities and reactions.
void SetTransportDefaults(ModelState& st);

}  // namespace korvane::modIniFile
