// The run state: everything a run changes besides the model store. The main program owns one
// beside its store and hands it to the phases that use it; two runs in one process (two
// models) each have their own and share nothing.
//
//  - solve: the solve driver's work state (the model extent, the partition of the work, the
//    solve flags, the values of the last iteration, the report tables, and what passes and
//    solves of the run carry over); a solve rebuilds what it needs and keeps the rest;
//  - random: the state of the random-number generators that the run's seed variable draws
//    from (the random fields of the input, the random walks of tracking and transport).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/gaussfactors.h"
#include "base/random.h"
#include "base/store.h"

namespace tovel {

class InfluenceCache;  // the solver's influence cache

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
  std::vector<double> corrections;  // per line, the weighted sum of its higher-order corrections
                                    // over its own points (LOCALPOINTS), 1..n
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
  // Per line number: the points of the head check after its solve, kept from pass to pass.
  std::vector<LinePoints> checkpoints;

  // The last iteration.
  int iterations = 0;
  int finishedpasses = 0;         // passes ended whole (a user stop within a pass abandons it)
  double largesterror = 0.0;
  int largeststring = 0;          // string of the largest change, 0 for none
  double netextraction = 0.0;
  std::vector<double> stringchange = std::vector<double>(1);  // per string: its last change

  // Report tables (per line number; per string).
  std::vector<double> lineextraction, cumextraction;
  std::vector<int> doneflag, startflag;
  std::vector<double> stringextraction;

  HeadLineWork headwork;

  // Writes the solution file of a large model after every pass, marked with the pass: the
  // main program's writer, none when a solve is driven on its own.
  std::function<void(Store&, int pass)> checkpoint;

  // Called by the head-line step of a pass once it has taken its targets and before it solves
  // for the constants: from then to the strings' local solves no element moves or changes its
  // order, so the outer iteration hands the building of the strings' requests to its workers
  // meanwhile. Set by the outer iteration for its passes only (none: nothing to call).
  std::function<void()> headTargetsTaken;

  // Carried from pass to pass and from solve to solve of one run.
  std::array<double, 11> Chistory{}, qhistory{};  // constants and net extractions of earlier passes (BALANCEC)
  double sx = 0.0, sx2 = 0.0, sxsq = 0.0;         // window sums of the relaxation trend (SOLVMISC)
  double Bmax = 0.0;                              // largest right-hand side of any PCGSOLVER call
  // The influence of every coefficient at the control points of the solve, built in the
  // first pass of each solve and reused in the later ones.
  std::shared_ptr<InfluenceCache> influence;
};

struct RunState {
  SolveWork solve;
  RANDOMSTATE random;
};

}  // namespace tovel
