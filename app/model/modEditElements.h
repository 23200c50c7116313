// The element registry: per-type questions about the model's elements and the clearing of the
// store. Every operation accepts any type id and answers an id that names no type with its
// stated default.
#pragma once

#include <string>
#include <string_view>

#include "model/modelstate.h"

namespace korvane::modEditElements {

// The flow element types and the pick and snap rules are those of the snap and pick settings
// (geometry/geometrystate.h), which the registry answers too.
using korvane::IsFlowElementType;
using korvane::IsPickable;
using korvane::IsSnappable;

// The geometry class in which the type is digitised (GeometryClass); 2 (point) for an id that
// names no type.
int ElementGeometryClass(int typeId);
// True for the types whose geometry is a node list the user may insert nodes into and delete
// nodes from.
bool HasNodeList(int typeId);
// The type's display name; empty for an id that names no type.
std::string_view ElementTypeName(int typeId);

// The object tree's key of an element: the type's six-character code followed by the index
// ("Well  12"); "none  " for a type without a code; the transport mesh is always "CMesh 0".
std::string GetElementKey(int typeId, int index);
// The type whose code the first six characters of the key are (case-sensitive); 0 for none.
int GetTypeFromKey(std::string_view key);

// The number of objects of the type.
int ElementCount(const ModelState& st, int typeId);
// The highest index in use: count - 1 for a type held in an array (-1 when empty), else 0.
int ElementUpperBound(const ModelState& st, int typeId);

// Empties every element array (one spare slot, count 0), the flow-element counter, the
// transport mesh's generation settings, the pumping schedules, the basemaps and the
// georeferencing points. Model-wide settings, the transport set-up and the selection stay.
void ClearAllElements(ModelState& st);
// Empties the geometry block of a basemap.
void ClearMapData(MapDataRecord& mapData);
// Invalidates a grid frame and empties its cell edges.
void ClearGridFrame(GridFrame& grid);
// Empties the map window's multi-selection.
void ClearSelection(ModelState& st);

}  // namespace korvane::modEditElements
