// Creating elements and opening their dialogs: the type id is turned into the action of the
// window that owns the type, so that the map window, the menus, the object tree and the model
// file reader need not know which dialog owns which type. A type id that no table names is
// ignored.
#pragma once

#include <string_view>

#include "model/modelstate.h"

namespace korvane::modEditElements {

// The dialog that shows and edits the elements of the type ("frmElemRiver"); empty for a type
// without one.
std::string_view OwningDialog(int typeId);

// Arms the map window to create an element of the type: its draw type, the creation-armed
// screen mode and the type's geometry class, then a redraw. Nothing while a creation is in
// progress (screen mode 12).
void BeginCreateElement(ModelState& st, int typeId);
// Appends a new, empty element of the type through its dialog's create member (the reference
// point, the moment point, the contour mask and the georeferencing points are set up in
// place; single particles and observations are appended at their click, so their dialog and
// the map window get the index the next one will have) and makes it the picked element. A new
// flow element adds one to the flow-element counter.
void CreateElement(ModelState& st, int typeId);
// Tells the type's dialog which element it is to show; nothing for the index -1.
void SetDialogElement(ModelState& st, int typeId, int index);
// Sets the type's modifying hint, then shows its dialog or performs its special action (the
// cross-section of a transect, the control-point prompt of a constraint polygon, ...).
void ShowElementDialog(ModelState& st, int typeId);

}  // namespace korvane::modEditElements
