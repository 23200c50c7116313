// The texts that describe an element to the user: its name, a summary of its main property
// with units ("k=5 m/d", "Q=-250 m³/d", "h=100.5"), the label drawn beside it on the map and
// the text of its node in the object tree. A type without such a text gives an empty one.
#pragma once

#include <string>

#include "model/modelstate.h"

namespace korvane::modEditElements {

// The element's name; for the index -1 the type's display name.
std::string GetElementName(const ModelState& st, int typeId, int index);
// The summary of the element's main property; empty for the index -1 and for types without one.
std::string GetElementSummary(const ModelState& st, int typeId, int index);
// The map label, by the label style of the type (0 name, 1 summary, 2 "name (summary)").
std::string GetElementLabelText(const ModelState& st, int typeId, int index);
// "name (summary)", or the name alone when the summary is empty.
std::string GetElementTreeText(const ModelState& st, int typeId, int index);

}  // namespace korvane::modEditElements
