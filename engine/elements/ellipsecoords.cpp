#include "elements/ellipsecoords.h"

#include <cmath>

#include "base/constants.h"
#include "elements/complexmath.h"

namespace tovel {

void GETXANDY(double f, double psi, double eta, double& x, double& y) {
  x = f * std::cosh(eta) * std::cos(psi);
  y = f * std::sinh(eta) * std::sin(psi);
}

// (x + iy)/f = cosh(eta + i psi) is inverted as log(zeta + s), s the principal root of
// zeta^2 - 1, whose real part has the sign of x; for x < 0 the other root, log(zeta - s), keeps
// eta non-negative. On the minor axis zeta^2 - 1 is a negative real and the root's sign is
// undecided, so that line is taken directly.
void GETPSIANDETA(double f, double& psi, double& eta, double x, double y) {
  const double u = x / f;
  const double v = y / f;
  if (x == 0.0) {
    eta = std::asinh(std::abs(v));
    psi = y >= 0.0 ? 0.5 * pi : -0.5 * pi;
    return;
  }
  const complex zeta(u, v);
  const complex s = std::sqrt(complex((u + v) * (u - v) - 1.0, 2.0 * u * v));
  const complex w = cx::Plog(x < 0.0 ? zeta - s : zeta + s);
  // On the focal segment |zeta +- s| is 1 and rounding may leave eta a hair below zero.
  eta = w.real() > 0.0 ? w.real() : 0.0;
  psi = w.imag();
}

double ELLIPSEREFERENCEETA(const EllipseRecord& e, const FarFieldData& far) {
  const double theta = e.angle * pi / 180.0;
  const double dx = far.xref - e.xe;
  const double dy = far.yref - e.ye;
  const double x = dx * std::cos(theta) + dy * std::sin(theta);
  const double y = -dx * std::sin(theta) + dy * std::cos(theta);
  double psi = 0.0, eta = 0.0;
  GETPSIANDETA(e.fe, psi, eta, x, y);
  return eta;
}

}  // namespace tovel
