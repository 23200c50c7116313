// Singular value decomposition of a dense matrix by the Golub-Reinsch algorithm: Householder
// reduction to bidiagonal form, accumulation of the right-hand and left-hand
// transformations, and diagonalisation by implicit-shift QR sweeps.
#pragma once

#include <functional>
#include <vector>

namespace tovel {

// Decomposes the m x n matrix a (column-major, 1-based: a(i, j) at (i - 1) + m (j - 1),
// m >= n) into U diag(w) V': U overwrites a, w(1..n) receives the singular values
// (non-negative, not sorted) and v the n x n matrix V (v(i, j) at (i - 1) + n (j - 1)).
// unit is called after each unit of work: each column of the reduction and of the two
// accumulations, and each converged singular value (4 n calls in all). status: 1, or 0 when
// a singular value has not converged after 30 passes (a, w and v are then no decomposition).
void SVDCMP(std::vector<double>& a, int m, int n, std::vector<double>& w, std::vector<double>& v,
            const std::function<void()>& unit, int& status);

// Passes per singular value: each tests for convergence and, without it, makes one QR sweep.
inline constexpr int kSvdPasses = 30;

}  // namespace tovel
