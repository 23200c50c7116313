#include "model/modLakeNodes.h"

#include <cstddef>

#include "common/messages.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTransforms.h"

namespace korvane::modLakeNodes {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// True when two different edges j, k (node j to j + 1, j < n - 1) of the ring cross.
bool CrossesItself(const ModelState& st, const PolygonRecord& ring, int n) {
  double x = 0.0, y = 0.0;
  for (int j = 0; j + 1 < n; ++j) {
    for (int k = 0; k + 1 < n; ++k) {
      if (j == k) continue;
      if (modGeometry::IntersectSegments(st, ring.x[At(j)], ring.y[At(j)], ring.x[At(j + 1)],
                                         ring.y[At(j + 1)], ring.x[At(k)], ring.y[At(k)],
                                         ring.x[At(k + 1)], ring.y[At(k + 1)], x, y)) {
        return true;
      }
    }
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
  if (CrossesItself(st, r.Offset, n) || CrossesItself(st, r.Outline, n)) return true;
  if (n < 2) return false;
  double x = 0.0, y = 0.0;
  return modGeometry::IntersectSegments(st, r.Outline.x[0], r.Outline.y[0], r.Offset.x[0],
                                        r.Offset.y[0], r.Outline.x[1], r.Outline.y[1],
                                        r.Offset.x[1], r.Offset.y[1], x, y);
}

}  // namespace korvane::modLakeNodes
