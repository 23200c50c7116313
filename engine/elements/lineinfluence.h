// The influence of each coefficient of a line element at a point: the potential and the
// discharge that the element would have there with a(n) = 1 and every other coefficient 0.
// OW_LINE is linear in the coefficients once its far field is the one GETFAR computes from
// them (b = -sum a(n) D(., n) over the element's far-term count), so
//   Re Omega = sum a(n) phi[n],  W = sum a(n) W(n)
// reproduces OW_LINE to rounding for every coefficient set of the element.
#pragma once

#include "base/store.h"
#include "elements/complexmath.h"
#include "elements/linefar.h"

namespace tovel {

// What the influences of one element share at every point: its geometry, kind, order and
// far-term count, and the normalisation of its end terms at the reference point.
struct LineInfluenceGeometry {
  complex z1{}, z2{}, length{};
  int N = 0;              // order
  int terms = 0;          // far-field terms
  double R = 0.0;         // far radius of the order
  complex c{};            // 1/(2 pi) for a line sink, -i/(2 pi) for a line doublet
  bool hasEnds = false;
  double logrho1 = 0.0, logrho2 = 0.0;  // log |Zref + 1| and log |Zref - 1| (0 for an end on zref)
};

LineInfluenceGeometry LINEINFLUENCEGEOMETRY(const LineRecord& line, complex zref);

// phi[0..N] (the discharge potential) and W[0..N] (as re, im pairs: W[2n], W[2n + 1]) at z, as OW_LINE evaluates the element: the
// near-field series within the far radius of the order or when forceNear = 1, the far series
// outside it, the end-point sinks for kinds with end terms. Only the wanted outputs are
// written. A degenerate element gives zeros. Returns whether the near-field series was used.
bool LINEINFLUENCE(complex z, const LineInfluenceGeometry& g, const FGTables& fg, const FarMoments& D, int forceNear,
                   bool wantPhi, bool wantW, double* phi, double* W);

// Whether OW_LINE takes the near-field series at z (always for a degenerate element).
bool LINEINFLUENCENEAR(complex z, const LineInfluenceGeometry& g, int forceNear);

}  // namespace tovel
