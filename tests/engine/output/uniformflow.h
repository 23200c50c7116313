// Uniform flow, with wells where a test adds them, written straight into the store: the
// discharge potential Phi = C - Qx0 (x - xr) - Qy0 (y - yr) + sum Q/(4 pi) ln(r^2 / rref^2),
// and transect records cut as the input cuts analysis faces.
#pragma once

#include <complex>

#include "base/store.h"
#include "modelfixture.h"

namespace uniformflow {

using tovel::complex;

struct Flow {
  double Qx0 = 1.0, Qy0 = 0.0;
  double C = 1000.0;  // confined for K = 2, H = 10 (Phi above K H^2 / 2 = 100)
  double K = 2.0, H = 10.0, base = 0.0;

  tovel::Store store() const {
    tovel::Store s;
    s.AQUIFERDATA.conductivity = K;
    s.AQUIFERDATA.thickness = H;
    s.AQUIFERDATA.base = base;
    s.FARFIELDDATA.Qx0 = Qx0;
    s.FARFIELDDATA.Qy0 = Qy0;
    s.FARFIELDDATA.constant = C;
    return s;
  }
  complex Q() const { return {Qx0, Qy0}; }
};

// A transect from a to b of n divisions, their middles as the input sets them.
inline tovel::TransectRecord Face(complex a, complex b, int n, int id = 1) {
  tovel::TransectRecord t;
  t.x1 = a.real();
  t.y1 = a.imag();
  t.x2 = b.real();
  t.y2 = b.imag();
  t.ndiv = n;
  t.faceid = id;
  for (int m = 1; m <= n; ++m) {
    const complex p = a + (m - 0.5) * (b - a) / static_cast<double>(n);
    t.xm[static_cast<std::size_t>(m)] = p.real();
    t.ym[static_cast<std::size_t>(m)] = p.imag();
  }
  return t;
}

}  // namespace uniformflow
