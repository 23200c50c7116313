// The polyline family: the open node lists of rivers, thin inhomogeneities, discharge-specified
// and no-flow boundaries, transects, injection fronts and basemap lines. Node operations round
// the coordinates they store (also every node that an insertion or deletion moves by one
// place); a line keeps at least 2 nodes once it has 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "geometry/modGeometryHitTest.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// Decorations of PlotPolyline.
enum PolylineDecoration : int {
  kNoDecoration = 0,
  kTicks = 1,  // one tick to the left of the direction of travel at every segment's middle
  kBarbs = 2,  // barbs to the left, leaning back towards the segment's start
};

void AddPolylineNode(const CommonState& st, PolylineRecord& line, double x, double y);
// Appends a node whose coordinates are already what RoundToCoordFormat gives them.
void AddRoundedPolylineNode(PolylineRecord& line, double x, double y);
// A node outside the line raises the subscript error.
void MovePolylineNode(const CommonState& st, PolylineRecord& line, int node, double x, double y);
// Inserts a node after afterIndex (after the last node it goes between the last two, so the
// last node stays last); (0, 0) stands for the midpoint of the receiving segment. Nothing for
// afterIndex -1. The line needs at least 2 nodes.
void InsertPolylineNode(const CommonState& st, PolylineRecord& line, int afterIndex, double x,
                        double y);
// Removes a node (a node number beyond the end removes the last node); nothing for a line of
// 2 nodes or fewer.
void DeletePolylineNode(const CommonState& st, PolylineRecord& line, int node);
void GetPolylineNode(const PolylineRecord& line, int node, double& x, double& y);
// Asks how to subdivide the segments (an estimated segment length or a number of partitions)
// and inserts the nodes.
void DiscretizePolyline(const CommonState& st, PolylineRecord& line);
// The line thinned by Douglas-Peucker marking, keeping both end nodes and the nodes flagged in
// keep (a flag for every inner node); coordinates are copied unrounded. misfit is 0.
void SimplifyPolyline(PolylineRecord& result, const PolylineRecord& line,
                      const std::vector<bool>& keep, double tolerance, double& misfit);

// Draws the segments and the decoration in the colour, by the drawing conventions; the pen
// width and line style are solid and 1 again afterwards.
void PlotPolyline(const GeometryState& st, const PolylineRecord& line, Colour colour,
                  int decoration, bool disabled, bool thick, bool otherLayer);
// Edit view of a selected line.
void PlotPolylineNodes(const GeometryState& st, const PolylineRecord& line, double markerSize,
                       int selectedNode, bool disabled);
// Reports every hit to picks: a node closer than tol ends the search, a segment within
// tol is reported with node -1 (not while searching for a snap point). True when anything was
// hit; false at once for an element that may not be picked.
bool HitTestPolyline(const GeometryState& st, PickReceiver* picks, const PolylineRecord& line,
                     double x, double y, double tol, int typeId, int index, bool snapSearch,
                     bool disabled);

double CalcPolylineLength(const PolylineRecord& line);
double CalcPolylineSegmentLength(const PolylineRecord& line, int i);
// True when the midpoint of some segment lies inside the ring.
bool PolylineInPolygon(const PolylineRecord& line, const PolygonRecord& ring);
// The point at arc length d from node 0 (rounded): node 0 for d <= 0, the last node at or
// beyond the total length, (0, 0) for a line of fewer than 2 nodes.
void GetPolylinePointAtDistance(const CommonState& st, const PolylineRecord& line, double d,
                                double& x, double& y);
// The arc length from node 0 to a point on the line: along the segments before the first one
// that the point lies on (its detour through the point below 1.01 times its length), plus the
// straight distance from that segment's start. No value for a point on no segment.
std::optional<double> GetDistanceAlongPolyline(const PolylineRecord& line, double x, double y);

void GetPolylineExtents(const PolylineRecord& line, ExtentsRecord& rect);
// True when rect meets the line's bounding rectangle grown by half its width and height.
bool PolylineInExtents(const PolylineRecord& line, const ExtentsRecord& rect);
// The pick filter of the element type, then PolylineInExtents.
bool PolylineInSelectionWindow(const GeometryState& st, const PolylineRecord& line,
                               const ExtentsRecord& rect, int typeId, bool disabled);
// The label, ending at the point halfway between the middle nodes.
void PlotPolylineLabel(const GeometryState& st, const PolylineRecord& line,
                       const std::string& text);

}  // namespace korvane::modGeometry
