#include "solver/svdcmp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/index.h"

namespace tovel {

namespace {

// |a| with the sign of b (b = 0 counts as positive).
double Sign(double a, double b) { return b >= 0.0 ? std::abs(a) : -std::abs(a); }

// (p, q) := (p c + q s, q c - p s) over the first count entries of two columns.
void Rotate(double* p, double* q, int count, double c, double s) {
  for (int j = 0; j < count; ++j) {
    const double y = p[j], z = q[j];
    p[j] = y * c + z * s;
    q[j] = z * c - y * s;
  }
}

}  // namespace

void SVDCMP(std::vector<double>& a, int m, int n, std::vector<double>& w, std::vector<double>& v,
            const std::function<void()>& unit, int& status) {
  status = 1;
  const std::size_t un = At(std::max(n, 0));
  w.assign(un + 1, 0.0);
  v.assign(un * un, 0.0);
  if (n <= 0) return;
  // Columns of a and v; entry i of a column is at index i - 1.
  auto col = [&](int j) { return a.data() + At(j - 1) * At(m); };
  auto vcol = [&](int j) { return v.data() + At(j - 1) * un; };
  auto A = [&](int i, int j) -> double& { return col(j)[i - 1]; };
  auto V = [&](int i, int j) -> double& { return vcol(j)[i - 1]; };
  std::vector<double> rv1(un + 1, 0.0), sums(At(m) + 1, 0.0), row(un + 1, 0.0);

  // Householder reduction to bidiagonal form; each column and row is scaled by the sum of
  // its absolute values first.
  double g = 0.0, scale = 0.0, anorm = 0.0;
  int l = 0;
  for (int i = 1; i <= n; ++i) {
    l = i + 1;
    rv1[At(i)] = scale * g;
    double s = 0.0;
    g = scale = 0.0;
    if (i <= m) {
      double* ci = col(i);
      for (int k = i; k <= m; ++k) scale += std::abs(ci[k - 1]);
      if (scale != 0.0) {
        for (int k = i; k <= m; ++k) {
          ci[k - 1] /= scale;
          s += ci[k - 1] * ci[k - 1];
        }
        const double f = ci[i - 1];
        g = -Sign(std::sqrt(s), f);
        const double h = f * g - s;
        ci[i - 1] = f - g;
        for (int j = l; j <= n; ++j) {
          double* cj = col(j);
          double t = 0.0;
          for (int k = i; k <= m; ++k) t += ci[k - 1] * cj[k - 1];
          const double q = t / h;
          for (int k = i; k <= m; ++k) cj[k - 1] += q * ci[k - 1];
        }
        for (int k = i; k <= m; ++k) ci[k - 1] *= scale;
      }
    }
    w[At(i)] = scale * g;
    s = 0.0;
    g = scale = 0.0;
    if (i <= m && i != n) {
      for (int k = l; k <= n; ++k) scale += std::abs(A(i, k));
      if (scale != 0.0) {
        for (int k = l; k <= n; ++k) {
          A(i, k) /= scale;
          s += A(i, k) * A(i, k);
        }
        const double f = A(i, l);
        g = -Sign(std::sqrt(s), f);
        const double h = f * g - s;
        A(i, l) = f - g;
        for (int k = l; k <= n; ++k) rv1[At(k)] = A(i, k) / h;
        // Rows l..m take the reflection of row i; the sums run over the columns in order,
        // column by column so that the matrix is read along its columns.
        std::fill(sums.begin(), sums.end(), 0.0);
        for (int k = l; k <= n; ++k) {
          const double* ck = col(k);
          const double aik = ck[i - 1];
          for (int j = l; j <= m; ++j) sums[At(j)] += ck[j - 1] * aik;
        }
        for (int k = l; k <= n; ++k) {
          double* ck = col(k);
          const double r = rv1[At(k)];
          for (int j = l; j <= m; ++j) ck[j - 1] += sums[At(j)] * r;
        }
        for (int k = l; k <= n; ++k) A(i, k) *= scale;
      }
    }
    anorm = std::max(anorm, std::abs(w[At(i)]) + std::abs(rv1[At(i)]));
    unit();
  }
  // A matrix with entries that are no finite numbers has no decomposition.
  if (!std::isfinite(anorm)) {
    status = 0;
    return;
  }

  // Accumulation of the right-hand transformations.
  for (int i = n; i >= 1; --i) {
    if (i < n) {
      if (g != 0.0) {
        for (int k = l; k <= n; ++k) row[At(k)] = A(i, k);
        // Double division avoids a possible underflow.
        for (int j = l; j <= n; ++j) V(j, i) = (row[At(j)] / row[At(l)]) / g;
        const double* vi = vcol(i);
        for (int j = l; j <= n; ++j) {
          double* vj = vcol(j);
          double s = 0.0;
          for (int k = l; k <= n; ++k) s += row[At(k)] * vj[k - 1];
          for (int k = l; k <= n; ++k) vj[k - 1] += s * vi[k - 1];
        }
      }
      for (int j = l; j <= n; ++j) V(i, j) = V(j, i) = 0.0;
    }
    V(i, i) = 1.0;
    g = rv1[At(i)];
    l = i;
    unit();
  }

  // Accumulation of the left-hand transformations.
  for (int i = n; i >= 1; --i) {
    l = i + 1;
    g = w[At(i)];
    for (int j = l; j <= n; ++j) A(i, j) = 0.0;
    double* ci = col(i);
    if (g != 0.0) {
      g = 1.0 / g;
      for (int j = l; j <= n; ++j) {
        double* cj = col(j);
        double s = 0.0;
        for (int k = l; k <= m; ++k) s += ci[k - 1] * cj[k - 1];
        const double f = (s / ci[i - 1]) * g;
        for (int k = i; k <= m; ++k) cj[k - 1] += f * ci[k - 1];
      }
      for (int j = i; j <= m; ++j) ci[j - 1] *= g;
    } else {
      for (int j = i; j <= m; ++j) ci[j - 1] = 0.0;
    }
    ci[i - 1] += 1.0;
    unit();
  }

  // Diagonalisation of the bidiagonal form: each singular value from the last to the
  // first, by implicit-shift QR sweeps until its superdiagonal entry is negligible.
  for (int k = n; k >= 1; --k) {
    for (int pass = 1; pass <= kSvdPasses; ++pass) {
      bool cancel = true;
      int nm = 0;
      for (l = k; l >= 1; --l) {
        nm = l - 1;
        // rv1(1) is always 0, so the search ends at l = 1 at the latest.
        if (std::abs(rv1[At(l)]) + anorm == anorm) {
          cancel = false;
          break;
        }
        if (std::abs(w[At(nm)]) + anorm == anorm) break;
      }
      if (l < 1) {
        status = 0;
        return;
      }
      if (cancel) {
        // w(nm) is negligible: the superdiagonal entry rv1(l) is rotated away.
        double c = 0.0, s = 1.0;
        for (int i = l; i <= k; ++i) {
          const double f = s * rv1[At(i)];
          rv1[At(i)] = c * rv1[At(i)];
          if (std::abs(f) + anorm == anorm) break;
          g = w[At(i)];
          double h = std::sqrt(f * f + g * g);
          w[At(i)] = h;
          h = 1.0 / h;
          c = g * h;
          s = -f * h;
          Rotate(col(nm), col(i), m, c, s);
        }
      }
      double z = w[At(k)];
      if (l == k) {
        // Converged; the singular value is made non-negative.
        if (z < 0.0) {
          w[At(k)] = -z;
          double* vk = vcol(k);
          for (int j = 0; j < n; ++j) vk[j] = -vk[j];
        }
        unit();
        break;
      }
      if (pass == kSvdPasses) {
        status = 0;
        return;
      }
      // The shift from the bottom 2 x 2 minor.
      double x = w[At(l)];
      nm = k - 1;
      double y = w[At(nm)];
      g = rv1[At(nm)];
      double h = rv1[At(k)];
      double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
      g = std::sqrt(f * f + 1.0);
      f = ((x - z) * (x + z) + h * ((y / (f + Sign(g, f))) - h)) / x;
      // The QR sweep.
      double c = 1.0, s = 1.0;
      for (int j = l; j <= nm; ++j) {
        const int i = j + 1;
        g = rv1[At(i)];
        y = w[At(i)];
        h = s * g;
        g = c * g;
        z = std::sqrt(f * f + h * h);
        rv1[At(j)] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        Rotate(vcol(j), vcol(i), n, c, s);
        z = std::sqrt(f * f + h * h);
        w[At(j)] = z;
        // The rotation may be arbitrary when z is 0.
        if (z != 0.0) {
          z = 1.0 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        Rotate(col(j), col(i), m, c, s);
      }
      rv1[At(l)] = 0.0;
      rv1[At(k)] = f;
      w[At(k)] = x;
    }
  }
}

}  // namespace tovel
