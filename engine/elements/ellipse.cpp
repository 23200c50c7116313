/*
 * Sums the inside and outside series of an elliptical element at a point in the ellipse's own
 * frame. Each output is written only if its flag's low bit is set. The inside sum works directly
 * on (x + iy)/f, while the outside one first moves the point off a focus, then gets psi and eta
 * from GETPSIANDETA.
 */
#include "elements/ellipse.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "elements/ellipsecoords.h"

namespace tovel {

// cosh(k omega) = T_k(zeta) and sinh(k omega)/sinh(omega) = U_(k-1)(zeta) with zeta = (x + iy)/f,
// so Omega = 2 c_0 + 2 sum conj(c_k) T_k(zeta) and W = -(2/f) sum k conj(c_k) U_(k-1)(zeta),
// both summed by Clenshaw's recurrence.
void OMEGAINSIDE(double x, double y, double f, const complex* c, int n, complex& omega, complex& W, int wantOmega,
                 int wantW) {
  const complex zeta(x / f, y / f);
  const complex twoZeta = 2.0 * zeta;
  if (wantOmega & 1) {
    complex sum(0.0, 0.0);
    if (n >= 1) {
      complex b1(0.0, 0.0), b2(0.0, 0.0);
      for (int k = n; k >= 1; --k) {
        // b1 and b2 hold the results for k + 1 and k + 2, so k must run downwards.
        const complex b = cx::Times(twoZeta, b1) - b2 + std::conj(c[k]);
        b2 = b1;
        b1 = b;
      }
      sum = cx::Times(zeta, b1) - b2;
    }
    omega = 2.0 * c[0] + 2.0 * sum;
  }
  if (wantW & 1) {
    complex b1(0.0, 0.0), b2(0.0, 0.0);
    for (int k = n; k >= 1; --k) {
      const complex b = cx::Times(twoZeta, b1) - b2 + static_cast<double>(k) * std::conj(c[k]);
      b2 = b1;
      b1 = b;
    }
    W = (-2.0 / f) * b1;
  }
}

void OMEGAOUTSIDE(double x, double y, double f, const complex* c, int n, complex& omega, complex& W, int wantOmega,
                  int wantW, int subtype, double etar) {
  for (const double xf : {f, -f}) {
    const double d = std::hypot(x - xf, y);
    if (d < kFocusGuard) {
      if (d < zero_dist) {
        // At the focus itself there is no direction to scale along, so the point goes straight
        // below it.
        y = -kFocusGuard;
      } else {
        x = xf + (x - xf) * (kFocusGuard / d);
        y = y * (kFocusGuard / d);
      }
      break;
    }
  }
  double psi, eta;
  GETPSIANDETA(f, psi, eta, x, y);
  const bool wantO = wantOmega & 1;
  const bool wantD = wantW & 1;
  const double cosPsi = std::cos(psi), sinPsi = std::sin(psi);
  // f sinh(omega) is dz/domega, the divisor that turns derivatives by omega into W = -dOmega/dz.
  const complex fsinh = f * complex(std::sinh(eta) * cosPsi, std::cosh(eta) * sinPsi);
  // exp(-omega); terms run while k eta < 500.
  const complex q = std::exp(-eta) * complex(cosPsi, -sinPsi);
  int top = n;
  // With eta = 25 and n = 30, 500 / 25 gives 20, and the loop lowers it to 19 because 20 * 25
  // reaches the limit.
  if (n * eta >= maxexp) {
    top = static_cast<int>(maxexp / eta);
    while (top >= 1 && top * eta >= maxexp) --top;
  }

  complex sum(0.0, 0.0), dsum(0.0, 0.0);
  for (int k = top; k >= 1; --k) {
    // Horner's scheme: multiplying after the addition leaves c[k] with q^k and keeps c[0] out.
    if (wantO) sum = cx::Times(sum + c[k], q);
    if (wantD) dsum = cx::Times(dsum + static_cast<double>(k) * c[k], q);
  }
  if (wantO) omega = sum;
  if (wantD) W = cx::Quotient(dsum, fsinh);
  if (subtype == 2 || subtype == 3) {
    if (wantO) omega += c[0] * (complex(eta, psi) - etar);
    if (wantD) W -= cx::Quotient(c[0], fsinh);
  }
}

}  // namespace tovel
