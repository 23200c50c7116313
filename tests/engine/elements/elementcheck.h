// Mathematical checks shared by the element tests: Gauss-Legendre quadrature, Chebyshev
// polynomials, and finite-difference checks of W = -dOmega/dz and of the Laplacian.
#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

namespace elementcheck {

using complex = std::complex<double>;
inline constexpr double kPi = 3.141592653589793;

// Nodes and weights of n-point Gauss-Legendre quadrature on (-1, 1), by Newton's method on the
// Legendre polynomial.
struct GaussLegendre {
  std::vector<double> x, w;
  explicit GaussLegendre(int n) : x(static_cast<std::size_t>(n)), w(static_cast<std::size_t>(n)) {
    for (int i = 0; i < n; ++i) {
      double t = std::cos(kPi * (i + 0.75) / (n + 0.5));
      double dp = 0.0;
      for (int it = 0; it < 100; ++it) {
        double p0 = 1.0, p1 = t;
        for (int k = 2; k <= n; ++k) {
          const double p2 = ((2.0 * k - 1.0) * t * p1 - (k - 1.0) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = n * (t * p1 - p0) / (t * t - 1.0);
        const double step = p1 / dp;
        t -= step;
        if (std::abs(step) < 1e-16) break;
      }
      x[static_cast<std::size_t>(i)] = t;
      w[static_cast<std::size_t>(i)] = 2.0 / ((1.0 - t * t) * dp * dp);
    }
  }
};

// Integral of f over (a, b) by composite Gauss-Legendre with the given number of panels.
inline const GaussLegendre& Rule(int points) {
  static std::map<int, GaussLegendre> rules;
  auto it = rules.find(points);
  if (it == rules.end()) it = rules.emplace(points, GaussLegendre(points)).first;
  return it->second;
}

template <class F>
auto Integrate(F f, double a, double b, int panels = 1, int points = 24) {
  const GaussLegendre& g = Rule(points);
  decltype(f(a)) sum{};
  const double h = (b - a) / panels;
  for (int p = 0; p < panels; ++p) {
    const double mid = a + (p + 0.5) * h;
    for (std::size_t i = 0; i < g.x.size(); ++i) sum += g.w[i] * 0.5 * h * f(mid + 0.5 * h * g.x[i]);
  }
  return sum;
}

// T_k(t) and T_k'(t) for real t by the three-term recurrences.
inline double ChebyshevT(int k, double t) {
  double t0 = 1.0, t1 = t;
  if (k == 0) return t0;
  for (int j = 2; j <= k; ++j) {
    const double t2 = 2.0 * t * t1 - t0;
    t0 = t1;
    t1 = t2;
  }
  return t1;
}
inline double ChebyshevTPrime(int k, double t) {
  if (k == 0) return 0.0;
  double u0 = 1.0, u1 = 2.0 * t;  // U_0, U_1
  if (k == 1) return 1.0;
  for (int j = 2; j <= k - 1; ++j) {
    const double u2 = 2.0 * t * u1 - u0;
    u0 = u1;
    u1 = u2;
  }
  return k * u1;
}
inline complex ChebyshevT(int k, complex t) {
  complex t0 = 1.0, t1 = t;
  if (k == 0) return t0;
  for (int j = 2; j <= k; ++j) {
    const complex t2 = 2.0 * t * t1 - t0;
    t0 = t1;
    t1 = t2;
  }
  return t1;
}

struct Value {
  complex omega, W;
};
using Field = std::function<Value(complex)>;

// Checks W = -dOmega/dz at z from fourth-order central differences along x and along y (both
// directions must agree for an analytic Omega), with step h. noise is the absolute rounding
// error of the evaluated Omega, which the differences amplify by 1/h.
inline void ExpectDischargeIsMinusDerivative(const Field& field, complex z, double h, double rel = 1e-7,
                                             double noise = 0.0) {
  auto derivative = [&](complex dir) {
    const complex fp1 = field(z + h * dir).omega, fm1 = field(z - h * dir).omega;
    const complex fp2 = field(z + 2.0 * h * dir).omega, fm2 = field(z - 2.0 * h * dir).omega;
    return (-fp2 + 8.0 * fp1 - 8.0 * fm1 + fm2) / (12.0 * h);
  };
  const Value v = field(z);
  const complex dx = derivative(complex(1.0, 0.0));
  const complex dy = derivative(complex(0.0, 1.0));
  const complex fromX = -dx;                 // W = -dOmega/dz = -dOmega/dx
  const complex fromY = complex(0.0, 1.0) * dy;  // dOmega/dy = i dOmega/dz
  const double tol = rel * std::abs(v.W) + (1e-13 * std::abs(v.omega) + 3.0 * noise) / h + 1e-300;
  EXPECT_LE(std::abs(fromX - v.W), tol) << "z = " << z << " W = " << v.W << " -dOmega/dx = " << fromX;
  EXPECT_LE(std::abs(fromY - v.W), tol) << "z = " << z << " W = " << v.W << " i dOmega/dy = " << fromY;
}

// Laplacian of the real part of Omega at z by fourth-order differences with step h.
inline double LaplacianOfPhi(const Field& field, complex z, double h) {
  auto second = [&](complex dir) {
    const double f0 = field(z).omega.real();
    const double fp1 = field(z + h * dir).omega.real(), fm1 = field(z - h * dir).omega.real();
    const double fp2 = field(z + 2.0 * h * dir).omega.real(), fm2 = field(z - 2.0 * h * dir).omega.real();
    return (-fp2 + 16.0 * fp1 - 30.0 * f0 + 16.0 * fm1 - fm2) / (12.0 * h * h);
  };
  return second(complex(1.0, 0.0)) + second(complex(0.0, 1.0));
}

// Checks that Phi is harmonic at z: the Laplacian is small against the second derivatives'
// natural size |W|/scale (scale the length over which the field varies) and the rounding of
// the stencil.
inline void ExpectHarmonic(const Field& field, complex z, double h, double scale, double rel = 1e-6,
                           double noise = 0.0) {
  const Value v = field(z);
  const double lap = LaplacianOfPhi(field, z, h);
  const double tol = rel * std::abs(v.W) / scale + (1e-13 * std::abs(v.omega) + 16.0 * noise) / (h * h) + 1e-300;
  EXPECT_LE(std::abs(lap), tol) << "z = " << z;
}

inline bool Finite(complex c) { return std::isfinite(c.real()) && std::isfinite(c.imag()); }

}  // namespace elementcheck
