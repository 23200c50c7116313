// A well of discharge Q (positive for extraction) and radius rw at zw. Its potential is
// (Q/2pi) ln r, zero at the distance of the reference point.
#pragma once

#include "elements/complexmath.h"

namespace tovel {

// Smallest well radius; a smaller radius is taken as this one.
inline constexpr double kWellMinRadius = 1e-5;

// A point within the radius (or at the centre) is evaluated on the well screen, and inside is
// then set to 1 (otherwise left as it is). Omega is written only when wantOmega is -1, W only
// when wantW is -1. A well placed exactly on the reference point is normalised by distance 1.
void OW_WELL(complex z, complex zw, complex zref, double Q, double rw, int wantOmega, int wantW, complex& omega,
             complex& W, int& inside);

}  // namespace tovel
