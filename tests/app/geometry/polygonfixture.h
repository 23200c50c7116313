// Rings for the polygon family's tests.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/modGeometryPolygon.h"
#include "state/state.h"

namespace korvane::testrings {

inline PolygonRecord Ring(const State& st, std::vector<std::pair<double, double>> nodes) {
  PolygonRecord ring;
  for (auto [x, y] : nodes) modGeometry::AddPolygonNode(st, ring, x, y);
  return ring;
}

// (0,0)-(10,0)-(10,10)-(0,10)-(0,0), counter-clockwise.
inline PolygonRecord Square(const State& st) {
  return Ring(st, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

inline std::vector<std::pair<double, double>> Nodes(const PolygonRecord& ring) {
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < ring.nNodes; ++i) out.emplace_back(ring.x[i], ring.y[i]);
  return out;
}

// A regular polygon of n corners on the circle of radius r about (xc, yc), closed, built
// without the node operations.
inline PolygonRecord RegularRing(int n, double r, double xc = 0.0, double yc = 0.0) {
  PolygonRecord ring;
  const double pi = std::acos(-1.0);
  for (int i = 0; i <= n; ++i) {
    const double t = 2.0 * pi * (i % n) / n;
    ring.x.push_back(xc + r * std::cos(t));
    ring.y.push_back(yc + r * std::sin(t));
  }
  ring.nNodes = n + 1;
  ring.area = modGeometry::CalcPolygonArea(ring);
  return ring;
}

}  // namespace korvane::testrings
