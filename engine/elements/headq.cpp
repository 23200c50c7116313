/*
 * Converts between discharge potential and head, and divides the complex discharge by the
 * saturated height to get specific discharge. HeadOf runs HEADQ with zero discharge, so both
 * follow the same branches.
 */
#include "elements/headq.h"

#include <cmath>

namespace tovel {

void HEADQ(double K, const AquiferData& aquifer, double phi, complex W, double& h, double& qx, double& qy) {
  h = -1.0;
  qx = qy = 0.0;
  // Negated so that a NaN K also returns the dry result set above.
  if (!(K > kNoConductivity)) return;
  const double H = aquifer.thickness;
  if (aquifer.type == 2) {
    if (!(H > 0.0)) return;
    h = phi / K / H;
    qx = W.real() / H;
    qy = -W.imag() / H;
    return;
  }
  if (aquifer.type != 1 || phi <= 0.0) return;
  // Both branches meet here: K = 2, H = 10 gives phic = 100, and h = 200/20 = sqrt(100) = 10.
  const double phic = 0.5 * K * H * H;
  if (H > 0.0 && phi >= phic) {
    h = (phi + phic) / K / H;
    qx = W.real() / H;
    qy = -W.imag() / H;
  } else {
    h = std::sqrt(2.0 * phi / K);
    qx = W.real() / h;
    qy = -W.imag() / h;
  }
}

double HeadOf(double K, const AquiferData& aquifer, double phi) {
  double h = 0.0, qx = 0.0, qy = 0.0;
  HEADQ(K, aquifer, phi, complex(0.0, 0.0), h, qx, qy);
  return h;
}

double POTENTIALFROMHEAD(double K, const AquiferData& aquifer, double h) {
  const double H = aquifer.thickness;
  if (aquifer.type == 2) return K * H * h;
  if (aquifer.type == 1) return h >= H ? K * H * h - 0.5 * K * H * H : 0.5 * K * h * h;
  return 0.0;
}

}  // namespace tovel
