/*
 * Tests a point against a ring by the parity of edge crossings, walking the corners once and
 * reading no state beyond its arguments.
 */
#include "geometry/modGeometryPointInPolygon.h"

#include "model/modCommonFunctions.h"

namespace korvane::modGeometry {

bool PointInPolygon(const PolygonRecord& ring, double x, double y) {
  using modCommonFunctions::MaxOf;
  using modCommonFunctions::MinOf;
  const int m = HeldNodes(ring) - 1;  // distinct corners
  if (m < 1) return false;
  double x1 = ring.x[0], y1 = ring.y[0];
  int count = 0;
  for (int i = 1; i <= m; ++i) {
    // Wraps to node 0 at i = m, so the stored closing node is never read.
    const std::size_t j = static_cast<std::size_t>(i % m);
    const double x2 = ring.x[j], y2 = ring.y[j];
    if (y > MinOf(y1, y2) && y <= MaxOf(y1, y2) && x <= MaxOf(x1, x2) && y1 != y2) {
      if (x1 == x2 || x <= (y - y1) * (x2 - x1) / (y2 - y1) + x1) ++count;
    }
    x1 = x2;
    y1 = y2;
  }
  return count % 2 == 1;
}

}  // namespace korvane::modGeometry
