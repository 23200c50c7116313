// A well in uniform flow, the model whose heads are known in closed form: the discharge
// potential
//   Phi = C - Qx0 (x - xr) - Qy0 (y - yr) + Q/(4 pi) ln(|z - zw|^2 / |zw - zr|^2)
// and the stream function
//   Psi = Qy0 (x - xr) - Qx0 (y - yr) + Q/(2 pi) arg(z - zw),
// with the branch cut of arg running west from the well. No solve is needed: the well has its
// discharge as given and the constant is chosen.
#pragma once

#include <cmath>
#include <string>

#include "base/store.h"
#include "modelfixture.h"

namespace wellflow {

struct Model {
  double C = 1050.0;  // heads confined far from the well, unconfined near it
  double Qx0 = 0.3, Qy0 = -0.2;
  double xr = 60.0, yr = 55.0;
  double xw = 10.0, yw = 7.0, Q = 100.0, rw = 0.2;
  double K = 5.0, H = 20.0, base = -3.0;

  double phi(double x, double y) const {
    const double pi = 3.141592653589793;
    const double r2 = (x - xw) * (x - xw) + (y - yw) * (y - yw);
    const double d2 = (xw - xr) * (xw - xr) + (yw - yr) * (yw - yr);
    return C - Qx0 * (x - xr) - Qy0 * (y - yr) + Q / (4.0 * pi) * std::log(r2 / d2);
  }
  double psi(double x, double y) const {
    const double pi = 3.141592653589793;
    return Qy0 * (x - xr) - Qx0 * (y - yr) + Q / (2.0 * pi) * std::atan2(y - yw, x - xw);
  }
  // Head above the datum; -1 for a dry point (Phi <= 0).
  double headOf(double p) const {
    if (p >= 0.5 * K * H * H) return (p + 0.5 * K * H * H) / (K * H) + base;
    if (p > 0.0) return std::sqrt(2.0 * p / K) + base;
    return -1.0;
  }
  double head(double x, double y) const { return headOf(phi(x, y)); }
  // The potential back from a head, the inverse of headOf.
  double phiOf(double h) const {
    const double above = h - base;
    return above >= H ? K * H * above - 0.5 * K * H * H : 0.5 * K * above * above;
  }
  bool confined(double x, double y) const { return phi(x, y) >= 0.5 * K * H * H; }

  // The model written into a store as input and solution would leave it.
  void apply(tovel::Store& s) const {
    modelfixture::Builder b{s};
    b.well({xw, yw}, Q, rw);
    s.AQUIFERDATA.conductivity = K;
    s.AQUIFERDATA.thickness = H;
    s.AQUIFERDATA.base = base;
    s.FARFIELDDATA.Qx0 = Qx0;
    s.FARFIELDDATA.Qy0 = Qy0;
    s.FARFIELDDATA.xref = xr;
    s.FARFIELDDATA.yref = yr;
    s.FARFIELDDATA.constant = C;
  }

  // The input lines of the model (without run keywords and the solution).
  std::string input() const {
    auto n = [](double v) { return std::to_string(v); };
    return "BASEANDTHICKNESS " + n(base) + " " + n(H) + "\nCONDUCTIVITY " + n(K) + "\nUNIFORM " + n(Qx0) + " " +
           n(Qy0) + "\nWELL pumping well\n " + n(xw) + " " + n(yw) + " " + n(Q) + " " + n(rw) + "\n&\n";
  }
};

}  // namespace wellflow
