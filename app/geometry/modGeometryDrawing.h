// The drawing conventions that every geometric family follows. A family's draw operation takes
// a colour and the flags disabled, thick and otherLayer (closed shapes also fill and a fill
// style), draws its lines with modGraphicsOutput::DrawLine and its circles with
// modGraphicsOutput::DrawCircle on the current target, and leaves the pen width at 1.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// Colour of the outline of a selected element in the edit view.
constexpr Colour kEditColour = kRed;
// Colour of the node marks that circles, ellipses, blobs and grids carry while an existing
// element is edited, and of a blob's circles and control nodes.
constexpr Colour kNodeMarkColour = 0x7D007D;
// The full turn with which circles, ellipses and blobs are drawn as rings.
constexpr double kDrawingFullTurn = 6.283185307;

// The other-layer and disabled rules. An element of another layer is never filled; it is not
// drawn at all while other layers are hidden (false is returned and nothing is changed), and it
// takes the grey colour while they are shown grey. A disabled element is drawn dotted, or
// invisible while disabled elements are hidden, and never filled.
bool ApplyLayerAndDisabledStyle(const GeometryState& st, Colour& colour, bool& fill, bool disabled,
                                bool otherLayer);

// A disabled element is drawn dotted, or invisible while disabled elements are hidden; any
// other element solid.
void SetDisabledStyle(const GeometryState& st, bool disabled);

// While an existing element is edited, every circle, ellipse and grid drawn marks its nodes
// (their draw operations take the editing flag and call this when it is set): a circle of the
// radius in the node-mark colour at each.
void PlotEditingMarks(const GeometryState& st, std::initializer_list<PointRecord> nodes,
                      double radius);

// Edit view: a circle of radius markerSize / 2 in the label colour at a node.
void PlotNodeMark(const GeometryState& st, double x, double y, double markerSize);
// Edit view: the two rings round the selected node, of radius markerSize and the pick
// tolerance, in the highlight colour.
void PlotSelectedNodeRings(const GeometryState& st, double x, double y, double markerSize);

// A closed ring of steps + 1 nodes drawn from a shape: node i is point(t) at
// t = i / steps of the full turn (the last node meets the first to within the constant's
// rounding). point(t, x, y) sets the node.
template <class PointAt>
PolygonRecord SampledRing(int steps, PointAt point) {
  PolygonRecord ring;
  ring.x.resize(static_cast<std::size_t>(steps) + 1);
  ring.y.resize(static_cast<std::size_t>(steps) + 1);
  ring.nNodes = steps + 1;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps * kDrawingFullTurn;
    point(t, ring.x[static_cast<std::size_t>(i)], ring.y[static_cast<std::size_t>(i)]);
  }
  return ring;
}

}  // namespace korvane::modGeometry
