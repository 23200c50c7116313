// A synthetic plume written as the tracking phase writes its tracks, with the settings of the
// plume analysis: N particles moving at the velocity U and spreading as sqrt(2 D t) xi along
// the flow (sqrt(2 DT t) eta across it), xi and eta the normal quantiles of N probabilities,
// standardised to mean 0 and variance 1, so that the cloud's moments are known exactly:
// mass centre x0 + U t, variance S11 = 2 D t. Each particle keeps its velocity, U + a xi
// along the flow and b eta across it, so the Lagrangian covariances are constant in the lag.
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "scratch.h"

namespace plumefixture {

// The standard normal quantile of probability p (bisection on erfc).
inline double NormalQuantile(double p) {
  double lo = -10.0, hi = 10.0;
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// N standard scores with mean exactly 0 (pairs of opposite values) and variance 1, in a
// shuffled order given by the seed.
inline std::vector<double> Scores(int N, unsigned seed) {
  std::vector<double> z(static_cast<std::size_t>(N));
  for (int k = 0; k < N / 2; ++k) {
    const double q = NormalQuantile((k + 0.5) / N);
    z[static_cast<std::size_t>(k)] = q;
    z[static_cast<std::size_t>(N - 1 - k)] = -q;
  }
  double var = 0.0;
  for (const double v : z) var += v * v;
  const double scale = std::sqrt(var / N);
  for (double& v : z) v /= scale;
  std::mt19937 rng(seed);
  std::shuffle(z.begin(), z.end(), rng);
  return z;
}

struct Plume {
  int N = 1000;
  int m = 200;
  double dt = 0.5;
  std::vector<double> times;  // levels 1..m; equal steps of dt when empty
  double U = 2.0, D = 0.1, DT = 0.02, a = 0.1, b = 0.05;
  double x0 = 9.5, s = 1.0;
  double colmin = 10.0, colmax = 1e4, ylow = -50.0, yhigh = 50.0;
  std::vector<double> planes{15.0, 20.0, 30.0};
  double ta = 0.0, tb = 20.0;
  int nfit = 20, C = 10;

  std::vector<double> xi = Scores(N, 1), eta = Scores(N, 2), ystart = Scores(N, 3);

  // A plume of n particles with their own scores.
  Plume& particles(int n) {
    N = n;
    xi = Scores(N, 1);
    eta = Scores(N, 2);
    ystart = Scores(N, 3);
    return *this;
  }

  double t(int i) const {
    if (i == 0) return 0.0;
    return times.empty() ? i * dt : times[static_cast<std::size_t>(i - 1)];
  }
  double x(int p, int i) const { return x0 + U * t(i) + std::sqrt(2.0 * D * t(i)) * xi[static_cast<std::size_t>(p - 1)]; }
  double y(int p, int i) const {
    return 3.0 * ystart[static_cast<std::size_t>(p - 1)] + std::sqrt(2.0 * DT * t(i)) * eta[static_cast<std::size_t>(p - 1)];
  }
  double vx(int p) const { return U + a * xi[static_cast<std::size_t>(p - 1)]; }
  double vy(int p) const { return b * eta[static_cast<std::size_t>(p - 1)]; }

  // tracks.tmp and tracks.txt in the layouts of the tracking phase, analyze.dat, size.tmp.
  void write() const {
    using tovel::fio::E;
    using tovel::fio::I;
    testing_support::writeFile("tracks.tmp", I(m, 15) + I(N, 15) + "\n");
    const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    std::string text = "  x," + blanks(13) + "y," + blanks(13) + "vx," + blanks(12) + "vy," + blanks(12) + "time," + blanks(9) +
                       "particle\n";
    for (int p = 1; p <= N; ++p)
      for (int i = 0; i <= m; ++i)
        text += E(x(p, i), 14, 6) + "," + E(y(p, i), 14, 6) + "," + E(vx(p), 14, 6) + "," + E(vy(p), 14, 6) + "," +
                E(t(i), 14, 6) + "," + I(p, 5) + "\n";
    testing_support::writeFile("tracks.txt", text);
    writeSettings();
    testing_support::writeFile("size.tmp", " " + std::to_string(s) + "\n");
  }
  void writeSettings() const {
    std::ostringstream a;
    a.precision(17);
    a << planes.size() << "\n";
    for (const double x : planes) a << x << "\n";
    a << ta << " " << tb << " " << nfit << "\n" << C << "\n" << x0 << " " << colmin << " " << colmax << " " << ylow << " " << yhigh << "\n";
    testing_support::writeFile("analyze.dat", a.str());
  }
};

// The numbers of a line of fixed-width fields.
inline std::vector<double> Fields(const std::string& line, int width) {
  std::vector<double> v;
  for (std::size_t k = 0; k + static_cast<std::size_t>(width) <= line.size(); k += static_cast<std::size_t>(width))
    v.push_back(*tovel::fio::ToDouble(line.substr(k, static_cast<std::size_t>(width))));
  return v;
}

// The numbers of a free-format line.
inline std::vector<double> Numbers(const std::string& line) {
  std::vector<double> v;
  tovel::fio::ParseList(line, v);
  return v;
}

}  // namespace plumefixture
