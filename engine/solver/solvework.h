// The solve driver's work state: the model extent, the partition of the work, the solve
// flags, the values of the last iteration and the report tables. It lives as long as the
// engine process (SOLVEWORK()); a solve rebuilds what it needs and keeps the rest.
#pragma once

#include <functional>
#include <vector>

#include "base/store.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"
#include "solver/dense.h"

namespace tovel {

// Work storage of the head-line constants, kept from the first outer iteration of a solve
// to its last.
struct HeadLineWork {
  int n = 0;                      // head lines
  int m = 0;                      // control points per head line
  std::vector<double> X;          // control positions 1..m
  std::vector<complex> z;         // control points, (k - 1) + m (j - 1)
  std::vector<double> R;          // targets R(k, j), same layout
  std::vector<double> W;          // basis values at the own control points (LOCALPOINTS)
  std::vector<double> G;          // basis values at all control points (ALLPOINTS), r + nm (l - 1)
  std::vector<double> T;          // basis products T(j, j'), (j - 1) + n (j' - 1)
  std::vector<double> N;          // normal matrix of the system for conjugate gradients (LOCALPOINTS)
  std::vector<double> M;          // pseudo-inverse of the SVD solver, read from inverse.dat: M(r, i)
                                  // at (r - 1) + nm (i - 1)
  std::vector<double> b, c;       // right-hand side and constants, 1..n
  double alpha = 0.0;             // blend weight of the higher-order corrections
  GaussFactors factors;           // elimination of the system of T (GAUSS), kept with T
};

struct SolveWork {
  // Extent of the model (INITIAL).
  complex centre{};
  double width = 1.0, height = 1.0, size = 1.0;
  complex nearpoint{};
  double startpotential = 0.0;
  std::array<int, 6> lineorders{};  // line order of precision classes 1..5

  // Head lines in string order, and the lines of the strings other than the area-sink
  // boundaries (types 11 and 12) in string order with their strings.
  std::vector<int> headlines = std::vector<int>(1);
  std::vector<int> worklines = std::vector<int>(1);
  std::vector<int> workstrings = std::vector<int>(1);

  // Solve flags: per line number, per circle and per ellipse number (1 solved).
  std::vector<int> lineflags, circleflags, ellipseflags;

  // The last iteration.
  int iterations = 0;
  double largesterror = 0.0;
  int largeststring = 0;          // string of the largest change, 0 for none
  double netextraction = 0.0;
  std::vector<double> stringchange = std::vector<double>(1);  // per string: its last change

  // Report tables (per line number; per string).
  std::vector<double> lineextraction, cumextraction;
  std::vector<int> doneflag, startflag;
  std::vector<double> stringextraction;

  HeadLineWork headwork;

  // Writes the solution file of a large model after every pass: the main program's writer,
  // none when a solve is driven on its own.
  std::function<void(Store&)> checkpoint;
};

SolveWork& SOLVEWORK();

// Relative error of an absolute head error against the mean sampled head. A mean head of 0
// (a dry or empty model) has no relative scale: the relative error is then reported as 0
// rather than as not-a-number or infinity.
double RelativeError(double absolute, double averagehead);

// Extraction of a line element, its total outflow: -sum a(j) (1 - (-1)^j) over the current
// coefficients.
double LineExtraction(const LineRecord& line);

}  // namespace tovel
