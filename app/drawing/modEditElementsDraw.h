// Drawing a model object on the map and its edit view when it is picked. The map window's
// redraw calls DrawElement for every object in its drawing order and HighlightElement for the
// picked one; labels are drawn by the redraw, except the letters of transects.
#pragma once

#include "model/modelstate.h"

namespace korvane::modEditElements {

// Fixed colours of the drawing.
inline constexpr Colour kGrey = RGB(125, 125, 125);
inline constexpr Colour kPilotPointPurple = RGB(120, 0, 160);
inline constexpr Colour kDarkRed = RGB(100, 0, 0);
inline constexpr Colour kLightPink = RGB(255, 230, 230);
inline constexpr Colour kSubmodelBlue = RGB(0, 0, 125);
inline constexpr Colour kGeorefMagenta = RGB(210, 0, 210);

// Draws object (type, index) on the current target in its type's style: colour, fill,
// decoration, disabled style and the other-layer rule. Nothing for an index outside the
// type's objects or a type without a drawing rule. A basemap whose geometry is not loaded is
// read from its numbered file first; a read that fails is not tried again.
void DrawElement(ModelState& st, int typeId, int index);

// Draws the edit view of object (type, index) over its drawing: the outline red and thick,
// handles at the nodes, the selected node ringed; the control points of recharge zones and
// smoothly varying inhomogeneities ringed, the selected one (point, -1 none) twice. Nothing
// for an index outside the type's objects or a type without an edit view.
void HighlightElement(const ModelState& st, int typeId, int index, int node, int point,
                      double markerSize);

}  // namespace korvane::modEditElements
