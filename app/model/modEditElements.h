// The element registry: per-type questions about the model's elements.
#pragma once

#include "model/state.h"

namespace korvane::modEditElements {

// The flow element types 1-16, 19, 21 and 22.
bool IsFlowElementType(int typeId);
// May an element of this type with this disabled flag be picked on the map, by the pick
// settings.
bool IsPickable(const State& st, int typeId, bool disabled);
// May the nodes of such an element be snapped to.
bool IsSnappable(const State& st, int typeId, bool disabled);

}  // namespace korvane::modEditElements
