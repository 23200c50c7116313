// Conjugate gradients for the head-line constants, with the tridiagonal preconditioner and
// the matrix product they use.
#pragma once

#include <vector>

namespace tovel {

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
// preconditioner. No message is written; the caller reports. Bmax is the scale of the
// maximum-residual test, the largest right-hand-side entry of this and the caller's earlier
// calls: the caller keeps it (a solve in its run state's SolveWork) and starts it at 0.
void PCGSOLVER(const std::vector<double>& A, const std::vector<double>& b, std::vector<double>& x, int n, int precond,
               int rank, int& status, double& Bmax);

// The Thomas algorithm: sub(2..n), diag(1..n), super(1..n-1), right-hand side r(1..n),
// solution u(1..n); status 1, or 0 on a zero pivot.
void TRIDIAGONAL(const std::vector<double>& sub, const std::vector<double>& diag, const std::vector<double>& super,
                 const std::vector<double>& r, std::vector<double>& u, int n, int& status);

// y = A x for the n x n column-major matrix A (x and y 1-based). Each y(i) is the sum of
// A(i, j) x(j) for j = 1 .. n, taken in that order from zero.
void MATMULT(const std::vector<double>& A, const std::vector<double>& x, std::vector<double>& y, int n);

// The products of the columns of X (rows x cols, column-major, 0-based rows) with columns
// first .. last (1-based): C(j, p) = sum over r = 0 .. rows-1 of X(r, p) X(r, j), taken in
// that order from zero, for every j and p = first .. last, in C (cols x cols, column-major,
// leading dimension cols; other columns untouched). The same numbers as the row-by-row dot
// products, in a fraction of their time: columns go four to a vector and the rows in
// stretches that stay in the cache.
void COLUMNPRODUCTS(const std::vector<double>& X, int rows, int cols, int first, int last, std::vector<double>& C);

// The products of columns first .. last (1-based) of X (column-major, `rows` rows, 0-based
// rows) with v: out[p - first] = sum over r = 0 .. rows-1 of X(r, p) v[r], taken in that order
// from zero. Four columns go side by side (one sum alone is a chain of dependent additions),
// on the run's threads when there are many.
void COLUMNDOTS(const std::vector<double>& X, int rows, int first, int last, const double* v, double* out);

inline constexpr const char* kPcgDoneFile = "pcgdone.tmp";

}  // namespace tovel
