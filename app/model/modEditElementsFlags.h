// The two user flags of an element, its disabled flag and its show-label flag, for any element
// type, and whether an element is selected on the map. A type without the flag reads False
// and ignores a write; nothing is redrawn here, the callers refresh the tree and the map.
#pragma once

#include "model/modelstate.h"

namespace korvane::modEditElements {

// Disabling the contour mask switches it off and disabling a basemap hides it: for them the
// flag is the negation of their enabled and visible flags.
void SetElementDisabled(ModelState& st, int typeId, int index, bool value);
// False for the index -1 and for every type without a disabled flag.
bool IsElementDisabled(const ModelState& st, int typeId, int index);
// SetElementDisabled for every entry of the multi-selection.
void SetSelectionDisabled(ModelState& st, bool value);
// SetElementDisabled for every element of the type.
void SetTypeDisabled(ModelState& st, int typeId, bool value);
// True when every element of the type is disabled, also when the type has none.
bool AllElementsDisabled(const ModelState& st, int typeId);
// Hands every element of the type to the map window's Pick, which in group editing adds it to
// the multi-selection.
void SelectAllOfType(ModelState& st, int typeId);

void SetElementLabel(ModelState& st, int typeId, int index, bool value);
void SetSelectionLabel(ModelState& st, bool value);
// False for the index -1 and for every type without a show-label flag.
bool IsElementLabelled(const ModelState& st, int typeId, int index);

// The picked element; in group editing (screen mode 16) also every element of the
// multi-selection.
bool IsElementSelected(const ModelState& st, int typeId, int index);

}  // namespace korvane::modEditElements
