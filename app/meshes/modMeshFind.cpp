// Finding the mesh element under a point: each element is the region inside its three side
// lines; a bin index built on reading narrows the candidates to the elements whose box meets
// the point's bin.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "meshes/modMesh.h"

namespace korvane::modMesh {

namespace {

// The element found at a point inside it, after the correction for a curved side 0: a point
// within the arc's circle belongs to the neighbour across that side.
int Corrected(const MeshRecord& mesh, int e, double x, double y) {
  const MeshElement& el = mesh.Elements[static_cast<std::size_t>(e)];
  const MeshSide& s0 = mesh.Sides[static_cast<std::size_t>(el.Sides[0])];
  double r = s0.Radius;
  if (s0.Nodes[0] == el.Nodes[1]) r = -r;
  if (!(r < 0.0)) return e;
  const MeshNode& p1 = mesh.Nodes[static_cast<std::size_t>(el.Nodes[1])];
  const MeshNode& p2 = mesh.Nodes[static_cast<std::size_t>(el.Nodes[2])];
  const double dy = p1.Y - p2.Y;
  const double dx = p2.X - p1.X;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double t = length / r;
  const double f = std::sqrt(1.0 - t * t / 4.0) / t;
  const double cx = (p1.X + p2.X) / 2.0 + f * dy;
  const double cy = (p1.Y + p2.Y) / 2.0 + f * dx;
  // A radius shorter than half the chord leaves no circle: the element stands.
  if (std::abs(r) > std::hypot(x - cx, y - cy)) return el.Neighbours[0];
  return e;
}

// The bin of a position measured in bins from the index's origin, among count bins: positions
// before the first bin fall in it, those past the last in the last, and the conversion to a
// whole number is made only for a position within the bins.
int BinOf(double position, int count) {
  if (!(position >= 0.0)) return 0;
  if (!(position < static_cast<double>(count - 1))) return count - 1;
  return static_cast<int>(position);
}

// The number of bins that covers an extent, at least 1 and at most limit.
int BinCount(double extent, double cell, int limit) {
  const double bins = extent / cell + 1.0;
  if (!(bins < static_cast<double>(limit))) return limit;
  return std::max(static_cast<int>(bins), 1);
}

bool FinitePoint(const MeshNode& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

}  // namespace

bool ElementContains(const MeshRecord& mesh, int e, double x, double y) {
  const MeshElement& el = mesh.Elements[static_cast<std::size_t>(e)];
  const int sides = static_cast<int>(mesh.Sides.size());
  for (int k = 0; k < 3; ++k) {
    const int index = el.Sides[static_cast<std::size_t>(k)];
    if (index < 0 || index >= sides) return false;
    const MeshSide& s = mesh.Sides[static_cast<std::size_t>(index)];
    const double sigma = s.Elements[0] == e ? s.SideValue : -s.SideValue;
    if (!((s.LineA * x + s.LineB * y - s.LineC) * sigma > 0.0)) return false;
  }
  return true;
}

int FindMeshElementBySearch(const MeshRecord& mesh, double x, double y, int& lastFound) {
  const int ne = std::min(mesh.NumElements, static_cast<int>(mesh.Elements.size()));
  if (ne <= 0) return -1;
  const int start = std::clamp(lastFound, 0, ne - 1);
  for (int i = 0; i < ne; ++i) {
    int e = i == 0 ? start : (i % 2 == 1 ? start - (i + 1) / 2 : start + i / 2);
    if (e < 0) e += ne;
    if (e > ne - 1) e -= ne;
    if (ElementContains(mesh, e, x, y)) {
      lastFound = Corrected(mesh, e, x, y);
      return lastFound;
    }
  }
  return -1;
}

void BuildMeshIndex(MeshRecord& mesh) {
  MeshBinIndex& index = mesh.Index;
  index = MeshBinIndex{};
  const int ne = std::min(mesh.NumElements, static_cast<int>(mesh.Elements.size()));
  if (ne <= 0) return;
  double west = INFINITY, east = -INFINITY, south = INFINITY, north = -INFINITY;
  // Nodes at no place (not finite) give the extent nothing; their elements contain no point
  // and are left out of the index.
  for (const MeshNode& p : mesh.Nodes) {
    if (!FinitePoint(p)) continue;
    west = std::min(west, p.X);
    east = std::max(east, p.X);
    south = std::min(south, p.Y);
    north = std::max(north, p.Y);
  }
  if (!(west <= east)) west = east = south = north = 0.0;
  // The extents of coordinates near the doubles' limits may overflow: their bins are then as
  // wide as the doubles allow.
  const double width = std::min(std::max(east - west, 0.0), std::numeric_limits<double>::max());
  const double height = std::min(std::max(north - south, 0.0), std::numeric_limits<double>::max());
  // About one bin per element.
  double cell = std::sqrt(width / ne) * std::sqrt(height);
  if (!(cell > 0.0) || !std::isfinite(cell)) cell = std::max(width, height) / ne;
  if (!(cell > 0.0) || !std::isfinite(cell)) cell = 1.0;
  // At most kMaxBins bins a side, and those cover the whole extent, so that a point beyond the
  // bins lies beyond every element.
  constexpr int kMaxBins = 1 << 14;
  cell = std::max({cell, width / (kMaxBins - 1), height / (kMaxBins - 1)});
  index.cell = cell;
  index.x0 = west;
  index.y0 = south;
  index.nx = BinCount(width, cell, kMaxBins);
  index.ny = BinCount(height, cell, kMaxBins);
  const auto column = [&](double x) { return BinOf((x - index.x0) / cell, index.nx); };
  const auto row = [&](double y) { return BinOf((y - index.y0) / cell, index.ny); };
  struct Box {
    int i0, i1, j0, j1;
  };
  std::vector<Box> boxes(static_cast<std::size_t>(ne));
  index.start.assign(static_cast<std::size_t>(index.nx) * index.ny + 1, 0);
  for (int e = 0; e < ne; ++e) {
    const MeshElement& el = mesh.Elements[static_cast<std::size_t>(e)];
    Box& b = boxes[static_cast<std::size_t>(e)];
    b = {0, -1, 0, -1};
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    bool placed = true;
    for (int node : el.Nodes) {
      const MeshNode& p = mesh.Nodes[static_cast<std::size_t>(node)];
      placed = placed && FinitePoint(p);
      x0 = std::min(x0, p.X);
      x1 = std::max(x1, p.X);
      y0 = std::min(y0, p.Y);
      y1 = std::max(y1, p.Y);
    }
    if (!placed) continue;
    b = {column(x0), column(x1), row(y0), row(y1)};
    const std::int64_t bins = (static_cast<std::int64_t>(b.i1) - b.i0 + 1) * (static_cast<std::int64_t>(b.j1) - b.j0 + 1);
    if (bins > MeshBinIndex::kMaxBinsPerElement) {
      index.wide.push_back(e);
      b = {0, -1, 0, -1};
      continue;
    }
    for (int j = b.j0; j <= b.j1; ++j)
      for (int i = b.i0; i <= b.i1; ++i) ++index.start[static_cast<std::size_t>(j) * index.nx + i + 1];
  }
  for (std::size_t k = 1; k < index.start.size(); ++k) index.start[k] += index.start[k - 1];
  index.elements.resize(index.start.back());
  std::vector<std::size_t> fill(index.start.begin(), index.start.end() - 1);
  for (int e = 0; e < ne; ++e) {
    const Box& b = boxes[static_cast<std::size_t>(e)];
    for (int j = b.j0; j <= b.j1; ++j)
      for (int i = b.i0; i <= b.i1; ++i)
        index.elements[fill[static_cast<std::size_t>(j) * index.nx + i]++] = e;
  }
}

int FindMeshElement(const MeshRecord& mesh, double x, double y, int& lastFound) {
  const int ne = std::min(mesh.NumElements, static_cast<int>(mesh.Elements.size()));
  if (ne <= 0) return -1;
  const MeshBinIndex& index = mesh.Index;
  if (index.start.empty()) return FindMeshElementBySearch(mesh, x, y, lastFound);
  // Painting moves in small steps: the element found last is tried first.
  const int start = std::clamp(lastFound, 0, ne - 1);
  if (ElementContains(mesh, start, x, y)) {
    lastFound = Corrected(mesh, start, x, y);
    return lastFound;
  }
  const double u = (x - index.x0) / index.cell;
  const double v = (y - index.y0) / index.cell;
  if (!(u >= 0.0 && v >= 0.0 && u < index.nx && v < index.ny)) {
    // Beyond the bins no element lies, but a box reaching the last bin's edge may: the edges
    // belong to the bins.
    if (!(u >= 0.0 && v >= 0.0 && u <= index.nx && v <= index.ny)) return -1;
  }
  const int i = std::min(static_cast<int>(u), index.nx - 1);
  const int j = std::min(static_cast<int>(v), index.ny - 1);
  const std::size_t bin = static_cast<std::size_t>(j) * index.nx + i;
  for (std::size_t k = index.start[bin]; k < index.start[bin + 1]; ++k) {
    const int e = index.elements[k];
    if (ElementContains(mesh, e, x, y)) {
      lastFound = Corrected(mesh, e, x, y);
      return lastFound;
    }
  }
  for (const int e : index.wide) {
    if (ElementContains(mesh, e, x, y)) {
      lastFound = Corrected(mesh, e, x, y);
      return lastFound;
    }
  }
  return -1;
}

}  // namespace korvane::modMesh
