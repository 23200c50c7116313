/*
 * Evaluates a logarithmic potential and its negated derivative, first moving points inside the
 * screen radius out to it.
 */
#include "elements/well.h"

#include "base/constants.h"

namespace tovel {

void OW_WELL(complex z, complex zw, complex zref, double Q, double rw, int wantOmega, int wantW, complex& omega,
             complex& W, int& inside) {
  const double r = rw < kWellMinRadius ? kWellMinRadius : rw;
  complex dz = z - zw;
  const double d2 = cx::Modulus2(dz);
  // The offset is stretched to length r in its own direction; at the centre, which has none, the
  // point straight above is taken.
  if (d2 < r * r) {
    inside = 1;
    const double d = std::sqrt(d2);
    dz = d < zero_dist ? complex(0.0, r) : dz * (r / d);
  }
  const double factor = Q * 0.5 * (1.0 / pi);
  if (wantOmega == -1) {
    const double dref2 = cx::Modulus2(zw - zref);
    const complex logdz = cx::Plog(dz);
    omega = factor * complex(logdz.real() - (dref2 > 0.0 ? 0.5 * std::log(dref2) : 0.0), logdz.imag());
  }
  if (wantW == -1) W = -factor * cx::Reciprocal(dz);
}

}  // namespace tovel
