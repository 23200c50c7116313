#include "elements/lineinfluences.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/simd.h"
#include "base/vecmath.h"
#include "elements/line.h"

namespace tovel {

namespace {

using simd::AllLanes;
using simd::AnyLane;
using simd::Atan2;
using simd::Broadcast;
using simd::Log;
using simd::Select;
using simd::v4d;
using simd::v4l;

const LineInfluenceGeometry kNoGeometry{};

// Four elements side by side: their geometry, the local coordinate Z of the point, and where
// their outputs go. Lanes count..3 repeat lane count - 1 and store nothing.
struct Lanes {
  int count;
  v4d Zr, Zi, lr, li, cr, ci, logrho1, logrho2;
  v4l ends;        // the end terms are added
  v4l guarded;     // the point lies within the end guard (LINEINFLUENCE moves it)
  v4l degenerate;  // zero length
  v4l near;        // the near series
  bool anyEnds;
  // Set by SetOutputs (influences) or by NearCoefficients.
  int N[4], terms[4], k[4];
  int Nmax, tmax;
  bool sameTerms;
  double* phi[4];
  double* W[4];
  double* out[4];
  bool anyPhi, anyW;
  bool uniform;  // four lanes of one order, each wanting the same outputs
};

TOVEL_INLINE v4d Lane4(double a, double b, double c, double d) { return v4d{a, b, c, d}; }


// The geometry of the elements g[0..3] (count of them real, the rest repeats) and Z as
// LINEINFLUENCE forms it for a point off the end guards: Quotient(2z - z1 - z2, length).
TOVEL_INLINE void LoadLanes(complex z, const LineInfluenceGeometry* const* g, int count, int forceNear, Lanes& L) {
  L.count = count;
  const LineInfluenceGeometry &g0 = *g[0], &g1 = *g[1], &g2 = *g[2], &g3 = *g[3];
  const v4d z1r = Lane4(g0.z1.real(), g1.z1.real(), g2.z1.real(), g3.z1.real());
  const v4d z1i = Lane4(g0.z1.imag(), g1.z1.imag(), g2.z1.imag(), g3.z1.imag());
  const v4d z2r = Lane4(g0.z2.real(), g1.z2.real(), g2.z2.real(), g3.z2.real());
  const v4d z2i = Lane4(g0.z2.imag(), g1.z2.imag(), g2.z2.imag(), g3.z2.imag());
  L.lr = Lane4(g0.length.real(), g1.length.real(), g2.length.real(), g3.length.real());
  L.li = Lane4(g0.length.imag(), g1.length.imag(), g2.length.imag(), g3.length.imag());
  L.cr = Lane4(g0.c.real(), g1.c.real(), g2.c.real(), g3.c.real());
  L.ci = Lane4(g0.c.imag(), g1.c.imag(), g2.c.imag(), g3.c.imag());
  L.logrho1 = Lane4(g0.logrho1, g1.logrho1, g2.logrho1, g3.logrho1);
  L.logrho2 = Lane4(g0.logrho2, g1.logrho2, g2.logrho2, g3.logrho2);
  const v4d R = Lane4(g0.R, g1.R, g2.R, g3.R);
  const v4l yes = v4l{} == v4l{};
  L.ends = Lane4(g0.hasEnds, g1.hasEnds, g2.hasEnds, g3.hasEnds) != 0.0;
  L.anyEnds = AnyLane(L.ends);

  const double zr = z.real(), zi = z.imag();
  const v4d d1r = zr - z1r, d1i = zi - z1i, d2r = zr - z2r, d2i = zi - z2i;
  const double guard2 = kLineEndGuard * kLineEndGuard;
  L.guarded = (d1r * d1r + d1i * d1i < guard2) | (d2r * d2r + d2i * d2i < guard2);
  L.degenerate = (L.lr == 0.0) & (L.li == 0.0);
  const v4d ar = (2.0 * zr - z1r) - z2r, ai = (2.0 * zi - z1i) - z2i;
  const v4d dl = L.lr * L.lr + L.li * L.li;
  L.Zr = (ar * L.lr + ai * L.li) / dl;
  L.Zi = (ai * L.lr - ar * L.li) / dl;
  L.near = forceNear == 1 ? yes : L.Zr * L.Zr + L.Zi * L.Zi < R * R;
}

// The outputs and orders of influence tasks.
TOVEL_INLINE void SetOutputs(const LineInfluenceTask* const* t, int count, Lanes& L) {
  L.Nmax = 0;
  L.tmax = 0;
  L.anyPhi = L.anyW = false;
  bool allPhi = true, allW = true;
  for (int l = 0; l < 4; ++l) {
    const LineInfluenceTask& task = *t[l];
    L.N[l] = task.g->N;
    L.terms[l] = task.g->terms;
    L.phi[l] = l < count ? task.phi : nullptr;
    L.W[l] = l < count ? task.W : nullptr;
    L.Nmax = std::max(L.Nmax, L.N[l]);
    L.tmax = std::max(L.tmax, L.terms[l]);
    L.anyPhi = L.anyPhi || L.phi[l] != nullptr;
    L.anyW = L.anyW || L.W[l] != nullptr;
    allPhi = allPhi && L.phi[l] != nullptr;
    allW = allW && L.W[l] != nullptr;
  }
  L.sameTerms = L.terms[0] == L.terms[1] && L.terms[0] == L.terms[2] && L.terms[0] == L.terms[3];
  L.uniform = count == 4 && L.N[0] == L.N[1] && L.N[0] == L.N[2] && L.N[0] == L.N[3] && allPhi == L.anyPhi &&
              allW == L.anyW;
}

// The end-point sinks of LINEINFLUENCE: log1, log2 (potential) and r1, r2 (discharge).
struct EndTerms {
  v4d log1, log2, r1r, r1i, r2r, r2i;
};

template <bool P, bool Wt>
TOVEL_INLINE EndTerms MakeEndTerms(const Lanes& L) {
  EndTerms e{};
  const v4d pr = L.Zr + 1.0, mr = L.Zr - 1.0;
  const v4d m1 = pr * pr + L.Zi * L.Zi, m2 = mr * mr + L.Zi * L.Zi;
  if constexpr (P) {
    e.log1 = 0.5 * Log(m1) - L.logrho1;
    e.log2 = 0.5 * Log(m2) - L.logrho2;
  }
  if constexpr (Wt) {
    // Quotient(Reciprocal(Z +- 1), length).
    const v4d dl = L.lr * L.lr + L.li * L.li;
    const v4d a1r = pr / m1, a1i = -L.Zi / m1, a2r = mr / m2, a2i = -L.Zi / m2;
    e.r1r = (a1r * L.lr + a1i * L.li) / dl;
    e.r1i = (a1i * L.lr - a1r * L.li) / dl;
    e.r2r = (a2r * L.lr + a2i * L.li) / dl;
    e.r2i = (a2i * L.lr - a2r * L.li) / dl;
  }
  return e;
}

// Coefficient n's end terms added to its series, in the lanes with end terms.
template <bool P, bool Wt>
TOVEL_INLINE void AddEndTerms(const Lanes& L, const EndTerms& e, int n, v4d& phi, v4d& Wr, v4d& Wi) {
  const double sign = n % 2 == 0 ? 1.0 : -1.0;
  if constexpr (P) phi = Select(L.ends, phi + (0.5 / pi) * (sign * e.log1 - e.log2), phi);
  if constexpr (Wt) {
    Wr = Select(L.ends, Wr - (1.0 / pi) * (sign * e.r1r - e.r2r), Wr);
    Wi = Select(L.ends, Wi - (1.0 / pi) * (sign * e.r1i - e.r2i), Wi);
  }
}

// Writes coefficient n of every lane whose order reaches it.
template <bool P, bool Wt>
struct StoreInfluences {
  const Lanes& L;
  TOVEL_INLINE void operator()(int n, v4d phi, v4d Wr, v4d Wi) const {
    if (L.uniform) {
      for (int l = 0; l < 4; ++l) {
        if constexpr (P) L.phi[l][n] = phi[l];
        if constexpr (Wt) {
          L.W[l][2 * n] = Wr[l];
          L.W[l][2 * n + 1] = Wi[l];
        }
      }
      return;
    }
    for (int l = 0; l < L.count; ++l) {
      if (n > L.N[l]) continue;
      if (P && L.phi[l]) L.phi[l][n] = phi[l];
      if (Wt && L.W[l]) {
        L.W[l][2 * n] = Wr[l];
        L.W[l][2 * n + 1] = Wi[l];
      }
    }
  }
};

// Writes the potential of coefficient k of each lane.
struct StoreCoefficient {
  const Lanes& L;
  TOVEL_INLINE void operator()(int n, v4d phi, v4d, v4d) const {
    for (int l = 0; l < L.count; ++l)
      if (n == L.k[l]) *L.out[l] = phi[l];
  }
};

// Column n of the moments against a vector over the terms, in LINEINFLUENCE's two partial
// sums. Lanes with fewer terms carry zeros beyond them, which leave the sums as they are.
TOVEL_INLINE v4d Dot(const FarMoments& D, int n, const v4d* v, int terms) {
  v4d s0 = Broadcast(0.0), s1 = Broadcast(0.0);
  const auto column = static_cast<std::size_t>(n);
  int m = 1;
  for (; m + 1 <= terms; m += 2) {
    s0 += D.D[static_cast<std::size_t>(m)][column] * v[m];
    s1 += D.D[static_cast<std::size_t>(m + 1)][column] * v[m + 1];
  }
  if (m <= terms) s0 += D.D[static_cast<std::size_t>(m)][column] * v[m];
  return s0 + s1;
}

// Phi_n = -sum_m D(m, n) Z^(-m) over each lane's far terms.
template <bool P, bool Wt, class Emit>
TOVEL_INLINE void FarLanes(const Lanes& L, const FarMoments& D, const Emit& emit) {
  const int terms = L.tmax;
  v4d q[maxfarterms + 1], pr[maxfarterms + 1], pim[maxfarterms + 1];
  const v4d d = L.Zr * L.Zr + L.Zi * L.Zi;
  const v4d wr = L.Zr / d, wi = -L.Zi / d;
  v4d powr = Broadcast(1.0), powi = Broadcast(0.0);
  const v4d laneTerms = Lane4(L.terms[0], L.terms[1], L.terms[2], L.terms[3]);
  for (int m = 1; m <= terms; ++m) {
    const v4d r = powr * wr - powi * wi, i = powr * wi + powi * wr;
    powr = r;
    powi = i;
    v4d qm = -(L.cr * powr - L.ci * powi);
    v4d prm = static_cast<double>(-m) * powr, pim_m = static_cast<double>(-m) * powi;
    if (!L.sameTerms) {
      const v4l within = static_cast<double>(m) <= laneTerms;
      qm = Select(within, qm, Broadcast(0.0));
      prm = Select(within, prm, Broadcast(0.0));
      pim_m = Select(within, pim_m, Broadcast(0.0));
    }
    q[m] = qm;
    if constexpr (Wt) {
      pr[m] = prm;
      pim[m] = pim_m;
    }
  }
  // 2.0 * Quotient(c, Times(length, Z)).
  v4d fr = Broadcast(0.0), fi = Broadcast(0.0);
  if constexpr (Wt) {
    const v4d tr = L.lr * L.Zr - L.li * L.Zi, ti = L.lr * L.Zi + L.li * L.Zr;
    const v4d dt = tr * tr + ti * ti;
    fr = 2.0 * ((L.cr * tr + L.ci * ti) / dt);
    fi = 2.0 * ((L.ci * tr - L.cr * ti) / dt);
  }
  const EndTerms e = L.anyEnds ? MakeEndTerms<P, Wt>(L) : EndTerms{};
  for (int n = 0; n <= L.Nmax; ++n) {
    v4d phi = Broadcast(0.0), Wr = Broadcast(0.0), Wi = Broadcast(0.0);
    if constexpr (P) phi = Dot(D, n, q, terms);
    if constexpr (Wt) {
      const v4d a = Dot(D, n, pr, terms), b = Dot(D, n, pim, terms);
      Wr = fr * a - fi * b;
      Wi = fr * b + fi * a;
    }
    if (L.anyEnds) AddEndTerms<P, Wt>(L, e, n, phi, Wr, Wi);
    emit(n, phi, Wr, Wi);
  }
}

// Phi_n = T_n L + sum_j F(n, j) T_j and Phi_n' = T_n' L + T_n 2/(Z^2 - 1) + sum_j G(n, j) T_j,
// L = log((Z - 1)/(Z + 1)), up to the highest order of the lanes.
template <bool P, bool Wt, class Emit>
TOVEL_INLINE void NearLanes(const Lanes& L, const FGTables& fg, const Emit& emit) {
  const int N = L.Nmax;
  const v4d Zr = L.Zr, Zi = L.Zi;
  const v4d ar = Zr - 1.0, br = Zr + 1.0;
  const v4d dq = br * br + Zi * Zi;
  const v4d qr = (ar * br + Zi * Zi) / dq, qi = (Zi * br - ar * Zi) / dq;
  const v4d Lr = 0.5 * Log(qr * qr + qi * qi), Li = Atan2(qi + 0.0, qr);

  v4d Tr[maxorder + 2], Ti[maxorder + 2], Ur[maxorder + 2], Ui[maxorder + 2];
  Tr[0] = Broadcast(1.0);
  Ti[0] = Broadcast(0.0);
  Tr[1] = Zr;
  Ti[1] = Zi;
  Ur[0] = Broadcast(1.0);
  Ui[0] = Broadcast(0.0);
  Ur[1] = 2.0 * Zr;
  Ui[1] = 2.0 * Zi;
  for (int j = 1; j < N; ++j) {
    Tr[j + 1] = 2.0 * (Zr * Tr[j] - Zi * Ti[j]) - Tr[j - 1];
    Ti[j + 1] = 2.0 * (Zr * Ti[j] + Zi * Tr[j]) - Ti[j - 1];
    if constexpr (Wt) {
      Ur[j + 1] = 2.0 * (Zr * Ur[j] - Zi * Ui[j]) - Ur[j - 1];
      Ui[j + 1] = 2.0 * (Zr * Ui[j] + Zi * Ur[j]) - Ui[j - 1];
    }
  }
  // 2.0 * Reciprocal(Times(Z - 1.0, Z + 1.0)) and -2.0 * Quotient(c, length).
  v4d dr = Broadcast(0.0), di = Broadcast(0.0), fr = Broadcast(0.0), fi = Broadcast(0.0);
  if constexpr (Wt) {
    const v4d mr = ar * br - Zi * Zi, mi = ar * Zi + Zi * br;
    const v4d dm = mr * mr + mi * mi;
    dr = 2.0 * (mr / dm);
    di = 2.0 * (-mi / dm);
    const v4d dl = L.lr * L.lr + L.li * L.li;
    fr = -2.0 * ((L.cr * L.lr + L.ci * L.li) / dl);
    fi = -2.0 * ((L.ci * L.lr - L.cr * L.li) / dl);
  }
  const EndTerms e = L.anyEnds ? MakeEndTerms<P, Wt>(L) : EndTerms{};
  for (int n = 0; n <= N; ++n) {
    v4d phi = Broadcast(0.0), Wr = Broadcast(0.0), Wi = Broadcast(0.0);
    if constexpr (P) {
      v4d pr = Lr * Tr[n] - Li * Ti[n], pi_ = Lr * Ti[n] + Li * Tr[n];
      for (int j = n - 1; j >= 0; j -= 2) {
        const double f = fg.F[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
        pr += f * Tr[j];
        pi_ += f * Ti[j];
      }
      phi = L.cr * pr - L.ci * pi_;
    }
    if constexpr (Wt) {
      v4d sr = dr * Tr[n] - di * Ti[n], si = dr * Ti[n] + di * Tr[n];
      if (n > 0) {
        const v4d ur = static_cast<double>(n) * Ur[n - 1], ui = static_cast<double>(n) * Ui[n - 1];
        sr += Lr * ur - Li * ui;
        si += Lr * ui + Li * ur;
      }
      for (int j = n - 2; j >= 0; j -= 2) {
        const double gnj = fg.G[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
        sr += gnj * Tr[j];
        si += gnj * Ti[j];
      }
      Wr = fr * sr - fi * si;
      Wi = fr * si + fi * sr;
    }
    if (L.anyEnds) AddEndTerms<P, Wt>(L, e, n, phi, Wr, Wi);
    emit(n, phi, Wr, Wi);
  }
}

TOVEL_INLINE void RunFar(const Lanes& L, const FarMoments& D) {
  if (L.anyPhi && L.anyW) {
    FarLanes<true, true>(L, D, StoreInfluences<true, true>{L});
  } else if (L.anyPhi) {
    FarLanes<true, false>(L, D, StoreInfluences<true, false>{L});
  } else if (L.anyW) {
    FarLanes<false, true>(L, D, StoreInfluences<false, true>{L});
  }
}

TOVEL_INLINE void RunNear(const Lanes& L, const FGTables& fg) {
  if (L.anyPhi && L.anyW) {
    NearLanes<true, true>(L, fg, StoreInfluences<true, true>{L});
  } else if (L.anyPhi) {
    NearLanes<true, false>(L, fg, StoreInfluences<true, false>{L});
  } else if (L.anyW) {
    NearLanes<false, true>(L, fg, StoreInfluences<false, true>{L});
  }
}

// Elements waiting for lane-mates of their series.
struct Pending {
  const LineInfluenceTask* task[4] = {};
  int count = 0;
};

TOVEL_INLINE void RunPending(complex z, Pending& p, bool near, const FGTables& fg, const FarMoments& D,
                             int forceNear) {
  if (p.count == 0) return;
  const LineInfluenceTask* t[4];
  const LineInfluenceGeometry* g[4];
  for (int l = 0; l < 4; ++l) {
    t[l] = p.task[std::min(l, p.count - 1)];
    g[l] = t[l]->g;
  }
  Lanes L;
  LoadLanes(z, g, p.count, forceNear, L);
  SetOutputs(t, p.count, L);
  if (near) {
    RunNear(L, fg);
  } else {
    RunFar(L, D);
  }
  p.count = 0;
}

TOVEL_INLINE void Influences(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg,
                             const FarMoments& D, int forceNear) {
  Pending far, near;
  for (std::size_t i = 0; i < n; i += 4) {
    const int count = static_cast<int>(std::min<std::size_t>(4, n - i));
    const LineInfluenceTask* t[4];
    const LineInfluenceGeometry* g[4];
    for (int l = 0; l < 4; ++l) {
      t[l] = &tasks[i + static_cast<std::size_t>(std::min(l, count - 1))];
      g[l] = t[l]->g ? t[l]->g : &kNoGeometry;
    }
    Lanes L;
    LoadLanes(z, g, count, forceNear, L);
    // Four elements off their end guards, all wanting outputs, all near or all far: in lanes
    // as they stand.
    if (count == 4 && !AnyLane(L.guarded | L.degenerate) && (t[0]->phi || t[0]->W) && (t[1]->phi || t[1]->W) &&
        (t[2]->phi || t[2]->W) && (t[3]->phi || t[3]->W)) {
      if (AllLanes(L.near)) {
        SetOutputs(t, count, L);
        RunNear(L, fg);
        continue;
      }
      if (!AnyLane(L.near)) {
        SetOutputs(t, count, L);
        RunFar(L, D);
        continue;
      }
    }
    // Each element's path: 0 nothing wanted, 1 LINEINFLUENCE itself, 2 near, 3 far.
    int path[4];
    for (int l = 0; l < count; ++l) {
      if (!t[l]->phi && !t[l]->W) {
        path[l] = 0;
      } else if (L.degenerate[l] || L.guarded[l]) {
        path[l] = 1;
      } else {
        path[l] = L.near[l] ? 2 : 3;
      }
    }
    for (int l = 0; l < count; ++l) {
      if (path[l] == 1) {
        LINEINFLUENCE(z, *t[l]->g, fg, D, forceNear, t[l]->phi != nullptr, t[l]->W != nullptr, t[l]->phi, t[l]->W);
      } else if (path[l] >= 2) {
        Pending& p = path[l] == 2 ? near : far;
        p.task[p.count++] = t[l];
        if (p.count == 4) RunPending(z, p, path[l] == 2, fg, D, forceNear);
      }
    }
  }
  RunPending(z, near, true, fg, D, forceNear);
  RunPending(z, far, false, fg, D, forceNear);
}

TOVEL_INLINE void NearCoefficients(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg) {
  for (std::size_t i = 0; i < n; i += 4) {
    const int count = static_cast<int>(std::min<std::size_t>(4, n - i));
    const LineCoefficientTask* t[4];
    const LineInfluenceGeometry* g[4];
    for (int l = 0; l < 4; ++l) {
      t[l] = &tasks[i + static_cast<std::size_t>(std::min(l, count - 1))];
      g[l] = t[l]->g ? t[l]->g : &kNoGeometry;
    }
    Lanes L;
    LoadLanes(z, g, count, 1, L);
    L.Nmax = 0;
    for (int l = 0; l < 4; ++l) {
      L.k[l] = -1;  // no order reaches it: the lane stores nothing
      L.out[l] = nullptr;
    }
    int lanes = 0;
    for (int l = 0; l < count; ++l) {
      if (!t[l]->out) continue;
      if (L.degenerate[l] || L.guarded[l]) {
        LineInfluenceGeometry one = *t[l]->g;
        one.N = t[l]->k;
        double phi[maxorder + 1];
        LINEINFLUENCE(z, one, fg, FARMOMENTS(), 1, true, false, phi, nullptr);
        *t[l]->out = phi[t[l]->k];
        continue;
      }
      L.k[l] = t[l]->k;
      L.out[l] = t[l]->out;
      L.Nmax = std::max(L.Nmax, t[l]->k);
      ++lanes;
    }
    if (lanes == 0) continue;
    NearLanes<true, false>(L, fg, StoreCoefficient{L});
  }
}

TOVEL_TARGET_AVX2 void InfluencesAvx2(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg,
                                      const FarMoments& D, int forceNear) {
  Influences(z, tasks, n, fg, D, forceNear);
}

void InfluencesPlain(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg,
                     const FarMoments& D, int forceNear) {
  Influences(z, tasks, n, fg, D, forceNear);
}

TOVEL_TARGET_AVX2 void NearCoefficientsAvx2(complex z, const LineCoefficientTask* tasks, std::size_t n,
                                            const FGTables& fg) {
  NearCoefficients(z, tasks, n, fg);
}

void NearCoefficientsPlain(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg) {
  NearCoefficients(z, tasks, n, fg);
}

}  // namespace

void LINEINFLUENCES(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg, const FarMoments& D,
                    int forceNear) {
  if (simd::UseAvx2()) {
    InfluencesAvx2(z, tasks, n, fg, D, forceNear);
  } else {
    InfluencesPlain(z, tasks, n, fg, D, forceNear);
  }
}

void LINENEARCOEFFICIENTS(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg) {
  if (simd::UseAvx2()) {
    NearCoefficientsAvx2(z, tasks, n, fg);
  } else {
    NearCoefficientsPlain(z, tasks, n, fg);
  }
}

}  // namespace tovel
