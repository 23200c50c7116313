#include "solver/pcg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/index.h"
#include "base/simd.h"
#include "base/status.h"
#include "base/threads.h"
#include "formats/fortio.h"
#include "solver/linesinkconst.h"

namespace tovel {

namespace {

double Dot(const std::vector<double>& u, const std::vector<double>& v, int n) {
  double s = 0.0;
  for (int i = 1; i <= n; ++i) s += u[At(i)] * v[At(i)];
  return s;
}

void WritePcgDone(int iterations, double rmax) {
  fio::TextWriter file;
  if (!file.open(kPcgDoneFile)) return;
  file.write(fio::Record() << "Pcg done" << iterations << rmax);
  file.close();
}

// y = A x (0-based here), four columns at a time, four rows to a vector: each y(i) adds
// A(i, j) x(j) for j = 1 .. n in turn from zero, as a row's dot product does, so the result
// has its bits whichever compilation runs. Column by column, A streams through once in its
// own order (a row's numbers lie a column apart).
TOVEL_INLINE void MatmultBody(const double* A, const double* x, double* y, int n) {
  std::fill(y, y + n, 0.0);
  const std::size_t lead = At(n);
  int j = 0;
  for (; j + 4 <= n; j += 4) {
    const double* c0 = A + At(j) * lead;
    const double *c1 = c0 + lead, *c2 = c1 + lead, *c3 = c2 + lead;
    const simd::v4d x0 = simd::Broadcast(x[j]), x1 = simd::Broadcast(x[j + 1]), x2 = simd::Broadcast(x[j + 2]),
                    x3 = simd::Broadcast(x[j + 3]);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      simd::v4d v = simd::Load(y + i);
      v = v + simd::Load(c0 + i) * x0;
      v = v + simd::Load(c1 + i) * x1;
      v = v + simd::Load(c2 + i) * x2;
      v = v + simd::Load(c3 + i) * x3;
      simd::Store(y + i, v);
    }
    for (; i < n; ++i) {
      double v = y[i];
      v += c0[i] * x[j];
      v += c1[i] * x[j + 1];
      v += c2[i] * x[j + 2];
      v += c3[i] * x[j + 3];
      y[i] = v;
    }
  }
  for (; j < n; ++j) {
    const double* c = A + At(j) * lead;
    for (int i = 0; i < n; ++i) y[i] += c[i] * x[j];
  }
}

TOVEL_TARGET_AVX2 void MatmultAvx2(const double* A, const double* x, double* y, int n) { MatmultBody(A, x, y, n); }
void MatmultPlain(const double* A, const double* x, double* y, int n) { MatmultBody(A, x, y, n); }

// Rows of the column products taken at a time: the stretch of every column group then stays
// in the cache while the column blocks pass over it.
constexpr int kProductRows = 256;

// C(j, p) over the rows [r0, r1) for p = p0 .. p0 + 3 and the four columns of group q
// (Q: the group's rows, four numbers a row, one a column), continued from C's partial sums
// (from zero when r0 is 0). The columns past the last (lanes of a padded group, blocks of
// fewer than four) are worked but not kept.
TOVEL_INLINE void ProductBlock(const double* X, std::size_t rows, int cols, const double* Q, int j0, int p0, int pn,
                               int r0, int r1, double* C) {
  const std::size_t lead = At(cols);
  simd::v4d s[4];
  const double* xp[4];
  for (int b = 0; b < 4; ++b) {
    const int p = p0 + std::min(b, pn - 1);
    xp[b] = X + At(p) * rows;
    double* c = C + At(j0) + At(p) * lead;
    double start[4] = {0.0, 0.0, 0.0, 0.0};
    if (r0 > 0)
      for (int l = 0; l < 4 && j0 + l < cols; ++l) start[l] = c[l];
    s[b] = simd::Load(start);
  }
  for (int r = r0; r < r1; ++r) {
    const simd::v4d q = simd::Load(Q + 4 * At(r));
    s[0] = s[0] + simd::Broadcast(xp[0][r]) * q;
    s[1] = s[1] + simd::Broadcast(xp[1][r]) * q;
    s[2] = s[2] + simd::Broadcast(xp[2][r]) * q;
    s[3] = s[3] + simd::Broadcast(xp[3][r]) * q;
  }
  for (int b = 0; b < pn; ++b) {
    double out[4];
    simd::Store(out, s[b]);
    double* c = C + At(j0) + At(p0 + b) * lead;
    for (int l = 0; l < 4 && j0 + l < cols; ++l) c[l] = out[l];
  }
}

// The products of the column blocks p0 = first, first + 4, ... up to `last` (0-based).
TOVEL_INLINE void ProductsBody(const double* X, std::size_t rows, int cols, const double* Q, int first, int last,
                               bool triangle, double* C) {
  const int groups = (cols + 3) / 4;
  for (int r0 = 0; r0 < static_cast<int>(rows); r0 += kProductRows) {
    const int r1 = std::min(static_cast<int>(rows), r0 + kProductRows);
    for (int p0 = first; p0 <= last; p0 += 4) {
      const int pn = std::min(4, last - p0 + 1);
      for (int g = 0; g < groups; ++g) {
        // In a triangle, only the groups that reach the block's first column.
        if (triangle && 4 * g + 3 < p0) continue;
        ProductBlock(X, rows, cols, Q + 4 * At(g) * rows, 4 * g, p0, pn, r0, r1, C);
      }
    }
  }
}

TOVEL_TARGET_AVX2 void ProductsAvx2(const double* X, std::size_t rows, int cols, const double* Q, int first, int last,
                                    bool triangle, double* C) {
  ProductsBody(X, rows, cols, Q, first, last, triangle, C);
}
void ProductsPlain(const double* X, std::size_t rows, int cols, const double* Q, int first, int last, bool triangle,
                   double* C) {
  ProductsBody(X, rows, cols, Q, first, last, triangle, C);
}

// Columns of the products a thread's share takes (whole blocks of four): fixed, so that the
// shares do not depend on the thread count, nor the numbers, each taken whole by one thread.
constexpr int kProductColumns = 16;

// body(from, to) for the runs [from, to) of kProductColumns of the `count` columns asked for,
// on the run's threads when `threaded`.
template <class Body>
void ForColumnRuns(int count, bool threaded, const Body& body) {
  const std::size_t runs = At((count + kProductColumns - 1) / kProductColumns);
  ParallelChunks(
      runs, threaded ? ThreadCount() : 1,
      [&](std::size_t run, int) {
        const int from = static_cast<int>(run) * kProductColumns;
        body(from, std::min(count, from + kProductColumns));
      },
      [](std::size_t) { return true; });
}

}  // namespace

void MATMULT(const std::vector<double>& A, const std::vector<double>& x, std::vector<double>& y, int n) {
  if (n <= 0) return;
  (simd::UseAvx2() ? MatmultAvx2 : MatmultPlain)(A.data(), &x[At(1)], &y[At(1)], n);
}

void COLUMNPRODUCTS(const std::vector<double>& X, int rows, int cols, int first, int last, std::vector<double>& C) {
  if (rows < 0 || cols <= 0 || first > last) return;
  first = std::max(first, 1);
  last = std::min(last, cols);
  if (rows == 0) {
    for (int p = first; p <= last; ++p)
      for (int j = 1; j <= cols; ++j) C[At(j - 1) + At(p - 1) * At(cols)] = 0.0;
    return;
  }
  const std::size_t n = At(rows);
  // The columns in groups of four, row by row: a row of a group is one vector.
  const int groups = (cols + 3) / 4;
  std::vector<double> Q(4 * At(groups) * n, 0.0);
  for (int j = 0; j < cols; ++j) {
    const double* column = X.data() + At(j) * n;
    double* q = Q.data() + 4 * At(j / 4) * n + At(j % 4);
    for (std::size_t r = 0; r < n; ++r) q[4 * r] = column[r];
  }
  // Every column asked for: one product of each pair, the other its copy (a product of two
  // numbers does not depend on their order).
  const bool triangle = first == 1 && last == cols;
  const auto body = simd::UseAvx2() ? ProductsAvx2 : ProductsPlain;
  const int count = last - first + 1;
  ForColumnRuns(count, n * At(cols) * At(count) >= (std::size_t{1} << 20), [&](int from, int to) {
    body(X.data(), n, cols, Q.data(), first - 1 + from, first - 2 + to, triangle, C.data());
  });
  if (triangle)
    for (int p = 1; p <= cols; ++p)
      for (int j = 1; j < p; ++j) C[At(j - 1) + At(p - 1) * At(cols)] = C[At(p - 1) + At(j - 1) * At(cols)];
}

void COLUMNDOTS(const std::vector<double>& X, int rows, int first, int last, const double* v, double* out) {
  if (first > last) return;
  const std::size_t n = At(std::max(rows, 0));
  const int count = last - first + 1;
  ForColumnRuns(count, n * At(count) >= (std::size_t{1} << 18), [&](int from, int to) {
    for (int q = from; q < to; q += 4) {
      // A group of fewer than four repeats its last column.
      std::array<const double*, 4> column{};
      for (int c = 0; c < 4; ++c) column[At(c)] = X.data() + At(first - 1 + std::min(q + c, to - 1)) * n;
      double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
      for (std::size_t r = 0; r < n; ++r) {
        const double a = v[r];
        s0 += column[0][r] * a;
        s1 += column[1][r] * a;
        s2 += column[2][r] * a;
        s3 += column[3][r] * a;
      }
      const std::array<double, 4> sums{s0, s1, s2, s3};
      for (int c = 0; c < 4 && q + c < to; ++c) out[q + c] = sums[At(c)];
    }
  });
}

void TRIDIAGONAL(const std::vector<double>& sub, const std::vector<double>& diag, const std::vector<double>& super,
                 const std::vector<double>& r, std::vector<double>& u, int n, int& status) {
  status = 1;
  std::vector<double> g(At(n) + 1, 0.0);
  double beta = diag[1];
  if (beta == 0.0) {
    status = 0;
    return;
  }
  u[1] = r[1] / beta;
  for (int i = 2; i <= n; ++i) {
    g[At(i)] = super[At(i - 1)] / beta;
    beta = diag[At(i)] - sub[At(i)] * g[At(i)];
    if (beta == 0.0) {
      status = 0;
      return;
    }
    u[At(i)] = (r[At(i)] - sub[At(i)] * u[At(i - 1)]) / beta;
  }
  for (int i = n - 1; i >= 1; --i) u[At(i)] -= g[At(i + 1)] * u[At(i + 1)];
}

void PCGSOLVER(const std::vector<double>& A, const std::vector<double>& b, std::vector<double>& x, int n, int precond,
               int rank, int& status, double& Bmax) {
  auto a = [&](int i, int j) { return A[At((i - 1) + (j - 1) * n)]; };
  const std::size_t size = At(n) + 1;
  std::vector<double> q(size), r(size), p(size), z(size), Ax(size);
  std::vector<double> sub, diag, super;
  if (precond != 1) {
    sub.assign(size, 0.0);
    diag.assign(size, 0.0);
    super.assign(size, 0.0);
    for (int i = 1; i <= n; ++i) {
      diag[At(i)] = a(i, i);
      if (i >= 2) sub[At(i)] = a(i, i - 1);
      if (i <= n - 1) super[At(i)] = a(i, i + 1);
    }
  }

  const double beta0 = Dot(b, b, n);
  for (int i = 1; i <= n; ++i) Bmax = std::max(Bmax, std::abs(b[At(i)]));
  MATMULT(A, x, q, n);
  for (int i = 1; i <= n; ++i) r[At(i)] = b[At(i)] - q[At(i)];
  p = r;
  // An exactly solved (or empty) system needs no iteration.
  if (n <= 0 || Dot(r, r, n) == 0.0) {
    status = 1;
    if (rank == 0) WritePcgDone(0, 0.0);
    return;
  }

  // The smallest squared residual so far and its iteration.
  double best = std::numeric_limits<double>::infinity();
  int bestIt = 0;
  for (int it = 1;; ++it) {
    MATMULT(A, p, q, n);
    const double pq = Dot(p, q, n);
    if (pq == 0.0) {
      status = kSolverFailed;
      return;
    }
    const double alpha = Dot(p, r, n) / pq;
    for (int i = 1; i <= n; ++i) x[At(i)] += alpha * p[At(i)];
    if (it % 5 == 0) {
      MATMULT(A, x, Ax, n);
      for (int i = 1; i <= n; ++i) r[At(i)] = b[At(i)] - Ax[At(i)];
    } else {
      for (int i = 1; i <= n; ++i) r[At(i)] -= alpha * q[At(i)];
    }
    double rho = 0.0, rmax = 0.0;
    for (int i = 1; i <= n; ++i) {
      rho += r[At(i)] * r[At(i)];
      if (std::abs(r[At(i)]) > rmax) rmax = std::abs(r[At(i)]);
    }
    if (rho < best) {
      best = rho;
      bestIt = it;
    }
    auto below = [&](double tolerance) { return rho < tolerance * tolerance * beta0 && rmax < tolerance * Bmax; };
    if (below(kPcgTolerance) || (below(kPcgAcceptable) && it - bestIt >= kPcgStagnation)) {
      status = 1;
      if (rank == 0) WritePcgDone(it, rmax);
      return;
    }
    // A residual that is no number never converges: no need to wait for the limit.
    if (it > 10000 || !std::isfinite(rho)) {
      status = kSolverFailed;
      return;
    }
    if (precond == 1) {
      for (int i = 1; i <= n; ++i) z[At(i)] = r[At(i)] / a(i, i);
    } else {
      int tri = 1;
      TRIDIAGONAL(sub, diag, super, r, z, n, tri);
      if (tri != 1) {
        status = tri;
        return;
      }
    }
    const double gamma = -Dot(z, q, n) / pq;
    for (int i = 1; i <= n; ++i) p[At(i)] = z[At(i)] + gamma * p[At(i)];
  }
}

}  // namespace tovel
