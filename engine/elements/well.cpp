#include "elements/well.h"

#include "driver/constants.h"

namespace tovel {

void OW_WELL(complex z, complex zw, complex zref, double Q, double rw, int wantOmega, int wantW, complex& omega,
             complex& W, int& inside) {
  const double r = rw < kWellMinRadius ? kWellMinRadius : rw;
  complex dz = z - zw;
  const double d = std::abs(dz);
  if (d < r) {
    inside = 1;
    dz = d < zero_dist ? complex(0.0, r) : dz * (r / d);
  }
  const double factor = Q * 0.5 * (1.0 / pi);
  if (wantOmega == -1) {
    const double dref = std::abs(zw - zref);
    omega = factor * cx::plog(dref > 0.0 ? dz / dref : dz);
  }
  if (wantW == -1) W = -factor * cx::reciprocal(dz);
}

}  // namespace tovel
