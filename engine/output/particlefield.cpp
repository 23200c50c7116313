/*
 * Prepares the solved model once for the particle phases and then answers point queries on it. The
 * constructor sets up the evaluation tables before it derives the length and the element lists;
 * later queries go through Evaluate, which overwrites the one stored point result. Copies of a
 * field refer to the same store but carry their own mask, tables and result.
 */
#include "output/particlefield.h"

#include <algorithm>
#include <cmath>

#include "elements/areacentres.h"
#include "elements/elementbox.h"
#include "elements/headq.h"
#include "elements/linetype.h"
#include "elements/nesting.h"

namespace tovel {

double CharacteristicLength(const Store& store) {
  const ElementBox box = ELEMENTBOX(store, false);
  // A box of 500 by 300 gives 3; a circle of radius 2 then lowers it to 2.
  double L = std::min(box.xmax - box.xmin, box.ymax - box.ymin) / 100.0;
  for (int i = 1; i <= store.ncircles; ++i) L = std::min(L, store.CIRCLEDATA(i).rc);
  return L < 1e-10 ? 1.0 : L;
}

std::vector<int> ClosedStrings(const Store& store) {
  std::vector<int> closed;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if ((string.type != kHead && string.type != kRiver) || string.nlines < 1) continue;
    const LineRecord& first = store.LINEDATA(string.line(1));
    const LineRecord& last = store.LINEDATA(string.line(string.nlines));
    // Compared without a tolerance: ends that differ by rounding alone leave the string open.
    if (first.x1 == last.x2 && first.y1 == last.y2) closed.push_back(s);
  }
  return closed;
}

ParticleField::ParticleField(Store& s) : store(s) {
  INIT_OMEGAW(store, nesting, fg);
  AREACENTRES(store);
  L = CharacteristicLength(store);
  closedStrings = ClosedStrings(store);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    const bool capturing = IsSinkString(string.type);
    const bool noFlow = string.type == kInhomogeneity && string.conductivity < kNoFlowConductivity;
    if (!capturing && !noFlow) continue;
    for (int k = 1; k <= string.nlines; ++k) (capturing ? sinkLines : noFlowPolygonLines).push_back(string.line(k));
  }
  for (int i = 1; i <= store.ncircles; ++i) noFlowCircles |= store.CIRCLEDATA(i).kc < kNoFlowConductivity;
  for (int i = 1; i <= store.nellipses; ++i) {
    const EllipseRecord& e = store.ELLIPSEDATA(i);
    noFlowEllipses |= e.subtype == kEllipseInhomogeneity && e.ke < kNoFlowConductivity;
  }
}

// The reference stays tied to point_: copy what is needed before the next Evaluate or DischargeAt.
const PointEval& ParticleField::Evaluate(complex z, const EVALMASK& m) {
  OMEGAW(store, nesting, fg, z, m, point_);
  return point_;
}

ParticleField::Discharge ParticleField::DischargeAt(complex z) {
  ALLACTIVE(mask);
  const PointEval& e = Evaluate(z, mask);
  Discharge d;
  double h = 0.0;
  HEADQ(e.K, store.AQUIFERDATA, e.omega.real(), e.W, h, d.qx, d.qy);
  // One component that is not finite clears both, so no half-valid vector is returned.
  if (!std::isfinite(d.qx) || !std::isfinite(d.qy)) d.qx = d.qy = 0.0;
  d.qx += 0.0;  // a component of zero has no sign (files would show -0.0)
  d.qy += 0.0;
  d.inWell = e.inwell == 1;
  return d;
}

}  // namespace tovel
