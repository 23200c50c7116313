// The last analyses of the plume analysis, on the tables of the window statistics: the
// Lagrangian covariances of the two pore-velocity components, the dispersivities integrated
// from them, and the distributions of the standardised particle positions at nine times.
#pragma once

#include "analysis/analyze.h"

namespace tovel {

// lcovarvx.dat and lcovarvy.dat: the covariance of each velocity component (divided by U,
// as the velocities stay afterwards) over the window particles, per lag of output levels up
// to the fast level.
void LagrangianCovariances(PlumeTables& plume);

// alphaLViaCovar.dat and alphaTViaCovar.dat: the two covariance files read back and
// integrated over the lag by the trapezoid rule.
void CovarianceDispersivities();

// PdfX1.dat and PdfX2.dat: the distributions of the standardised longitudinal and transverse
// positions of all particles at nine levels up to the fast level, beside the standard normal
// density.
void PositionDistributions(const PlumeTables& plume);

}  // namespace tovel
