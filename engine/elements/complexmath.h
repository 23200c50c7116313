// Small complex helpers shared by the element functions. Quotients are formed as the product
// with the conjugate over the squared modulus (no scaling, as the element formulas expect), and
// the logarithm is the principal one with its imaginary part in (-pi, pi], also for a negative
// real argument that carries a negative zero as imaginary part.
#pragma once

#include <cmath>
#include <complex>

namespace tovel {

using complex = std::complex<double>;

namespace cx {

inline double Modulus2(complex z) { return z.real() * z.real() + z.imag() * z.imag(); }

inline complex Times(complex a, complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

inline complex Quotient(complex a, complex b) {
  const double d = Modulus2(b);
  return {(a.real() * b.real() + a.imag() * b.imag()) / d, (a.imag() * b.real() - a.real() * b.imag()) / d};
}

inline complex Reciprocal(complex b) {
  const double d = Modulus2(b);
  return {b.real() / d, -b.imag() / d};
}

// Formed from log |z|^2, so meant for |z| within 1e-150..1e150 (any model coordinate).
inline complex Plog(complex z) {
  return {0.5 * std::log(Modulus2(z)), std::atan2(z.imag() + 0.0, z.real())};
}

inline double Parg(complex z) { return std::atan2(z.imag() + 0.0, z.real()); }

}  // namespace cx
}  // namespace tovel
