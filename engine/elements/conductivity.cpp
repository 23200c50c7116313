/*
 * Finds the conductivity at a point by testing strings, then circles, then ellipses, each later
 * hit replacing the earlier value. The orders in NESTINGDATA must be prepared first, or a
 * logic_error is thrown.
 */
#include "elements/conductivity.h"

#include <cmath>
#include <stdexcept>

#include "base/constants.h"
#include "base/index.h"
#include "elements/complexmath.h"
#include "elements/ellipsecoords.h"
#include "elements/linetype.h"
#include "elements/nesting.h"

namespace tovel {

double CONDUCTIVITYAT(const Store& store, complex z) {
  const NestingData& nesting = store.NESTINGDATA;
  double K = store.AQUIFERDATA.conductivity;
  std::size_t next = 0;
  for (int i = 1; i <= store.nstrings; ++i) {
    if (store.STRINGDATA(i).type != kInhomogeneity) continue;
    // The outer loop only counts inhomogeneity strings; the one tested comes from nestOrder, whose
    // entries are read from index 1. Two such strings therefore need a size of at least 3.
    if (++next >= nesting.nestOrder.size()) throw std::logic_error("nesting order not prepared");
    const StringRecord& string = store.STRINGDATA(nesting.nestOrder[next]);
    double sum = 0.0;
    for (int k = 1; k <= string.nlines; ++k) sum += WINDINGANGLE(z, store.LINEDATA(string.line(k)));
    if (sum > kInsideAngle) K = string.conductivity;
  }
  // Entry 0 is not read, so the order needs ncircles + 1 entries; an empty one throws even without
  // circles.
  if (static_cast<int>(nesting.circleorder.size()) <= store.ncircles) throw std::logic_error("circle order not prepared");
  int circle = 0;
  for (int p = 1; p <= store.ncircles; ++p) {
    const CircleRecord& c = store.CIRCLEDATA(nesting.circleorder[At(p)]);
    if (cx::Modulus2((z - complex(c.xc, c.yc)) / c.rc) < 1.0) circle = nesting.circleorder[At(p)];
  }
  if (circle != 0) K = store.CIRCLEDATA(circle).kc;
  if (static_cast<int>(nesting.ellipseorder.size()) <= store.nellipses)
    throw std::logic_error("ellipse order not prepared");
  int inside = 0;
  bool lake = false;
  for (int p = 1; p <= store.nellipses; ++p) {
    const int e = nesting.ellipseorder[At(p)];
    const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    const double theta = ellipse.angle * pi / 180.0;
    // Turning by -theta brings the point into the ellipse's own axes, which its elliptic
    // coordinates need.
    const complex local = cx::Times(z - complex(ellipse.xe, ellipse.ye), complex(std::cos(theta), -std::sin(theta)));
    double psi = 0.0, eta = 0.0;
    GETPSIANDETA(ellipse.fe, psi, eta, local.real(), local.imag());
    if (eta >= ellipse.eta0) continue;
    if (ellipse.subtype == kEllipseInhomogeneity)
      inside = e;
    else
      lake = true;
  }
  if (inside != 0) K = store.ELLIPSEDATA(inside).ke;
  // Applied last, so a lake wins over an inhomogeneity ellipse whatever their order.
  if (lake) K = 0.0;
  return K;
}

}  // namespace tovel
