// Elliptical elements in the ellipse's own frame (centre at the origin, long axis along x),
// with elliptical coordinates (x + iy)/f = cosh(omega), omega = eta + i psi, f the focal
// distance:
//   inside:  Omega = 2 c_0 + 2 sum conj(c_k) cosh(k omega),
//   outside: Omega = sum c_k exp(-k omega) (+ c_0 (omega - eta_r) for lakes and reservoirs).
// W is the local discharge; the caller turns it to the global frame.
#pragma once

#include "elements/complexmath.h"

namespace tovel {

// Distance within which a point is moved off a focus for the outside series, whose
// derivative is singular there.
inline constexpr double kFocusGuard = 1e-5;

// Inside series, c[0..n]. Omega is written when wantOmega, W when wantW (logicals, tested on
// the low bit). The series is a Chebyshev series in (x + iy)/f, regular everywhere: the foci
// need no guard.
void OMEGAINSIDE(double x, double y, double f, const complex* c, int n, complex& omega, complex& W, int wantOmega,
                 int wantW);

// Outside series, c[0..n]; terms with k eta >= 500 are left out. For subtype 2 (lake) and 3
// (reservoir) the logarithmic term of the net discharge c_0 is added, its real part zero on the
// confocal ellipse eta = etar. A point within 1e-5 of a focus is moved off it.
void OMEGAOUTSIDE(double x, double y, double f, const complex* c, int n, complex& omega, complex& W, int wantOmega,
                  int wantW, int subtype, double etar);

}  // namespace tovel
