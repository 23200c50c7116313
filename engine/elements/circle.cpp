/*
 * Evaluates the potential series of a circle and their derivative, running Horner's rule from a[n]
 * down in zeta inside and in 1/zeta outside.
 */
#include "elements/circle.h"

namespace tovel {

void INSIDE(complex& result, complex zeta, int n, const complex* a) {
  if (n <= 0) {
    result = complex(0.0, 0.0);
    return;
  }
  complex s = a[n];
  for (int j = n - 1; j >= 1; --j) s = cx::Times(s, zeta) + a[j];
  result = cx::Times(s, zeta) + a[0].real();
}

void OUTSIDE(complex& result, complex zeta, int n, const complex* a) {
  if (n <= 0) {
    result = complex(0.0, 0.0);
    return;
  }
  const double r2 = cx::Modulus2(zeta);
  if (r2 < 1.0) zeta = r2 > 0.0 ? zeta / std::sqrt(r2) : complex(0.0, 1.0);
  const complex w = cx::Reciprocal(zeta);
  complex s = std::conj(a[n]);
  for (int j = n - 1; j >= 1; --j) s = cx::Times(s, w) + std::conj(a[j]);
  result = -cx::Times(s, w);
}

void CI_W(complex& W, complex z, complex zc, int n, const complex* a, double R) {
  W = complex(0.0, 0.0);
  if (n <= 0) return;
  const complex zeta = (z - zc) / R;
  complex s;
  if (cx::Modulus2(zeta) <= 1.0) {
    // Horner on the derivative's coefficients j a_j; the loop stops at j = 1 because a_0 is
    // constant.
    s = static_cast<double>(n) * a[n];
    for (int j = n - 1; j >= 1; --j) s = cx::Times(s, zeta) + static_cast<double>(j) * a[j];
  } else {
    const complex w = cx::Reciprocal(zeta);
    s = static_cast<double>(n) * std::conj(a[n]);
    for (int j = n - 1; j >= 1; --j) s = cx::Times(s, w) + static_cast<double>(j) * std::conj(a[j]);
    // Differentiating zeta^(-j) gives power -(j+1), two more than the loop reaches: for n = 2, s
    // becomes conj(a_1) w^2 + 2 conj(a_2) w^3.
    s = cx::Times(s, cx::Times(w, w));
  }
  // The chain rule for zeta = (z - zc)/R brings in 1/R.
  W = -s / R;
}

}  // namespace tovel
