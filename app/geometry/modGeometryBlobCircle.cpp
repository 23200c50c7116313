// The smallest enclosing circle of a blob's control nodes.
#include <cmath>

#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryHitTest.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

void GetEnclosingCircle(const std::vector<PointRecord>& pts, int count, CircleRecord& circle) {
  std::vector<PointRecord> boundary;
  EnclosingCircleWithBoundary(pts, count, boundary, 0, circle);
}

// Works incrementally: a point outside the current circle must lie on the rim of the next one, so
// it becomes a boundary point and the circle is rebuilt over the points before it. For (0, 0), (4,
// 0), (2, 1) the second point forces the circle about (2, 0) of radius 2, and the third, at
// distance 1, changes nothing.
void EnclosingCircleWithBoundary(const std::vector<PointRecord>& pts, int n,
                                 std::vector<PointRecord>& boundary, int m, CircleRecord& circle) {
  const auto at = [](const std::vector<PointRecord>& v, int i) -> const PointRecord& {
    vb::CheckIndex(i, v.size());
    return v[static_cast<std::size_t>(i)];
  };
  CircleRecord c;
  switch (m) {
    case 0:
      // With radius 0, a first point other than (-1, -1) itself lies outside and replaces this
      // circle.
      c = {-1.0, -1.0, 0.0};
      break;
    case 1:
      c = {at(boundary, 0).x, at(boundary, 0).y, 0.0};
      break;
    case 2: {
      const PointRecord& p = at(boundary, 0);
      const PointRecord& q = at(boundary, 1);
      c.x = (p.x + q.x) / 2.0;
      c.y = (p.y + q.y) / 2.0;
      c.r = PointDistance(p.x, p.y, c.x, c.y);
      break;
    }
    default:
      CircleFromThreePoints(at(boundary, 0), at(boundary, 1), at(boundary, 2), circle);
      return;
  }
  for (int i = 0; i < n; ++i) {
    const PointRecord& p = at(pts, i);
    if (PointDistance(p.x, p.y, c.x, c.y) > c.r) {
      if (boundary.size() <= static_cast<std::size_t>(m))
        boundary.resize(static_cast<std::size_t>(m) + 1);
      // Slot m belongs to this level: deeper calls write only to higher slots, so the first m
      // points stay fixed through the loop.
      boundary[static_cast<std::size_t>(m)] = p;
      EnclosingCircleWithBoundary(pts, i, boundary, m + 1, c);
    }
  }
  circle = c;
}

void CircleFromThreePoints(const PointRecord& p1, const PointRecord& p2, const PointRecord& p3,
                           CircleRecord& circle) {
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
  const double D = 2.0 * ((y2 - y3) * x1 + (y1 - y2) * x3 + (y3 - y1) * x2);
  if (D == 0.0) {
    // Collinear (or coincident): the circle on the longest pair.
    const double d23 = PointDistance(x2, y2, x3, y3);
    const double d13 = PointDistance(x1, y1, x3, y3);
    const double d12 = PointDistance(x1, y1, x2, y2);
    const PointRecord* a = &p1;
    const PointRecord* b = &p2;
    if (d23 > d13 && d23 > d12) {
      a = &p2;
      b = &p3;
    } else if (d13 > d23 && d13 > d12) {
      b = &p3;
    }
    circle.x = (a->x + b->x) / 2.0;
    circle.y = (a->y + b->y) / 2.0;
    circle.r = PointDistance(a->x, a->y, b->x, b->y) / 2.0;
    return;
  }
  // For (0, 0), (4, 0), (0, 2), D is 16 and x is 32 / 16 = 2; the bisector below then gives y = 1.
  circle.x = (((y1 - y2) * (y1 - y3) + x1 * x1) * (y2 - y3) + (y1 - y2) * x3 * x3 +
              (y3 - y1) * x2 * x2) /
             D;
  // The perpendicular bisector of p2 and p3 is vertical when their y are equal. The pair p1, p2
  // then serves, and y1 differs from y2 because D is not 0.
  if (y3 - y2 != 0.0)
    circle.y = (y2 + y3) / 2.0 - ((x3 - x2) / (y3 - y2)) * (circle.x - (x2 + x3) / 2.0);
  else
    circle.y = (y1 + y2) / 2.0 - ((x1 - x2) / (y1 - y2)) * (circle.x - (x1 + x2) / 2.0);
  circle.r = PointDistance(circle.x, circle.y, x1, y1);
}

}  // namespace korvane::modGeometry
