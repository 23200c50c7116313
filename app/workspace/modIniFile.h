// The initial values of the program and of a model: the start-up defaults, the reset to a new
// empty model and the transport defaults that both use.
#pragma once

#include "model/state.h"

namespace korvane::modIniFile {

// The program-wide values set once at start-up: the grid records, the program folders,
// solver, tracking and output options, the number formats, the transport grid and the
// transport defaults, the drawing target and the layout of the map window, the object tree
// and the model manager. The active model index is left as it is (-1 with no model open).
void SetStartupDefaults(State& st);
// Turns the store into an empty new model: the new-model values of the aquifer, far field,
// solver, tracking and run settings (the "kept" ones stay), the moment point, contour mask and
// interpolation grid, the grid records, every element list, the transport set-up, the
// additional commands, the calibration groups, the model's geologic media and the view
// window; the map window's view controls are reset and it redraws, and the object tree is
// rebuilt.
void ResetModelDefaults(State& st);
// Enables (or disables) the map window, the object tree and the menus that act on a model;
// nothing is redrawn.
void EnableModelControls(State& st, bool enabled);
// Hides (or shows) the menu entries of features under development; BetaMenusShown follows.
void SetBetaMenusHidden(State& st, bool hide);

// The program settings file (platform settings service): LoadSettings applies the ten keys
// it holds, in order, stopping at the first key that is missing or does not convert (a
// default folder that no longer exists is only skipped); SaveSettings writes all ten keys and
// SaveSessionSettings the two kept at every exit (SurferExists and DefaultDirectory). The
// writers give false when a key could not be written.
void LoadSettings(State& st);
bool SaveSettings(State& st);
bool SaveSessionSettings(State& st);
// "Save Current Program Settings": saves and reports "Settings Saved", or which file could
// not be written.
void SaveCurrentSettings(State& st);
// The transport set-up of a new model: one species, one soil type "Background Soil", method
// none, and the default time stepping, dispersivities and reactions.
void SetTransportDefaults(State& st);

}  // namespace korvane::modIniFile
