// Questions about rings: point in ring, ring in ring, node lookup, walking the distinct corners
// of a ring, and the plane-vector operations on points that the fits use.
#pragma once

#include "common/georecords.h"

namespace korvane::modGeometry {

// Two points closer than this are one node (node lookup, boundary tests, ring intersection).
constexpr double kNodeTolerance = 1e-5;

// Crossing count along the ray from (x, y) towards +x. A point on the boundary is decided by
// the same rule: the lower end of an edge is excluded and the upper end included, so the right
// and top sides of a square are inside and its left and bottom sides outside, in either
// orientation. False for a ring of fewer than 2 stored nodes.
bool PointInPolygon(const PolygonRecord& ring, double x, double y);
// True when (x, y) is inside the ring or within kNodeTolerance of one of its edges.
bool PointInOrOnPolygon(const PolygonRecord& ring, double x, double y);
// True when inner lies within outer: the midpoint of some edge of inner is inside outer, no
// edge of inner crosses an edge of outer, and no node or edge midpoint of inner lies outside
// outer (on its boundary counts as within).
bool PolygonInPolygon(const PolygonRecord& inner, const PolygonRecord& outer);

// The first node closer than kNodeTolerance to (x, y), -1 when none; node 0 comes before the
// closing node.
int FindPolygonNode(const PolygonRecord& ring, double x, double y);
// The corner after and before i, walking the distinct corners cyclically (the closing node is
// never returned for i in 0..n-2).
int NextRingNode(const PolygonRecord& ring, int i);
int PrevRingNode(const PolygonRecord& ring, int i);

// Distance from p to the segment ab (to a itself when a and b coincide).
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by);
// True when the segments 1-2 and 3-4 cross at one point inside both: each has its ends
// strictly on opposite sides of the other's line. Touching, meeting at an end and overlapping
// along a line are no crossing.
bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4);

// Points as plane vectors.
void SubtractPoints(PointRecord& r, const PointRecord& a, const PointRecord& b);
double DotProduct(const PointRecord& a, const PointRecord& b);
double PointDistance(const PointRecord& a, const PointRecord& b);

}  // namespace korvane::modGeometry
