// The simplification filter: circles on the edges of polygonal inhomogeneities that show how
// little the conductivity changes across each edge.
#include <cmath>
#include <cstddef>

#include "common/modGraphicsOutput.h"
#include "model/frmElemInhomConductivity.h"
#include "model/modEditElementsExtents.h"
#include "runs/modCheckInput.h"

namespace korvane::modCheckInput {

void SimplifyInhomogeneities(ModelState& st) {
  constexpr double kPi = 3.14159265359;
  ExtentsRecord extent;
  modEditElements::ModelExtent(st, extent);
  const double width = extent.east - extent.west;
  for (const PolyInhomRecord& inhom : st.model.PolyInhoms) {
    const PolygonRecord& ring = inhom.Polygon;
    for (int j = 0; j + 1 < HeldNodes(ring); ++j) {
      const auto a = static_cast<std::size_t>(j), b = a + 1;
      const double dx = ring.x[b] - ring.x[a], dy = ring.y[b] - ring.y[a];
      const double length = std::sqrt(dx * dx + dy * dy);
      const double xm = (ring.x[a] + ring.x[b]) / 2.0, ym = (ring.y[a] + ring.y[b]) / 2.0;
      const double angle = dy == 0.0 ? kPi / 2.0 : std::atan(dx / dy);
      const double sign = dy < 0.0 ? -1.0 : 1.0;
      // Probe points on either side of the edge, L / 10 across in x and L / 40 in y.
      const double ox = length / 10.0 * sign * std::cos(angle), oy = length / 40.0 * sign * std::sin(angle);
      const double k1 = frmElemInhom::GetConductivity(st, xm - ox, ym + oy, 0);
      const double k2 = frmElemInhom::GetConductivity(st, xm + ox, ym - oy, 0);
      const double contrast = k1 + k2 > 0.0 ? std::fabs(k1 - k2) / (k1 + k2) : 0.0;
      modGraphicsOutput::DrawCircle(st, xm, ym, width * (1.0 - std::sqrt(contrast)) / 50.0, RGB(0, 0, 255));
    }
  }
}

}  // namespace korvane::modCheckInput
