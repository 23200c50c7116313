#include "solver/dense.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "base/index.h"

namespace tovel {

namespace {

// The shared elimination: pivot rows chosen by the strictly largest magnitude (the first of
// equal candidates wins), rows exchanged over all N columns, and the right-hand side (nrhs
// columns of R, leading dimension lr) following every exchange and reduction. The last column
// is not pivoted and no pivot is tested on the way.
void Eliminate(double* A, int lead, int N, double* R, int lr, int nrhs) {
  auto a = [&](int i, int j) -> double& { return A[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lead]; };
  auto r = [&](int i, int c) -> double& { return R[(i - 1) + static_cast<std::ptrdiff_t>(c - 1) * lr]; };
  for (int i = 1; i <= N - 1; ++i) {
    int p = i;
    for (int k = i + 1; k <= N; ++k)
      if (std::abs(a(k, i)) > std::abs(a(p, i))) p = k;
    for (int j = 1; j <= N; ++j) std::swap(a(i, j), a(p, j));
    for (int c = 1; c <= nrhs; ++c) std::swap(r(i, c), r(p, c));
    // Below a zero pivot the values are discarded by the singularity test; skip them so
    // that nothing divides by zero.
    if (a(i, i) == 0.0) continue;
    for (int j = i + 1; j <= N; ++j) {
      const double f = a(j, i) / a(i, i);
      for (int k = i; k <= N; ++k) a(j, k) -= f * a(i, k);
      for (int c = 1; c <= nrhs; ++c) r(j, c) -= f * r(i, c);
    }
  }
}

void SingularityTest(const double* A, int lead, int N, int& status, int& rank) {
  status = 1;
  rank = N;
  for (int i = 1; i <= N; ++i) {
    if (std::abs(A[(i - 1) + static_cast<std::ptrdiff_t>(i - 1) * lead]) < kSingularPivot) {
      --rank;
      status = 0;
    }
  }
}

// Back substitution of the reduced right-hand side R(1..N) into Y(1..N) (0-based pointers).
void BackSubstitute(const double* A, int lead, int N, const double* R, double* Y) {
  auto a = [&](int i, int j) { return A[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lead]; };
  Y[N - 1] = R[N - 1] / a(N, N);
  for (int i = N - 1; i >= 1; --i) {
    double s = R[i - 1];
    for (int k = i + 1; k <= N; ++k) s -= a(i, k) * Y[k - 1];
    Y[i - 1] = s / a(i, i);
  }
}

void Solve(std::vector<double>& A, int lead, std::vector<double>& B, std::vector<double>& X, int& status, int& rank,
           int N) {
  if (N <= 0) {
    status = 1;
    rank = 0;
    return;
  }
  if (N > lead || A.size() < At(lead) * At(N) ||
      B.size() < At(N) + 1 || X.size() < At(N) + 1)
    throw std::logic_error("dense system larger than its storage");
  Eliminate(A.data(), lead, N, B.data() + 1, N, 1);
  SingularityTest(A.data(), lead, N, status, rank);
  if (rank < N) return;
  BackSubstitute(A.data(), lead, N, B.data() + 1, X.data() + 1);
}

}  // namespace

void GAUSS(std::vector<double>& A, std::vector<double>& B, std::vector<double>& X, int& status, int& rank, int N) {
  Solve(A, kGaussLead, B, X, status, rank, N);
}

void GAUSS2(std::vector<double>& A, std::vector<double>& B, std::vector<double>& X, int& status, int& rank, int N) {
  Solve(A, N, B, X, status, rank, N);
}

void GAUSSINVERSE(std::vector<double>& A, std::vector<double>& AINV, int& status, int& rank, int N) {
  const int lead = maxinverse;
  if (N <= 0) {
    status = 1;
    rank = 0;
    return;
  }
  const std::size_t size = At(lead) * At(N);
  if (N > lead || A.size() < size || AINV.size() < size) throw std::logic_error("dense system larger than its storage");
  static std::vector<double> E;
  E.assign(At(lead) * lead, 0.0);
  for (int i = 1; i <= N; ++i) E[At((i - 1) + (i - 1) * lead)] = 1.0;
  Eliminate(A.data(), lead, N, E.data(), lead, N);
  SingularityTest(A.data(), lead, N, status, rank);
  if (rank < N) return;
  for (int c = 1; c <= N; ++c) {
    double* column = AINV.data() + static_cast<std::ptrdiff_t>(c - 1) * lead;
    BackSubstitute(A.data(), lead, N, E.data() + static_cast<std::ptrdiff_t>(c - 1) * lead, column);
  }
}

}  // namespace tovel
