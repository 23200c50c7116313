// The circle family: circular lakes, inhomogeneities and recharge zones, pilot points,
// radial-basis inhomogeneities and circles of particles. A circle is edited through two nodes:
// node 0 the centre, node 1 the rim node due east of it.
#pragma once

#include <string>

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "geometry/modGeometryHitTest.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// Node 0 places the centre (rounded) and keeps the radius; node 1 sets the radius to the
// rounded distance of the point from the centre; other nodes change nothing.
void MoveCircleNode(const CommonState& st, CircleRecord& circle, int node, double x, double y);
// Node 0 the centre, node 1 the rim node; any other node sets only y (to the centre's y).
void GetCircleNode(const CircleRecord& circle, int node, double& x, double& y);

// The circle as a ring of 51 nodes from its top, clockwise, with the polygon conventions;
// while an existing element is edited (editing) the centre and the rim node carry marks.
void PlotCircle(const GeometryState& st, const CircleRecord& circle, Colour colour, int fillStyle,
                bool fill, bool disabled, bool thick, bool otherLayer, bool editing);
// Edit view: red and thick, the radius line and the node handles, the selected node ringed.
void PlotCircleNodes(const GeometryState& st, const CircleRecord& circle, double markerSize,
                     int selectedNode, bool editing);
// The label centred on the centre.
void PlotCircleLabel(const GeometryState& st, const CircleRecord& circle, const std::string& text);

// The centre, then the rim node, within tol (strictly); unless snapSearch, the rim within tol.
bool HitTestCircle(const GeometryState& st, PickReceiver* picks, const CircleRecord& circle,
                   double x, double y, double tol, int typeId, int index, bool snapSearch,
                   bool disabled);

// The bounding square.
void GetCircleExtents(const CircleRecord& circle, ExtentsRecord& rect);
double CalcCircleArea(const CircleRecord& circle);
double CalcCircleCircumference(const CircleRecord& circle);
// True when the centre lies strictly inside rect grown by the radius on every side (the
// bounding square meets the rectangle).
bool CircleInExtents(const CircleRecord& circle, const ExtentsRecord& rect);
// The pick filter of the element type, then CircleInExtents.
bool CircleInSelectionWindow(const GeometryState& st, const CircleRecord& circle,
                             const ExtentsRecord& rect, int typeId, bool disabled);
// The rim counts as inside.
bool PointInCircle(const CircleRecord& circle, double x, double y);

}  // namespace korvane::modGeometry
