// The ellipse family: elliptical lakes, inhomogeneities, soil and source zones and the ellipses
// of basemaps. An ellipse is edited through three nodes: node 0 the centre, node 1 the end of
// semi-axis a (at `angle`), node 2 the end of semi-axis b. Every value a node operation stores,
// the angle included, is rounded with the coordinate format; a >= b always holds.
#pragma once

#include <string>

#include "geometry/georecords.h"
#include "model/state.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// Creation: node 0 places the centre of a unit circle; node 1 sets a and the angle, and b to
// half of a; node 2 sets b.
void AddEllipseNode(const State& st, EllipseRecord& ellipse, int node, double x, double y);
// Node 0 moves the ellipse; node 1 sets a (never below b) and the angle towards the point, in
// whichever quadrant about the centre it lies; node 2 sets b so that the point lies on the
// ellipse (never above a). Other node numbers change nothing.
void MoveEllipseNode(const State& st, EllipseRecord& ellipse, int node, double x, double y);
// Node 0 or 1; any other node number gives the node-2 point.
void GetEllipseNode(const EllipseRecord& ellipse, int node, double& x, double& y);

// The ellipse as the closed ring of 51 nodes with which it is drawn.
PolygonRecord EllipseRing(const EllipseRecord& ellipse);
// The ellipse as a ring of 51 nodes with the polygon conventions; while an existing element is
// edited its three nodes carry marks.
void PlotEllipse(const State& st, const EllipseRecord& ellipse, Colour colour, int fillStyle,
                 bool fill, bool disabled, bool thick, bool otherLayer);
// Edit view: red and thick, the three node handles and the line to node 1, the selected node
// ringed.
void PlotEllipseNodes(const State& st, const EllipseRecord& ellipse, double markerSize,
                      int selectedNode);
// The label centred on the centre.
void PlotEllipseLabel(const State& st, const EllipseRecord& ellipse, const std::string& text);

// Nodes 1, 2 and 0 within tol (strictly); unless snapSearch, the outline.
bool HitTestEllipse(const State& st, const EllipseRecord& ellipse, double x, double y, double tol,
                    int typeId, int index, bool snapSearch, bool disabled);
// The outline counts as inside; an ellipse without area holds nothing.
bool PointInEllipse(const EllipseRecord& ellipse, double x, double y);

double CalcEllipseArea(const EllipseRecord& ellipse);
// The approximation pi sqrt(2 (a^2 + b^2)).
double CalcEllipsePerimeter(const EllipseRecord& ellipse);
// The square of the centre plus and minus a.
void GetEllipseExtents(const EllipseRecord& ellipse, ExtentsRecord& rect);
// True when the centre lies strictly inside rect grown by a on every side.
bool EllipseInExtents(const EllipseRecord& ellipse, const ExtentsRecord& rect);
// The pick filter of the element type, then EllipseInExtents.
bool EllipseInSelectionWindow(const State& st, const EllipseRecord& ellipse,
                              const ExtentsRecord& rect, int typeId, bool disabled);

}  // namespace korvane::modGeometry
