// The drawing conventions that every geometric family follows. A family's draw operation takes
// a colour and the flags disabled, thick and otherLayer (closed shapes also fill and a fill
// style), draws its lines with modGraphicsOutput::DrawLine and its circles with
// modGraphicsOutput::DrawCircle on the current target, and leaves the pen width at 1.
#pragma once

#include "model/state.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// Colour of the outline of a selected element in the edit view.
constexpr Colour kEditColour = kRed;

// The other-layer and disabled rules. An element of another layer is never filled; it is not
// drawn at all while other layers are hidden (false is returned and nothing is changed), and it
// takes the grey colour while they are shown grey. A disabled element is drawn dotted, or
// invisible while disabled elements are hidden, and never filled.
bool ApplyLayerAndDisabledStyle(const State& st, Colour& colour, bool& fill, bool disabled,
                                bool otherLayer);

// Edit view: a circle of radius markerSize / 2 in the label colour at a node.
void PlotNodeMark(const State& st, double x, double y, double markerSize);
// Edit view: the two rings round the selected node, of radius markerSize and the pick
// tolerance, in the highlight colour.
void PlotSelectedNodeRings(const State& st, double x, double y, double markerSize);

}  // namespace korvane::modGeometry
