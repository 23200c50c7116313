/*
 * Evaluates a linear complex potential and its constant derivative with the sign reversed, each
 * only on request.
 */
#include "elements/uniform.h"

namespace tovel {

void OW_UNIFORM(complex z, complex Q0, complex zref, int wantOmega, int wantW, complex& omega, complex& W) {
  const complex discharge = std::conj(Q0);
  if (wantOmega == -1) omega = -cx::Times(discharge, z - zref);
  if (wantW == -1) W = discharge;
}

}  // namespace tovel
