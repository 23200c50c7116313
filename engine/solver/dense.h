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

namespace tovel {

inline constexpr int kGaussLead = 101;
inline constexpr double kSingularPivot = 1e-40;

// A (kGaussLead x kGaussLead at least) and B are reduced in place; X(1..N) receives the
// solution when status is 1.
void GAUSS(std::vector<double>& A, std::vector<double>& B, std::vector<double>& X, int& status, int& rank, int N);

// The same with leading dimension N.
void GAUSS2(std::vector<double>& A, std::vector<double>& B, std::vector<double>& X, int& status, int& rank, int N);

// AINV receives the inverse of A in its leading N x N block (leading dimension maxinverse
// for both) when status is 1; A is reduced in place.
void GAUSSINVERSE(std::vector<double>& A, std::vector<double>& AINV, int& status, int& rank, int N);

}  // namespace tovel
