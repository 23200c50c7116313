// The model properties window: the name, author, description, folder, units and dates of one
// open model. Adding a new model, Accept creates its folder and model file and makes it a full
// member of the model list; otherwise it shows the properties of the model selected in the
// model manager, the units editable only for the active model.
#pragma once

#include <string>

#include "model/state.h"

namespace korvane::frmModelProperties {

// The length list's positions: 0 "(none)", 1 "meters" (code 3), 2 "feet" (code 5); any other
// code shows as position 0.
int LengthCode(int position);
int LengthPosition(int code);

// Activation: the mode's layout and the fields of the shown record (the model being added, or
// the one selected in the model manager), and the properties hint in the status bar.
void Activate(State& st);
// Text edits go straight into the shown record: 0 name, 1 author, 2 description, 3 folder.
void EditField(State& st, int field, const std::string& text);
// A choice in the unit lists; stored only for the active model, after a warning when the
// units of an existing model change.
void ChooseLengthUnit(State& st, int position);
void ChooseTimeUnit(State& st, int position);
// Keys typed in the lists: M or F (length), Y, D, H, M or S (time); false for other keys.
bool LengthKey(State& st, char key);
bool TimeKey(State& st, char key);
// The folder button: the folder picker for the folder above the model's folder.
void ChooseFolder(State& st);

// Accept: true when the window may close. Adding, it needs both units and a name that can be
// a folder name, makes the folder "<folder above>/<name>" (asking before creating it or
// overwriting a model file in it), refuses the program's own folder, and writes the new
// model's file: an empty model with the new-model defaults, or the content of a model read
// from a file and handed over for its properties.
bool AcceptNewModel(State& st);
// Cancel of a new model: the model appended for it is removed and the one before is active
// again, its unsaved changes kept.
void CancelNewModel(State& st);

// The File menu's "New Model": with a model open the user may first save it (Cancel, or a
// failed save, starts nothing); then a new empty model is appended and its properties shown.
void NewModel(State& st);

}  // namespace korvane::frmModelProperties
