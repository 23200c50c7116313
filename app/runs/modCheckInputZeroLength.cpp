// The zero-length cleanup: the first repair of every model check.
#include <cstddef>

#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsDelete.h"
#include "model/modEditElementsNodes.h"
#include "model/modElementGeometry.h"
#include "runs/modCheckInput.h"

namespace korvane::modCheckInput {

namespace {

using namespace ElementType;

constexpr Colour kZeroLengthColour = RGB(0, 200, 0);
constexpr double kZeroLengthDivisor = 150.0;

// The kinds examined, in the order of the scan.
constexpr int kExamined[] = {River,    Lake,      EllLake, CirLake, PolyInhom,  MLInhom,           ThinInhom, CirInhom, EllInhom,
                             AreaSink, Qnorm,     HorWell, BaseInhom, ZoneBudget, ConstraintPolygon, Transect,  ContourMask};

// The node count of the element's node list or ring; -1 for the other kinds.
int NodeCount(ModelState& st, int kind, int index) {
  ModelStore& m = st.model;
  if (const PolylineRecord* line = modEditElements::ElementLine(m, kind, index)) return HeldNodes(*line);
  if (const PolygonRecord* ring = modEditElements::ElementRing(m, kind, index)) return HeldNodes(*ring);
  return -1;
}

// Node j of the element's node list or ring.
void NodeAt(ModelState& st, int kind, int index, int j, double& x, double& y) {
  ModelStore& m = st.model;
  const auto k = static_cast<std::size_t>(j);
  if (const PolylineRecord* line = modEditElements::ElementLine(m, kind, index)) {
    x = line->x[k], y = line->y[k];
  } else if (const PolygonRecord* ring = modEditElements::ElementRing(m, kind, index)) {
    x = ring->x[k], y = ring->y[k];
  }
}

// Collapses every run of coincident consecutive nodes of one element to its first node.
void CleanNodes(ModelState& st, int kind, int index, ZeroLengthFinds& finds) {
  for (int j = 0; j + 1 < NodeCount(st, kind, index);) {
    double xj = 0.0, yj = 0.0, xn = 0.0, yn = 0.0;
    NodeAt(st, kind, index, j, xj, yj);
    NodeAt(st, kind, index, j + 1, xn, yn);
    if (xn != xj || yn != yj) {
      ++j;
      continue;
    }
    finds.found = true;
    const int before = NodeCount(st, kind, index);
    int node = j + 1;
    modEditElements::DeleteElementNode(st, kind, index, node);
    DrawMarker(st, xj, yj, kZeroLengthDivisor, kZeroLengthColour);
    if (NodeCount(st, kind, index) < before) {
      finds.deleted = true;
      continue;  // compare node j with its new successor
    }
    finds.kept = true;  // a two-node line or a triangle keeps its nodes
    ++j;
  }
}

bool Degenerate(ModelState& st, int kind, int index, double& xc, double& yc) {
  ModelStore& m = st.model;
  if (const CircleRecord* c = modEditElements::ElementCircle(m, kind, index)) {
    xc = c->x, yc = c->y;
    return c->r <= 0.0;
  }
  if (const EllipseRecord* e = modEditElements::ElementEllipse(m, kind, index)) {
    xc = e->xc, yc = e->yc;
    return e->a <= 0.0 || e->b <= 0.0;
  }
  return false;
}

}  // namespace

ZeroLengthFinds RemoveZeroLengthSegments(ModelState& st) {
  ZeroLengthFinds finds;
  for (int kind : kExamined) {
    if (kind == CirLake || kind == CirInhom || kind == EllLake || kind == EllInhom) {
      for (int i = 0; i < modEditElements::ElementCount(st, kind);) {
        double xc = 0.0, yc = 0.0;
        if (!Degenerate(st, kind, i, xc, yc)) {
          ++i;
          continue;
        }
        finds.found = finds.deleted = true;
        DrawMarker(st, xc, yc, kZeroLengthDivisor, kZeroLengthColour);
        modEditElements::DeleteElement(st, kind, i, false, false);  // the next one moves into i
      }
    } else if (kind == HorWell) {
      for (const HorWellRecord& well : st.model.HorWells) {
        if (well.Ends.x[0] != well.Ends.x[1] || well.Ends.y[0] != well.Ends.y[1]) continue;
        finds.found = finds.kept = true;
        DrawMarker(st, well.Ends.x[0], well.Ends.y[0], kZeroLengthDivisor, kZeroLengthColour);
      }
    } else {
      // The contour mask is the model's one polygon.
      const int count = kind == ContourMask ? 1 : modEditElements::ElementCount(st, kind);
      for (int i = 0; i < count; ++i) CleanNodes(st, kind, i, finds);
    }
  }
  return finds;
}

}  // namespace korvane::modCheckInput
