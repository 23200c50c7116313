#include "output/particlefield.h"

#include <algorithm>
#include <cmath>

#include "elements/areacentres.h"
#include "elements/headq.h"
#include "elements/line.h"
#include "elements/nesting.h"

namespace tovel {

double CharacteristicLength(const Store& store) {
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  const auto widen = [&](double x, double y, double r) {
    xmin = std::min(xmin, x - r);
    xmax = std::max(xmax, x + r);
    ymin = std::min(ymin, y - r);
    ymax = std::max(ymax, y + r);
  };
  for (int i = 1; i <= store.nwells; ++i) {
    const WellRecord& w = store.WELLDATA(i);
    widen(w.xw, w.yw, w.rw);
  }
  for (int i = 1; i <= store.ncircles; ++i) {
    const CircleRecord& c = store.CIRCLEDATA(i);
    widen(c.xc, c.yc, c.rc);
  }
  int inStrings = 0;
  for (int s = 1; s <= store.nstrings; ++s) inStrings += store.STRINGDATA(s).nlines;
  for (int l = 1; l <= std::min(inStrings, store.nlines); ++l) {
    const LineRecord& line = store.LINEDATA(l);
    widen(line.x1, line.y1, 0.0);
    widen(line.x2, line.y2, 0.0);
  }
  double L = std::min(xmax - xmin, ymax - ymin) / 100.0;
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
    if (first.x1 == last.x2 && first.y1 == last.y2) closed.push_back(s);
  }
  return closed;
}

bool IsCapturingString(int type) {
  return type == kHead || type == kExtraction || type == kRiver || type == kNormalDischarge || type == kAreaInner ||
         type == kHWell;
}

ParticleField::ParticleField(Store& s) : store(s) {
  SETLINEKINDS(store);
  ORDERINH(store, nesting);
  ORDCIR(store, nesting);
  ORDELLPS(store, nesting);
  AREACENTRES(store);
  F_AND_G(fg);
  L = CharacteristicLength(store);
  closedStrings = ClosedStrings(store);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    const bool capturing = IsCapturingString(string.type);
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
  if (!std::isfinite(d.qx) || !std::isfinite(d.qy)) d.qx = d.qy = 0.0;
  d.qx += 0.0;  // a component of zero has no sign (files would show -0.0)
  d.qy += 0.0;
  d.inWell = e.inwell == 1;
  return d;
}

}  // namespace tovel
