// Dense linear solvers by Gaussian elimination with row pivoting: GAUSS (leading dimension
// 101, the local least-squares and area-sink systems), GAUSS2 (an N x N matrix, the head-line
// constants) and GAUSSINVERSE (leading dimension maxinverse, the inverse model).
//
// Matrices are column-major and 1-based: element (i, j) of a matrix with leading dimension L
// lies at A[(i - 1) + (j - 1) L]. Vectors are 1-based (index 0 unused). A reduced diagonal
// entry below 1e-40 in magnitude makes the system singular: status 0 (1 when solved), rank N
// minus the number of such entries, and the solution (or inverse) left untouched. None of the
// routines writes a message; the callers act on the status.
#pragma once

#include <vector>

#include "base/capacity.h"
#include "base/gaussfactors.h"

namespace tovel {

inline constexpr int kGaussLead = 101;
inline constexpr double kSingularPivot = 1e-40;

// A (kGaussLead x kGaussLead at least) and B are reduced in place; X(1..N) receives the
// solution when status is 1.
void GAUSS(std::vector<double>& A, std::vector<double>& B, std::vector<double>& X, int& status, int& rank, int N);

// The same with leading dimension N.
void GAUSS2(std::vector<double>& A, std::vector<double>& B, std::vector<double>& X, int& status, int& rank, int N);

// GAUSS2 for a matrix that serves many right-hand sides: the elimination of A (N x N,
// leading dimension N; a matrix moved in is factored in its own storage) done once, its
// pivot rows and multipliers kept, and the status and rank of GAUSS2. GAUSS2SOLVE replays it on B(1..N), reduced in place, and
// writes X(1..N) when the status is 1; the results are those of GAUSS2 on the same system.
void GAUSS2FACTOR(std::vector<double> A, int N, GaussFactors& factors);
void GAUSS2SOLVE(const GaussFactors& factors, std::vector<double>& B, std::vector<double>& X);

// AINV receives the inverse of A in its leading N x N block (leading dimension maxinverse
// for both) when status is 1; A is reduced in place.
void GAUSSINVERSE(std::vector<double>& A, std::vector<double>& AINV, int& status, int& rank, int N);

}  // namespace tovel
