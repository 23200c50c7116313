#include "model/modLakeNodes.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "common/messages.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTransforms.h"

namespace korvane::modLakeNodes {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Whether segments 1-2 and 3-4 cross: both segment parameters strictly between 0 and 1, as
// modGeometry::IntersectSegments decides it, without the crossing point it also rounds.
bool Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  const double denom = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (denom == 0.0) return false;
  const double t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / denom;
  const double s = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / denom;
  return t > 0.0 && t < 1.0 && s > 0.0 && s < 1.0;
}

// True when two different edges (node j to j + 1, j < n - 1) of the ring cross. The edges are
// swept from west to east, so that only edges whose x ranges overlap are tested: the answer
// of testing every pair, in about n log n for an ordinary ring.
bool CrossesItself(const PolygonRecord& ring, int n) {
  const int edges = n - 1;
  if (edges < 2) return false;
  std::vector<int> order(At(edges));
  std::iota(order.begin(), order.end(), 0);
  const auto west = [&](int j) { return std::min(ring.x[At(j)], ring.x[At(j + 1)]); };
  const auto east = [&](int j) { return std::max(ring.x[At(j)], ring.x[At(j + 1)]); };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return west(a) < west(b); });
  std::vector<int> active;
  for (const int j : order) {
    const double from = west(j);
    // Edges that end west of this one cannot meet it or any later one.
    std::erase_if(active, [&](int k) { return east(k) < from; });
    for (const int k : active) {
      if (Cross(ring.x[At(j)], ring.y[At(j)], ring.x[At(j + 1)], ring.y[At(j + 1)], ring.x[At(k)],
                ring.y[At(k)], ring.x[At(k + 1)], ring.y[At(k + 1)])) {
        return true;
      }
    }
    active.push_back(j);
  }
  return false;
}

}  // namespace

void RebuildOffset(ModelState& st, int lake) {
  Offset(st, lake, 3.0 * st.model.Lakes[lake].LeakageFactor);
}

void NewNode(ModelState& st, int lake, double x, double y) {
  modGeometry::AddPolygonNode(st, st.model.Lakes[lake].Outline, x, y);
  RebuildOffset(st, lake);
}

void MoveNode(ModelState& st, int lake, int node, double x, double y, bool isOpen) {
  modGeometry::MovePolygonNode(st, st.model.Lakes[lake].Outline, node, x, y, isOpen);
  RebuildOffset(st, lake);
}

void InsertNode(ModelState& st, int lake, int node, double x, double y) {
  modGeometry::InsertPolygonNode(st, st.model.Lakes[lake].Outline, node, x, y);
  RebuildOffset(st, lake);
}

void DeleteNode(ModelState& st, int lake, int node) {
  modGeometry::DeletePolygonNode(st.model.Lakes[lake].Outline, node);
  RebuildOffset(st, lake);
}

void ChangeHead(ModelState& st, int lake, double head) {
  if (lake < 0 || lake >= st.model.Lakes.Count()) {
    MsgBox(st, "Error in LakeArray::ChangeHead");
    return;
  }
  st.model.Lakes[lake].Head = head;
}

bool Offset(ModelState& st, int lake, double distance) {
  LakeRecord& r = st.model.Lakes[lake];
  if (r.Kind != LakeKind::ResistanceSpecified) return false;
  return modGeometry::OffsetPolygon(st, r.Outline, r.Offset, distance);
}

bool OffSetIsBad(const ModelState& st, int lake) {
  const LakeRecord& r = st.model.Lakes[lake];
  if (r.Kind != LakeKind::ResistanceSpecified) return false;
  const int n = HeldNodes(r.Outline);
  if (n == 0 || HeldNodes(r.Offset) < n) return true;
  if (CrossesItself(r.Offset, n) || CrossesItself(r.Outline, n)) return true;
  if (n < 2) return false;
  double x = 0.0, y = 0.0;
  return modGeometry::IntersectSegments(st, r.Outline.x[0], r.Outline.y[0], r.Offset.x[0],
                                        r.Offset.y[0], r.Outline.x[1], r.Outline.y[1],
                                        r.Offset.x[1], r.Offset.y[1], x, y);
}

}  // namespace korvane::modLakeNodes
