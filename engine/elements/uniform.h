// Uniform flow (Qx0, Qy0), with zero potential at the reference point.
#pragma once

#include "elements/complexmath.h"

namespace tovel {

// Q0 = (Qx0, Qy0). Omega = -(Qx0 - i Qy0)(z - zref), W = Qx0 - i Qy0. Omega is written only
// when wantOmega is -1, W only when wantW is -1 (logicals, true is -1).
void OW_UNIFORM(complex z, complex Q0, complex zref, int wantOmega, int wantW, complex& omega, complex& W);

}  // namespace tovel
