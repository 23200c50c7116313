// The SVD solution path: the head-line constants from a stored pseudo-inverse. SVD builds the matrix G of the unit potentials of all head lines at all
// their control points, decomposes it and writes the pseudo-inverse to inverse.dat once;
// SVDITERATION then takes the constants of every pass from it (SVDLINESINKCONST).
#pragma once

#include <vector>

#include "base/store.h"
#include "solver/solvework.h"

namespace tovel {

// The decomposition phase: the pseudo-inverse of the head lines' unit potentials into
// inverse.dat; status -14 when the decomposition fails.
void SVD(Store& store, int& status);

// The outer iteration with the SVD solver (solver 125): OUTERITERATION (solver/iteration.h)
// with the head-line step taken from the pseudo-inverse.
void SVDITERATION(Store& store, SolveWork& work, int& status, int iterationmode, int progress);

// The head-line constants of one pass from the pseudo-inverse: the targets at the n m
// control points times the stored inverse (read from inverse.dat in outer iteration 1, kept
// in work.headwork.M), written back by the scheme of the settings (A1S, FLUXES or Q1S, as
// LINESINKCONST does), then the far fields and superblocks refreshed. The targets are those
// of LINESINKCONST: the specified potential less everything but the constant parts of the
// head lines, with Q1S alone less everything but the head lines. status: -14 with a log
// message when inverse.dat is missing, unreadable or does not fit the model.
void SVDLINESINKCONST(Store& store, SolveWork& work, int iteration, int& status);

// y(i) = sum over r = 1..nrows of M(r, i) x(r), i = 1..ncols: y = M' x for the column-major
// nrows x ncols matrix M (leading dimension nrows); x and y 1-based.
void MATMULT2(const std::vector<double>& M, const std::vector<double>& x, std::vector<double>& y, int nrows,
              int ncols);

// inverse.dat: n m records, record r holding M(r, 1..n) in free format; no header. The
// reader takes the sizes from the model; a file of other sizes is refused: status -14 with a
// message naming the file and line. M is column-major, leading dimension nrows.
void WRITEINVERSE(const std::vector<double>& M, int nrows, int ncols, int& status);
void READINVERSE(std::vector<double>& M, int nrows, int ncols, int& status);

// Singular values of this size or less are left out of the pseudo-inverse.
inline constexpr double kSvdCutoff = 1e-40;

inline constexpr const char* kInverseFile = "inverse.dat";

}  // namespace tovel
