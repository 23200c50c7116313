// Series summation used by the line elements: Chebyshev sums by Clenshaw's recurrence and a
// real-coefficient Laurent sum in 1/Z.
#pragma once

#include "elements/complexmath.h"

namespace tovel {

// result = sum of c[j] T_j(Z), j = 0..n. c0 for n <= 0, c0 + c1 Z for n = 1.
void C_CLENSHAW(complex& result, int n, complex Z, const complex* c);

// Sum of c[j] T_j(X), j = 0..n, for real X, with the same small-n rules.
double R_CLENSHAW(int n, double X, const double* c);

// result = sum of c[m] Z^(-m), m = 1..n (c is indexed from 1; c[0] is not read). 0 for n <= 0.
void KNUTH(complex& result, int n, const double* c, complex Z);

// KNUTH at count points Z[0..count) at once, results[i] the same number KNUTH gives at Z[i]:
// the points' recurrences are independent, so they run side by side instead of one after the
// other.
void KNUTHPOINTS(complex* results, int n, const double* c, const complex* Z, int count);

}  // namespace tovel
