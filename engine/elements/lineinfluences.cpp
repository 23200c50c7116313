#include "elements/lineinfluences.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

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
using simd::Load;
using simd::Log;
using simd::Select;
using simd::v4d;
using simd::v4l;

const LineInfluenceGeometry kNoGeometry{};

// Log of the lanes of two vectors, with one test of whether all eight lanes are positive normal
// numbers (Log's own test, once for both): the same bits as Log(a) and Log(b).
TOVEL_INLINE void Log2(v4d a, v4d b, v4d& la, v4d& lb) {
  const v4d low = Broadcast(std::numeric_limits<double>::min()), high = Broadcast(simd::vecmath::kMax);
  if (AllLanes((a >= low) & (a <= high) & (b >= low) & (b <= high))) {
    la = simd::vecmath::LogLanes<false>(a);
    lb = simd::vecmath::LogLanes<false>(b);
  } else {
    la = Log(a);
    lb = Log(b);
  }
}

// A batch is read four tasks (a quad) at a time. Four elements of the far series alike in
// order, term count and wanted outputs (the common case: most elements of a model are far from
// most points, and a string's elements are alike) are worked at once as they are read
// (FarQuads). The others are sorted into the elements of the near and of the far series, in
// structure-of-arrays form, up to this many of each, and each of the two is then worked in
// passes over all its quads (the logarithms, then the series and their outputs); the rare
// paths go to LINEINFLUENCE itself.
constexpr int kChunk = 64;

// What the passes need to know of each quad of a series.
struct QuadInfo {
  int Nmax, tmax;
  bool anyEnds, anyPhi, anyW;
  bool uniform;    // one order, and every lane wants the same outputs
  bool sameTerms;  // one far-term count
};

// The elements of one series within a chunk, four to a quad, padded to whole quads (padding
// repeats the last element and stores nothing).
struct Series {
  int size = 0;
  int from = 0;  // the first coefficient written: phi[n - from] (influence tasks)
  alignas(32) double Zr[kChunk], Zi[kChunk], lr[kChunk], li[kChunk], cr[kChunk], ci[kChunk];
  alignas(32) double logrho1[kChunk], logrho2[kChunk], ends[kChunk];
  // From the logarithm pass: the end terms' log1 and log2, and L = log((Z - 1)/(Z + 1)).
  alignas(32) double log1[kChunk], log2[kChunk], Lr[kChunk], Li[kChunk];
  int N[kChunk], terms[kChunk];  // N: the order, or the coefficient k (coefficient tasks)
  double* phi[kChunk];           // or the coefficient's output
  double* W[kChunk];
  QuadInfo info[kChunk / 4];  // by Pad
};

// Four elements side by side as LoadQuad leaves them: their geometry, the local coordinate Z of
// the point as LINEINFLUENCE forms it off the end guards, Quotient(2z - z1 - z2, length), and
// the masks that sort them.
struct Quad {
  v4d Zr, Zi, lr, li, cr, ci, logrho1, logrho2, ends;
  v4l guarded;     // the point lies within the end guard (LINEINFLUENCE moves it)
  v4l degenerate;  // zero length
  v4l near;        // the near series
};

TOVEL_INLINE v4d Lane4(double a, double b, double c, double d) { return v4d{a, b, c, d}; }

using v2d = double __attribute__((vector_size(16)));

TOVEL_INLINE v2d Pair(const complex& c) {
  v2d v;
  std::memcpy(&v, &c, sizeof v);
  return v;
}

// The real and imaginary parts of four complex numbers, from two loads of each.
TOVEL_INLINE void Load4(const complex& a, const complex& b, const complex& c, const complex& d, v4d& re, v4d& im) {
  const v4d ac = __builtin_shufflevector(Pair(a), Pair(c), 0, 1, 2, 3);
  const v4d bd = __builtin_shufflevector(Pair(b), Pair(d), 0, 1, 2, 3);
  re = __builtin_shufflevector(ac, bd, 0, 4, 2, 6);
  im = __builtin_shufflevector(ac, bd, 1, 5, 3, 7);
}

// The end terms' part of a quad (LoadQuad leaves it out where it is told to).
TOVEL_INLINE void LoadEnds(const LineInfluenceGeometry* const* g, Quad& q) {
  const LineInfluenceGeometry &g0 = *g[0], &g1 = *g[1], &g2 = *g[2], &g3 = *g[3];
  q.logrho1 = Lane4(g0.logrho1, g1.logrho1, g2.logrho1, g3.logrho1);
  q.logrho2 = Lane4(g0.logrho2, g1.logrho2, g2.logrho2, g3.logrho2);
  q.ends = Lane4(g0.hasEnds, g1.hasEnds, g2.hasEnds, g3.hasEnds);
}

// The geometry of a quad that LoadQuad reads apart from the point: the end points and the far
// radius besides what the quad keeps.
struct QuadGeometry {
  v4d z1r, z1i, z2r, z2i, R;
};

template <bool ends = true>
TOVEL_INLINE void LoadGeometry(const LineInfluenceGeometry* const* g, Quad& q, QuadGeometry& e) {
  const LineInfluenceGeometry &g0 = *g[0], &g1 = *g[1], &g2 = *g[2], &g3 = *g[3];
  Load4(g0.z1, g1.z1, g2.z1, g3.z1, e.z1r, e.z1i);
  Load4(g0.z2, g1.z2, g2.z2, g3.z2, e.z2r, e.z2i);
  Load4(g0.length, g1.length, g2.length, g3.length, q.lr, q.li);
  Load4(g0.c, g1.c, g2.c, g3.c, q.cr, q.ci);
  if constexpr (ends) LoadEnds(g, q);
  e.R = Lane4(g0.R, g1.R, g2.R, g3.R);
}

// The point's part of LoadQuad, from the quad's geometry (q's length and the end points).
TOVEL_INLINE void PointOfQuad(complex z, const QuadGeometry& e, int forceNear, Quad& q) {
  const double zr = z.real(), zi = z.imag();
  const v4d d1r = zr - e.z1r, d1i = zi - e.z1i, d2r = zr - e.z2r, d2i = zi - e.z2i;
  const double guard2 = kLineEndGuard * kLineEndGuard;
  q.guarded = (d1r * d1r + d1i * d1i < guard2) | (d2r * d2r + d2i * d2i < guard2);
  q.degenerate = (q.lr == 0.0) & (q.li == 0.0);
  const v4d ar = (2.0 * zr - e.z1r) - e.z2r, ai = (2.0 * zi - e.z1i) - e.z2i;
  const v4d dl = q.lr * q.lr + q.li * q.li;
  q.Zr = (ar * q.lr + ai * q.li) / dl;
  q.Zi = (ai * q.lr - ar * q.li) / dl;
  q.near = forceNear == 1 ? (v4l{} == v4l{}) : q.Zr * q.Zr + q.Zi * q.Zi < e.R * e.R;
}

template <bool ends = true>
TOVEL_INLINE void LoadQuad(complex z, const LineInfluenceGeometry* const* g, int forceNear, Quad& q) {
  QuadGeometry e;
  LoadGeometry<ends>(g, q, e);
  PointOfQuad(z, e, forceNear, q);
}

// Appends lane l of a quad to a series.
TOVEL_INLINE void Append(Series& s, const Quad& q, int l, const LineInfluenceGeometry& g, int N, double* phi,
                         double* W) {
  const int i = s.size++;
  s.Zr[i] = q.Zr[l];
  s.Zi[i] = q.Zi[l];
  s.lr[i] = q.lr[l];
  s.li[i] = q.li[l];
  s.cr[i] = q.cr[l];
  s.ci[i] = q.ci[l];
  s.logrho1[i] = q.logrho1[l];
  s.logrho2[i] = q.logrho2[l];
  s.ends[i] = q.ends[l];
  s.N[i] = N;
  s.terms[i] = g.terms;
  s.phi[i] = phi;
  s.W[i] = W;
}

// Appends a whole quad to a series that holds whole quads: the elements' orders (or
// coefficients) N and outputs phi, W.
TOVEL_INLINE void AppendQuad(Series& s, const Quad& q, const LineInfluenceGeometry* const* g, const int* N,
                             double* const* phi, double* const* W) {
  const int i = s.size;
  simd::Store(s.Zr + i, q.Zr);
  simd::Store(s.Zi + i, q.Zi);
  simd::Store(s.lr + i, q.lr);
  simd::Store(s.li + i, q.li);
  simd::Store(s.cr + i, q.cr);
  simd::Store(s.ci + i, q.ci);
  simd::Store(s.logrho1 + i, q.logrho1);
  simd::Store(s.logrho2 + i, q.logrho2);
  simd::Store(s.ends + i, q.ends);
  for (int l = 0; l < 4; ++l) {
    s.N[i + l] = N[l];
    s.terms[i + l] = g[l]->terms;
    s.phi[i + l] = phi[l];
    s.W[i + l] = W[l];
  }
  s.size += 4;
}

TOVEL_INLINE QuadInfo Describe(const Series& s, int i) {
  QuadInfo q;
  const int* N = s.N + i;
  const int* t = s.terms + i;
  const double* e = s.ends + i;
  q.Nmax = std::max(std::max(N[0], N[1]), std::max(N[2], N[3]));
  q.tmax = std::max(std::max(t[0], t[1]), std::max(t[2], t[3]));
  q.sameTerms = t[0] == t[1] && t[0] == t[2] && t[0] == t[3];
  q.anyEnds = e[0] != 0.0 || e[1] != 0.0 || e[2] != 0.0 || e[3] != 0.0;
  double* const* phi = s.phi + i;
  double* const* W = s.W + i;
  q.anyPhi = phi[0] || phi[1] || phi[2] || phi[3];
  q.anyW = W[0] || W[1] || W[2] || W[3];
  const bool allPhi = phi[0] && phi[1] && phi[2] && phi[3], allW = W[0] && W[1] && W[2] && W[3];
  q.uniform = N[0] == N[1] && N[0] == N[2] && N[0] == N[3] && allPhi == q.anyPhi && allW == q.anyW;
  return q;
}

// Pads a series to whole quads.
TOVEL_INLINE void Pad(Series& s) {
  while (s.size % 4 != 0) {
    const int i = s.size++, j = i - 1;
    s.Zr[i] = s.Zr[j];
    s.Zi[i] = s.Zi[j];
    s.lr[i] = s.lr[j];
    s.li[i] = s.li[j];
    s.cr[i] = s.cr[j];
    s.ci[i] = s.ci[j];
    s.logrho1[i] = s.logrho1[j];
    s.logrho2[i] = s.logrho2[j];
    s.ends[i] = s.ends[j];
    s.N[i] = s.N[j];
    s.terms[i] = s.terms[j];
    s.phi[i] = nullptr;
    s.W[i] = nullptr;
  }
  for (int i = 0; i < s.size; i += 4) s.info[i / 4] = Describe(s, i);
}

// One quad of a series, as its passes read it.
struct Lanes : QuadInfo {
  const Series& s;
  int i;  // its first element
  v4d Zr, Zi, lr, li, cr, ci, logrho1, logrho2;
  v4l ends;

  TOVEL_INLINE Lanes(const Series& series, int first)
      : QuadInfo(series.info[first / 4]), s(series), i(first) {
    Zr = Load(s.Zr + i);
    Zi = Load(s.Zi + i);
    lr = Load(s.lr + i);
    li = Load(s.li + i);
    cr = Load(s.cr + i);
    ci = Load(s.ci + i);
    logrho1 = Load(s.logrho1 + i);
    logrho2 = Load(s.logrho2 + i);
    ends = Load(s.ends + i) != 0.0;
  }
};

// The end terms' logarithms log1 = log |Z + 1| - log rho1 and log2 = log |Z - 1| - log rho2.
TOVEL_INLINE void EndLogs(v4d Zr, v4d Zi, v4d logrho1, v4d logrho2, v4d& log1, v4d& log2) {
  const v4d pr = Zr + 1.0, mr = Zr - 1.0;
  v4d l1, l2;
  Log2(pr * pr + Zi * Zi, mr * mr + Zi * Zi, l1, l2);
  log1 = 0.5 * l1 - logrho1;
  log2 = 0.5 * l2 - logrho2;
}

// The near series' L = Plog((Z - 1)/(Z + 1)).
TOVEL_INLINE void NearQuotient(v4d Zr, v4d Zi, v4d& qr, v4d& qi) {
  const v4d ar = Zr - 1.0, br = Zr + 1.0;
  const v4d dq = br * br + Zi * Zi;
  qr = (ar * br + Zi * Zi) / dq;
  qi = (Zi * br - ar * Zi) / dq;
}

TOVEL_INLINE void NearLog(v4d Zr, v4d Zi, v4d& Lr, v4d& Li) {
  v4d qr, qi;
  NearQuotient(Zr, Zi, qr, qi);
  Lr = 0.5 * Log(qr * qr + qi * qi);
  Li = Atan2(qi + 0.0, qr);
}

// NearLog of two quads, their logarithms tested together (Log2).
TOVEL_INLINE void NearLogs(const v4d* Zr, const v4d* Zi, v4d* Lr, v4d* Li) {
  v4d qr[2], qi[2];
  NearQuotient(Zr[0], Zi[0], qr[0], qi[0]);
  NearQuotient(Zr[1], Zi[1], qr[1], qi[1]);
  v4d l0, l1;
  Log2(qr[0] * qr[0] + qi[0] * qi[0], qr[1] * qr[1] + qi[1] * qi[1], l0, l1);
  Lr[0] = 0.5 * l0;
  Lr[1] = 0.5 * l1;
  Li[0] = Atan2(qi[0] + 0.0, qr[0]);
  Li[1] = Atan2(qi[1] + 0.0, qr[1]);
}

// The Chebyshev polynomials T_j(Z) for j = 0 .. max(N, 1).
TOVEL_INLINE void ChebyshevT(v4d Zr, v4d Zi, int N, v4d* Tr, v4d* Ti) {
  Tr[0] = Broadcast(1.0);
  Ti[0] = Broadcast(0.0);
  Tr[1] = Zr;
  Ti[1] = Zi;
  for (int j = 1; j < N; ++j) {
    Tr[j + 1] = 2.0 * (Zr * Tr[j] - Zi * Ti[j]) - Tr[j - 1];
    Ti[j + 1] = 2.0 * (Zr * Ti[j] + Zi * Tr[j]) - Ti[j - 1];
  }
}

// The near series' phi of coefficient n without its end terms: Re(c (T_n L + sum_j F(n, j) T_j)).
TOVEL_INLINE v4d NearPhi(const FGTables& fg, int n, v4d Lr, v4d Li, const v4d* Tr, const v4d* Ti, v4d cr, v4d ci) {
  v4d sr = Lr * Tr[n] - Li * Ti[n], si = Lr * Ti[n] + Li * Tr[n];
  for (int j = n - 1; j >= 0; j -= 2) {
    const double f = fg.F[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
    sr += f * Tr[j];
    si += f * Ti[j];
  }
  return cr * sr - ci * si;
}

// Coefficient n's end terms added to its phi, in the lanes with end terms.
TOVEL_INLINE v4d AddEndPhi(v4l ends, int n, v4d log1, v4d log2, v4d phi) {
  const double sign = n % 2 == 0 ? 1.0 : -1.0;
  return Select(ends, phi + (0.5 / pi) * (sign * log1 - log2), phi);
}

// The logarithms of a quad: the end terms' (where the potential is wanted), and for the near
// series L.
TOVEL_INLINE void Logarithms(Series& s, bool near) {
  for (int i = 0; i < s.size; i += 4) {
    const Lanes L(s, i);
    if (L.anyEnds && L.anyPhi) {
      v4d log1, log2;
      EndLogs(L.Zr, L.Zi, L.logrho1, L.logrho2, log1, log2);
      simd::Store(s.log1 + i, log1);
      simd::Store(s.log2 + i, log2);
    }
    if (near) {
      v4d Lr, Li;
      NearLog(L.Zr, L.Zi, Lr, Li);
      simd::Store(s.Lr + i, Lr);
      simd::Store(s.Li + i, Li);
    }
  }
}

// The end-point sinks of LINEINFLUENCE: log1, log2 (potential) and r1, r2 (discharge).
struct EndTerms {
  v4d log1, log2, r1r, r1i, r2r, r2i;
};

template <bool P, bool Wt>
TOVEL_INLINE EndTerms MakeEndTerms(const Lanes& L) {
  EndTerms e{};
  if constexpr (P) {
    e.log1 = Load(L.s.log1 + L.i);
    e.log2 = Load(L.s.log2 + L.i);
  }
  if constexpr (Wt) {
    // Quotient(Reciprocal(Z +- 1), length).
    const v4d pr = L.Zr + 1.0, mr = L.Zr - 1.0;
    const v4d m1 = pr * pr + L.Zi * L.Zi, m2 = mr * mr + L.Zi * L.Zi;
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
  if constexpr (P) phi = AddEndPhi(L.ends, n, e.log1, e.log2, phi);
  if constexpr (Wt) {
    const double sign = n % 2 == 0 ? 1.0 : -1.0;
    Wr = Select(L.ends, Wr - (1.0 / pi) * (sign * e.r1r - e.r2r), Wr);
    Wi = Select(L.ends, Wi - (1.0 / pi) * (sign * e.r1i - e.r2i), Wi);
  }
}

// The four lanes of v as coefficient n of four outputs, lane by lane with constant subscripts:
// taken from the registers, not through memory.
TOVEL_INLINE void StoreLanes(v4d v, double* a, double* b, double* c, double* d, int n) {
  a[n] = v[0];
  b[n] = v[1];
  c[n] = v[2];
  d[n] = v[3];
}

// The same for complex coefficient n of four outputs, its real and imaginary parts in re, im.
TOVEL_INLINE void StoreComplexLanes(v4d re, v4d im, double* a, double* b, double* c, double* d, int n) {
  a[2 * n] = re[0];
  a[2 * n + 1] = im[0];
  b[2 * n] = re[1];
  b[2 * n + 1] = im[1];
  c[2 * n] = re[2];
  c[2 * n + 1] = im[2];
  d[2 * n] = re[3];
  d[2 * n + 1] = im[3];
}

// Writes coefficient n of every lane whose order reaches it.
template <bool P, bool Wt>
struct StoreInfluences {
  TOVEL_INLINE void operator()(const Lanes& L, int n, v4d phi, v4d Wr, v4d Wi) const {
    double* const* p = L.s.phi + L.i;
    double* const* w = L.s.W + L.i;
    const int k = n - L.s.from;
    if (L.uniform) {
      if constexpr (P) StoreLanes(phi, p[0], p[1], p[2], p[3], k);
      if constexpr (Wt) StoreComplexLanes(Wr, Wi, w[0], w[1], w[2], w[3], k);
      return;
    }
    for (int l = 0; l < 4; ++l) {
      if (n > L.s.N[L.i + l]) continue;
      if (P && p[l]) p[l][k] = phi[l];
      if (Wt && w[l]) {
        w[l][2 * k] = Wr[l];
        w[l][2 * k + 1] = Wi[l];
      }
    }
  }
};

// Writes the potential of coefficient k of each lane.
struct StoreCoefficient {
  TOVEL_INLINE void operator()(const Lanes& L, int n, v4d phi, v4d, v4d) const {
    for (int l = 0; l < 4; ++l)
      if (L.s.phi[L.i + l] && n == L.s.N[L.i + l]) *L.s.phi[L.i + l] = phi[l];
  }
};

// The far series is worked on blocks of this many quads, the powers of all of them term by
// term: their chains of products run side by side.
constexpr int kBlock = 4;

// The terms of the far series of a block: q[m][b] = Re(-c Z^-m) and (pr, pim)[m][b] = -m Z^-m
// of quad b, zero beyond each lane's own term count.
struct FarTerms {
  v4d q[maxfarterms + 1][kBlock], pr[maxfarterms + 1][kBlock], pim[maxfarterms + 1][kBlock];
};

// Column n of the moments against a vector over the terms (v[m][b]), in LINEINFLUENCE's two
// partial sums. Lanes with fewer terms carry zeros beyond them, which leave the sums as they are.
TOVEL_INLINE v4d Dot(const FarMoments& D, int n, const v4d (*v)[kBlock], int b, int terms) {
  v4d s0 = Broadcast(0.0), s1 = Broadcast(0.0);
  const auto column = static_cast<std::size_t>(n);
  int m = 1;
  for (; m + 1 <= terms; m += 2) {
    s0 += D.D[static_cast<std::size_t>(m)][column] * v[m][b];
    s1 += D.D[static_cast<std::size_t>(m + 1)][column] * v[m + 1][b];
  }
  if (m <= terms) s0 += D.D[static_cast<std::size_t>(m)][column] * v[m][b];
  return s0 + s1;
}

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

// Whether D(m, n) = 0 for every m + n even, m = 1..terms, n = 0..N: the moments of an odd
// integrand, exactly zero as GET_CD computes them. Then Dot's partial sum of the zeros stays +0
// (products 0 v of finite v; a sum of doubles that starts at +0 never becomes -0), and its
// value is the other partial sum alone, over every other term.
TOVEL_INLINE bool HalfZero(const FarMoments& D, int N, int terms) {
  bool zero = true;
  for (int n = 0; n <= N; ++n)
    for (int m = 2 - n % 2; m <= terms; m += 2)
      zero = zero && D.D[static_cast<std::size_t>(m)][static_cast<std::size_t>(n)] == 0.0;
  return zero;
}

// Dot where HalfZero holds: the terms m = 1, 3, ... for an even n, m = 2, 4, ... for an odd one.
TOVEL_INLINE v4d HalfDot(const FarMoments& D, int n, const v4d (*v)[kBlock], int b, int terms) {
  const auto column = static_cast<std::size_t>(n);
  int m = 1 + n % 2;
  v4d s = Broadcast(0.0);
#pragma GCC unroll 4
  for (; m <= terms; m += 2) s += D.D[static_cast<std::size_t>(m)][column] * v[m][b];
  return s;
}

TOVEL_INLINE v4d HalfDot(const FarMoments& D, int n, const v4d* v, int terms) {
  const auto column = static_cast<std::size_t>(n);
  v4d s = Broadcast(0.0);
  for (int m = 1 + n % 2; m <= terms; m += 2) s += D.D[static_cast<std::size_t>(m)][column] * v[m];
  return s;
}

// The powers w^m = Reciprocal(Z)^m of the quads first, first + 4, ... (count of them), as
// LINEINFLUENCE forms them: power = Times(power, w) from 1.
template <int count>
TOVEL_INLINE void FarPowers(const Series& s, int first, bool wantW, FarTerms& f) {
  v4d wr[kBlock], wi[kBlock], powr[kBlock], powi[kBlock];
  int terms = 0;
  for (int b = 0; b < count; ++b) {
    const int i = first + 4 * b;
    const v4d Zr = Load(s.Zr + i), Zi = Load(s.Zi + i);
    const v4d d = Zr * Zr + Zi * Zi;
    wr[b] = Zr / d;
    wi[b] = -Zi / d;
    powr[b] = Broadcast(1.0);
    powi[b] = Broadcast(0.0);
    terms = std::max(terms, s.info[i / 4].tmax);
  }
  for (int m = 1; m <= terms; ++m) {
    for (int b = 0; b < count; ++b) {
      const int i = first + 4 * b;
      const v4d r = powr[b] * wr[b] - powi[b] * wi[b], im = powr[b] * wi[b] + powi[b] * wr[b];
      powr[b] = r;
      powi[b] = im;
      v4d qm = -(Load(s.cr + i) * r - Load(s.ci + i) * im);
      v4d prm = static_cast<double>(-m) * r, pim = static_cast<double>(-m) * im;
      if (!s.info[i / 4].sameTerms) {
        const int* t = s.terms + i;
        const v4l within = static_cast<double>(m) <= Lane4(t[0], t[1], t[2], t[3]);
        qm = Select(within, qm, Broadcast(0.0));
        prm = Select(within, prm, Broadcast(0.0));
        pim = Select(within, pim, Broadcast(0.0));
      }
      f.q[m][b] = qm;
      if (wantW) {
        f.pr[m][b] = prm;
        f.pim[m][b] = pim;
      }
    }
  }
}

// Phi_n = -sum_m D(m, n) Z^(-m) over each lane's far terms, for quad b of a block.
template <bool P, bool Wt, class Emit>
TOVEL_INLINE void FarLanes(const Lanes& L, const FarMoments& D, bool half, const FarTerms& f, int b,
                          const Emit& emit) {
  const int terms = L.tmax;
  // 2.0 * Quotient(c, Times(length, Z)).
  v4d fr = Broadcast(0.0), fi = Broadcast(0.0);
  if constexpr (Wt) {
    const v4d tr = L.lr * L.Zr - L.li * L.Zi, ti = L.lr * L.Zi + L.li * L.Zr;
    const v4d dt = tr * tr + ti * ti;
    fr = 2.0 * ((L.cr * tr + L.ci * ti) / dt);
    fi = 2.0 * ((L.ci * tr - L.cr * ti) / dt);
  }
  const EndTerms e = L.anyEnds ? MakeEndTerms<P, Wt>(L) : EndTerms{};
  for (int n = L.s.from; n <= L.Nmax; ++n) {
    v4d phi = Broadcast(0.0), Wr = Broadcast(0.0), Wi = Broadcast(0.0);
    if constexpr (P) phi = half ? HalfDot(D, n, f.q, b, terms) : Dot(D, n, f.q, b, terms);
    if constexpr (Wt) {
      const v4d x = half ? HalfDot(D, n, f.pr, b, terms) : Dot(D, n, f.pr, b, terms);
      const v4d y = half ? HalfDot(D, n, f.pim, b, terms) : Dot(D, n, f.pim, b, terms);
      Wr = fr * x - fi * y;
      Wi = fr * y + fi * x;
    }
    if (L.anyEnds) AddEndTerms<P, Wt>(L, e, n, phi, Wr, Wi);
    emit(L, n, phi, Wr, Wi);
  }
}

// Phi_n = T_n L + sum_j F(n, j) T_j and Phi_n' = T_n' L + T_n 2/(Z^2 - 1) + sum_j G(n, j) T_j,
// up to the highest order of the lanes.
template <bool P, bool Wt, class Emit>
TOVEL_INLINE void NearLanes(const Lanes& L, const FGTables& fg, const Emit& emit) {
  const int N = L.Nmax;
  const v4d Zr = L.Zr, Zi = L.Zi;
  const v4d Lr = Load(L.s.Lr + L.i), Li = Load(L.s.Li + L.i);
  v4d Tr[maxorder + 2], Ti[maxorder + 2], Ur[maxorder + 2], Ui[maxorder + 2];
  ChebyshevT(Zr, Zi, N, Tr, Ti);
  if constexpr (Wt) {
    Ur[0] = Broadcast(1.0);
    Ui[0] = Broadcast(0.0);
    Ur[1] = 2.0 * Zr;
    Ui[1] = 2.0 * Zi;
    for (int j = 1; j < N; ++j) {
      Ur[j + 1] = 2.0 * (Zr * Ur[j] - Zi * Ui[j]) - Ur[j - 1];
      Ui[j + 1] = 2.0 * (Zr * Ui[j] + Zi * Ur[j]) - Ui[j - 1];
    }
  }
  // 2.0 * Reciprocal(Times(Z - 1.0, Z + 1.0)) and -2.0 * Quotient(c, length).
  v4d dr = Broadcast(0.0), di = Broadcast(0.0), fr = Broadcast(0.0), fi = Broadcast(0.0);
  if constexpr (Wt) {
    const v4d ar = Zr - 1.0, br = Zr + 1.0;
    const v4d mr = ar * br - Zi * Zi, mi = ar * Zi + Zi * br;
    const v4d dm = mr * mr + mi * mi;
    dr = 2.0 * (mr / dm);
    di = 2.0 * (-mi / dm);
    const v4d dl = L.lr * L.lr + L.li * L.li;
    fr = -2.0 * ((L.cr * L.lr + L.ci * L.li) / dl);
    fi = -2.0 * ((L.ci * L.lr - L.cr * L.li) / dl);
  }
  const EndTerms e = L.anyEnds ? MakeEndTerms<P, Wt>(L) : EndTerms{};
  for (int n = L.s.from; n <= N; ++n) {
    v4d phi = Broadcast(0.0), Wr = Broadcast(0.0), Wi = Broadcast(0.0);
    if constexpr (P) phi = NearPhi(fg, n, Lr, Li, Tr, Ti, L.cr, L.ci);
    if constexpr (Wt) {
      v4d sr = dr * Tr[n] - di * Ti[n], si = dr * Ti[n] + di * Tr[n];
      if (n > 0) {
        const v4d ur = static_cast<double>(n) * Ur[n - 1], ui = static_cast<double>(n) * Ui[n - 1];
        sr += Lr * ur - Li * ui;
        si += Lr * ui + Li * ur;
      }
      for (int j = n - 2; j >= 0; j -= 2) {
        const double g = fg.G[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
        sr += g * Tr[j];
        si += g * Ti[j];
      }
      Wr = fr * sr - fi * si;
      Wi = fr * si + fi * sr;
    }
    if (L.anyEnds) AddEndTerms<P, Wt>(L, e, n, phi, Wr, Wi);
    emit(L, n, phi, Wr, Wi);
  }
}

// Whether HalfZero holds for an order and term count, remembered for the last pair asked. For
// the process-wide moments, which never change, it is found once for the largest order and
// term count (and then holds for all smaller ones).
struct HalfZeroCache {
  const FarMoments& D;
  int N = -1, terms = -1;
  bool half = false;
  bool all = &D == &FARMOMENTS() && [] {
    static const bool zeros = HalfZero(FARMOMENTS(), maxorder, maxfarterms);
    return zeros;
  }();
  TOVEL_INLINE bool operator()(int order, int count) {
    if (all) return true;
    if (order != N || count != terms) {
      N = order;
      terms = count;
      half = HalfZero(D, N, terms);
    }
    return half;
  }
};

// The common case in one go: four elements of the far series with one order and one term
// count, each wanting the same outputs (phi[l], W[l]), from the quad as LoadQuad leaves it.
template <bool P, bool Wt>
TOVEL_INLINE void FarQuad(const Quad& L, int N, int terms, const LineInfluenceTask* const* t, const FarMoments& D,
                          bool half, int from) {
  v4d q[maxfarterms + 1], pr[maxfarterms + 1], pim[maxfarterms + 1];
  const v4d d = L.Zr * L.Zr + L.Zi * L.Zi;
  const v4d wr = L.Zr / d, wi = -L.Zi / d;
  v4d powr = Broadcast(1.0), powi = Broadcast(0.0);
  for (int m = 1; m <= terms; ++m) {
    const v4d r = powr * wr - powi * wi, i = powr * wi + powi * wr;
    powr = r;
    powi = i;
    q[m] = -(L.cr * powr - L.ci * powi);
    if constexpr (Wt) {
      pr[m] = static_cast<double>(-m) * powr;
      pim[m] = static_cast<double>(-m) * powi;
    }
  }
  v4d fr = Broadcast(0.0), fi = Broadcast(0.0);
  if constexpr (Wt) {
    const v4d tr = L.lr * L.Zr - L.li * L.Zi, ti = L.lr * L.Zi + L.li * L.Zr;
    const v4d dt = tr * tr + ti * ti;
    fr = 2.0 * ((L.cr * tr + L.ci * ti) / dt);
    fi = 2.0 * ((L.ci * tr - L.cr * ti) / dt);
  }
  const v4l ends = L.ends != 0.0;
  const bool anyEnds = AnyLane(ends), allEnds = AllLanes(ends);
  EndTerms e{};
  if (anyEnds) {
    const v4d pz = L.Zr + 1.0, mz = L.Zr - 1.0;
    const v4d m1 = pz * pz + L.Zi * L.Zi, m2 = mz * mz + L.Zi * L.Zi;
    if constexpr (P) {
      v4d l1, l2;
      Log2(m1, m2, l1, l2);
      e.log1 = 0.5 * l1 - L.logrho1;
      e.log2 = 0.5 * l2 - L.logrho2;
    }
    if constexpr (Wt) {
      const v4d dl = L.lr * L.lr + L.li * L.li;
      const v4d a1r = pz / m1, a1i = -L.Zi / m1, a2r = mz / m2, a2i = -L.Zi / m2;
      e.r1r = (a1r * L.lr + a1i * L.li) / dl;
      e.r1i = (a1i * L.lr - a1r * L.li) / dl;
      e.r2r = (a2r * L.lr + a2i * L.li) / dl;
      e.r2i = (a2i * L.lr - a2r * L.li) / dl;
    }
  }
  double *p0 = t[0]->phi, *p1 = t[1]->phi, *p2 = t[2]->phi, *p3 = t[3]->phi;
  double *w0 = t[0]->W, *w1 = t[1]->W, *w2 = t[2]->W, *w3 = t[3]->W;
  for (int n = from; n <= N; ++n) {
    const double sign = n % 2 == 0 ? 1.0 : -1.0;
    if constexpr (P) {
      v4d phi = half ? HalfDot(D, n, q, terms) : Dot(D, n, q, terms);
      if (allEnds) {
        phi = phi + (0.5 / pi) * (sign * e.log1 - e.log2);
      } else if (anyEnds) {
        phi = Select(ends, phi + (0.5 / pi) * (sign * e.log1 - e.log2), phi);
      }
      StoreLanes(phi, p0, p1, p2, p3, n - from);
    }
    if constexpr (Wt) {
      const v4d x = half ? HalfDot(D, n, pr, terms) : Dot(D, n, pr, terms);
      const v4d y = half ? HalfDot(D, n, pim, terms) : Dot(D, n, pim, terms);
      v4d Wr = fr * x - fi * y, Wi = fr * y + fi * x;
      if (anyEnds) {
        Wr = Select(ends, Wr - (1.0 / pi) * (sign * e.r1r - e.r2r), Wr);
        Wi = Select(ends, Wi - (1.0 / pi) * (sign * e.r1i - e.r2i), Wi);
      }
      StoreComplexLanes(Wr, Wi, w0, w1, w2, w3, n - from);
    }
  }
}

// The orders up to this one take FarQuadOrder where the moments have their zeros (HalfZero).
constexpr int kSmallFarOrder = 4;

// What FarQuads reads of a quad of far elements: the quad as LoadQuad leaves it, the tasks, and
// how many of its elements have end terms.
struct FarQuadRead {
  Quad q;
  const LineInfluenceTask* t[4];
  int endCount;
};

// FarQuad for count quads of one order N known at compile time, where HalfZero holds: the
// powers and the sums in one loop over the terms, the sums of the N + 1 coefficients in
// registers. Each sum adds the same products in the same order as HalfDot, from +0, so the
// outputs are FarQuad's bits; only the work around them is less (no vectors over the terms
// written and read back, no moment looked up by a computed subscript). Two quads are worked
// step by step side by side, so that their chains of dependent operations (the divisions, the
// powers, the logarithms) overlap.
// realC: every lane's c is real (ci = +0, every kind but the doublet). The term Re(-c w^m) is
// then (-cr) Re(w^m): -(cr r - 0 i) differs from it at most in the sign of a zero, and a zero
// added to a sum that starts at +0 leaves it as it is.
// With `out`, the potentials go to out[b][n] (P alone) instead of the tasks' outputs.
// The coefficients from `from` on (0 or 1), to phi[n - from] of the outputs: a constant not
// wanted is not summed.
template <int count, int N, bool P, bool Wt, bool realC, int from>
TOVEL_INLINE void FarQuadOrder(const FarQuadRead* R, int terms, const FarMoments& D,
                               v4d (*out)[kSmallFarOrder + 1] = nullptr) {
  v4d s[count][N + 1], x[count][N + 1], y[count][N + 1];
  v4d wr[count], wi[count], powr[count], powi[count], ncr[count];
#pragma GCC unroll 2
  for (int b = 0; b < count; ++b) {
    const Quad& L = R[b].q;
#pragma GCC unroll 32
    for (int n = 0; n <= N; ++n) s[b][n] = x[b][n] = y[b][n] = Broadcast(0.0);
    const v4d d = L.Zr * L.Zr + L.Zi * L.Zi;
    wr[b] = L.Zr / d;
    wi[b] = -L.Zi / d;
    powr[b] = Broadcast(1.0);
    powi[b] = Broadcast(0.0);
    ncr[b] = -L.cr;
  }
  // Term m: the next power, and its products with the moments D(m, n) of the coefficients n
  // of the other parity (odd m: the even n).
  const auto term = [&](int m, auto odd) __attribute__((always_inline)) {
    const double* Dm = D.D[static_cast<std::size_t>(m)].data();
#pragma GCC unroll 2
    for (int b = 0; b < count; ++b) {
      const Quad& L = R[b].q;
      const v4d r = powr[b] * wr[b] - powi[b] * wi[b], i = powr[b] * wi[b] + powi[b] * wr[b];
      powr[b] = r;
      powi[b] = i;
      v4d q{}, pr{}, pim{};
      if constexpr (P && realC) q = ncr[b] * r;
      if constexpr (P && !realC) q = -(L.cr * r - L.ci * i);
      if constexpr (Wt) {
        pr = static_cast<double>(-m) * r;
        pim = static_cast<double>(-m) * i;
      }
#pragma GCC unroll 32
      for (int n = decltype(odd)::value ? 0 : 1; n <= N; n += 2) {
        if (n < from) continue;
        if constexpr (P) s[b][n] += Dm[n] * q;
        if constexpr (Wt) {
          x[b][n] += Dm[n] * pr;
          y[b][n] += Dm[n] * pim;
        }
      }
    }
  };
  int m = 1;
  for (; m + 1 <= terms; m += 2) {
    term(m, std::true_type{});
    term(m + 1, std::false_type{});
  }
  if (m <= terms) term(m, std::true_type{});

  v4d fr[count], fi[count];
  v4l ends[count];
  bool anyEnds[count], allEnds[count];
  EndTerms e[count];
#pragma GCC unroll 2
  for (int b = 0; b < count; ++b) {
    const Quad& L = R[b].q;
    if constexpr (Wt) {
      const v4d tr = L.lr * L.Zr - L.li * L.Zi, ti = L.lr * L.Zi + L.li * L.Zr;
      const v4d dt = tr * tr + ti * ti;
      fr[b] = 2.0 * ((L.cr * tr + L.ci * ti) / dt);
      fi[b] = 2.0 * ((L.ci * tr - L.cr * ti) / dt);
    }
    anyEnds[b] = R[b].endCount > 0;
    allEnds[b] = R[b].endCount == 4;
    ends[b] = v4l{};
    if (anyEnds[b] && !allEnds[b]) ends[b] = L.ends != 0.0;
    e[b] = EndTerms{};
    if (!anyEnds[b]) continue;
    const v4d pz = L.Zr + 1.0, mz = L.Zr - 1.0;
    const v4d m1 = pz * pz + L.Zi * L.Zi, m2 = mz * mz + L.Zi * L.Zi;
    if constexpr (P) {
      v4d l1, l2;
      Log2(m1, m2, l1, l2);
      e[b].log1 = 0.5 * l1 - L.logrho1;
      e[b].log2 = 0.5 * l2 - L.logrho2;
    }
    if constexpr (Wt) {
      const v4d dl = L.lr * L.lr + L.li * L.li;
      const v4d a1r = pz / m1, a1i = -L.Zi / m1, a2r = mz / m2, a2i = -L.Zi / m2;
      e[b].r1r = (a1r * L.lr + a1i * L.li) / dl;
      e[b].r1i = (a1i * L.lr - a1r * L.li) / dl;
      e[b].r2r = (a2r * L.lr + a2i * L.li) / dl;
      e[b].r2i = (a2i * L.lr - a2r * L.li) / dl;
    }
  }
#pragma GCC unroll 2
  for (int b = 0; b < count; ++b) {
    const LineInfluenceTask* const* t = R[b].t;
    double *p0 = t[0]->phi, *p1 = t[1]->phi, *p2 = t[2]->phi, *p3 = t[3]->phi;
    double *w0 = t[0]->W, *w1 = t[1]->W, *w2 = t[2]->W, *w3 = t[3]->W;
#pragma GCC unroll 32
    for (int n = from; n <= N; ++n) {
      const double sign = n % 2 == 0 ? 1.0 : -1.0;
      if constexpr (P) {
        v4d phi = s[b][n];
        if (allEnds[b]) {
          phi = phi + (0.5 / pi) * (sign * e[b].log1 - e[b].log2);
        } else if (anyEnds[b]) {
          phi = Select(ends[b], phi + (0.5 / pi) * (sign * e[b].log1 - e[b].log2), phi);
        }
        if (out)
          out[b][n] = phi;
        else
          StoreLanes(phi, p0, p1, p2, p3, n - from);
      }
      if constexpr (Wt) {
        v4d Wr = fr[b] * x[b][n] - fi[b] * y[b][n], Wi = fr[b] * y[b][n] + fi[b] * x[b][n];
        if (allEnds[b]) {
          Wr = Wr - (1.0 / pi) * (sign * e[b].r1r - e[b].r2r);
          Wi = Wi - (1.0 / pi) * (sign * e[b].r1i - e[b].r2i);
        } else if (anyEnds[b]) {
          Wr = Select(ends[b], Wr - (1.0 / pi) * (sign * e[b].r1r - e[b].r2r), Wr);
          Wi = Select(ends[b], Wi - (1.0 / pi) * (sign * e[b].r1i - e[b].r2i), Wi);
        }
        StoreComplexLanes(Wr, Wi, w0, w1, w2, w3, n - from);
      }
    }
  }
}

// FarQuadOrder for count quads of the order N (at most kSmallFarOrder).
template <int count, bool P, bool Wt, bool realC, int from>
TOVEL_INLINE void FarQuadsOfOrder(const FarQuadRead* R, int N, int terms, const FarMoments& D,
                                  v4d (*out)[kSmallFarOrder + 1]) {
  switch (N) {
    case 0:
      return FarQuadOrder<count, 0, P, Wt, realC, from>(R, terms, D, out);
    case 1:
      return FarQuadOrder<count, 1, P, Wt, realC, from>(R, terms, D, out);
    case 2:
      return FarQuadOrder<count, 2, P, Wt, realC, from>(R, terms, D, out);
    case 3:
      return FarQuadOrder<count, 3, P, Wt, realC, from>(R, terms, D, out);
    default:
      return FarQuadOrder<count, kSmallFarOrder, P, Wt, realC, from>(R, terms, D, out);
  }
}

// The same, with the shorter potential terms where every lane's c is real, from the first
// coefficient wanted.
template <int count, bool P, bool Wt>
TOVEL_INLINE void FarQuadsOfC(const FarQuadRead* R, int N, int terms, const FarMoments& D, bool realC, int from,
                              v4d (*out)[kSmallFarOrder + 1] = nullptr) {
  if (from == 1) {
    if (realC)
      FarQuadsOfOrder<count, P, Wt, true, 1>(R, N, terms, D, out);
    else
      FarQuadsOfOrder<count, P, Wt, false, 1>(R, N, terms, D, out);
  } else if (realC) {
    FarQuadsOfOrder<count, P, Wt, true, 0>(R, N, terms, D, out);
  } else {
    FarQuadsOfOrder<count, P, Wt, false, 0>(R, N, terms, D, out);
  }
}

// The same for the outputs that the quads want.
template <int count>
TOVEL_INLINE void FarQuadsSmall(const FarQuadRead* R, int N, int terms, const FarMoments& D, int from) {
  const LineInfluenceTask& t = *R[0].t[0];
  bool realC = true;
  for (int b = 0; b < count; ++b) realC = realC && AllLanes(R[b].q.ci == 0.0);
  if (t.phi && t.W) {
    FarQuadsOfC<count, true, true>(R, N, terms, D, realC, from);
  } else if (t.phi) {
    FarQuadsOfC<count, true, false>(R, N, terms, D, realC, from);
  } else if (from == 1) {
    FarQuadsOfOrder<count, false, true, false, 1>(R, N, terms, D, nullptr);
  } else {
    FarQuadsOfOrder<count, false, true, false, 0>(R, N, terms, D, nullptr);
  }
}

// The series pass over a series of influence tasks.
TOVEL_INLINE void FarSeries(const Series& s, const FarMoments& D, FarTerms& f) {
  int N = 0, terms = 0;
  for (int k = 0; k < s.size / 4; ++k) {
    N = std::max(N, s.info[k].Nmax);
    terms = std::max(terms, s.info[k].tmax);
  }
  const bool half = HalfZero(D, N, terms);
  for (int first = 0; first < s.size; first += 4 * kBlock) {
    const int count = std::min(kBlock, (s.size - first) / 4);
    bool wantW = false;
    for (int b = 0; b < count; ++b) wantW = wantW || s.info[first / 4 + b].anyW;
    switch (count) {
      case 1:
        FarPowers<1>(s, first, wantW, f);
        break;
      case 2:
        FarPowers<2>(s, first, wantW, f);
        break;
      case 3:
        FarPowers<3>(s, first, wantW, f);
        break;
      default:
        FarPowers<kBlock>(s, first, wantW, f);
    }
    for (int b = 0; b < count; ++b) {
      const Lanes L(s, first + 4 * b);
      if (L.anyPhi && L.anyW) {
        FarLanes<true, true>(L, D, half, f, b, StoreInfluences<true, true>{});
      } else if (L.anyPhi) {
        FarLanes<true, false>(L, D, half, f, b, StoreInfluences<true, false>{});
      } else if (L.anyW) {
        FarLanes<false, true>(L, D, half, f, b, StoreInfluences<false, true>{});
      }
    }
  }
}

TOVEL_INLINE void NearSeries(const Series& s, const FGTables& fg) {
  for (int i = 0; i < s.size; i += 4) {
    const Lanes L(s, i);
    if (L.anyPhi && L.anyW) {
      NearLanes<true, true>(L, fg, StoreInfluences<true, true>{});
    } else if (L.anyPhi) {
      NearLanes<true, false>(L, fg, StoreInfluences<true, false>{});
    } else if (L.anyW) {
      NearLanes<false, true>(L, fg, StoreInfluences<false, true>{});
    }
  }
}

// Whether four far elements can be worked by FarQuad, as far as their tasks tell: every
// geometry given, each task wanting the same outputs as the first (some), all of one order and
// one term count. The twelve pointers of the four tasks are read as three vectors and their
// zeros compared with the pattern that the first task's sets.
static_assert(sizeof(LineInfluenceTask) == 3 * sizeof(void*) && offsetof(LineInfluenceTask, g) == 0 &&
              offsetof(LineInfluenceTask, phi) == sizeof(void*) && offsetof(LineInfluenceTask, W) == 2 * sizeof(void*));
static_assert(sizeof(void*) == sizeof(std::int64_t));

// The AVX2 compilation only: without it the 64-bit comparisons of the vectors cost more than the
// tests one by one.
template <bool avx2>
TOVEL_INLINE bool FarQuadTasks(const LineInfluenceTask* t, const LineInfluenceGeometry* const* g) {
  if constexpr (!avx2) {
    const bool P = t[0].phi != nullptr, Wt = t[0].W != nullptr;
    const int N = g[0] ? g[0]->N : 0, terms = g[0] ? g[0]->terms : 0;
    return g[0] && g[1] && g[2] && g[3] && (P || Wt) && (t[1].phi != nullptr) == P && (t[2].phi != nullptr) == P &&
           (t[3].phi != nullptr) == P && (t[1].W != nullptr) == Wt && (t[2].W != nullptr) == Wt &&
           (t[3].W != nullptr) == Wt && g[1]->N == N && g[2]->N == N && g[3]->N == N && g[1]->terms == terms &&
           g[2]->terms == terms && g[3]->terms == terms;
  }
  v4l a, b, c;  // g0 phi0 W0 g1 | phi1 W1 g2 phi2 | W2 g3 phi3 W3
  std::memcpy(&a, t, sizeof a);
  std::memcpy(&b, reinterpret_cast<const char*>(t) + sizeof a, sizeof b);
  std::memcpy(&c, reinterpret_cast<const char*>(t) + 2 * sizeof a, sizeof c);
  const v4l za = a == 0, zb = b == 0, zc = c == 0, none{};
  // The zeros the first task's phi (lane 1 of za) and W (lane 2) ask of every task.
  const v4l ea = __builtin_shufflevector(za, none, 4, 1, 2, 4);
  const v4l eb = __builtin_shufflevector(za, none, 1, 2, 4, 1);
  const v4l ec = __builtin_shufflevector(za, none, 2, 4, 1, 2);
  if (AnyLane((za ^ ea) | (zb ^ eb) | (zc ^ ec)) || (za[1] & za[2]) != 0) return false;
  const int N = g[0]->N, terms = g[0]->terms;
  return g[1]->N == N && g[2]->N == N && g[3]->N == N && g[1]->terms == terms && g[2]->terms == terms &&
         g[3]->terms == terms;
}

// The end terms' part of a quad of far elements as FarQuad reads it: the data only where some
// element has them, their lanes' mask only where some have them and some not. Returns how
// many have them.
TOVEL_INLINE int FarQuadEnds(const LineInfluenceGeometry* const* g, Quad& q) {
  const int endCount = int{g[0]->hasEnds} + int{g[1]->hasEnds} + int{g[2]->hasEnds} + int{g[3]->hasEnds};
  if (endCount > 0 && endCount < 4) {
    LoadEnds(g, q);
  } else {
    q.ends = Broadcast(endCount == 4 ? 1.0 : 0.0);
    if (endCount == 4) {
      const LineInfluenceGeometry &g0 = *g[0], &g1 = *g[1], &g2 = *g[2], &g3 = *g[3];
      q.logrho1 = Lane4(g0.logrho1, g1.logrho1, g2.logrho1, g3.logrho1);
      q.logrho2 = Lane4(g0.logrho2, g1.logrho2, g2.logrho2, g3.logrho2);
    } else {
      q.logrho1 = q.logrho2 = Broadcast(0.0);
    }
  }
  return endCount;
}

// Reads the quad of tasks[0..4) into r where FarQuad can work it: its tasks alike
// (FarQuadTasks), off their end guards and of the far series. The end terms as FarQuadEnds
// reads them.
template <bool avx2>
TOVEL_INLINE bool ReadFarQuad(complex z, const LineInfluenceTask* tasks, int forceNear, FarQuadRead& r) {
  const LineInfluenceGeometry* g[4] = {tasks[0].g, tasks[1].g, tasks[2].g, tasks[3].g};
  if (!FarQuadTasks<avx2>(tasks, g)) return false;
  Quad& q = r.q;
  LoadQuad<false>(z, g, forceNear, q);
  if (AnyLane(q.guarded | q.degenerate | q.near)) return false;
  for (int l = 0; l < 4; ++l) r.t[l] = &tasks[l];
  r.endCount = FarQuadEnds(g, q);
  return true;
}

// The common case: FarQuad over the quads of tasks[0..n) from the first, as long as ReadFarQuad
// reads them; in the AVX2 compilation two at a time where two quads in a row are of one small
// order, term count and wanted outputs (the plain one has too few registers for two). Returns
// the number of tasks worked. A loop of its own (a function of its own in each compilation),
// whose registers serve it alone.
template <bool avx2>
TOVEL_INLINE std::size_t FarQuads(complex z, const LineInfluenceTask* tasks, std::size_t n, const FarMoments& D,
                                  int forceNear, HalfZeroCache& half, int from) {
  std::size_t i = 0;
  FarQuadRead r[2];
  while (i + 4 <= n) {
    if (!ReadFarQuad<avx2>(z, tasks + i, forceNear, r[0])) break;
    const LineInfluenceTask& t = tasks[i];
    const int N = t.g->N, terms = t.g->terms;
    const bool h = half(N, terms);
    if (h && N <= kSmallFarOrder) {
      // The next quad joins where it is read and alike (its first task as this one's).
      const LineInfluenceTask* u = avx2 && i + 8 <= n ? &tasks[i + 4] : nullptr;
      if (u && u->g && u->g->N == N && u->g->terms == terms && (u->phi != nullptr) == (t.phi != nullptr) &&
          (u->W != nullptr) == (t.W != nullptr) && ReadFarQuad<avx2>(z, u, forceNear, r[1])) {
        FarQuadsSmall<2>(r, N, terms, D, from);
        i += 8;
      } else {
        FarQuadsSmall<1>(r, N, terms, D, from);
        i += 4;
      }
      continue;
    }
    const LineInfluenceTask* const* tq = r[0].t;
    if (t.phi && t.W) {
      FarQuad<true, true>(r[0].q, N, terms, tq, D, h, from);
    } else if (t.phi) {
      FarQuad<true, false>(r[0].q, N, terms, tq, D, h, from);
    } else {
      FarQuad<false, true>(r[0].q, N, terms, tq, D, h, from);
    }
    i += 4;
  }
  return i;
}

// The tasks tasks[0..count), count <= 4, into the two series (LINEINFLUENCE itself for the rare
// paths).
TOVEL_INLINE void Sort(complex z, const LineInfluenceTask* tasks, int count, const FGTables& fg, const FarMoments& D,
                       int forceNear, Series& near, Series& far) {
  const LineInfluenceTask* t[4];
  const LineInfluenceGeometry* g[4];
  for (int l = 0; l < 4; ++l) {
    t[l] = &tasks[std::min(l, count - 1)];
    g[l] = t[l]->g ? t[l]->g : &kNoGeometry;
  }
  Quad q;
  LoadQuad(z, g, forceNear, q);
  // Four elements off their end guards, all wanting outputs, all near or all far, join a
  // series of whole quads whole.
  if (count == 4 && !AnyLane(q.guarded | q.degenerate) && (t[0]->phi || t[0]->W) && (t[1]->phi || t[1]->W) &&
      (t[2]->phi || t[2]->W) && (t[3]->phi || t[3]->W)) {
    const bool allNear = AllLanes(q.near), allFar = !AnyLane(q.near);
    if ((allNear && near.size % 4 == 0) || (allFar && far.size % 4 == 0)) {
      const int orders[4] = {g[0]->N, g[1]->N, g[2]->N, g[3]->N};
      double* const phi[4] = {t[0]->phi, t[1]->phi, t[2]->phi, t[3]->phi};
      double* const W[4] = {t[0]->W, t[1]->W, t[2]->W, t[3]->W};
      AppendQuad(allNear ? near : far, q, g, orders, phi, W);
      return;
    }
  }
  for (int l = 0; l < count; ++l) {
    const LineInfluenceTask& task = *t[l];
    if (!task.phi && !task.W) continue;
    if ((q.degenerate[l] || q.guarded[l]) && near.from == 0) {
      LINEINFLUENCE(z, *task.g, fg, D, forceNear, task.phi != nullptr, task.W != nullptr, task.phi, task.W);
    } else if (q.degenerate[l] || q.guarded[l]) {
      // From coefficient `from` on.
      double phi[maxorder + 1], W[2 * (maxorder + 1)];
      LINEINFLUENCE(z, *task.g, fg, D, forceNear, task.phi != nullptr, task.W != nullptr, phi, W);
      const int from = near.from;
      for (int n = from; n <= task.g->N; ++n) {
        if (task.phi) task.phi[n - from] = phi[n];
        if (task.W) {
          task.W[2 * (n - from)] = W[2 * n];
          task.W[2 * (n - from) + 1] = W[2 * n + 1];
        }
      }
    } else {
      Append(q.near[l] ? near : far, q, l, *task.g, task.g->N, task.phi, task.W);
    }
  }
}

// The two series in their passes, left empty.
TOVEL_INLINE void Passes(const FGTables& fg, const FarMoments& D, Series& near, Series& far, FarTerms& terms) {
  Pad(near);
  Pad(far);
  Logarithms(near, true);
  Logarithms(far, false);
  NearSeries(near, fg);
  FarSeries(far, D, terms);
  near.size = far.size = 0;
}

TOVEL_TARGET_AVX2 __attribute__((noinline)) std::size_t FarQuadsAvx2(complex z, const LineInfluenceTask* tasks,
                                                                     std::size_t n, const FarMoments& D,
                                                                     int forceNear, HalfZeroCache& half, int from) {
  return FarQuads<true>(z, tasks, n, D, forceNear, half, from);
}

__attribute__((noinline)) std::size_t FarQuadsPlain(complex z, const LineInfluenceTask* tasks, std::size_t n,
                                                    const FarMoments& D, int forceNear, HalfZeroCache& half,
                                                    int from) {
  return FarQuads<false>(z, tasks, n, D, forceNear, half, from);
}

// The common quads by FarQuads, each other quad into the series, whose passes run whenever they
// may not hold another quad, and at the end.
template <bool avx2>
TOVEL_INLINE void Influences(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg,
                             const FarMoments& D, int forceNear, int from) {
  Series near, far;
  near.from = far.from = from;
  FarTerms terms;
  HalfZeroCache half{D};
  std::size_t i = 0;
  while (i < n) {
    i += avx2 ? FarQuadsAvx2(z, tasks + i, n - i, D, forceNear, half, from)
              : FarQuadsPlain(z, tasks + i, n - i, D, forceNear, half, from);
    if (i >= n) break;
    const int count = static_cast<int>(std::min<std::size_t>(4, n - i));
    Sort(z, tasks + i, count, fg, D, forceNear, near, far);
    i += static_cast<std::size_t>(count);
    if (near.size > kChunk - 4 || far.size > kChunk - 4) Passes(fg, D, near, far, terms);
  }
  Passes(fg, D, near, far, terms);
}

// The points InfluencesAt works together at most, and the tasks of each point it works at a
// time (a bit for each of their quads).
constexpr int kMostPoints = 16;
constexpr std::size_t kPointChunk = 64;

// Influences at each of the m points z[0..m) (m <= kMostPoints), the tasks of point p at
// tasks[p stride ..): the quads of far elements alike (FarQuadTasks, a small order with the
// moments' zeros) are read once for all the points, and worked at each point where they are
// far, two points side by side; every other quad and the tasks past the last whole quad go
// through Influences at their point. Each output is its bits at its point alone: the lanes do
// not depend on one another.
template <bool avx2>
TOVEL_INLINE void InfluencesAtPoints(const complex* z, int m, const LineInfluenceTask* tasks, std::size_t stride,
                                     std::size_t n, const FGTables& fg, const FarMoments& D, int forceNear, int from,
                                     HalfZeroCache& half) {
  for (std::size_t first = 0; first < n; first += kPointChunk) {
    const std::size_t count = std::min(kPointChunk, n - first);
    const std::size_t quads = count / 4;
    std::uint32_t left[kMostPoints] = {};
    for (std::size_t k = 0; k < quads; ++k) {
      const std::uint32_t bit = std::uint32_t{1} << k;
      const std::size_t i = first + 4 * k;
      const LineInfluenceTask* t = tasks + i;
      const LineInfluenceGeometry* g[4] = {t[0].g, t[1].g, t[2].g, t[3].g};
      bool alike = FarQuadTasks<avx2>(t, g);
      int N = 0, terms = 0;
      if (alike) {
        N = g[0]->N;
        terms = g[0]->terms;
        alike = N <= kSmallFarOrder && half(N, terms);
      }
      if (!alike) {
        for (int p = 0; p < m; ++p) left[p] |= bit;
        continue;
      }
      Quad quad;
      QuadGeometry e;
      LoadGeometry<false>(g, quad, e);
      const int endCount = FarQuadEnds(g, quad);
      FarQuadRead r[2];
      int held = 0;
      for (int p = 0; p < m; ++p) {
        FarQuadRead& at = r[held];
        at.q = quad;
        PointOfQuad(z[p], e, forceNear, at.q);
        if (AnyLane(at.q.guarded | at.q.degenerate | at.q.near)) {
          left[p] |= bit;
          continue;
        }
        const LineInfluenceTask* tp = tasks + static_cast<std::size_t>(p) * stride + i;
        for (int l = 0; l < 4; ++l) at.t[l] = &tp[l];
        at.endCount = endCount;
        if (avx2 && held == 0) {
          held = 1;
          continue;
        }
        if (avx2) {
          FarQuadsSmall<2>(r, N, terms, D, from);
        } else {
          FarQuadsSmall<1>(r, N, terms, D, from);
        }
        held = 0;
      }
      if (held == 1) FarQuadsSmall<1>(r, N, terms, D, from);
    }
    for (int p = 0; p < m; ++p) {
      if (left[p] == 0 && 4 * quads == count) continue;
      const LineInfluenceTask* tp = tasks + static_cast<std::size_t>(p) * stride;
      // Left uninitialised: only the slots written are read.
      union Rest {
        Rest() {}
        LineInfluenceTask task[kPointChunk];
      } rest;
      std::size_t k = 0;
      for (std::size_t q = 0; q < quads; ++q)
        if (left[p] >> q & 1u)
          for (int l = 0; l < 4; ++l) rest.task[k++] = tp[first + 4 * q + static_cast<std::size_t>(l)];
      for (std::size_t i = first + 4 * quads; i < first + count; ++i) rest.task[k++] = tp[i];
      if (k > 0) Influences<avx2>(z[p], rest.task, k, fg, D, forceNear, from);
    }
  }
}

template <bool avx2>
TOVEL_INLINE void InfluencesAt(const complex* z, int m, const LineInfluenceTask* tasks, std::size_t stride,
                               std::size_t n, const FGTables& fg, const FarMoments& D, int forceNear, int from) {
  HalfZeroCache half{D};
  for (int p = 0; p < m; p += kMostPoints)
    InfluencesAtPoints<avx2>(z + p, std::min(kMostPoints, m - p), tasks + static_cast<std::size_t>(p) * stride,
                             stride, n, fg, D, forceNear, from, half);
}

TOVEL_TARGET_AVX2 void InfluencesAtAvx2(const complex* z, int m, const LineInfluenceTask* tasks, std::size_t stride,
                                        std::size_t n, const FGTables& fg, const FarMoments& D, int forceNear,
                                        int from) {
  InfluencesAt<true>(z, m, tasks, stride, n, fg, D, forceNear, from);
}

void InfluencesAtPlain(const complex* z, int m, const LineInfluenceTask* tasks, std::size_t stride, std::size_t n,
                       const FGTables& fg, const FarMoments& D, int forceNear, int from) {
  InfluencesAt<false>(z, m, tasks, stride, n, fg, D, forceNear, from);
}

TOVEL_INLINE void CoefficientChunk(complex z, const LineCoefficientTask* tasks, int n, const FGTables& fg,
                                   Series& near) {
  near.size = 0;
  for (int i = 0; i < n; i += 4) {
    const int count = std::min(4, n - i);
    const LineInfluenceGeometry* g[4];
    for (int l = 0; l < 4; ++l) {
      const LineCoefficientTask& task = tasks[i + std::min(l, count - 1)];
      g[l] = task.g ? task.g : &kNoGeometry;
    }
    Quad q;
    LoadQuad(z, g, 1, q);
    if (count == 4 && !AnyLane(q.guarded | q.degenerate) && tasks[i].out && tasks[i + 1].out && tasks[i + 2].out &&
        tasks[i + 3].out && near.size % 4 == 0) {
      const int k[4] = {tasks[i].k, tasks[i + 1].k, tasks[i + 2].k, tasks[i + 3].k};
      double* const out[4] = {tasks[i].out, tasks[i + 1].out, tasks[i + 2].out, tasks[i + 3].out};
      double* const none[4] = {};
      AppendQuad(near, q, g, k, out, none);
      continue;
    }
    for (int l = 0; l < count; ++l) {
      const LineCoefficientTask& task = tasks[i + l];
      if (!task.out) continue;
      if (q.degenerate[l] || q.guarded[l]) {
        LineInfluenceGeometry one = *task.g;
        one.N = task.k;
        double phi[maxorder + 1];
        LINEINFLUENCE(z, one, fg, FARMOMENTS(), 1, true, false, phi, nullptr);
        *task.out = phi[task.k];
      } else {
        Append(near, q, l, *task.g, task.k, task.out, nullptr);
      }
    }
  }
  Pad(near);
  Logarithms(near, true);
  for (int i = 0; i < near.size; i += 4) NearLanes<true, false>(Lanes(near, i), fg, StoreCoefficient{});
}

// Coefficient k of count quads at once, from the quads as LoadQuad leaves them, with the near
// series' own steps (NearLog, ChebyshevT, NearPhi, the end terms) for coefficient k alone. Each
// step is taken for all the quads before the next: the chains of dependent operations of the
// quads (the divisions, the logarithms, the arc tangent) run side by side.
template <int count>
TOVEL_INLINE void CoefficientQuads(const Quad* q, int k, const LineCoefficientTask* t, const FGTables& fg) {
  v4d Lr[count], Li[count], phi[count];
  if constexpr (count == 2) {
    const v4d Zr[2] = {q[0].Zr, q[1].Zr}, Zi[2] = {q[0].Zi, q[1].Zi};
    NearLogs(Zr, Zi, Lr, Li);
  } else {
#pragma GCC unroll 4
    for (int b = 0; b < count; ++b) NearLog(q[b].Zr, q[b].Zi, Lr[b], Li[b]);
  }
#pragma GCC unroll 4
  for (int b = 0; b < count; ++b) {
    v4d Tr[maxorder + 2], Ti[maxorder + 2];
    ChebyshevT(q[b].Zr, q[b].Zi, k, Tr, Ti);
    phi[b] = NearPhi(fg, k, Lr[b], Li[b], Tr, Ti, q[b].cr, q[b].ci);
  }
#pragma GCC unroll 4
  for (int b = 0; b < count; ++b) {
    const v4l ends = q[b].ends != 0.0;
    if (AnyLane(ends)) {
      v4d log1, log2;
      EndLogs(q[b].Zr, q[b].Zi, q[b].logrho1, q[b].logrho2, log1, log2);
      phi[b] = AddEndPhi(ends, k, log1, log2, phi[b]);
    }
    const LineCoefficientTask* tb = t + 4 * b;
    *tb[0].out = phi[b][0];
    *tb[1].out = phi[b][1];
    *tb[2].out = phi[b][2];
    *tb[3].out = phi[b][3];
  }
}

// Whether a quad of coefficient tasks is of the common case: each element with its output, all
// four asking the same coefficient k.
TOVEL_INLINE bool CoefficientQuadTasks(const LineCoefficientTask* t, int k) {
  return t[0].g && t[1].g && t[2].g && t[3].g && t[0].out && t[1].out && t[2].out && t[3].out && t[0].k == k &&
         t[1].k == k && t[2].k == k && t[3].k == k && k >= 0 && k <= maxorder;
}

// The common case of coefficient tasks: whole quads off their end guards, of CoefficientQuadTasks,
// worked as they are read, in the AVX2 compilation two at a time where two such quads ask the
// same coefficient. Returns the number of tasks worked.
template <bool avx2>
TOVEL_INLINE std::size_t NearCoefficientQuads(complex z, const LineCoefficientTask* tasks, std::size_t n,
                                              const FGTables& fg) {
  std::size_t i = 0;
  while (i + 4 <= n) {
    const LineCoefficientTask* t = tasks + i;
    const int k = t[0].k;
    if (!CoefficientQuadTasks(t, k)) break;
    Quad q[2];
    const LineInfluenceGeometry* g[4] = {t[0].g, t[1].g, t[2].g, t[3].g};
    LoadQuad(z, g, 1, q[0]);
    if (AnyLane(q[0].guarded | q[0].degenerate)) break;
    if (avx2 && i + 8 <= n && CoefficientQuadTasks(t + 4, k)) {
      const LineInfluenceGeometry* h[4] = {t[4].g, t[5].g, t[6].g, t[7].g};
      LoadQuad(z, h, 1, q[1]);
      if (!AnyLane(q[1].guarded | q[1].degenerate)) {
        CoefficientQuads<2>(q, k, t, fg);
        i += 8;
        continue;
      }
    }
    CoefficientQuads<1>(q, k, t, fg);
    i += 4;
  }
  return i;
}

template <bool avx2>
TOVEL_INLINE void NearCoefficients(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg) {
  Series near;
  std::size_t i = 0;
  while (i < n) {
    i += NearCoefficientQuads<avx2>(z, tasks + i, n - i, fg);
    if (i >= n) break;
    // The quad the common case left, and those after it up to a whole chunk, through the series.
    const int count = static_cast<int>(std::min<std::size_t>(kChunk, n - i));
    CoefficientChunk(z, tasks + i, count, fg, near);
    i += static_cast<std::size_t>(count);
  }
}

TOVEL_TARGET_AVX2 void InfluencesAvx2(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg,
                                      const FarMoments& D, int forceNear, int from) {
  Influences<true>(z, tasks, n, fg, D, forceNear, from);
}

void InfluencesPlain(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg,
                     const FarMoments& D, int forceNear, int from) {
  Influences<false>(z, tasks, n, fg, D, forceNear, from);
}

TOVEL_TARGET_AVX2 void NearCoefficientsAvx2(complex z, const LineCoefficientTask* tasks, std::size_t n,
                                            const FGTables& fg) {
  NearCoefficients<true>(z, tasks, n, fg);
}

void NearCoefficientsPlain(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg) {
  NearCoefficients<false>(z, tasks, n, fg);
}

// The group sums of the quad of tasks t[0..count): at each point k in turn, the influences
// at that point (as Influences gives them), weighted and added to the outputs in point order.
// A whole quad of far elements alike (FarQuadTasks, potentials alone, a small order with the
// moments' zeros) at a point is worked by FarQuadOrder into vectors, two points side by side,
// and its sums stay in registers; the other quads and points go through Influences.
template <bool avx2>
TOVEL_INLINE void GroupQuad(const double* group, int m, const LineInfluenceTask* t, int count, const FGTables& fg,
                            const FarMoments& D, int forceNear, HalfZeroCache& half, int from) {
  const LineInfluenceGeometry* g[4] = {};
  for (int l = 0; l < count; ++l) g[l] = t[l].g;
  const bool alike = count == 4 && t[0].phi && !t[0].W && FarQuadTasks<avx2>(t, g) && g[0]->N <= kSmallFarOrder &&
                     half(g[0]->N, g[0]->terms);
  // The influences of the tasks at one point through Influences, into v.
  double v[4][maxorder + 1];
  const auto general = [&](complex z) {
    LineInfluenceTask at[4];
    for (int l = 0; l < count; ++l) at[l] = LineInfluenceTask{t[l].g, t[l].phi ? v[l] : nullptr, nullptr};
    Influences<avx2>(z, at, static_cast<std::size_t>(count), fg, D, forceNear, 0);
  };
  if (!alike) {
    for (int k = 0; k < m; ++k) {
      const double* p = group + 3 * static_cast<std::ptrdiff_t>(k);
      general(complex(p[0], p[1]));
      const double w = p[2];
      for (int l = 0; l < count; ++l) {
        double* out = t[l].phi;
        if (!out) continue;
        for (int n = from; n <= t[l].g->N; ++n)
          out[n - from] = k == 0 ? w * v[l][n] : out[n - from] + w * v[l][n];
      }
    }
    return;
  }
  const int N = g[0]->N, terms = g[0]->terms;
  v4d sum[kSmallFarOrder + 1], phi[2][kSmallFarOrder + 1];
  const auto add = [&](int k, const v4d* x) {
    const v4d w = Broadcast(group[3 * static_cast<std::ptrdiff_t>(k) + 2]);
    for (int n = from; n <= N; ++n) sum[n] = k == 0 ? w * x[n] : sum[n] + w * x[n];
  };
  // The quad's geometry read once, its part at each point as ReadFarQuad leaves it.
  Quad quad;
  QuadGeometry e;
  LoadGeometry<false>(g, quad, e);
  const int endCount = FarQuadEnds(g, quad);
  const auto read = [&](complex z, FarQuadRead& r) {
    r.q = quad;
    PointOfQuad(z, e, forceNear, r.q);
    if (AnyLane(r.q.guarded | r.q.degenerate | r.q.near)) return false;
    for (int l = 0; l < 4; ++l) r.t[l] = &t[l];
    r.endCount = endCount;
    return true;
  };
  FarQuadRead r[2];
  int k = 0;
  while (k < m) {
    const double* p = group + 3 * static_cast<std::ptrdiff_t>(k);
    if (!read(complex(p[0], p[1]), r[0])) {
      general(complex(p[0], p[1]));
      for (int n = 0; n <= N; ++n) phi[0][n] = Lane4(v[0][n], v[1][n], v[2][n], v[3][n]);
      add(k, phi[0]);
      ++k;
      continue;
    }
    const bool realC = AllLanes(r[0].q.ci == 0.0);
    if (avx2 && k + 1 < m && read(complex(p[3], p[4]), r[1])) {
      FarQuadsOfC<2, true, false>(r, N, terms, D, realC, from, phi);
      add(k, phi[0]);
      add(k + 1, phi[1]);
      k += 2;
      continue;
    }
    FarQuadsOfC<1, true, false>(r, N, terms, D, realC, from, phi);
    add(k, phi[0]);
    ++k;
  }
  for (int n = from; n <= N; ++n) StoreLanes(sum[n], t[0].phi, t[1].phi, t[2].phi, t[3].phi, n - from);
}

template <bool avx2>
TOVEL_INLINE void GroupInfluences(const double* group, int m, const LineInfluenceTask* tasks, std::size_t n,
                                  const FGTables& fg, const FarMoments& D, int forceNear, int from) {
  if (m <= 0) return;
  HalfZeroCache half{D};
  for (std::size_t i = 0; i < n; i += 4) {
    const int count = static_cast<int>(std::min<std::size_t>(4, n - i));
    GroupQuad<avx2>(group, m, tasks + i, count, fg, D, forceNear, half, from);
  }
}

TOVEL_TARGET_AVX2 void GroupInfluencesAvx2(const double* group, int m, const LineInfluenceTask* tasks, std::size_t n,
                                           const FGTables& fg, const FarMoments& D, int forceNear, int from) {
  GroupInfluences<true>(group, m, tasks, n, fg, D, forceNear, from);
}

void GroupInfluencesPlain(const double* group, int m, const LineInfluenceTask* tasks, std::size_t n,
                          const FGTables& fg, const FarMoments& D, int forceNear, int from) {
  GroupInfluences<false>(group, m, tasks, n, fg, D, forceNear, from);
}

}  // namespace

void LINEGROUPINFLUENCES(const double* group, int m, const LineInfluenceTask* tasks, std::size_t n,
                         const FGTables& fg, const FarMoments& D, int forceNear, int from) {
  if (simd::UseAvx2()) {
    GroupInfluencesAvx2(group, m, tasks, n, fg, D, forceNear, from);
  } else {
    GroupInfluencesPlain(group, m, tasks, n, fg, D, forceNear, from);
  }
}

void LINEINFLUENCES(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg, const FarMoments& D,
                    int forceNear, int from) {
  if (simd::UseAvx2()) {
    InfluencesAvx2(z, tasks, n, fg, D, forceNear, from);
  } else {
    InfluencesPlain(z, tasks, n, fg, D, forceNear, from);
  }
}

void LINEINFLUENCESAT(const complex* z, int m, const LineInfluenceTask* tasks, std::size_t stride, std::size_t n,
                      const FGTables& fg, const FarMoments& D, int forceNear, int from) {
  if (m <= 0 || n == 0) return;
  if (simd::UseAvx2()) {
    InfluencesAtAvx2(z, m, tasks, stride, n, fg, D, forceNear, from);
  } else {
    InfluencesAtPlain(z, m, tasks, stride, n, fg, D, forceNear, from);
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
