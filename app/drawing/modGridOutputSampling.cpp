/*
 * Resamples two grids onto one common lattice to store their difference, and moves map points onto
 * the nodes of the contouring lattice. SubtractGrids fixes the overlap rectangle first, then
 * samples both inputs node by node and gathers the value range as it goes. SnapToGrid works on its
 * own and only reads the model's grid window and resolution.
 */
#include "drawing/modGridOutputSampling.h"

#include <algorithm>
#include <cmath>

#include "geometry/modGeometryExtents.h"
#include "common/messages.h"
#include "platform/vbruntime.h"

namespace korvane::modGridOutput {

// result must be a different record from a and b, because its bounds and values are overwritten
// before the first sample is taken.
void SubtractGrids(const ModelState& st, const GridRecord& a, const GridRecord& b, GridRecord& result, int n) {
  if (a.NX() == 0 || a.NY() == 0 || b.NX() == 0 || b.NY() == 0) {
    MsgBox(st, "One of the grids for the subtraction operation is empty.");
    return;
  }
  if (n < 2) vb::Raise(vb::kInvalidProcedureCall);
  tovel::NodeGrid& r = result.grid;
  r.columns = r.rows = n;
  r.xmax = std::min(a.XMax(), b.XMax());
  r.xmin = std::max(a.XMin(), b.XMin());
  r.ymax = std::min(a.YMax(), b.YMax());
  r.ymin = std::max(a.YMin(), b.YMin());
  // The range starts reversed, so the first node with a difference sets both ends.
  r.zmax = -1e9;
  r.zmin = 1e9;
  result.ContourCount = 10;
  r.values.assign(r.nodes(), 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Dividing by n - 1 puts the outer nodes on the edges of the overlap: from 0 to 100 with n =
      // 5 they lie at 0, 25, 50, 75 and 100. This is why n below 2 is refused.
      const double x = r.xmin + (r.xmax - r.xmin) * i / (n - 1);
      const double y = r.ymin + (r.ymax - r.ymin) * j / (n - 1);
      const double va = GetGridValue(a, static_cast<float>(x), static_cast<float>(y), kBilinear, true);
      const double vb = GetGridValue(b, static_cast<float>(x), static_cast<float>(y), kBilinear, true);
      if (std::fabs(va) < kGridBlankThreshold && std::fabs(vb) < kGridBlankThreshold) {
        r.z(i, j) = va - vb;
        r.zmin = std::min(r.zmin, va - vb);
        r.zmax = std::max(r.zmax, va - vb);
      } else {
        r.z(i, j) = kGridBlank;
      }
    }
  }
  result.ContourMin = r.zmin;
  result.ContourMax = r.zmax;
  result.Loaded = true;
}

void SnapToGrid(const ModelState& st, double x, double y, double& sx, double& sy) {
  const ExtentsRecord& window = st.model.Solution.GridWindow;
  const int resolution = st.model.Solution.GridResolution;
  const double w = window.east - window.west, h = window.north - window.south;
  sx = x;
  sy = y;
  if (!modGeometry::IsInsideExtents(window, x, y) || w == 0.0 || h == 0.0 || resolution == 0) return;
  // The lattice that the map draws: cells of d along both sides, resolution of them along the
  // longer side. On the shorter side the nodes keep that spacing, so a snapped point is always
  // a node of the drawn lattice.
  const double longer = std::max(w, h);
  const double d = longer / resolution;
  const auto snap = [&](double v, double first, double side) {
    if (side == longer) {
      return first + side * vb::RoundHalfEven((v - first) / side * resolution) / resolution;
    }
    // With a window of 1000 by 300 and a resolution of 40, d is 25 and the shorter side has 12
    // cells. An offset of 290 gives 11.6, rounds to 12 and lands on 300.
    const double cells = vb::RoundHalfEven(side * resolution / longer);
    return first + d * std::clamp(vb::RoundHalfEven((v - first) / d), 0.0, std::max(cells, 0.0));
  };
  sx = snap(x, window.west, w);
  sy = snap(y, window.south, h);
}

}  // namespace korvane::modGridOutput
