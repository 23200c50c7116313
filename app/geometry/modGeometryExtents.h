// Rectangles: reset, merge, overlap, inside and square operations, segment midpoints.
#pragma once

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// Makes the rectangle empty: the first point or rectangle merged into it sets all four sides.
void ResetExtents(ExtentsRecord& rect);
// True for a rectangle that nothing has been merged into since its reset.
bool IsEmptyExtents(const ExtentsRecord& rect);

// Grows the rectangle to contain the point.
void ExtendExtentsByPoint(ExtentsRecord& rect, double x, double y);

// True when a meets b grown on each side by margin times b's width (in x) and height (in y);
// touching rectangles overlap, a negative margin shrinks b. An empty rectangle meets nothing.
bool ExtentsOverlap(const ExtentsRecord& a, const ExtentsRecord& b, double margin);
// True when west <= x <= east and south <= y <= north.
bool IsInsideExtents(const ExtentsRecord& rect, double x, double y);
// True when (x, y) lies strictly inside rect grown by margin on every side: a shape of that
// radius about the point has a bounding square that meets the rectangle.
bool IsInsideGrownExtents(const ExtentsRecord& rect, double x, double y, double margin);
// The square of side max(width, height) centred on rect; rect and square may be the same
// record. An empty rectangle stays empty.
void MakeSquareExtents(ExtentsRecord& square, const ExtentsRecord& rect);
// The four sides on the current drawing target, west side first; nothing for an empty rect.
void PlotExtents(const GeometryState& st, const ExtentsRecord& rect, Colour colour);
// rect becomes the union of rect and other.
void MergeExtents(ExtentsRecord& rect, const ExtentsRecord& other);
// Grows the extents of a basemap's geometry so that they contain the circle (r = 0: a point).
void ExtendExtentsByCircle(MapDataRecord& mapData, double x, double y, double r);

// The bounding rectangle of the nodes of a ring, node list or blob (empty without nodes).
template <class Record>
void GetNodeExtents(const Record& record, ExtentsRecord& rect) {
  ResetExtents(rect);
  for (int i = 0; i < HeldNodes(record); ++i)
    ExtendExtentsByPoint(rect, record.x[static_cast<std::size_t>(i)],
                         record.y[static_cast<std::size_t>(i)]);
}

// Midpoint of the segment from node i to node i + 1 of a ring or a node list.
template <class Record>
double CalcSegmentMidX(const Record& record, int i) {
  return (record.x.at(static_cast<std::size_t>(i) + 1) + record.x.at(static_cast<std::size_t>(i))) * 0.5;
}
template <class Record>
double CalcSegmentMidY(const Record& record, int i) {
  return (record.y.at(static_cast<std::size_t>(i) + 1) + record.y.at(static_cast<std::size_t>(i))) * 0.5;
}

}  // namespace korvane::modGeometry
