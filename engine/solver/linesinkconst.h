// The constant strengths of all head lines (the lines of HEAD strings) solved together, once
// per outer iteration when CONSTRAINTS asks for it: a global system of n equations from the
// potentials the constants must supply at m control points per head line.
#pragma once

#include <vector>

#include "base/store.h"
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

// The same from the line's unit record (HEADUNIT), for loops over many points: the record
// is then copied once per line rather than once per evaluation.
LineRecord HEADUNIT(const Store& store, int line);
double HEADBASIS(const Store& store, const LineRecord& unit, complex z);

// What the line-sink constants of both solvers (elimination or conjugate gradients, and the
// stored pseudo-inverse) share, for the head lines S(1..n):
// control points z((k - 1) + m (j - 1)) at the positions X(1..m) of every head line j;
void HEADLINEPOINTS(const Store& store, const std::vector<int>& S, const std::vector<double>& X, int m,
                    std::vector<complex>& z);
// the constants c(1..n) written back by the scheme of the settings: A1S a(1) = -c/2 in
// both sets; FLUXES the discharge constraint c minus twice the higher odd coefficients;
// Q1S the discharge constraint c; none of them nothing;
void HEADLINEWRITEBACK(Store& store, const std::vector<int>& S, const std::vector<double>& c);
// the far fields of the head lines recomputed (both sets alike) and, with superblocks on,
// the superblock expansions of this process's blocks.
void HEADLINEREFRESH(Store& store, const std::vector<int>& S);

// Relative residual at which conjugate gradients have converged: |r| below it times |b|,
// and the largest |r(i)| below it times the largest |b(i)| of the run. A looser test (1e-5
// on the squared norm) leaves constants that are wrong by the size of the constants
// themselves on ill-conditioned systems of many head lines; at 1e-10 they still differ from
// those of elimination in the eighth digit.
inline constexpr double kPcgTolerance = 1e-13;
// Where rounding keeps the residual above kPcgTolerance, the iteration has also converged
// once the residual has passed the same test at kPcgAcceptable and has not decreased for
// kPcgStagnation iterations. The residual of an ill-conditioned system rises and falls over
// some hundreds of iterations while the solution still improves: a window of 50 stops a
// system of 1000 head lines at constants wrong in the seventh digit.
inline constexpr double kPcgAcceptable = 1e-10;
inline constexpr int kPcgStagnation = 500;

// Conjugate gradients for A x = b (A n x n, column-major, leading dimension n, symmetric
// positive definite; b and x 1-based, x the initial guess on entry). precond 1: diagonal
// preconditioner, otherwise the tridiagonal part of A. Process 0 (rank) writes pcgdone.tmp
// on convergence. status: 1 converged, -14 no convergence within 10,000 iterations (at once
// when the residual is no longer a finite number), 0 a zero pivot of the tridiagonal
// preconditioner. No message is written; the caller reports.
void PCGSOLVER(const std::vector<double>& A, const std::vector<double>& b, std::vector<double>& x, int n, int precond,
               int rank, int& status);

// The Thomas algorithm: sub(2..n), diag(1..n), super(1..n-1), right-hand side r(1..n),
// solution u(1..n); status 1, or 0 on a zero pivot.
void TRIDIAGONAL(const std::vector<double>& sub, const std::vector<double>& diag, const std::vector<double>& super,
                 const std::vector<double>& r, std::vector<double>& u, int n, int& status);

// y = A x for the n x n column-major matrix A (x and y 1-based).
void MATMULT(const std::vector<double>& A, const std::vector<double>& x, std::vector<double>& y, int n);

inline constexpr const char* kPcgDoneFile = "pcgdone.tmp";

}  // namespace tovel
