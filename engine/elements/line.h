// High-order line elements (line doublets and line sinks) whose strength is a Chebyshev series
// a_0..a_N (N <= 30) in the local coordinate Z, -1 at the start point z1 and +1 at the end
// point z2. The element function f(X) = sum a_k T_k(X) is the jump the element carries: of the
// potential for a line doublet, of the stream function for a line sink.
//
//   Omega = c sum a_k Phi_k(Z),  Phi_k(Z) = integral over -1..1 of T_k(t)/(t - Z) dt,
//
// with c = 1/(2pi) for a line sink and c = -i/(2pi) for a line doublet. Near the element the
// exact Phi_k are summed by Clenshaw's recurrence; far from it (|Z| >= the far radius of the
// order) a Laurent series in Z whose coefficients GETFAR keeps up to date.
#pragma once

#include <cmath>
#include <initializer_list>

#include "base/constants.h"
#include "base/store.h"
#include "elements/complexmath.h"

namespace tovel {

// Distance within which a point is moved off an element's end point (and the distance below
// which it is moved straight down instead of radially).
inline constexpr double kLineEndGuard = 1e-5;

// Far-field radius |Z| of a line element of order N: 12, 6, 3, 1.5 and 1.1 for the orders 2, 5,
// 10, 20 and 30 of the precision classes (other orders take the radius of the next class order).
double LineFarRadius(int order);

// Fills F(n, .) and G(n, .), n = 0..30: the Chebyshev coefficients of
// P_n(Z) = integral over -1..1 of (T_n(t) - T_n(Z))/(t - Z) dt, and of its derivative.
void F_AND_G(FGTables& fg);

// Moves a point within kLineEndGuard of an end point off it: radially out to the guard
// distance, or straight down from the end point when it lies on it. Inline: every influence
// of a line element at a point starts with it.
inline complex AwayFromEnds(complex z, complex z1, complex z2) {
  for (const complex end : {z1, z2}) {
    const complex dz = z - end;
    const double d2 = cx::Modulus2(dz);
    if (d2 < kLineEndGuard * kLineEndGuard) [[unlikely]] {
      const double d = std::sqrt(d2);
      return d < zero_dist ? end - complex(0.0, kLineEndGuard) : end + dz * (kLineEndGuard / d);
    }
  }
  return z;
}

// Omega and W of one line element at z; they are set (not added to). When angle is not null,
// *angle = Im log((Z-1)/(Z+1)) is written (+2pi summed over a counter-clockwise closed
// boundary around z); only the containment test of closed strings asks for it, and far from
// the element it costs a quotient and an arc tangent of its own.
// forceNear = 1 forces the near-field series; isSink, hasEnds, singleEnd are the element-kind
// flags (tested for 1); wantOmega and wantW are logicals (true is -1): an output not wanted is
// left untouched. All coefficients zero gives Omega = W = 0 whatever the flags. With hasEnds the
// end-point sinks (zero at zref) are added, with the line's stored constants when they belong
// to its end points and zref, else computed from them. A point within 1e-5 of an end point is
// moved off it. Only reads the line record.
void OW_LINE(complex z, const LineRecord& line, const FGTables& fg, double* angle, complex zref, int forceNear,
             int isSink, int hasEnds, int singleEnd, int wantOmega, int wantW, complex& omega, complex& W);

// What OW_LINE works out of a point and the element's end points and order alone (with the
// logarithms of the end terms), for evaluations of one element at points it keeps: OW_LINEAT
// then gives OW_LINE's Omega and W there, to the bit, for the element's coefficients of the
// moment. The element's end points and order must be those the point was made with.
void LINEPOINT(complex z, const LineRecord& line, int forceNear, LinePoint& p);
// The element's points at z[0 .. n) in `kept`, made again unless they were made for these
// points of the element as it is.
void KEEPLINEPOINTS(const LineRecord& line, const complex* z, std::size_t n, LinePoints& kept);
void OW_LINEAT(const LinePoint& p, const LineRecord& line, const FGTables& fg, complex zref, int isSink, int hasEnds,
               int wantOmega, int wantW, complex& omega, complex& W);

// The end-term constants of a line element with the end points z1 != z2 and the reference
// point zref: log |Zr + 1| and log |Zr - 1| (0 for an end on zref).
void LINEENDLOGS(complex z1, complex z2, complex zref, double& log1, double& log2);

// Computes the stored constants of one line element for its end points and zref, and of every
// line element of the store for its reference point. Every place that sets or moves the end
// points of a line element, or the reference point, calls one of them before evaluating.
void SETLINECONSTANTS(LineRecord& line, complex zref);
void SETLINECONSTANTS(Store& store);

// The first line element (in number order) whose stored constants are not those of its
// current end points and the store's reference point, or 0 when all are current.
int STALELINECONSTANTS(const Store& store);

// The near-field sums of coefficients a[0..N] at the local coordinate Z, with
// L = log((Z-1)/(Z+1)): phi = sum a_k Phi_k(Z) when wantPhi, dphi = sum a_k Phi_k'(Z) when
// wantDphi. Shared by OW_LINE and GETFAR.
void LineNearSums(complex Z, complex L, const double* a, int N, const FGTables& fg, bool wantPhi, bool wantDphi,
                  complex& phi, complex& dphi);

}  // namespace tovel
