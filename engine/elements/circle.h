// Circular elements: power series in zeta = (z - zc)/R with one set of coefficients a_0..a_n
// for both sides of the circle,
//   inside:  Omega = Re a_0 + sum a_j zeta^j,
//   outside: Omega = -sum conj(a_j) zeta^(-j),
// so that the stream functions agree on the circle. Series are summed by Horner's rule.
#pragma once

#include "elements/complexmath.h"

namespace tovel {

// Inside series at zeta; a[0..n]. 0 for n <= 0.
void INSIDE(complex& result, complex zeta, int n, const complex* a);

// Outside series at zeta; a[0..n] (a_0 does not enter). 0 for n <= 0. The series holds outside
// the circle; a point inside it (which no caller asks for) is taken on the circle along its
// ray, the centre at zeta = i, so that the pole at the centre is never met.
void OUTSIDE(complex& result, complex zeta, int n, const complex* a);

// W = -dOmega/dz at z of the circle with centre zc and radius R: the inside series' derivative
// for |zeta| <= 1, the outside series' for |zeta| > 1.
void CI_W(complex& W, complex z, complex zc, int n, const complex* a, double R);

}  // namespace tovel
