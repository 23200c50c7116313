#include "elements/line.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/constants.h"
#include "base/simd.h"
#include "elements/series.h"

namespace tovel {

double LineFarRadius(int order) {
  if (order <= 2) return 12.0;
  if (order <= 5) return 6.0;
  if (order <= 10) return 3.0;
  if (order <= 20) return 1.5;
  return 1.1;
}

void F_AND_G(FGTables& fg) {
  for (int n = 0; n <= maxorder; ++n) {
    fg.F[n].fill(0.0);
    fg.G[n].fill(0.0);
    for (int j = n - 1; j >= 1; j -= 2) fg.F[n][j] = 4.0 / (n - j);
    if (n % 2 == 1) fg.F[n][0] = 2.0 / n;
    for (int j = n - 2; j >= 0; j -= 2) {
      double sum = 0.0;
      for (int m = 0; m <= (n - j) / 2 - 1; ++m) sum += static_cast<double>(n - 1 - 2 * m) / (1 + 2 * m);
      fg.G[n][j] = (j == 0 ? 4.0 : 8.0) * sum;
    }
  }
}

// Phi_k = T_k L + sum_j F(k, j) T_j, so sum a_k Phi_k is one Chebyshev sum with coefficients
// L a_j + sum_k a_k F(k, j); likewise sum a_k Phi_k' with L a'_j (the coefficients of the
// derivative series) + 2/(Z^2 - 1) a_j + sum_k a_k G(k, j). F(k, j) vanishes unless k - j is
// odd, G(k, j) unless k - j is even and positive.
void LineNearSums(complex Z, complex L, const double* a, int N, const FGTables& fg, bool wantPhi, bool wantDphi,
                  complex& phi, complex& dphi) {
  std::array<complex, maxorder + 1> coef;
  if (wantPhi) {
    for (int j = 0; j <= N; ++j) {
      double e = 0.0;
      for (int k = j + 1; k <= N; k += 2) e += a[k] * fg.F[k][j];
      coef[j] = L * a[j] + e;
    }
    C_CLENSHAW(phi, N, Z, coef.data());
  }
  if (wantDphi) {
    std::array<double, maxorder + 3> deriv{};
    for (int j = N - 1; j >= 0; --j) deriv[j] = deriv[j + 2] + 2.0 * (j + 1) * a[j + 1];
    deriv[0] *= 0.5;
    const complex d = 2.0 * cx::Reciprocal(cx::Times(Z - 1.0, Z + 1.0));
    for (int j = 0; j <= N; ++j) {
      double g = 0.0;
      for (int k = j + 2; k <= N; k += 2) g += a[k] * fg.G[k][j];
      coef[j] = L * deriv[j] + d * a[j] + g;
    }
    C_CLENSHAW(dphi, N, Z, coef.data());
  }
}

namespace {

// Whether the stored constants belong to these end points and this reference point.
bool Current(const LineConstants& c, const LineRecord& line, complex zref) {
  return c.set && c.x1 == line.x1 && c.y1 == line.y1 && c.x2 == line.x2 && c.y2 == line.y2 &&
         c.xref == zref.real() && c.yref == zref.imag();
}

}  // namespace

void LINEENDLOGS(complex z1, complex z2, complex zref, double& log1, double& log2) {
  const complex Zr = cx::Quotient(2.0 * zref - z1 - z2, z2 - z1);
  const double rho1 = std::abs(Zr + 1.0);
  const double rho2 = std::abs(Zr - 1.0);
  log1 = rho1 > 0.0 ? std::log(rho1) : 0.0;
  log2 = rho2 > 0.0 ? std::log(rho2) : 0.0;
}

void SETLINECONSTANTS(LineRecord& line, complex zref) {
  LineConstants& c = line.constants;
  c = LineConstants{};
  c.x1 = line.x1;
  c.y1 = line.y1;
  c.x2 = line.x2;
  c.y2 = line.y2;
  c.xref = zref.real();
  c.yref = zref.imag();
  // A degenerate element is never evaluated past its length test.
  if (line.x1 != line.x2 || line.y1 != line.y2)
    LINEENDLOGS(complex(line.x1, line.y1), complex(line.x2, line.y2), zref, c.log1, c.log2);
  c.set = true;
}

void SETLINECONSTANTS(Store& store) {
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  // Slots past the count may be read by a later model of the same store; they are cheap.
  const int n = std::max(store.nlines, store.LINEDATA.allocated());
  for (int l = 1; l <= n; ++l) SETLINECONSTANTS(store.LINEDATA(l), zref);
}

int STALELINECONSTANTS(const Store& store) {
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  for (int l = 1; l <= store.nlines; ++l) {
    const LineRecord& line = store.LINEDATA(l);
    if (!Current(line.constants, line, zref)) return l;
    LineRecord fresh = line;
    SETLINECONSTANTS(fresh, zref);
    // Bitwise, so that a NaN compares like any other value.
    if (std::memcmp(&fresh.constants.log1, &line.constants.log1, sizeof(double)) != 0 ||
        std::memcmp(&fresh.constants.log2, &line.constants.log2, sizeof(double)) != 0)
      return l;
  }
  return 0;
}

namespace {

// What OW_LINE works out of the point and the element's end points and order alone.
TOVEL_INLINE void PointOn(complex z, const LineRecord& line, int forceNear, LinePoint& p) {
  const complex z1(line.x1, line.y1);
  const complex z2(line.x2, line.y2);
  const complex length = z2 - z1;
  p.degenerate = length == complex(0.0, 0.0);
  p.ends = false;
  if (p.degenerate) return;
  const complex zm = AwayFromEnds(z, z1, z2);
  p.Z = cx::Quotient(2.0 * zm - z1 - z2, length);
  const double R = LineFarRadius(std::clamp(line.order, 0, maxorder));
  p.near = forceNear == 1 || cx::Modulus2(p.Z) < R * R;
  p.L = p.near ? cx::Plog(cx::Quotient(p.Z - 1.0, p.Z + 1.0)) : complex(0.0, 0.0);
}

// OW_LINE at a point of a non-degenerate element, from what PointOn found.
TOVEL_INLINE void AtPoint(const LinePoint& p, const LineRecord& line, const FGTables& fg, complex zref, int isSink,
                          int hasEnds, int wantOmega, int wantW, complex& omega, complex& W) {
  const complex z1(line.x1, line.y1);
  const complex z2(line.x2, line.y2);
  const complex length = z2 - z1;
  const int N = std::clamp(line.order, 0, maxorder);
  const double* a = line.coef.data();
  const complex Z = p.Z;
  double sum = 0.0;
  for (int k = 0; k <= N; ++k) sum += std::abs(a[k]);
  if (sum == 0.0) {
    omega = W = complex(0.0, 0.0);
    return;
  }

  const complex c = isSink == 1 ? complex(0.5 / pi, 0.0) : complex(0.0, -0.5 / pi);
  const bool wantO = wantOmega == -1;
  const bool wantD = wantW == -1;
  if (p.near) {
    complex phi, dphi;
    LineNearSums(Z, p.L, a, N, fg, wantO, wantD, phi, dphi);
    if (wantO) omega = cx::Times(c, phi);
    if (wantD) W = -2.0 * cx::Quotient(cx::Times(c, dphi), length);
  } else {
    const int n = std::clamp(line.nfar, min_far, maxfarterms);
    std::array<double, maxfarterms + 1> b, mb;  // 1..n are filled and read
    for (int m = 1; m <= n; ++m) {
      b[m] = line.far[m].real();
      mb[m] = m * b[m];
    }
    if (wantO) {
      complex s;
      KNUTH(s, n, b.data(), Z);
      omega = cx::Times(c, s);
    }
    if (wantD) {
      complex s;
      KNUTH(s, n, mb.data(), Z);
      W = 2.0 * cx::Quotient(cx::Times(c, s), cx::Times(length, Z));
    }
  }

  if (hasEnds == 1) {
    double s1 = 0.0, s2 = 0.0;
    for (int k = 0; k <= N; ++k) {
      s1 += (k % 2 == 0 ? a[k] : -a[k]);
      s2 += a[k];
    }
    if (wantO) {
      // The end terms vanish at the reference point; an end exactly on it is left unnormalised.
      double logrho1, logrho2;
      if (Current(line.constants, line, zref)) {
        logrho1 = line.constants.log1;
        logrho2 = line.constants.log2;
      } else {
        LINEENDLOGS(z1, z2, zref, logrho1, logrho2);
      }
      const complex log1 = (p.ends ? p.P1 : cx::Plog(Z + 1.0)) - logrho1;
      const complex log2 = (p.ends ? p.P2 : cx::Plog(Z - 1.0)) - logrho2;
      omega += (0.5 / pi) * (s1 * log1 - s2 * log2);
    }
    if (wantD) {
      const complex t = s1 * cx::Reciprocal(Z + 1.0) - s2 * cx::Reciprocal(Z - 1.0);
      W -= (1.0 / pi) * cx::Quotient(t, length);
    }
  }
}

}  // namespace

void OW_LINE(complex z, const LineRecord& line, const FGTables& fg, double* angle, complex zref, int forceNear,
             int isSink, int hasEnds, int /*singleEnd*/, int wantOmega, int wantW, complex& omega, complex& W) {
  LinePoint p;
  PointOn(z, line, forceNear, p);
  if (p.degenerate) {
    // A degenerate element carries nothing.
    if (angle) *angle = 0.0;
    omega = W = complex(0.0, 0.0);
    return;
  }
  if (angle) *angle = p.near ? p.L.imag() : cx::Parg(cx::Quotient(p.Z - 1.0, p.Z + 1.0));
  AtPoint(p, line, fg, zref, isSink, hasEnds, wantOmega, wantW, omega, W);
}

void LINEPOINT(complex z, const LineRecord& line, int forceNear, LinePoint& p) {
  PointOn(z, line, forceNear, p);
  if (p.degenerate) return;
  p.P1 = cx::Plog(p.Z + 1.0);
  p.P2 = cx::Plog(p.Z - 1.0);
  p.ends = true;
}

void KEEPLINEPOINTS(const LineRecord& line, const complex* z, std::size_t n, LinePoints& kept) {
  const LineShape shape = ShapeOf(line, line.order);
  if (kept.shape == shape && kept.z.size() == n && std::equal(kept.z.begin(), kept.z.end(), z)) return;
  kept.shape = shape;
  kept.z.assign(z, z + n);
  kept.points.resize(n);
  for (std::size_t j = 0; j < n; ++j) LINEPOINT(z[j], line, 0, kept.points[j]);
}

void OW_LINEAT(const LinePoint& p, const LineRecord& line, const FGTables& fg, complex zref, int isSink, int hasEnds,
               int wantOmega, int wantW, complex& omega, complex& W) {
  if (p.degenerate) {
    omega = W = complex(0.0, 0.0);
    return;
  }
  AtPoint(p, line, fg, zref, isSink, hasEnds, wantOmega, wantW, omega, W);
}

}  // namespace tovel
