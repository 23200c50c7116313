// Geometric and statistical questions about the model: the bounding rectangle of an element,
// of a type and of the whole model, whether an element lies in a rectangle, the length-weighted
// mean of the specified heads of the surface waters, and the number of line segments and other
// unknowns of the flow elements.
#pragma once

#include "model/modelstate.h"

namespace korvane::modEditElements {

// Writes the element's bounding rectangle into rect; for the aquifer, the reference point, the
// transport grid and a type without geometry rect is left as it was.
void GetElementExtents(const ModelState& st, int typeId, int index, ExtentsRecord& rect);
// Grows acc to cover rect.
void ExtendExtents(const ExtentsRecord& rect, ExtentsRecord& acc);
// Grows acc over every element of the type.
void GetTypeExtents(const ModelState& st, int typeId, ExtentsRecord& acc);
// The bounding rectangle of the model's elements; a single point or a horizontal or vertical
// line gets a box 10 units wide. Without elements the empty rectangle.
void ModelExtent(const ModelState& st, ExtentsRecord& rect);
// True when the element lies in the rectangle (the object tree's visible-only filter); always
// for the aquifer, the transport grid and a type without geometry.
bool ElementInRectangle(const ModelState& st, int typeId, int index, const ExtentsRecord& rect);

// The mean of the specified heads of the enabled rivers (not extraction-specified or
// disconnected) and of the enabled head- and resistance-specified lakes of every shape, each
// weighted by its length or perimeter; 0 without any.
double AverageSpecifiedHead(const ModelState& st);
// True when some enabled river or lake of AverageSpecifiedHead gives a head.
bool SpecifiedHeadsExist(const ModelState& st);
// The number of line segments, wells and other unknowns of the flow elements; with enabledOnly
// disabled elements count nothing, except horizontal wells, which always count one each.
int CountElementSegments(const ModelState& st, bool enabledOnly);

}  // namespace korvane::modEditElements
