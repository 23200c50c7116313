#include "elements/lineinfluence.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "elements/line.h"
#include "elements/linetype.h"

namespace tovel {

LineInfluenceGeometry LINEINFLUENCEGEOMETRY(const LineRecord& line, complex zref) {
  LineInfluenceGeometry g;
  g.z1 = complex(line.x1, line.y1);
  g.z2 = complex(line.x2, line.y2);
  g.length = g.z2 - g.z1;
  g.N = std::clamp(line.order, 0, maxorder);
  g.terms = std::clamp(line.nfar, min_far, maxfarterms);
  g.R = LineFarRadius(g.N);
  int isSink = 0, hasEnds = 0, singleEnd = 0;
  GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
  g.c = isSink == 1 ? complex(0.5 / pi, 0.0) : complex(0.0, -0.5 / pi);
  g.hasEnds = hasEnds == 1;
  if (g.hasEnds && g.length != complex(0.0, 0.0)) LINEENDLOGS(g.z1, g.z2, zref, g.logrho1, g.logrho2);
  return g;
}

namespace {

complex LocalZ(complex z, const LineInfluenceGeometry& g) {
  return cx::Quotient(2.0 * AwayFromEnds(z, g.z1, g.z2) - g.z1 - g.z2, g.length);
}

}  // namespace

bool LINEINFLUENCENEAR(complex z, const LineInfluenceGeometry& g, int forceNear) {
  if (forceNear == 1 || g.length == complex(0.0, 0.0)) return true;
  return cx::Modulus2(LocalZ(z, g)) < g.R * g.R;
}

// Near the element Phi_n = T_n L + sum_j F(n, j) T_j and Phi_n' = T_n' L + T_n 2/(Z^2 - 1) +
// sum_j G(n, j) T_j (the terms LineNearSums sums for a unit coefficient), with T_n' = n U_(n-1).
// Far from it Phi_n = -sum_m D(m, n) Z^(-m) over the far terms of the element.
bool LINEINFLUENCE(complex z, const LineInfluenceGeometry& g, const FGTables& fg, const FarMoments& D, int forceNear,
                   bool wantPhi, bool wantW, double* phi, double* W) {
  const int N = g.N;
  // Plain arrays: they are written before they are read, and a complex array would be
  // cleared on every call.
  double outR[maxorder + 1], outI[maxorder + 1];
  for (int n = 0; n <= N; ++n) {
    if (wantPhi) phi[n] = 0.0;
    outR[n] = outI[n] = 0.0;
  }
  auto store = [&](int n, complex w) {
    outR[n] = w.real();
    outI[n] = w.imag();
  };
  const complex length = g.length;
  if (length == complex(0.0, 0.0)) {
    if (wantW)
      for (int n = 0; n <= N; ++n) W[2 * n] = W[2 * n + 1] = 0.0;
    return true;
  }
  const complex Z = LocalZ(z, g);
  const bool near = forceNear == 1 || cx::Modulus2(Z) < g.R * g.R;
  const complex c = g.c;

  if (near) {
    const complex L = cx::Plog(cx::Quotient(Z - 1.0, Z + 1.0));
    double Tr[maxorder + 2], Ti[maxorder + 2], Ur[maxorder + 2], Ui[maxorder + 2];
    auto T = [&](int j) { return complex(Tr[j], Ti[j]); };
    auto U = [&](int j) { return complex(Ur[j], Ui[j]); };
    auto set = [](double* re, double* im, int j, complex v) {
      re[j] = v.real();
      im[j] = v.imag();
    };
    set(Tr, Ti, 0, 1.0);
    set(Tr, Ti, 1, Z);
    set(Ur, Ui, 0, 1.0);
    set(Ur, Ui, 1, 2.0 * Z);
    for (int j = 1; j < N; ++j) {
      set(Tr, Ti, j + 1, 2.0 * cx::Times(Z, T(j)) - T(j - 1));
      if (wantW) set(Ur, Ui, j + 1, 2.0 * cx::Times(Z, U(j)) - U(j - 1));
    }
    // The discharge's factors, only where it is asked for.
    const complex d = wantW ? 2.0 * cx::Reciprocal(cx::Times(Z - 1.0, Z + 1.0)) : complex();
    const complex factorW = wantW ? -2.0 * cx::Quotient(c, length) : complex();
    for (int n = 0; n <= N; ++n) {
      if (wantPhi) {
        complex p = cx::Times(L, T(n));
        for (int j = n - 1; j >= 0; j -= 2) p += fg.F[n][j] * T(j);
        phi[n] = cx::Times(c, p).real();
      }
      if (wantW) {
        complex dphi = cx::Times(d, T(n));
        if (n > 0) dphi += cx::Times(L, static_cast<double>(n) * U(n - 1));
        for (int j = n - 2; j >= 0; j -= 2) dphi += fg.G[n][j] * T(j);
        store(n, cx::Times(factorW, dphi));
      }
    }
  } else {
    // Re(c b Z^-m) = b Re(c Z^-m) for the real moments b = -D(m, n): the potential of a
    // coefficient is one dot product over the terms, its discharge two.
    const int terms = g.terms;
    double q[maxfarterms + 1], pr[maxfarterms + 1], pim[maxfarterms + 1];
    const complex w = cx::Reciprocal(Z);
    complex power(1.0, 0.0);
    for (int m = 1; m <= terms; ++m) {
      power = cx::Times(power, w);
      q[m] = -cx::Times(c, power).real();
      if (!wantW) continue;
      pr[m] = -m * power.real();
      pim[m] = -m * power.imag();
    }
    // Column n of the moments against a vector over the terms, in two partial sums.
    const auto dot = [&](int n, const double* v) {
      double s0 = 0.0, s1 = 0.0;
      int m = 1;
      for (; m + 1 <= terms; m += 2) {
        s0 += D.D[static_cast<std::size_t>(m)][static_cast<std::size_t>(n)] * v[m];
        s1 += D.D[static_cast<std::size_t>(m + 1)][static_cast<std::size_t>(n)] * v[m + 1];
      }
      if (m <= terms) s0 += D.D[static_cast<std::size_t>(m)][static_cast<std::size_t>(n)] * v[m];
      return s0 + s1;
    };
    const complex factorW = wantW ? 2.0 * cx::Quotient(c, cx::Times(length, Z)) : complex();
    for (int n = 0; n <= N; ++n) {
      if (wantPhi) phi[n] = dot(n, q);
      if (wantW) store(n, cx::Times(factorW, complex(dot(n, pr), dot(n, pim))));
    }
  }

  if (g.hasEnds) {
    // Only the real parts of the end logarithms enter the potential.
    double log1 = 0.0, log2 = 0.0;
    complex r1, r2;
    if (wantPhi) {
      log1 = 0.5 * std::log(cx::Modulus2(Z + 1.0)) - g.logrho1;
      log2 = 0.5 * std::log(cx::Modulus2(Z - 1.0)) - g.logrho2;
    }
    if (wantW) {
      r1 = cx::Quotient(cx::Reciprocal(Z + 1.0), length);
      r2 = cx::Quotient(cx::Reciprocal(Z - 1.0), length);
    }
    for (int n = 0; n <= N; ++n) {
      const double sign = n % 2 == 0 ? 1.0 : -1.0;
      if (wantPhi) phi[n] += (0.5 / pi) * (sign * log1 - log2);
      if (wantW) store(n, complex(outR[n], outI[n]) - (1.0 / pi) * (sign * r1 - r2));
    }
  }
  if (wantW)
    for (int n = 0; n <= N; ++n) {
      W[2 * n] = outR[n];
      W[2 * n + 1] = outI[n];
    }
  return near;
}

}  // namespace tovel
