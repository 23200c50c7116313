#include "elements/linefar.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "elements/line.h"
#include "elements/series.h"

namespace tovel {

// The moments follow from I(n, 0) = integral of T_n = 2/(1 - n^2) for even n (0 for odd n) and
// t T_n = (T_(n+1) + T_|n-1|)/2, so I(n, k+1) = (I(n+1, k) + I(|n-1|, k))/2. Each step is an
// average, so rounding errors do not grow (summing the monomial coefficients of T_n instead
// loses up to 1e-7 to cancellation at order 30).
void GET_CD(FarMoments& D) {
  constexpr int top = maxorder + maxfarterms;
  std::array<double, top + 2> I{};
  for (int n = 0; n <= top + 1; ++n) I[n] = n % 2 == 0 ? 2.0 / (1.0 - static_cast<double>(n) * n) : 0.0;
  for (int m = 1; m <= maxfarterms; ++m) {
    for (int n = 0; n <= maxorder; ++n) D(m, n) = I[n];
    std::array<double, top + 2> next{};
    for (int n = 0; n <= top - m; ++n) next[n] = 0.5 * (I[n + 1] + I[n == 0 ? 1 : n - 1]);
    I = next;
  }
}

const FarMoments& FARMOMENTS() {
  static const FarMoments table = [] {
    FarMoments D;
    GET_CD(D);
    return D;
  }();
  return table;
}

namespace {

// The process-wide moments by order: D(m, n) at [n][m], so that the sums of all the terms take
// one order's moments side by side.
struct MomentsByOrder {
  std::array<std::array<double, maxfarterms + 1>, maxorder + 1> D{};
};

const MomentsByOrder& FarMomentsByOrder() {
  static const MomentsByOrder table = [] {
    const FarMoments& D = FARMOMENTS();
    MomentsByOrder T;
    for (int n = 0; n <= maxorder; ++n)
      for (int m = 1; m <= maxfarterms; ++m) T.D[At(n)][At(m)] = D(m, n);
    return T;
  }();
  return table;
}

}  // namespace

void GETFAR(LineRecord& line, const FGTables& fg, const FarFieldData& /*far*/, const FarMoments& D,
            const SolverSettings& settings) {
  const int N = std::clamp(line.order, 0, maxorder);
  const double R = LineFarRadius(N);
  const complex z1(line.x1, line.y1);
  const complex z2(line.x2, line.y2);
  const complex half = 0.5 * (z2 - z1);
  const complex c = line.kind != kLineDoublet ? complex(0.5 / pi, 0.0) : complex(0.0, -0.5 / pi);

  const bool jacobi = settings.jacobi;
  const double* a = jacobi ? line.newcoef.data() : line.coef.data();
  auto& farset = jacobi ? line.newfar : line.far;
  int& count = jacobi ? line.newnfar : line.nfar;

  // b[m] = -sum_n a[n] D(m, n), each sum from n = 0 up; the coefficients in the outer loop, so
  // that the inner one works on all the terms' sums at once.
  std::array<double, maxfarterms + 1> b{};
  if (&D == &FARMOMENTS()) {
    const MomentsByOrder& T = FarMomentsByOrder();
    for (int n = 0; n <= N; ++n) {
      const double an = a[n];
      const double* moments = T.D[At(n)].data();
      for (int m = 1; m <= maxfarterms; ++m) b[At(m)] += an * moments[m];
    }
  } else {
    for (int n = 0; n <= N; ++n) {
      const double an = a[n];
      for (int m = 1; m <= maxfarterms; ++m) b[At(m)] += an * D(m, n);
    }
  }
  for (int m = 1; m <= maxfarterms; ++m) {
    b[At(m)] = -b[At(m)];
    farset[m] = complex(b[At(m)], 0.0);
  }
  double S = 0.0;
  for (int n = 0; n <= N; ++n) S += std::abs(a[n]);

  // Exact (near-field) potentials of the same set at ten points of the far circle. The line's
  // own end terms take no part: they are the same in both series. The error is that of the
  // complex potential: the real part alone misses every term whose contribution vanishes at all
  // ten points (for a doublet sin(m theta) with m a multiple of 5, which left order 2 elements
  // at 4 terms and errors of 1e-7).
  constexpr int npoints = ncontfar;
  std::array<complex, npoints> exact;
  FarCheckPoints& points = line.farcheck;
  if (S > 0.0) {
    const LineShape shape = ShapeOf(line, N);
    if (points.shape != shape) {
      for (int s = 0; s < npoints; ++s) {
        const double theta = 2.0 * pi * s / npoints;
        // The point as an evaluation at z = centre + half Zs would see it.
        const complex zs = 0.5 * (z1 + z2) + half * (R * complex(std::cos(theta), std::sin(theta)));
        points.Z[s] = cx::Quotient(2.0 * zs - z1 - z2, z2 - z1);
        points.L[s] = cx::Plog(cx::Quotient(points.Z[s] - 1.0, points.Z[s] + 1.0));
      }
      points.shape = shape;
    }
    for (int s = 0; s < npoints; ++s) {
      complex phi, unused;
      LineNearSums(points.Z[s], points.L[s], a, N, fg, true, false, phi, unused);
      exact[s] = cx::Times(c, phi);
    }
  }
  const std::array<complex, npoints>& Zs = points.Z;
  // The error of each term count, computed once: the searches below may ask twice.
  std::array<double, maxfarterms + 1> errors;
  errors.fill(-1.0);
  auto relativeError = [&](int n) {
    n = std::clamp(n, 1, maxfarterms);
    if (errors[n] >= 0.0) return errors[n];
    std::array<complex, npoints> sums;
    KNUTHPOINTS(sums.data(), n, b.data(), Zs.data(), npoints);
    double err = 0.0;
    for (int s = 0; s < npoints; ++s) err = std::max(err, std::abs(exact[s] - cx::Times(c, sums[s])));
    return errors[n] = err / S;
  };

  const int q = std::min(count, maxfarterms);
  int result = min_far;
  if (q <= 0) {
    if (S > 0.0) {
      for (int n = maxfarterms; n >= 2; n -= 2) {
        if (relativeError(n) > kFarAccuracy) {
          result = std::min(n + 2, maxfarterms);
          break;
        }
      }
    }
  } else if (S > 0.0) {
    if (relativeError(q) <= kFarAccuracy) {
      for (int t = 0, n = q; t < q / 2; ++t, n -= 2) {
        if (relativeError(n) > kFarAccuracy) {
          result = std::min(n + 2, maxfarterms);
          break;
        }
      }
    } else {
      result = maxfarterms;
      for (int t = 0, n = q; t < (82 - q) / 2; ++t, n += 2) {
        if (relativeError(n) < kFarAccuracy) {
          result = std::min(n, maxfarterms);
          break;
        }
      }
    }
  }
  count = result;
}

void GETFARBOTHSETS(LineRecord& line, const FGTables& fg, const FarFieldData& far, const FarMoments& D,
                    const SolverSettings& settings) {
  GETFAR(line, fg, far, D, settings);
  if (settings.jacobi) {
    line.nfar = line.newnfar;
    line.far = line.newfar;
  } else {
    line.newnfar = line.nfar;
    line.newfar = line.far;
  }
}

}  // namespace tovel
