#include "elements/series.h"

namespace tovel {

void C_CLENSHAW(complex& result, int n, complex Z, const complex* c) {
  if (n <= 0) {
    result = c[0];
    return;
  }
  if (n == 1) {
    result = c[0] + cx::Times(c[1], Z);
    return;
  }
  const complex twoZ = 2.0 * Z;
  complex b2 = c[n];
  complex b1 = cx::Times(twoZ, c[n]) + c[n - 1];
  for (int j = n - 2; j >= 1; --j) {
    const complex b = cx::Times(twoZ, b1) - b2 + c[j];
    b2 = b1;
    b1 = b;
  }
  result = cx::Times(Z, b1) - b2 + c[0];
}

double R_CLENSHAW(int n, double X, const double* c) {
  if (n <= 0) return c[0];
  if (n == 1) return c[0] + c[1] * X;
  const double twoX = 2.0 * X;
  double b2 = c[n];
  double b1 = twoX * c[n] + c[n - 1];
  for (int j = n - 2; j >= 1; --j) {
    const double b = twoX * b1 - b2 + c[j];
    b2 = b1;
    b1 = b;
  }
  return X * b1 - b2 + c[0];
}

// Evaluates the real polynomial p(w) = sum p_j w^j, p_0 = 0, at the complex w = 1/Z by the
// second-order recurrence in r = 2 Re w and s = |w|^2, so that every step is real arithmetic.
void KNUTH(complex& result, int n, const double* c, complex Z) {
  if (n <= 0) {
    result = complex(0.0, 0.0);
    return;
  }
  const complex w = cx::Reciprocal(Z);
  const double r = 2.0 * w.real();
  const double s = cx::Modulus2(w);
  auto p = [c](int j) { return j == 0 ? 0.0 : c[j]; };
  double alpha = p(n);
  double beta = p(n - 1);
  for (int j = n - 2; j >= 0; --j) {
    const double a = r * alpha + beta;
    beta = p(j) - s * alpha;
    alpha = a;
  }
  result = complex(alpha * w.real() + beta, alpha * w.imag());
}

}  // namespace tovel
