/*
 * Answers containment and proximity questions about rings held as node lists whose last node
 * repeats the first. PolygonInPolygon builds on the two point tests and on SegmentsCross; the
 * inclusive point test joins a crossing count with a distance check against the stored edges. Node
 * lookup and that distance check share kNodeTolerance, while the crossing tests compare exactly.
 */
#include "geometry/modGeometryPolygonTests.h"

#include <cmath>
#include <cstddef>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryHitTest.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::MaxOf;
using modCommonFunctions::MinOf;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Twice the signed area of the triangle p q r: positive when r lies left of p->q.
double Orientation(double px, double py, double qx, double qy, double rx, double ry) {
  return (qx - px) * (ry - py) - (qy - py) * (rx - px);
}

// Walks the stored edges, so the side back to node 0 is covered through the closing node. A single
// held node has no edge and is compared as a point.
bool OnRingBoundary(const PolygonRecord& ring, double x, double y) {
  const int n = HeldNodes(ring);
  for (int i = 0; i + 1 < n; ++i)
    if (DistanceToSegment(x, y, ring.x[At(i)], ring.y[At(i)], ring.x[At(i + 1)],
                          ring.y[At(i + 1)]) < kNodeTolerance)
      return true;
  return n == 1 && std::hypot(x - ring.x[0], y - ring.y[0]) < kNodeTolerance;
}

}  // namespace

bool PointInPolygon(const PolygonRecord& ring, double x, double y) {
  const int n = HeldNodes(ring);
  if (n < 2) return false;
  // The closing node is not read: i % m wraps the last pass to node 0. With 5 stored nodes the
  // fourth edge runs from node 3 to node 0.
  const int m = n - 1;
  double x1 = ring.x[0], y1 = ring.y[0];
  int count = 0;
  for (int i = 1; i <= m; ++i) {
    const double x2 = ring.x[At(i % m)], y2 = ring.y[At(i % m)];
    // In the square (0, 0) to (4, 4), the point (1, 2) meets the side x = 4 but not x = 0, so the
    // count is 1 and the point is inside.
    if (y > MinOf(y1, y2) && y <= MaxOf(y1, y2) && x <= MaxOf(x1, x2) && y1 != y2 &&
        (x1 == x2 || x <= (y - y1) * (x2 - x1) / (y2 - y1) + x1))
      ++count;
    x1 = x2;
    y1 = y2;
  }
  return count % 2 == 1;
}

bool PointInOrOnPolygon(const PolygonRecord& ring, double x, double y) {
  return PointInPolygon(ring, x, y) || OnRingBoundary(ring, x, y);
}

bool PolygonInPolygon(const PolygonRecord& inner, const PolygonRecord& outer) {
  const int n = HeldNodes(inner);
  const int m = HeldNodes(outer);
  bool midpointInside = false;
  for (int i = 0; i + 1 < n; ++i) {
    const double mx = CalcSegmentMidX(inner, i), my = CalcSegmentMidY(inner, i);
    if (PointInPolygon(outer, mx, my)) {
      midpointInside = true;
    } else if (!OnRingBoundary(outer, mx, my)) {
      return false;
    }
  }
  // Either every midpoint lay on the boundary without passing the crossing test, or inner has no
  // edges.
  if (!midpointInside) return false;
  // A ring that leaves the other one through a corner crosses no edge there, but one of its
  // nodes or edge midpoints lies outside; one that crosses an edge is caught here.
  for (int i = 0; i < n; ++i)
    if (!PointInOrOnPolygon(outer, inner.x[At(i)], inner.y[At(i)])) return false;
  for (int i = 0; i + 1 < n; ++i)
    for (int k = 0; k + 1 < m; ++k)
      if (SegmentsCross(inner.x[At(i)], inner.y[At(i)], inner.x[At(i + 1)], inner.y[At(i + 1)],
                        outer.x[At(k)], outer.y[At(k)], outer.x[At(k + 1)], outer.y[At(k + 1)]))
        return false;
  return true;
}

int FindPolygonNode(const PolygonRecord& ring, double x, double y) {
  for (int i = 0; i < HeldNodes(ring); ++i)
    if (std::hypot(ring.x[At(i)] - x, ring.y[At(i)] - y) < kNodeTolerance) return i;
  return -1;
}

int NextRingNode(const PolygonRecord& ring, int i) {
  const int n = HeldNodes(ring);
  return i == n - 2 || i == n - 1 ? 0 : i + 1;
}

int PrevRingNode(const PolygonRecord& ring, int i) {
  return i == 0 ? HeldNodes(ring) - 2 : i - 1;
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double t = (px - ax) * vx + (py - ay) * vy;
  const double LL = vx * vx + vy * vy;
  double b = 0.0;
  // b is the clamped fraction along ab. For a (0, 0), b (4, 0) and p (1, 3), t is 4 and LL is 16,
  // giving 0.25 and a distance of 3.
  if (t > 0.0 && LL > 0.0) b = t >= LL ? 1.0 : t / LL;
  return std::hypot(px - (ax + b * vx), py - (ay + b * vy));
}

bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
  const double d1 = Orientation(x1, y1, x2, y2, x3, y3);
  const double d2 = Orientation(x1, y1, x2, y2, x4, y4);
  const double d3 = Orientation(x3, y3, x4, y4, x1, y1);
  const double d4 = Orientation(x3, y3, x4, y4, x2, y2);
  // For (0, 0)-(2, 2) against (0, 2)-(2, 0) the values are 4, -4, -4 and 4: both pairs differ in
  // sign, a crossing. A zero fails the strict tests.
  return ((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) &&
         ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0));
}

void SubtractPoints(PointRecord& r, const PointRecord& a, const PointRecord& b) {
  r.x = a.x - b.x;
  r.y = a.y - b.y;
}

double DotProduct(const PointRecord& a, const PointRecord& b) { return a.x * b.x + a.y * b.y; }

double PointDistance(const PointRecord& a, const PointRecord& b) {
  return PointDistance(a.x, a.y, b.x, b.y);
}

}  // namespace korvane::modGeometry
