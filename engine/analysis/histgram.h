// Field statistics (HISTGRAM): the solved flow field sampled on a regular lattice of
// (N+1) x (N+1) nodes and along straight sections, and the statistics files derived from the
// samples. Lag distances are divided by the representative size L (size.tmp), velocities by
// the plume velocity U (analyze.tmp).
#pragma once

#include <vector>

#include "base/index.h"
#include "base/store.h"

namespace tovel {

// The field statistics phase.
void HISTGRAM(Store& store, int& status);

inline constexpr const char* kHistogramSettingsFile = "histogram.dat";
inline constexpr const char* kGradientFile = "gradient.tmp";

// Capacities of the phase, the same in both builds.
inline constexpr int kMaxSeparations = 2000;
inline constexpr int kMaxHistogramClasses = 1000;
inline constexpr int kMaxSectionDivisions = 10000;

// histogram.dat: the field window with its separations and classes, the section window with
// its sections and divisions.
struct HistogramSettings {
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  int N = 0;  // lattice intervals per side
  int M = 0;  // classes of every density
  double sx1 = 0.0, sx2 = 0.0, sy1 = 0.0, sy2 = 0.0;
  int S = 0;  // sections: S+1 normal to each axis
  int T = 0;  // divisions along a section
};

// One sampled point, each value narrowed to single precision: the local conductivity, the
// head above the base (-1 when dry) and the seepage velocity divided by U.
struct PointSample {
  float K = 0.0f, H = 0.0f, Vx = 0.0f, Vy = 0.0f;
};

// Evaluation of the solved model at sample points: the phase's own nesting and F and G
// tables, and the porosity and velocity scale that make the velocities dimensionless.
class FieldSampler {
 public:
  FieldSampler(Store& store, double U);
  // Reads the store only, so points can be sampled from several threads.
  PointSample sample(double x, double y) const;

 private:
  const Store& store_;
  NestingData nesting_;
  FGTables fg_;
  double U_;
};

// The lattice samples, column index i fastest: node (i, j), i, j = 1..N+1.
struct FieldLattice {
  int N = 0;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  double L = 1.0;  // representative size
  std::vector<float> K, H, Vx, Vy;
  std::vector<double> Hbar;  // column means of the head, i = 1..N+1 at index i-1
  double G = 0.0;            // mean x gradient of the head

  int nodes() const { return N + 1; }
  std::size_t at(int i, int j) const {
    return At(j - 1) * At(N + 1) + At(i - 1);
  }
  double x(int i) const { return x1 + (i - 1) * (x2 - x1) / N; }
  double y(int j) const { return y1 + (j - 1) * (y2 - y1) / N; }
  double dx() const { return (x2 - x1) / N; }
  double dy() const { return (y2 - y1) / N; }
  // The head fluctuation h' = H - Hbar of the node's column.
  double h(int i, int j) const { return static_cast<double>(H[at(i, j)]) - Hbar[At(i - 1)]; }
};

// Sums of one quantity: mean = sum/n, variance = sum of squares/n - mean^2, and the extremes
// (a value is taken when strictly smaller or larger).
struct Moments {
  double sum = 0.0, squares = 0.0, lo = 1e300, hi = -1e300;
  long long n = 0;
  void add(double v) {
    sum += v;
    squares += v * v;
    if (v < lo) lo = v;
    if (v > hi) hi = v;
    ++n;
  }
  double mean() const { return sum / static_cast<double>(n); }
  double variance() const { return squares / static_cast<double>(n) - mean() * mean(); }
};

// The summary over all nodes of K, ln K, Vx, Vy and h' (ln K without extremes).
struct FieldSummary {
  Moments K, lnK, Vx, Vy, h;
};

}  // namespace tovel
