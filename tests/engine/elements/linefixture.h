// Line elements for the tests: a record with end points, order and coefficients, and its
// evaluation as a field.
#pragma once

#include <random>
#include <vector>

#include "base/store.h"
#include "elementcheck.h"
#include "elements/line.h"

namespace linefixture {

using tovel::complex;

inline tovel::LineRecord MakeLine(complex z1, complex z2, const std::vector<double>& a, int kind = tovel::kLineDoublet) {
  tovel::LineRecord line;
  line.x1 = z1.real();
  line.y1 = z1.imag();
  line.x2 = z2.real();
  line.y2 = z2.imag();
  line.kind = kind;
  line.order = static_cast<int>(a.size()) - 1;
  for (std::size_t k = 0; k < a.size(); ++k) line.coef[k] = a[k];
  return line;
}

inline std::vector<double> RandomCoefficients(int order, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> a(static_cast<std::size_t>(order) + 1);
  for (auto& v : a) v = u(rng);
  return a;
}

// Random coefficients with the spectrum of a solved element: flat up to order 10, decaying by
// 0.7 per term for the higher orders. (The near series sums T_k(Z) L and P_k(Z), which cancel
// off the element: its rounding grows like |a_k T_k(Z)|, which for a flat spectrum of order 20
// or 30 reaches 1e-8 to 1e-6 of sum |a_k| on the far circle.)
inline std::vector<double> SolvedCoefficients(int order, std::mt19937_64& rng) {
  std::vector<double> a = RandomCoefficients(order, rng);
  if (order > 10) {
    for (std::size_t k = 0; k < a.size(); ++k) a[k] *= std::pow(0.7, static_cast<double>(k));
  }
  return a;
}

// A random point of the near field of the element's order: |Z| below 0.95 times the far
// radius and at least 0.05 half-lengths off the element and its ends.
inline complex RandomNearPoint(int order, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double R = 0.95 * tovel::LineFarRadius(order);
  for (;;) {
    const complex Z(R * u(rng), R * u(rng));
    const double offElement = std::abs(Z.real()) <= 1.0 ? std::abs(Z.imag())
                                                        : std::abs(Z - complex(Z.real() > 0 ? 1.0 : -1.0, 0.0));
    if (std::abs(Z) < R && offElement >= 0.05) return Z;
  }
}

struct Flags {
  int isSink, hasEnds;
};
inline Flags FlagsOf(int kind) {
  if (kind == tovel::kLineDoublet) return {0, 0};
  if (kind == tovel::kLineSinkEndTerms) return {1, 1};
  return {1, 0};
}

inline const tovel::FGTables& Tables() {
  static const tovel::FGTables fg = [] {
    tovel::FGTables t;
    tovel::F_AND_G(t);
    return t;
  }();
  return fg;
}

// Omega = c sum a_k integral of T_k(t)/(t - Z) dt, c = 1/(2pi) (sink) or -i/(2pi) (doublet).
inline complex DefiningIntegral(const tovel::LineRecord& l, complex Z) {
  const complex c = l.kind == tovel::kLineDoublet ? complex(0.0, -0.5 / elementcheck::kPi) : complex(0.5 / elementcheck::kPi, 0.0);
  const complex sum = elementcheck::Integrate([&](double t) {
    double f = 0.0;
    for (int k = 0; k <= l.order; ++k) f += l.coef[static_cast<std::size_t>(k)] * elementcheck::ChebyshevT(k, t);
    return complex(f, 0.0) / (t - Z);
  }, -1.0, 1.0, 200, 20);
  return c * sum;
}

// Rounding level of the near series at Z: the terms a_k T_k(Z) L and the polynomial parts
// cancel, so the error is a few ulps of their size.
inline double NearSeriesNoise(const tovel::LineRecord& line, complex Z) {
  const double L = std::abs(std::log((Z - 1.0) / (Z + 1.0)));
  double size = 0.0;
  for (int k = 0; k <= line.order; ++k)
    size += std::abs(line.coef[static_cast<std::size_t>(k)]) * std::abs(elementcheck::ChebyshevT(k, Z)) * (1.0 + L);
  return 1e-15 * size / (2.0 * elementcheck::kPi);
}

// The element as a field, evaluated with the given far-field choice.
inline elementcheck::Field LineField(const tovel::LineRecord& line, complex zref, int forceNear = 1) {
  return [&line, zref, forceNear](complex z) {
    const Flags f = FlagsOf(line.kind);
    elementcheck::Value v;
    double angle = 0.0;
    tovel::OW_LINE(z, line, Tables(), &angle, zref, forceNear, f.isSink, f.hasEnds, 0, -1, -1, v.omega, v.W);
    return v;
  };
}

}  // namespace linefixture
