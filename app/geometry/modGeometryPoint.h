// The point family: wells, particles, headwaters, observations, boreholes, point sources, the
// reference point and basemap points. A point has one node, node 0.
#pragma once

#include <string>

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "geometry/modGeometryHitTest.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// The point := the rounded (x, y).
void MovePointNode(const CommonState& st, PointRecord& point, double x, double y);
void GetPointNode(const PointRecord& point, double& x, double& y);

// All four sides on the point.
void GetPointExtents(const PointRecord& point, ExtentsRecord& rect);
// True when the point lies strictly inside the rectangle (a point on a side is outside).
bool PointInExtents(const PointRecord& point, const ExtentsRecord& rect);
// The pick filter of the element type, then PointInExtents.
bool PointInSelectionWindow(const GeometryState& st, const PointRecord& point,
                            const ExtentsRecord& rect, int typeId, bool disabled);

// True when the point lies strictly within tol. The hit is reported as node 0, or, while the
// map window's selection search runs with pickFlag, as the element's control point 0.
bool HitTestPoint(const GeometryState& st, PickReceiver* picks, const PointRecord& point, double x,
                  double y, double tol, int typeId, int index, bool snapSearch, bool disabled,
                  bool pickFlag);

// Symbol numbers 1 to 13 and 21 draw a symbol of the size (a world length) at the point; every
// other number draws nothing. The pen width is not touched; the line style ends solid.
void PlotPointSymbol(const GeometryState& st, const PointRecord& point, Colour colour, int symbol,
                     double size, bool disabled, bool otherLayer);
// Edit view of a selected point: a thick red circle and the two rings of the selected node.
void PlotPointNodes(const GeometryState& st, const PointRecord& point, double markerSize);
// The label centred just below the symbol.
void PlotPointLabel(const GeometryState& st, const PointRecord& point, const std::string& text);

}  // namespace korvane::modGeometry
