// Area sinks: the particular solution whose Laplacian is the areal rate
//   N(z) = gamma_0 + sum gamma_j |z - z_j|,  j = 1..m,
// Phi = gamma_0 |z - z0|^2/4 + sum gamma_j |z - z_j|^3/9, with no stream function.
#pragma once

#include "base/store.h"
#include "elements/complexmath.h"

namespace tovel {

// Omega (real), W = Qx - iQy of the discharge -grad Phi, and the rate N at z, for the area sink
// (m = nbasis, gamma_0 = rate, gamma_j and z_j the basis coefficients and points, z0 = (x0, y0)).
// The outputs are set.
void MQUADRIC(complex z, complex& omega, complex& W, double& N, const AreaSinkRecord& area);

}  // namespace tovel
