// Far-field (Laurent) series of line elements: Phi_n(Z) = -sum_m D(m, n) Z^(-m), m = 1..80,
// with the moments D(m, n) = integral over -1..1 of T_n(t) t^(m-1) dt.
#pragma once

#include <array>

#include "base/index.h"
#include "base/store.h"

namespace tovel {

// D(m, n), m = 1..80, n = 0..30.
struct FarMoments {
  std::array<std::array<double, maxorder + 1>, maxfarterms + 1> D{};  // D[m][n], row 0 unused
  double operator()(int m, int n) const { return D[At(m)][At(n)]; }
  double& operator()(int m, int n) { return D[At(m)][At(n)]; }
};

// Fills the moments.
void GET_CD(FarMoments& D);

// The process-wide moments, built on first use and never changed.
const FarMoments& FARMOMENTS();

// Relative accuracy that the far series meets on the circle |Z| = far radius.
inline constexpr double kFarAccuracy = 1e-8;

// Recomputes the far-field coefficients (real, stored as (b_m, 0), m = 1..80) and the far-term
// count (even, 2..80) of the coefficient set that settings.jacobi selects: the current set
// (coef, far, nfar) when off, the new set (newcoef, newfar, newnfar) when on. The count is the
// smallest (searched from 80 down the first time, adapted by steps of 2 afterwards) whose
// complex potential meets kFarAccuracy times sum |a_n| against the exact values of the same set
// at ten points of the far circle. far is not needed (no end terms take part).
void GETFAR(LineRecord& line, const FGTables& fg, const FarFieldData& far, const FarMoments& D,
            const SolverSettings& settings);

// GETFAR, then the far field of the set it computed copied into the other set, so that
// both coefficient sets carry the same far field.
void GETFARBOTHSETS(LineRecord& line, const FGTables& fg, const FarFieldData& far, const FarMoments& D,
                    const SolverSettings& settings);

}  // namespace tovel
