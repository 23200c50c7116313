#include "solver/dense.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "base/index.h"
#include "base/simd.h"
#include "base/threads.h"

namespace tovel {

namespace {

using simd::v4d;

// Steps eliminated together, and columns of the rest of the matrix a chunk reduces by them.
constexpr int kPanel = 32;
constexpr int kEliminationChunk = 32;
// Steps of a panel taken together on its own columns before its later columns are reduced
// by them.
constexpr int kPanelPart = 8;
// The least entries the reduction of the rest by a panel must touch to go on threads.
constexpr std::ptrdiff_t kThreadedElimination = std::ptrdiff_t{1} << 18;
// Rows of the rest (in fours) reduced by all columns of a chunk before the next rows: their
// multipliers, 64 kB of them, stay in the cache while the chunk's columns pass.
constexpr int kRowFours = 64;

// The loops below are written once, for four doubles side by side (F), and compiled twice
// (see base/simd.h): for AVX2 with F a v4d, and for the plain instruction set with F a pair
// of its two-lane registers, which the compiler keeps in registers where it spills a v4d.
// Every lane is the IEEE operation of its entry, so each entry receives the same operations
// in the same order either way, and as it would one at a time.
using v2d = double __attribute__((vector_size(16)));
struct Pair {
  v2d lo, hi;
};
TOVEL_INLINE Pair operator-(Pair a, Pair b) { return {a.lo - b.lo, a.hi - b.hi}; }
TOVEL_INLINE Pair operator*(Pair a, Pair b) { return {a.lo * b.lo, a.hi * b.hi}; }
TOVEL_INLINE Pair operator/(Pair a, Pair b) { return {a.lo / b.lo, a.hi / b.hi}; }
TOVEL_INLINE Pair& operator-=(Pair& a, Pair b) { return a = a - b; }

template <class F>
TOVEL_INLINE F Load4(const double* p) {
  F v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class F>
TOVEL_INLINE void Store4(double* p, F v) {
  std::memcpy(p, &v, sizeof v);
}

template <class F>
TOVEL_INLINE F Broadcast4(double x) {
  if constexpr (std::is_same_v<F, v4d>)
    return simd::Broadcast(x);
  else
    return Pair{v2d{x, x}, v2d{x, x}};
}

// y[j] -= x[j] * t for j = 0 .. n-1.
template <class F>
TOVEL_INLINE void SubtractMultiple(double* y, const double* x, double t, int n) {
  const F tv = Broadcast4<F>(t);
  int j = 0;
  for (; j + 8 <= n; j += 8) {
    const F y0 = Load4<F>(y + j) - Load4<F>(x + j) * tv;
    const F y1 = Load4<F>(y + j + 4) - Load4<F>(x + j + 4) * tv;
    Store4(y + j, y0);
    Store4(y + j + 4, y1);
  }
  for (; j + 4 <= n; j += 4) Store4(y + j, Load4<F>(y + j) - Load4<F>(x + j) * tv);
  for (; j < n; ++j) y[j] -= x[j] * t;
}

// The steps k1..k2 of the elimination on the panel's own columns: the pivot of each step
// (rows[i - k1], and pivots[i - 1] when given), the exchange, the multipliers (step i's row j
// at f[(i - k1) N + j - 1]) and the reduction of the panel's later columns. A step with a zero
// pivot is marked skipped: below it the values are discarded by the singularity test, and
// nothing divides by zero.
template <class F>
TOVEL_INLINE void FactorPanelBody(double* A, int lead, int N, int k1, int k2, double* f, int* rows, bool* skipped,
                                  int* pivots) {
  for (int i = k1; i <= k2; ++i) {
    double* ci = A + static_cast<std::ptrdiff_t>(i - 1) * lead;
    // The candidate's magnitude held beside it, so that the search does not wait for a load
    // at each entry.
    int p = i;
    double largest = std::abs(ci[i - 1]);
    for (int k = i + 1; k <= N; ++k) {
      const double magnitude = std::abs(ci[k - 1]);
      if (magnitude > largest) {
        largest = magnitude;
        p = k;
      }
    }
    if (pivots) pivots[i - 1] = p;
    rows[i - k1] = p;
    // The multipliers of earlier steps stay where those steps left them; the later
    // columns are exchanged with the panel's reductions.
    if (p != i)
      for (int j = pivots ? i : 1; j <= k2; ++j) {
        double* cj = A + static_cast<std::ptrdiff_t>(j - 1) * lead;
        std::swap(cj[i - 1], cj[p - 1]);
      }
    skipped[i - k1] = ci[i - 1] == 0.0;
    if (skipped[i - k1]) continue;
    double* below = ci + i;
    const double pivot = ci[i - 1];
    double* fi = f + static_cast<std::ptrdiff_t>(i - k1) * N + i;
    const int n = N - i;
    const F pv = Broadcast4<F>(pivot);
    int j = 0;
    for (; j + 4 <= n; j += 4) Store4(fi + j, Load4<F>(below + j) / pv);
    for (; j < n; ++j) fi[j] = below[j] / pivot;
    if (pivots)
      std::copy(fi, fi + n, below);
    else
      SubtractMultiple<F>(below, fi, pivot, n);
    for (int k = i + 1; k <= k2; ++k) {
      double* ck = A + static_cast<std::ptrdiff_t>(k - 1) * lead;
      SubtractMultiple<F>(ck + i, fi, ck[i - 1], n);
    }
  }
}

// The multipliers of a panel as the reduction of the rest takes them. Exchanging a column's
// rows first by all the panel's steps, and then reducing each of its entries by the steps in
// order with the multiplier that the step-by-step elimination gives the entry's value at that
// step, is that elimination: an exchange only moves values, and every entry receives the same
// subtractions in the same order. The multiplier of step k for the value that ends in row q is
// step k's multiplier of row q once the exchanges of the steps after k are made on the
// multipliers. Rows of the panel take theirs from tri, the rows below from pack, in fours.
struct Panel {
  int k1 = 0, k2 = 0, N = 0;
  const int* rows = nullptr;  // the pivot rows of steps k1..k2
  int active = 0;             // the steps not skipped, in order
  std::array<int, kPanel> steps{};
  // Active step s: row q of the panel at tri[s kPanel + q - k1]; row k2 + 1 + 4b + l below
  // it at pack[(b active + s) 4 + l].
  std::vector<double> tri, pack;
};

void PreparePanel(Panel& P, const double* f, const int* rows, const bool* skipped, int k1, int k2, int N) {
  P.k1 = k1;
  P.k2 = k2;
  P.N = N;
  P.rows = rows;
  P.active = 0;
  for (int i = k1; i <= k2; ++i)
    if (!skipped[i - k1]) P.steps[static_cast<std::size_t>(P.active++)] = i;
  const int active = P.active;
  const int below = N - k2;
  const int fours = (below + 3) / 4;
  // Only the entries written here are read (those of rows below a step, and of rows of the
  // matrix): the rest of the storage is left as it is.
  P.tri.resize(static_cast<std::size_t>(kPanel) * kPanel);
  P.pack.resize(static_cast<std::size_t>(fours) * static_cast<std::size_t>(active) * 4);
  for (int s = 0; s < active; ++s) {
    const int k = P.steps[static_cast<std::size_t>(s)];
    const double* fk = f + static_cast<std::ptrdiff_t>(k - k1) * N;
    double* tri = P.tri.data() + static_cast<std::ptrdiff_t>(s) * kPanel;
    for (int q = k + 1; q <= k2; ++q) tri[q - k1] = fk[q - 1];
    const double* from = fk + k2;
    double* to = P.pack.data() + static_cast<std::ptrdiff_t>(s) * 4;
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(active) * 4;
    int b = 0;
    for (; 4 * b + 4 <= below; ++b) std::memcpy(to + b * stride, from + 4 * b, 4 * sizeof(double));
    for (int l = 0; 4 * b + l < below; ++l) to[b * stride + l] = from[4 * b + l];
    const auto slot = [&](int q) -> double& {
      if (q <= k2) return tri[q - k1];
      const int r = q - k2 - 1;
      return P.pack[static_cast<std::size_t>((static_cast<std::ptrdiff_t>(r / 4) * active + s) * 4 + r % 4)];
    };
    for (int m = k + 1; m <= k2; ++m)
      if (rows[m - k1] != m) std::swap(slot(m), slot(rows[m - k1]));
  }
}

// The columns the reduction by a panel runs over: columns first..first+inA-1 of A, then the
// columns of R.
struct Columns {
  double* A;
  int lead, first, inA;
  double* R;
  int lr;
  double* at(int c) const {
    return c < inA ? A + static_cast<std::ptrdiff_t>(first - 1 + c) * lead : R + static_cast<std::ptrdiff_t>(c - inA) * lr;
  }
};

// RB fours of rows from row k2 + 1 + 4b of CB columns, held in registers while every active
// step reduces them (tops[c][s], the column's reduced entry in step s's pivot row). The loops
// over the registers are unrolled, so that the sums stay in registers.
template <class F, int RB, int CB>
TOVEL_INLINE void ReduceFours(const Panel& P, double* const* col, const double (*tops)[kPanel], int b) {
  const int active = P.active;
  const std::ptrdiff_t row = P.k2 + 4 * b;
  const double* g = P.pack.data() + static_cast<std::ptrdiff_t>(b) * active * 4;
  F acc[CB][RB];
#pragma GCC unroll 8
  for (int c = 0; c < CB; ++c)
#pragma GCC unroll 8
    for (int r = 0; r < RB; ++r) acc[c][r] = Load4<F>(col[c] + row + 4 * r);
  for (int s = 0; s < active; ++s) {
    F m[RB];
#pragma GCC unroll 8
    for (int r = 0; r < RB; ++r) m[r] = Load4<F>(g + (static_cast<std::ptrdiff_t>(r) * active + s) * 4);
#pragma GCC unroll 8
    for (int c = 0; c < CB; ++c) {
      const F t = Broadcast4<F>(tops[c][s]);
#pragma GCC unroll 8
      for (int r = 0; r < RB; ++r) acc[c][r] -= m[r] * t;
    }
  }
#pragma GCC unroll 8
  for (int c = 0; c < CB; ++c)
#pragma GCC unroll 8
    for (int r = 0; r < RB; ++r) Store4(col[c] + row + 4 * r, acc[c][r]);
}

template <class F, int RB, int CB>
TOVEL_INLINE void ReduceRows(const Panel& P, double* const* col, const double (*tops)[kPanel], int b0, int b1) {
  int b = b0;
  for (; b + RB <= b1; b += RB) ReduceFours<F, RB, CB>(P, col, tops, b);
  for (; b < b1; ++b) ReduceFours<F, 1, CB>(P, col, tops, b);
}

TOVEL_INLINE void PrefetchPivotRows(const Panel& P, const Columns& columns, int from, int to) {
  for (int c = from; c < to; ++c) {
    const double* x = columns.at(c);
    for (int i = P.k1; i <= P.k2; ++i) {
      const int p = P.rows[i - P.k1];
      if (p != i) __builtin_prefetch(x + p - 1, 1);
    }
  }
}

// Columns from..to-1 of `columns` receive the exchanges and reductions of the panel's steps:
// first the exchanges, then the panel's rows in step order, four columns at a time (a column
// in each lane), then the rows below by RB fours of rows and CB columns at a time.
template <class F, int RB, int CB>
TOVEL_INLINE void ReduceBody(const Panel& P, const Columns& columns, int from, int to) {
  const int k1 = P.k1, k2 = P.k2, N = P.N, active = P.active;
  const int width = k2 - k1 + 1;
  const int below = N - k2;
  const int fours = below / 4;
  for (int c0 = from; c0 < to; c0 += kEliminationChunk) {
    const int c1 = std::min(to, c0 + kEliminationChunk);
    double* col[kEliminationChunk];
    // The tops of each column, and of each four columns side by side.
    double tops[kEliminationChunk][kPanel];
    double sides[kEliminationChunk / 4][kPanel][4];
    for (int g = c0; g < c1; g += 4) {
      const int cb = std::min(4, c1 - g);
      // The pivot rows lie anywhere below: their entries of the next columns are asked for
      // from memory while these columns are exchanged and reduced.
      if (g == c0) PrefetchPivotRows(P, columns, g, std::min(to, g + 4));
      PrefetchPivotRows(P, columns, g + 4, std::min(to, g + 8));
      double** gc = col + (g - c0);
      double lanes[kPanel][4] = {};
      for (int c = 0; c < cb; ++c) {
        double* x = gc[c] = columns.at(g + c);
        for (int i = k1; i <= k2; ++i) {
          const int p = P.rows[i - k1];
          if (p != i) std::swap(x[i - 1], x[p - 1]);
        }
        for (int q = 0; q < width; ++q) lanes[q][c] = x[k1 - 1 + q];
      }
      F T[kPanel];
      for (int q = 0; q < width; ++q) {
        F t = Load4<F>(lanes[q]);
        for (int s = 0; s < active && P.steps[static_cast<std::size_t>(s)] < k1 + q; ++s)
          t -= Broadcast4<F>(P.tri[static_cast<std::size_t>(s * kPanel + q)]) * T[P.steps[static_cast<std::size_t>(s)] - k1];
        T[q] = t;
        Store4(lanes[q], t);
      }
      for (int c = 0; c < cb; ++c) {
        for (int q = 0; q < width; ++q) gc[c][k1 - 1 + q] = lanes[q][c];
        for (int s = 0; s < active; ++s) tops[g - c0 + c][s] = lanes[P.steps[static_cast<std::size_t>(s)] - k1][c];
      }
      for (int s = 0; s < active; ++s)
        std::memcpy(sides[(g - c0) / 4][s], lanes[P.steps[static_cast<std::size_t>(s)] - k1], sizeof sides[0][0]);
    }
    for (int b0 = 0; b0 < fours; b0 += kRowFours) {
      const int b1 = std::min(fours, b0 + kRowFours);
      int g = c0;
      for (; g + CB <= c1; g += CB) ReduceRows<F, RB, CB>(P, col + (g - c0), tops + (g - c0), b0, b1);
      for (; g < c1; ++g) ReduceRows<F, RB, 1>(P, col + (g - c0), tops + (g - c0), b0, b1);
    }
    // The last rows, fewer than four: four columns at a time, a column in each lane.
    for (int j = k2 + 4 * fours; j < N; ++j) {
      const int r = j - k2;
      const double* m = P.pack.data() + static_cast<std::ptrdiff_t>(r / 4) * active * 4 + r % 4;
      for (int g = c0; g < c1; g += 4) {
        const int cb = std::min(4, c1 - g);
        double* const* gc = col + (g - c0);
        double x[4] = {};
        for (int c = 0; c < cb; ++c) x[c] = gc[c][j];
        F t = Load4<F>(x);
        for (int s = 0; s < active; ++s) t -= Broadcast4<F>(m[s * 4]) * Load4<F>(sides[(g - c0) / 4][s]);
        Store4(x, t);
        for (int c = 0; c < cb; ++c) gc[c][j] = x[c];
      }
    }
  }
}

// The exchanges and reductions of a factored elimination applied to the right-hand side R(1..N).
template <class F>
TOVEL_INLINE void ReplayBody(const double* A, int lead, int N, const int* pivots, double* R) {
  for (int i = 1; i <= N - 1; ++i) {
    if (pivots[i - 1] != i) std::swap(R[i - 1], R[pivots[i - 1] - 1]);
    const double* column = A + static_cast<std::ptrdiff_t>(i - 1) * lead;
    if (column[i - 1] == 0.0) continue;
    SubtractMultiple<F>(R + i, column + i, R[i - 1], N - i);
  }
}

// Back substitution of four reduced right-hand sides at once (R + c lr, c = 0..3), a side in
// each lane, into Y + c ly, with y (4 N doubles) for the lanes' solutions: each lane is the
// substitution of its side alone.
// Row i of four columns (R + c lr, c = 0..3) side by side.
template <class F>
TOVEL_INLINE F Sides(const double* R, std::ptrdiff_t lr, int i) {
  const double r[4] = {R[i - 1], R[i - 1 + lr], R[i - 1 + 2 * lr], R[i - 1 + 3 * lr]};
  return Load4<F>(r);
}

// Back substitution (BackSubstitute) of four reduced right-hand sides at once (R + c lr,
// c = 0..3), a side in each lane, into Y + c ly, with y (4 N doubles) for the lanes' solutions:
// each lane is the substitution of its side alone.
template <class F>
TOVEL_INLINE void BackSubstituteFourBody(const double* A, int lead, int N, const double* R, int lr, double* Y, int ly,
                                         double* y) {
  const std::ptrdiff_t L = lead;
  Store4(y + 4 * static_cast<std::ptrdiff_t>(N - 1), Sides<F>(R, lr, N) / Broadcast4<F>(A[(N - 1) + (N - 1) * L]));
  for (int i = N - 1; i >= 1; --i) {
    F s = Sides<F>(R, lr, i);
    const double* ai = A + (i - 1);
    for (int k = i + 1; k <= N; ++k)
      s -= Broadcast4<F>(ai[(k - 1) * L]) * Load4<F>(y + 4 * static_cast<std::ptrdiff_t>(k - 1));
    Store4(y + 4 * static_cast<std::ptrdiff_t>(i - 1), s / Broadcast4<F>(ai[(i - 1) * L]));
  }
  for (int c = 0; c < 4; ++c)
    for (int i = 1; i <= N; ++i) Y[i - 1 + static_cast<std::ptrdiff_t>(c) * ly] = y[4 * static_cast<std::ptrdiff_t>(i - 1) + c];
}

TOVEL_TARGET_AVX2 void FactorPanelAvx2(double* A, int lead, int N, int k1, int k2, double* f, int* rows, bool* skipped,
                                       int* pivots) {
  FactorPanelBody<v4d>(A, lead, N, k1, k2, f, rows, skipped, pivots);
}
void FactorPanelPlain(double* A, int lead, int N, int k1, int k2, double* f, int* rows, bool* skipped, int* pivots) {
  FactorPanelBody<Pair>(A, lead, N, k1, k2, f, rows, skipped, pivots);
}
// The sums of the reduction below the panel fill a dozen of the sixteen vector registers
// (AVX2's of four lanes, the plain instructions' of two), the multipliers and the top the rest.
TOVEL_TARGET_AVX2 void ReduceAvx2(const Panel& P, const Columns& columns, int from, int to) {
  ReduceBody<v4d, 3, 4>(P, columns, from, to);
}
void ReducePlain(const Panel& P, const Columns& columns, int from, int to) {
  ReduceBody<Pair, 1, 4>(P, columns, from, to);
}
TOVEL_TARGET_AVX2 void ReplayAvx2(const double* A, int lead, int N, const int* pivots, double* R) {
  ReplayBody<v4d>(A, lead, N, pivots, R);
}
void ReplayPlain(const double* A, int lead, int N, const int* pivots, double* R) {
  ReplayBody<Pair>(A, lead, N, pivots, R);
}
TOVEL_TARGET_AVX2 void BackSubstituteFourAvx2(const double* A, int lead, int N, const double* R, int lr, double* Y,
                                              int ly, double* y) {
  BackSubstituteFourBody<v4d>(A, lead, N, R, lr, Y, ly, y);
}
void BackSubstituteFourPlain(const double* A, int lead, int N, const double* R, int lr, double* Y, int ly, double* y) {
  BackSubstituteFourBody<Pair>(A, lead, N, R, lr, Y, ly, y);
}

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
// step order, column by column on the run's threads (see Panel). A column's entries see the
// operations of the step-by-step elimination in its order, so the factors are the same bits
// whatever the panel and thread count, and with AVX2 or the plain instructions.
void Eliminate(double* A, int lead, int N, double* R, int lr, int nrhs, int* pivots = nullptr) {
  const bool avx2 = simd::UseAvx2();
  const auto factorPanel = avx2 ? FactorPanelAvx2 : FactorPanelPlain;
  const auto reduce = avx2 ? ReduceAvx2 : ReducePlain;
  // The multipliers of the panel's steps (row j of step i at f[(i - k1) N + j - 1]), their
  // pivot rows, and whether a step was skipped for a zero pivot.
  std::vector<double> f(static_cast<std::size_t>(kPanel) * static_cast<std::size_t>(std::max(N, 1)));
  std::array<int, kPanel> rows{};
  std::array<bool, kPanel> skipped{};
  Panel panel, part;
  for (int k1 = 1; k1 <= N - 1; k1 += kPanel) {
    const int k2 = std::min(N - 1, k1 + kPanel - 1);
    // The panel itself in parts of kPanelPart steps, each part's later columns of the panel
    // reduced by it as the rest is by the panel.
    for (int s1 = k1; s1 <= k2; s1 += kPanelPart) {
      const int s2 = std::min(k2, s1 + kPanelPart - 1);
      const std::ptrdiff_t offset = s1 - k1;
      factorPanel(A, lead, N, s1, s2, f.data() + offset * N, rows.data() + offset, skipped.data() + offset, pivots);
      if (s2 == k2) break;
      PreparePanel(part, f.data() + offset * N, rows.data() + offset, skipped.data() + offset, s1, s2, N);
      reduce(part, Columns{A, lead, s2 + 1, k2 - s2, nullptr, 0}, 0, k2 - s2);
    }
    PreparePanel(panel, f.data(), rows.data(), skipped.data(), k1, k2, N);
    // Columns k2+1..N of A, then the nrhs columns of R.
    const Columns columns{A, lead, k2 + 1, N - k2, R, lr};
    const int count = N - k2 + nrhs;
    const int threads = ThreadCount();
    if (threads > 1 && static_cast<std::ptrdiff_t>(count) * (N - k1) * (k2 - k1 + 1) >= kThreadedElimination) {
      const std::size_t chunks = static_cast<std::size_t>((count + kEliminationChunk - 1) / kEliminationChunk);
      ParallelChunks(
          chunks, threads,
          [&](std::size_t chunk, int) {
            const int from = static_cast<int>(chunk) * kEliminationChunk;
            reduce(panel, columns, from, std::min(count, from + kEliminationChunk));
          },
          [](std::size_t) { return true; });
    } else {
      reduce(panel, columns, 0, count);
    }
  }
  if (pivots && N >= 1) pivots[N - 1] = N;
}

void ReplayElimination(const double* A, int lead, int N, const int* pivots, double* R) {
  (simd::UseAvx2() ? ReplayAvx2 : ReplayPlain)(A, lead, N, pivots, R);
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
// Each entry is a chain of subtractions in the order of the columns, each waiting for the one
// before and the entry before for its first term: one side has nothing for lanes to share
// (several sides do, BackSubstituteFourBody).
void BackSubstitute(const double* A, int lead, int N, const double* R, double* Y) {
  auto a = [&](int i, int j) { return A[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lead]; };
  Y[N - 1] = R[N - 1] / a(N, N);
  for (int i = N - 1; i >= 1; --i) {
    double s = R[i - 1];
    for (int k = i + 1; k <= N; ++k) s -= a(i, k) * Y[k - 1];
    Y[i - 1] = s / a(i, i);
  }
}

// The same from the upper triangle laid out row by row (GaussFactors::upper): the same
// operations in the same order.
void BackSubstituteRows(const double* U, int N, const double* R, double* Y) {
  const auto row = [&](int i) {
    const std::ptrdiff_t before = i - 1;
    return U + (before * N - before * (before - 1) / 2);
  };
  Y[N - 1] = R[N - 1] / row(N)[0];
  for (int i = N - 1; i >= 1; --i) {
    const double* u = row(i);
    double s = R[i - 1];
    for (int k = i + 1; k <= N; ++k) s -= u[k - i] * Y[k - 1];
    Y[i - 1] = s / u[0];
  }
}

// Systems up to this order are eliminated step by step, one entry at a time: the panels'
// bookkeeping costs more than such a system (the local solves of line elements are of order
// N + 5 for elements of order N).
constexpr int kSmallSystem = 24;

// The elimination of a small system (one right-hand side R) step by step: for each entry the
// operations of the shared elimination, in its order, so the same bits.
void EliminateSmall(double* A, int lead, int N, double* R) {
  auto a = [&](int i, int j) -> double& { return A[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lead]; };
  std::array<double, kSmallSystem + 1> f{};
  for (int i = 1; i <= N - 1; ++i) {
    int p = i;
    double largest = std::abs(a(i, i));
    for (int k = i + 1; k <= N; ++k)
      if (const double magnitude = std::abs(a(k, i)); magnitude > largest) {
        largest = magnitude;
        p = k;
      }
    if (p != i) {
      for (int j = 1; j <= N; ++j) std::swap(a(i, j), a(p, j));
      std::swap(R[i - 1], R[p - 1]);
    }
    const double pivot = a(i, i);
    if (pivot == 0.0) continue;
    for (int j = i + 1; j <= N; ++j) {
      f[j] = a(j, i) / pivot;
      a(j, i) -= f[j] * pivot;
    }
    for (int k = i + 1; k <= N; ++k) {
      const double top = a(i, k);
      for (int j = i + 1; j <= N; ++j) a(j, k) -= f[j] * top;
    }
    for (int j = i + 1; j <= N; ++j) R[j - 1] -= f[j] * R[i - 1];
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
  if (N <= kSmallSystem)
    EliminateSmall(A.data(), lead, N, B.data() + 1);
  else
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
  factors.upper.clear();
  if (factors.status != 1) return;
  factors.upper.resize(At(N) * (At(N) + 1) / 2);
  std::size_t at = 0;
  for (int i = 1; i <= N; ++i)
    for (int k = i; k <= N; ++k) factors.upper[at++] = factors.lu[At(i - 1) + At(k - 1) * At(N)];
}

void GAUSS2SOLVE(const GaussFactors& factors, std::vector<double>& B, std::vector<double>& X) {
  const int N = factors.n;
  if (N <= 0 || factors.status != 1) return;
  if (B.size() < At(N) + 1 || X.size() < At(N) + 1) throw std::logic_error("dense system larger than its storage");
  ReplayElimination(factors.lu.data(), N, N, factors.pivots.data(), B.data() + 1);
  if (factors.upper.size() == At(N) * (At(N) + 1) / 2)
    BackSubstituteRows(factors.upper.data(), N, B.data() + 1, X.data() + 1);
  else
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
  // Four columns of the inverse at a time, a column in each lane, then the last ones alone.
  const auto four = simd::UseAvx2() ? BackSubstituteFourAvx2 : BackSubstituteFourPlain;
  std::vector<double> y(4 * At(N));
  int c = 1;
  for (; c + 3 <= N; c += 4) {
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(c - 1) * lead;
    four(A.data(), lead, N, E.data() + offset, lead, AINV.data() + offset, lead, y.data());
  }
  for (; c <= N; ++c) {
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(c - 1) * lead;
    BackSubstitute(A.data(), lead, N, E.data() + offset, AINV.data() + offset);
  }
}

}  // namespace tovel
