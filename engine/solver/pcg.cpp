#include "solver/pcg.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/index.h"
#include "base/status.h"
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

}  // namespace

void MATMULT(const std::vector<double>& A, const std::vector<double>& x, std::vector<double>& y, int n) {
  for (int i = 1; i <= n; ++i) {
    double s = 0.0;
    for (int j = 1; j <= n; ++j)
      s += A[At((i - 1) + (j - 1) * n)] * x[At(j)];
    y[At(i)] = s;
  }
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
               int rank, int& status) {
  // The largest right-hand-side entry of any call of the run: the scale of the
  // maximum-residual test.
  static double Bmax = 0.0;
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
