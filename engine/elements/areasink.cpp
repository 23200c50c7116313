/*
 * Sums the uniform part and the basis terms of an area sink in one pass, sharing each distance r.
 */
#include "elements/areasink.h"

#include <algorithm>
#include <cmath>

namespace tovel {

void MQUADRIC(complex z, complex& omega, complex& W, double& N, const AreaSinkRecord& area) {
  const double x = z.real();
  const double y = z.imag();
  const double dx0 = x - area.x0;
  const double dy0 = y - area.y0;
  const double gamma0 = area.rate;
  double phi = gamma0 * (dx0 * dx0 + dy0 * dy0) / 4.0;
  double wx = -0.5 * gamma0 * dx0;
  double wy = 0.5 * gamma0 * dy0;
  double rate = gamma0;
  // Terms start at index 1, so an empty gamma gives m = -1 and the loop adds nothing.
  const int m = std::min(area.nbasis, static_cast<int>(area.gamma.size()) - 1);
  for (int j = 1; j <= m; ++j) {
    // The differences have opposite signs because W holds Qx = -dPhi/dx but -Qy = +dPhi/dy.
    const double dx = area.basisx[j] - x;
    const double dy = y - area.basisy[j];
    const double r = std::sqrt(dx * dx + dy * dy);
    const double g = area.gamma[j];
    rate += g * r;
    phi += g * r * r * r / 9.0;
    wx += g * r / 3.0 * dx;
    wy += g * r / 3.0 * dy;
  }
  omega = complex(phi, 0.0);
  W = complex(wx, wy);
  N = rate;
}

}  // namespace tovel
