// The blob family: the outline of a free-form lake, a radius function about a centre rebuilt
// from the control nodes after every node edit. The centre and the outer radius are those of
// the smallest circle enclosing the control nodes, the inner radius the distance from the
// centre to the nearest control node.
//
// The radius series, in the angle t counter-clockwise from the x axis over the full turn:
//   R(t) = c0 + c1 cos t + c2 sin t + c3 cos 2t + c4 sin 2t + ...
// with nTerms = nNodes - 1 coefficients, fitted so that R passes through control nodes
// 0 .. nTerms-1. An odd count ends with a full pair of order K = (nTerms - 1) / 2: a
// trigonometric polynomial of degree K, which interpolates any 2K + 1 distinct angles. An even
// count ends with a lone term of order K = nTerms / 2, sin(K t - psi), where psi, kept in
// coefficients(nTerms), is half the sum of the fitted nodes' angles: the only degree-K
// polynomial vanishing at all 2K angles has its top term along cos(K t - psi), so this choice
// keeps the fit solvable for any distinct angles. A two-node blob is the constant c0, the
// circle through both nodes.
#pragma once

#include <string>
#include <vector>

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "geometry/modGeometryHitTest.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// The node operations rebuild the shape with BuildBlobShape, whose preview circle marks its
// nodes while an existing element is edited (editing).
// Appends a control node as given (not rounded) and rebuilds the shape.
void AddBlobNode(const GeometryState& st, BlobRecord& blob, double x, double y, bool editing);
// Sets a control node to the rounded point and rebuilds; a node outside raises the subscript
// error.
void MoveBlobNode(const GeometryState& st, BlobRecord& blob, int index, double x, double y,
                  bool editing);
// Inserts a control node after afterIndex (after the last one it goes before it instead);
// (0, 0) stands for the midpoint of its neighbours. Shifted nodes are rounded.
void InsertBlobNode(const GeometryState& st, BlobRecord& blob, int afterIndex, double x, double y,
                    bool editing);
// Removes a control node unless only 2 or fewer remain; shifted nodes are rounded.
void DeleteBlobNode(const GeometryState& st, BlobRecord& blob, int index, bool editing);
// Rebuilds centre, radii and radius series from the control nodes, and previews the
// enclosing circle in red on the current target (PlotCircle with editing). A series that
// cannot be solved (two fitted nodes at one angle about the centre) is left 0.
void BuildBlobShape(const GeometryState& st, BlobRecord& blob, bool editing);

// The radius series at angle t.
double BlobRadius(const BlobRecord& blob, double t);

// The outline with the polygon conventions, the inner and outer circles, the centre mark and
// the control nodes.
void PlotBlob(const GeometryState& st, const BlobRecord& blob, Colour colour, bool fill,
              bool disabled, bool thick, bool otherLayer);
// Edit view: red and thick, a mark at every control node, the selected node ringed.
void PlotBlobNodes(const GeometryState& st, const BlobRecord& blob, double markerSize,
                   int selectedNode, bool disabled);
// The label ending at the centre.
void PlotBlobLabel(const GeometryState& st, const BlobRecord& blob, const std::string& text);

// The distance of the point from the centre over the outline's radius at its angle (1e20
// where the radius is 0): below 1 inside, 1 on the outline.
void CalcBlobDistance(const BlobRecord& blob, double x, double y, double& ratio, double& angle);
// A control node within tol (strictly), or unless snapSearch the lake: any point inside the
// outline or within tol outside it. Asks the snapping permission of the type.
bool HitTestBlob(const GeometryState& st, PickReceiver* picks, int typeId, int index,
                 const BlobRecord& blob, bool snapSearch, bool disabled, double x, double y,
                 double tol);

// The centre plus and minus the outer radius.
void GetBlobExtents(const BlobRecord& blob, ExtentsRecord& rect);
// True when the centre lies strictly inside rect grown by the outer radius.
bool BlobInExtents(const BlobRecord& blob, const ExtentsRecord& rect);
// The pick filter of the element type, then BlobInExtents.
bool BlobInSelectionWindow(const GeometryState& st, const BlobRecord& blob,
                           const ExtentsRecord& rect, int typeId, bool disabled);

// The smallest circle holding the first count points (points on it count as inside), in the
// order given; radius 0 at (-1, -1) for no points.
void GetEnclosingCircle(const std::vector<PointRecord>& pts, int count, CircleRecord& circle);
// The smallest circle of the first n points with the first m boundary points on its rim.
void EnclosingCircleWithBoundary(const std::vector<PointRecord>& pts, int n,
                                 std::vector<PointRecord>& boundary, int m, CircleRecord& circle);
// The circle through three points; for collinear points the circle on the longest pair.
void CircleFromThreePoints(const PointRecord& p1, const PointRecord& p2, const PointRecord& p3,
                           CircleRecord& circle);

}  // namespace korvane::modGeometry
