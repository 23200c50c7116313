#include "solver/dense.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "base/index.h"
#include "base/threads.h"

namespace tovel {

namespace {

// Steps eliminated together, and columns of the rest of the matrix a chunk reduces by them.
constexpr int kPanel = 32;
constexpr int kEliminationChunk = 32;
// The least entries the reduction of the rest by a panel must touch to go on threads.
constexpr std::ptrdiff_t kThreadedElimination = std::ptrdiff_t{1} << 18;

// The shared elimination: pivot rows chosen by the strictly largest magnitude (the first of
// equal candidates wins), rows exchanged over all N columns, and the right-hand side (nrhs
// columns of R, leading dimension lr) following every exchange and reduction. The last column
// is not pivoted and no pivot is tested on the way. The reduction runs down the columns of the
// column-major matrix; every entry receives the same operations in the same order as row by
// row. With pivots given, the pivot row of every step goes to pivots[i - 1] and the
// multipliers replace the eliminated entries below the diagonal, so that the elimination can
// be replayed on other right-hand sides (ReplayElimination).
//
// The steps go in panels of kPanel: a panel's steps are taken on its own columns, then every
// later column (and each right-hand side) receives the panel's exchanges and reductions in
// step order, column by column on the run's threads. A column's entries see the operations of
// the step-by-step elimination in its order, so the factors are the same bits whatever the
// panel and thread count.
void Eliminate(double* A, int lead, int N, double* R, int lr, int nrhs, int* pivots = nullptr) {
  auto a = [&](int i, int j) -> double& { return A[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lead]; };
  auto r = [&](int i, int c) -> double& { return R[(i - 1) + static_cast<std::ptrdiff_t>(c - 1) * lr]; };
  // The multipliers of the panel's steps (row j of step i at f[(i - k1) N + j - 1]), their
  // pivot rows, and whether a step was skipped for a zero pivot.
  std::vector<double> f(static_cast<std::size_t>(kPanel) * static_cast<std::size_t>(std::max(N, 1)));
  std::array<int, kPanel> rows{};
  std::array<bool, kPanel> skipped{};
  for (int k1 = 1; k1 <= N - 1; k1 += kPanel) {
    const int k2 = std::min(N - 1, k1 + kPanel - 1);
    for (int i = k1; i <= k2; ++i) {
      int p = i;
      for (int k = i + 1; k <= N; ++k)
        if (std::abs(a(k, i)) > std::abs(a(p, i))) p = k;
      if (pivots) pivots[i - 1] = p;
      rows[At(i - k1)] = p;
      // The multipliers of earlier steps stay where those steps left them; the later
      // columns are exchanged with the panel's reductions.
      if (p != i)
        for (int j = pivots ? i : 1; j <= k2; ++j) std::swap(a(i, j), a(p, j));
      // Below a zero pivot the values are discarded by the singularity test; skip them so
      // that nothing divides by zero.
      skipped[At(i - k1)] = a(i, i) == 0.0;
      if (skipped[At(i - k1)]) continue;
      const double pivot = a(i, i);
      double* fi = f.data() + static_cast<std::ptrdiff_t>(i - k1) * N;
      for (int j = i + 1; j <= N; ++j) fi[j - 1] = a(j, i) / pivot;
      for (int j = i + 1; j <= N; ++j) a(j, i) = pivots ? fi[j - 1] : a(j, i) - fi[j - 1] * pivot;
      for (int k = i + 1; k <= k2; ++k) {
        double* column = &a(1, k);
        const double top = column[i - 1];
        for (int j = i + 1; j <= N; ++j) column[j - 1] -= fi[j - 1] * top;
      }
    }
    // Columns k2+1..N of A, then the nrhs columns of R.
    const int columns = N - k2 + nrhs;
    const auto columnAt = [&](int c) { return c < N - k2 ? &a(1, k2 + 1 + c) : &r(1, c - (N - k2) + 1); };
    // Four columns at a time, so that each multiplier read serves four of them; each column
    // still receives the steps one after the other.
    const auto reduce = [&](int from, int to) {
      int c = from;
      for (; c + 4 <= to; c += 4) {
        double* c0 = columnAt(c);
        double* c1 = columnAt(c + 1);
        double* c2 = columnAt(c + 2);
        double* c3 = columnAt(c + 3);
        for (int i = k1; i <= k2; ++i) {
          const int p = rows[At(i - k1)];
          if (p != i) {
            std::swap(c0[i - 1], c0[p - 1]);
            std::swap(c1[i - 1], c1[p - 1]);
            std::swap(c2[i - 1], c2[p - 1]);
            std::swap(c3[i - 1], c3[p - 1]);
          }
          if (skipped[At(i - k1)]) continue;
          const double* fi = f.data() + static_cast<std::ptrdiff_t>(i - k1) * N;
          const double t0 = c0[i - 1], t1 = c1[i - 1], t2 = c2[i - 1], t3 = c3[i - 1];
          for (int j = i; j < N; ++j) {
            const double m = fi[j];
            c0[j] -= m * t0;
            c1[j] -= m * t1;
            c2[j] -= m * t2;
            c3[j] -= m * t3;
          }
        }
      }
      for (; c < to; ++c) {
        double* column = columnAt(c);
        for (int i = k1; i <= k2; ++i) {
          const int p = rows[At(i - k1)];
          if (p != i) std::swap(column[i - 1], column[p - 1]);
          if (skipped[At(i - k1)]) continue;
          const double* fi = f.data() + static_cast<std::ptrdiff_t>(i - k1) * N;
          const double top = column[i - 1];
          for (int j = i + 1; j <= N; ++j) column[j - 1] -= fi[j - 1] * top;
        }
      }
    };
    const int threads = ThreadCount();
    if (threads > 1 && static_cast<std::ptrdiff_t>(columns) * (N - k1) * (k2 - k1 + 1) >= kThreadedElimination) {
      const std::size_t chunks = static_cast<std::size_t>((columns + kEliminationChunk - 1) / kEliminationChunk);
      ParallelChunks(
          chunks, threads,
          [&](std::size_t chunk, int) {
            const int from = static_cast<int>(chunk) * kEliminationChunk;
            reduce(from, std::min(columns, from + kEliminationChunk));
          },
          [](std::size_t) { return true; });
    } else {
      reduce(0, columns);
    }
  }
  if (pivots && N >= 1) pivots[N - 1] = N;
}

// The exchanges and reductions of a factored elimination applied to the right-hand side R(1..N).
void ReplayElimination(const double* A, int lead, int N, const int* pivots, double* R) {
  for (int i = 1; i <= N - 1; ++i) {
    if (pivots[i - 1] != i) std::swap(R[i - 1], R[pivots[i - 1] - 1]);
    const double* column = A + static_cast<std::ptrdiff_t>(i - 1) * lead;
    if (column[i - 1] == 0.0) continue;
    const double top = R[i - 1];
    for (int j = i + 1; j <= N; ++j) R[j - 1] -= column[j - 1] * top;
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

void GAUSS2FACTOR(std::vector<double> A, int N, GaussFactors& factors) {
  factors.n = N;
  factors.status = 1;
  factors.rank = N < 0 ? 0 : N;
  factors.lu.clear();
  factors.pivots.clear();
  if (N <= 0) return;
  if (A.size() < At(N) * At(N)) throw std::logic_error("dense system larger than its storage");
  // The matrix is factored in its own storage: a large one is not copied.
  factors.lu = std::move(A);
  factors.lu.resize(At(N) * At(N));
  factors.pivots.assign(At(N), 0);
  Eliminate(factors.lu.data(), N, N, nullptr, N, 0, factors.pivots.data());
  SingularityTest(factors.lu.data(), N, N, factors.status, factors.rank);
}

void GAUSS2SOLVE(const GaussFactors& factors, std::vector<double>& B, std::vector<double>& X) {
  const int N = factors.n;
  if (N <= 0 || factors.status != 1) return;
  if (B.size() < At(N) + 1 || X.size() < At(N) + 1) throw std::logic_error("dense system larger than its storage");
  ReplayElimination(factors.lu.data(), N, N, factors.pivots.data(), B.data() + 1);
  BackSubstitute(factors.lu.data(), N, N, B.data() + 1, X.data() + 1);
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
  std::vector<double> E(At(lead) * lead, 0.0);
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
