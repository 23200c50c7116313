// The constant strengths of all head lines (the lines of HEAD strings) solved together, once
// per outer iteration when CONSTRAINTS asks for it: a global system of n equations from the
// potentials the constants must supply at m control points per head line.
#pragma once

#include <vector>

#include "base/store.h"
#include "elements/lineinfluence.h"
#include "solver/solvework.h"

namespace tovel {

// One pass of the head-line constants for the head lines work.headlines (1..n), outer
// iteration number iteration (the matrix is built in iteration 1). The results are written
// back into the line records (A1S, FLUXES or Q1S) and their far fields refreshed. status:
// -14 with a log message when the conjugate gradients do not converge (the last iterate is
// written back all the same); -1 with a log message when the system is singular, its
// solution is not finite or the head lines have no control points.
void LINESINKCONST(Store& store, SolveWork& work, int iteration, int& status);

// The potential at z of head line `line` alone in its unit state (order 1, a(0) = 0,
// a(1) = -0.5: a line sink of constant strength 1), its near field forced.
double HEADBASIS(const Store& store, int line, complex z);

// The same from the line's geometry (HEADUNIT), for loops over many points: the geometry is
// then formed once per line rather than once per evaluation. The value comes from the kernel
// that fills the influence cache's rows of forced near fields, so a basis value read from a
// row and one computed here are the same number, whichever of the two a solve happens to take.
LineInfluenceGeometry HEADUNIT(const Store& store, int line);
double HEADBASIS(const Store& store, const LineInfluenceGeometry& unit, complex z);

// What the line-sink constants of both solvers (elimination or conjugate gradients, and the
// stored pseudo-inverse) share, for the head lines S(1..n):
// control points z((k - 1) + m (j - 1)) at the positions X(1..m) of every head line j;
void HEADLINEPOINTS(const Store& store, const std::vector<int>& S, const std::vector<double>& X, int m,
                    std::vector<complex>& z);
// the head lines S(1..n) reduced to the constant parts the constants stand for, for the
// lifetime of the object (order 1 with a(0) = 0; with wholeDischarge, under Q1S, whose
// constants are the lines' whole discharges, a(1) the sum of the odd coefficients, a uniform
// sink of the line's discharge), then restored. The potential of a(0), a constant, stays with
// the rest of the head lines in the targets: where the string solves hold the lines to the
// discharges of the constants (Q1S, FLUXES), no other term could take it up;
class HeadLinesAsConstants {
 public:
  HeadLinesAsConstants(Store& store, const std::vector<int>& S, bool wholeDischarge);
  ~HeadLinesAsConstants();
  HeadLinesAsConstants(const HeadLinesAsConstants&) = delete;
  HeadLinesAsConstants& operator=(const HeadLinesAsConstants&) = delete;

 private:
  Store& store_;
  const std::vector<int>& S_;
  struct Saved {
    int order = 0;
    double a0 = 0.0, a1 = 0.0;
  };
  std::vector<Saved> saved_;
};
// the constants c(1..n) written back by the scheme of the settings: A1S a(1) = -c/2 in
// both sets; FLUXES the discharge constraint c minus twice the higher odd coefficients;
// Q1S the discharge constraint c; none of them nothing;
void HEADLINEWRITEBACK(Store& store, const std::vector<int>& S, const std::vector<double>& c);
// the far fields of the head lines recomputed (both sets alike) and, with superblocks on,
// the superblock expansions of this process's blocks.
void HEADLINEREFRESH(Store& store, const std::vector<int>& S);

}  // namespace tovel
