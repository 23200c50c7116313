// Plume analysis of a particle-tracking run (ANALYZE): the particle cloud inside a
// longitudinal window, its spatial moments per output level, the arrival times at control
// planes, breakthrough curves and a dispersivity fit. Lengths are scaled by the
// representative size s of the heterogeneity, times by s over the plume velocity U.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/index.h"

namespace tovel {

// The plume analysis phase, with the tracks in the named file.
void ANALYZE(int& status, const std::string& filename);

// Complementary error function 1 - erf(x), erf by the rational approximation of Abramowitz
// and Stegun (7.1.26), odd in x.
double ERFC(double x);

// Normal density g(a, b, c, v) = exp(-(b - c a)^2 / (2 v)) / sqrt(2 pi v).
double NormalDensity(double a, double b, double c, double v);

// Files of the plume analysis.
inline constexpr const char* kAnalyzeSettingsFile = "analyze.dat";
inline constexpr const char* kTrackSizeFile = "tracks.tmp";
inline constexpr const char* kPlumeVelocityFile = "analyze.tmp";

// The paths and the per-level results of the window statistics that the covariance and
// position analyses use after the moments are written. Particles p = 1..N, levels i = 0..m.
struct PlumeTables {
  int N = 0;  // particles
  int m = 0;  // levels after the start
  std::vector<double> xs, ys, vxs, vys;  // per particle, levels 0..m
  std::vector<double> t;                 // level times 0..m
  std::vector<char> window;              // 1: the particle lies in the window at the level
  std::vector<double> S11, S22;          // per level 0..m

  double colmin = 0.0, colmax = 0.0, ylow = 0.0, yhigh = 0.0;  // the window
  double s = 1.0;      // representative size
  double U = 0.0;      // mass-centre velocity
  double tmin = 0.0;   // the mass centre passes ColMin
  double tfast = 0.0;  // time of the fast level
  int fastlevel = 0;

  void resize(int particles, int levels);
  std::size_t at(int p, int i) const {
    return At(p - 1) * At(m + 1) + At(i);
  }
  double& x(int p, int i) { return xs[at(p, i)]; }
  double& y(int p, int i) { return ys[at(p, i)]; }
  double& vx(int p, int i) { return vxs[at(p, i)]; }
  double& vy(int p, int i) { return vys[at(p, i)]; }
  double x(int p, int i) const { return xs[at(p, i)]; }
  double y(int p, int i) const { return ys[at(p, i)]; }
  double vx(int p, int i) const { return vxs[at(p, i)]; }
  double vy(int p, int i) const { return vys[at(p, i)]; }
  bool inWindow(int p, int i) const { return window[at(p, i)] != 0; }
};

}  // namespace tovel
