// FIND_TRANSECT: head and flows along the analysis faces and the sides of zone budgets.
#include "output/transect.h"

#include <algorithm>
#include <cmath>

#include "base/index.h"


namespace tovel {

namespace {

// The thickness of the aquifer that holds water at the head h above its base.
double SaturatedThickness(double h, const AquiferData& aquifer) {
  if (aquifer.thickness > 0.0 && h > aquifer.thickness) return aquifer.thickness;
  return h < 0.0 ? 0.0 : h;
}

}  // namespace

void FIND_TRANSECT(PhaseEvaluation& evaluation, const AquiferData& aquifer, TransectRecord& t) {
  t.maxnormal = 0.0;
  if (t.ndiv < 1) return;
  const double dx = t.x2 - t.x1, dy = t.y2 - t.y1;
  const double length = std::hypot(dx, dy);
  const double h = length / t.ndiv;
  // Unit vector along the line; the normal is it turned 90 degrees counter-clockwise. Along
  // the axes the components are exactly 0 and +-1. A line of no length carries no flow.
  const double tx = length > 0.0 ? dx / length : 1.0, ty = length > 0.0 ? dy / length : 0.0;
  for (int m = 1; m <= t.ndiv; ++m) {
    const std::size_t k = At(m);
    const PointEval point = evaluation.at(complex(t.xm[k], t.ym[k]));
    double head = -1.0, qx = 0.0, qy = 0.0;
    evaluation.headq(point, head, qx, qy);
    const double wet = h * SaturatedThickness(head, aquifer);
    t.head[k] = head;
    t.qtangential[k] = wet * (qx * tx + qy * ty);
    t.qnormal[k] = wet * (qy * tx - qx * ty);
    t.maxnormal = std::max(t.maxnormal, std::abs(t.qnormal[k]));
  }
}

void FIND_TRANSECT(Store& store, int transect) {
  PhaseEvaluation evaluation(store);
  FIND_TRANSECT(evaluation, store.AQUIFERDATA, store.TRANSECTDATA(transect));
}

}  // namespace tovel
