/*
 * Samples a loaded grid at a map point. GetGridValue first rejects unusable grids and outside
 * points, then NodeIndex turns each coordinate into a node number, and the mode decides how the
 * nodes there are combined.
 */
#include "model/modGridOutputValue.h"

#include <algorithm>
#include <cmath>

#include "platform/vbruntime.h"

namespace korvane::modGridOutput {

namespace {

// The node index of a coordinate: (q - 0.5) rounded, halves to even, within 0 to n - 1, where
// q counts node spacings from the first node; -1 when q is no number (a grid without extent).
int NodeIndex(double v, double first, double last, int n) {
  // On a grid from 0 to 10 with 11 nodes, 3.7 gives q = 3.7, and 3.2 rounds to node 3.
  const double q = (v - first) / (last - first) * (n - 1);
  if (!std::isfinite(q)) return -1;
  return static_cast<int>(std::clamp(vb::RoundHalfEven(q - 0.5), 0.0, static_cast<double>(n - 1)));
}

}  // namespace

double GetGridValue(const GridRecord& g, float x, float y, int mode, bool returnBlank) {
  const double blank = returnBlank ? kGridBlank : 0.0;
  if (!g.Loaded || !g.HasValues() || g.NX() < 2 || g.NY() < 2) return blank;
  // The bounds are narrowed to float like the point, so a point on the edge is not lost to
  // rounding. It may then lie just outside the double bounds, which NodeIndex absorbs by clamping.
  const bool inX = static_cast<float>(g.XMin()) <= x && x <= static_cast<float>(g.XMax());
  const bool inY = static_cast<float>(g.YMin()) <= y && y <= static_cast<float>(g.YMax());
  if (!inX || !inY || !(g.XMax() - g.XMin() > 0.0)) return blank;
  if (!(g.YMax() - g.YMin() > 0.0)) return 0.0;  // no cell can hold the point
  const int nx = g.NX(), ny = g.NY();
  int i = NodeIndex(x, g.XMin(), g.XMax(), nx);
  int j = NodeIndex(y, g.YMin(), g.YMax(), ny);
  if (i < 0 || j < 0) return 0.0;
  switch (mode) {
    case kNodeValue: {
      const double v = g.Z(i, j);
      return v > kGridBlankThreshold ? blank : v;
    }
    case kBilinear: {
      // Keeps i + 1 and j + 1 on the grid. With 5 columns, a point on the right edge gives i = 4,
      // is moved to 3, and fx becomes 1, which yields the last node's value.
      i = std::min(i, nx - 2);
      j = std::min(j, ny - 2);
      const double dx = (g.XMax() - g.XMin()) / (nx - 1), dy = (g.YMax() - g.YMin()) / (ny - 1);
      const double fx = (x - g.XMin() - i * dx) / dx, fy = (y - g.YMin() - j * dy) / dy;
      const double z00 = g.Z(i, j), z10 = g.Z(i + 1, j), z01 = g.Z(i, j + 1), z11 = g.Z(i + 1, j + 1);
      for (const double corner : {z00, z10, z01, z11})
        if (corner > kGridBlankThreshold) return blank;
      const double a = (z10 - z00) * fx + z00;
      const double b = (z11 - z01) * fx + z01;
      const double v = (b - a) * fy + a;
      return std::fabs(v) > kGridBlankThreshold ? blank : v;
    }
    case kMinimumAround: {
      // Blanks are very large numbers, so a real value among the nodes wins over them. Clamping
      // repeats border nodes, which cannot alter a minimum.
      double least = g.Z(i, j);
      for (int c = i - 1; c <= i + 1; ++c)
        for (int r = j - 1; r <= j + 1; ++r) least = std::min(least, g.Z(std::clamp(c, 0, nx - 1), std::clamp(r, 0, ny - 1)));
      return least;
    }
    default:
      return 0.0;
  }
}

}  // namespace korvane::modGridOutput
