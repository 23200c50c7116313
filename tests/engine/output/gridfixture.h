// A grid block filled with a known plane of values, for the grid-file tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "base/constants.h"
#include "base/store.h"

namespace gridtest {

// The value of the plane at the node (x, y).
inline double Plane(double x, double y) { return 10.0 + x + 2.0 * y; }

// A grid of nx by ny intervals over the window, every quantity holding the plane (the stream
// function its negative), with the statistics of the filled values.
inline tovel::GridData MakeGrid(int nx, int ny, double xmin, double xmax, double ymin, double ymax) {
  tovel::GridData g;
  g.nx = nx;
  g.ny = ny;
  g.xmin = xmin;
  g.xmax = xmax;
  g.ymin = ymin;
  g.ymax = ymax;
  for (auto* v : {&g.head, &g.stream, &g.qx, &g.qy, &g.leakage}) v->assign(g.nodes(), 0.0);
  const double dx = (xmax - xmin) / nx, dy = (ymax - ymin) / ny;
  for (int row = 1; row <= ny + 1; ++row) {
    const double y = ymax - (row - 1) * dy;  // row 1 is the northern row
    for (int i = 1; i <= nx + 1; ++i) {
      const double x = xmin + (i - 1) * dx;
      const std::size_t n = g.node(i, row);
      g.head[n] = g.qx[n] = g.qy[n] = g.leakage[n] = Plane(x, y);
      g.stream[n] = -Plane(x, y);
    }
  }
  const double lo = Plane(xmin, ymin), hi = Plane(xmax, ymax);
  g.GRIDSTATS = {0.0, lo, hi, lo, hi, -hi, -lo, lo, hi, lo, hi};
  return g;
}

inline std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Little-endian reads from a byte string.
template <class T>
T ReadLE(const std::string& bytes, std::size_t at) {
  T v;
  std::memcpy(&v, bytes.data() + at, sizeof(T));
  return v;
}

}  // namespace gridtest
