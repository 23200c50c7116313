#include "elements/series.h"

#include <algorithm>

#include "base/simd.h"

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

namespace {

// KNUTH's recurrence at four points in the lanes of one vector, each lane with KNUTH's own
// operations in KNUTH's order.
TOVEL_INLINE void KnuthLanes(complex* results, int n, const double* c, const complex* Z, int count) {
  using simd::v4d;
  auto p = [c](int j) { return j == 0 ? 0.0 : c[j]; };
  for (int first = 0; first < count; first += 4) {
    const int size = std::min(4, count - first);
    if (n <= 0) {
      for (int l = 0; l < size; ++l) results[first + l] = complex(0.0, 0.0);
      continue;
    }
    // A short last group repeats its last point.
    double wr[4], wi[4];
    for (int l = 0; l < 4; ++l) {
      const complex w = cx::Reciprocal(Z[first + std::min(l, size - 1)]);
      wr[l] = w.real();
      wi[l] = w.imag();
    }
    const v4d Wr = simd::Load(wr), Wi = simd::Load(wi);
    const v4d r = 2.0 * Wr;
    const v4d s = Wr * Wr + Wi * Wi;
    v4d alpha = simd::Broadcast(p(n));
    v4d beta = simd::Broadcast(p(n - 1));
    for (int j = n - 2; j >= 0; --j) {
      const v4d a = r * alpha + beta;
      beta = p(j) - s * alpha;
      alpha = a;
    }
    const v4d re = alpha * Wr + beta, im = alpha * Wi;
    for (int l = 0; l < size; ++l) results[first + l] = complex(re[l], im[l]);
  }
}

TOVEL_TARGET_AVX2 void KnuthAvx2(complex* results, int n, const double* c, const complex* Z, int count) {
  KnuthLanes(results, n, c, Z, count);
}

void KnuthPlain(complex* results, int n, const double* c, const complex* Z, int count) {
  KnuthLanes(results, n, c, Z, count);
}

}  // namespace

void KNUTHPOINTS(complex* results, int n, const double* c, const complex* Z, int count) {
  if (simd::UseAvx2()) {
    KnuthAvx2(results, n, c, Z, count);
  } else {
    KnuthPlain(results, n, c, Z, count);
  }
}

}  // namespace tovel
