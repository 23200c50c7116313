// The segment family: the two-point lines of horizontal wells, plane sources, lines of
// particles and georeferencing point pairs. Endpoint 0 is node 0, endpoint 1 node 1; a segment
// is drawn only once both endpoints are defined (nDefined 2.0).
#pragma once

#include <string>

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "geometry/modGeometryHitTest.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// Creation step: endpoint 0 or 1 := the rounded point, and nDefined := 1.0 or 2.0. Other node
// numbers change nothing.
void AddSegmentNode(const CommonState& st, SegmentRecord& segment, int node, double x, double y);
// Moves endpoint 0 or 1 to the rounded point; nDefined is unchanged.
void MoveSegmentNode(const CommonState& st, SegmentRecord& segment, int node, double x, double y);
void GetSegmentNode(const SegmentRecord& segment, int node, double& x, double& y);

// The line from endpoint 0 to endpoint 1 with the drawing conventions; ends with pen width 1
// and solid lines.
void PlotSegment(const GeometryState& st, const SegmentRecord& segment, Colour colour,
                 bool disabled, bool thick, bool otherLayer);
// A plane source: a band 1.6 symbol sizes wide, red in the middle and coloured outwards like
// the target symbols at its ends. A thick, disabled or other-layer source is a single line.
void PlotPlaneSource(const GeometryState& st, const SegmentRecord& segment, Colour colour,
                     bool disabled, bool thick, bool otherLayer);
// Edit view: red and thick, the two endpoint handles, the selected endpoint ringed.
void PlotSegmentNodes(const GeometryState& st, const SegmentRecord& segment, double markerSize,
                      int selectedNode, bool disabled);

// Endpoint 0, then endpoint 1, within tol (strictly); unless snapSearch, the line within tol.
bool HitTestSegment(const GeometryState& st, PickReceiver* picks, const SegmentRecord& segment,
                    double x, double y, double tol, int typeId, int index, bool snapSearch,
                    bool disabled);
// The label starting at the midpoint.
void PlotSegmentLabel(const GeometryState& st, const SegmentRecord& segment,
                      const std::string& text);

void GetSegmentExtents(const SegmentRecord& segment, ExtentsRecord& rect);
// True when either endpoint lies strictly inside the rectangle.
bool SegmentInExtents(const SegmentRecord& segment, const ExtentsRecord& rect);
// The pick filter of the element type, then SegmentInExtents.
bool SegmentInSelectionWindow(const GeometryState& st, const SegmentRecord& segment,
                              const ExtentsRecord& rect, int typeId, bool disabled);
// True when the midpoint lies inside the ring.
bool SegmentInPolygon(const SegmentRecord& segment, const PolygonRecord& ring);

}  // namespace korvane::modGeometry
