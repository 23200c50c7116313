// Grid records made from a function of the node coordinates, for the tests of the drawing
// area.
#pragma once

#include <functional>

#include "drawing/gridrecord.h"

namespace korvane::drawing_test {

// A loaded record of nx x ny nodes over the window with z = f(x, y) and its value range.
inline GridRecord MakeGrid(int nx, int ny, double xmin, double xmax, double ymin, double ymax,
                           const std::function<double(double, double)>& f) {
  GridRecord g;
  tovel::NodeGrid& n = g.grid;
  n.columns = nx;
  n.rows = ny;
  n.xmin = xmin;
  n.xmax = xmax;
  n.ymin = ymin;
  n.ymax = ymax;
  n.values.resize(n.nodes());
  n.zmin = 1e300;
  n.zmax = -1e300;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const double x = xmin + (xmax - xmin) * i / (nx - 1), y = ymin + (ymax - ymin) * j / (ny - 1);
      const double z = f(x, y);
      n.z(i, j) = z;
      if (z < 1e30) {
        n.zmin = std::min(n.zmin, z);
        n.zmax = std::max(n.zmax, z);
      }
    }
  }
  g.Loaded = true;
  g.ContourMin = n.zmin;
  g.ContourMax = n.zmax;
  return g;
}

}  // namespace korvane::drawing_test
