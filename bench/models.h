// Models shared by the benchmark programs.
#pragma once

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace tovel::bench {

// Input lines of 200 wells and 10 HEAD strings of 100 line elements each in uniform flow with
// a reference point (about 3600 by 5000 length units), at the given precision class, after the
// given solver lines; without a run keyword and without ENDINPUT.
inline std::string RiversAndWells(int precision, const std::string& solverLines) {
  std::ostringstream t;
  t << solverLines << "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.3 0.05\nREFERENCEPOINT 20000 0 25\n"
    << "PRECISION " << precision << "\n";
  for (int s = 0; s < 10; ++s) {
    t << "HEAD river " << s + 1 << "\n";
    for (int k = 0; k <= 100; ++k) {
      const double y = -2500.0 + 50.0 * k;
      const double x = 400.0 * s + 40.0 * std::sin(y / 400.0 + s);
      t << ' ' << x << ' ' << y << ' ' << 20.0 - 0.2 * s + 0.0004 * y << "\n";
    }
    t << "&\n";
  }
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int w = 0; w < 200; ++w) {
    const int strip = w % 9;
    t << "WELL well " << w + 1 << "\n " << 400.0 * strip + 100.0 + 200.0 * u(rng) << ' ' << -2000.0 + 4000.0 * u(rng)
      << ' ' << 20.0 + 80.0 * u(rng) << " 0.2\n&\n";
  }
  return t.str();
}

// count particles on a lattice of nx by ny over the box (nx the least with nx * nx >= count),
// as PARTICLE lines.
inline std::string Lattice(int count, double x0, double x1, double y0, double y1) {
  int nx = 1;
  while (nx * nx < count) ++nx;
  const int ny = (count + nx - 1) / nx;
  std::ostringstream t;
  for (int k = 0; k < count; ++k) {
    const int i = k % nx, j = k / nx;
    t << "PARTICLE " << x0 + (x1 - x0) * (i + 0.5) / nx << ' ' << y0 + (y1 - y0) * (j + 0.5) / ny << "\n";
  }
  return t.str();
}

}  // namespace tovel::bench
