/*
 * Multiplies rows of numbers by coefficients over lists of place ranges, gathering the products in
 * partial sums that are closed in a fixed order. Each loop is written once as an inline kernel and
 * compiled through two thin wrappers, AVX2 and plain, between which the public functions choose at
 * each call. The adding functions continue the lanes the caller holds, so a product can grow over
 * several calls before LanesSum or LanesSumW closes it. NonzeroRanges and ClipRanges prepare the
 * range lists. Compact rows take their own path, with four lanes begun anew for each run.
 */
#include "solver/rowproducts.h"

#include <algorithm>
#include <cstdint>

#include "base/simd.h"

namespace tovel {

namespace {

using simd::v4d;

// Runs of zeros shorter than this stay within a range of NonzeroRanges.
constexpr std::size_t kShortZeros = 16;

// A row streams from memory: the products ask for its lines this many bytes ahead, which
// one thread's hardware prefetch alone does not keep up with.
constexpr std::uintptr_t kRowAhead = 4096;

// The address is formed as an integer because it may lie past the end of the row, where pointer
// arithmetic would be undefined; a prefetch of such an address does not fault.
TOVEL_INLINE void FetchAhead(const double* p) {
#if defined(__GNUC__)
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + kRowAhead));
#else
  (void)p;
#endif
}

// Place k goes to lane k mod 8: the places before the first multiple of 8 and after the last
// one by one into the lanes as they lie in memory, the others eight at a time in two vectors.
// The places [from, to) of g and p.
TOVEL_INLINE void RangeLanes(const double* g, const double* p, std::size_t from, std::size_t to, double* s) {
  // For [5, 22), places 5 to 7 go singly to lanes 5 to 7, places 8 to 15 as one vector step, and
  // places 16 to 21 singly to lanes 0 to 5.
  std::size_t k = from;
  for (; k < to && k % 8 != 0; ++k) s[k % 8] += g[k] * p[k];
  // Inside this block k is a multiple of 8, so vector a holds lanes 0 to 3 and b lanes 4 to 7.
  // Both start from s, to carry on the sums of earlier ranges and of the places just added.
  if (k + 8 <= to) {
    v4d a = simd::Load(s), b = simd::Load(s + 4);
    for (; k + 8 <= to; k += 8) {
      FetchAhead(p + k);
      a += simd::Load(g + k) * simd::Load(p + k);
      b += simd::Load(g + k + 4) * simd::Load(p + k + 4);
    }
    // The vectors go back to memory before the last places are added, since those add to s
    // directly.
    simd::Store(s, a);
    simd::Store(s + 4, b);
  }
  for (; k < to; ++k) s[k % 8] += g[k] * p[k];
}

// Place k of a W row adds g[k] (re, im) to lanes 2 (k mod 4) and 2 (k mod 4) + 1.
TOVEL_INLINE void RangeLanesW(const double* g, const double* w, std::size_t from, std::size_t to, double* s) {
  std::size_t k = from;
  // Place 6, for example, reads w[12] and w[13] and adds to lanes 4 and 5. Four places fill the
  // eight lanes, hence the steps of 4 here against 8 in RangeLanes.
  const auto one = [&](std::size_t at) {
    const std::size_t lane = 2 * (at % 4);
    s[lane] += g[at] * w[2 * at];
    s[lane + 1] += g[at] * w[2 * at + 1];
  };
  for (; k < to && k % 4 != 0; ++k) one(k);
  if (k + 4 <= to) {
    v4d a = simd::Load(s), b = simd::Load(s + 4);
    for (; k + 4 <= to; k += 4) {
      FetchAhead(w + 2 * k);
      // Each coefficient stands twice, once for the real and once for the imaginary part of its
      // place.
      const v4d g01{g[k], g[k], g[k + 1], g[k + 1]};
      const v4d g23{g[k + 2], g[k + 2], g[k + 3], g[k + 3]};
      a += g01 * simd::Load(w + 2 * k);
      b += g23 * simd::Load(w + 2 * k + 4);
    }
    simd::Store(s, a);
    simd::Store(s + 4, b);
  }
  for (; k < to; ++k) one(k);
}

TOVEL_INLINE void RangesLanes(const double* g, const double* p, const ColumnRange* ranges, std::size_t n,
                              ProductLanes& lanes) {
  for (std::size_t r = 0; r < n; ++r) RangeLanes(g, p, ranges[r].from, ranges[r].to, lanes.s.data());
}

TOVEL_INLINE void RangesLanesW(const double* g, const double* w, const ColumnRange* ranges, std::size_t n,
                               ProductLanes& lanes) {
  for (std::size_t r = 0; r < n; ++r) RangeLanesW(g, w, ranges[r].from, ranges[r].to, lanes.s.data());
}

// The ranges up to the row's front.
template <bool W>
TOVEL_INLINE void RowLanes(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n,
                           ProductLanes& lanes) {
  double* s = lanes.s.data();
  for (std::size_t r = 0; r < n; ++r) {
    // With front 10, the range [8, 14) is cut to [8, 10), while [12, 20) is left with from >= to
    // and adds nothing.
    const std::size_t from = ranges[r].from, to = std::min(ranges[r].to, row.front);
    if (from >= to) continue;
    if constexpr (W)
      RangeLanesW(g, row.p, from, to, s);
    else
      RangeLanes(g, row.p, from, to, s);
  }
}

// The wrappers hold no arithmetic of their own: a change to a kernel reaches both builds, which
// keeps their order of additions the same.
TOVEL_TARGET_AVX2 void RangesAvx2(const double* g, const double* p, const ColumnRange* ranges, std::size_t n,
                                  ProductLanes& lanes) {
  RangesLanes(g, p, ranges, n, lanes);
}
void RangesPlain(const double* g, const double* p, const ColumnRange* ranges, std::size_t n, ProductLanes& lanes) {
  RangesLanes(g, p, ranges, n, lanes);
}
TOVEL_TARGET_AVX2 void RangesWAvx2(const double* g, const double* w, const ColumnRange* ranges, std::size_t n,
                                   ProductLanes& lanes) {
  RangesLanesW(g, w, ranges, n, lanes);
}
void RangesWPlain(const double* g, const double* w, const ColumnRange* ranges, std::size_t n, ProductLanes& lanes) {
  RangesLanesW(g, w, ranges, n, lanes);
}

TOVEL_TARGET_AVX2 void RowAvx2(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n,
                               ProductLanes& lanes) {
  RowLanes<false>(g, row, ranges, n, lanes);
}
void RowPlain(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n, ProductLanes& lanes) {
  RowLanes<false>(g, row, ranges, n, lanes);
}
TOVEL_TARGET_AVX2 void RowWAvx2(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n,
                                ProductLanes& lanes) {
  RowLanes<true>(g, row, ranges, n, lanes);
}
void RowWPlain(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n, ProductLanes& lanes) {
  RowLanes<true>(g, row, ranges, n, lanes);
}

// Here g is indexed by the same k as p, so the coefficients must be laid out in the compact row's
// order, not by the places of the full row.
TOVEL_INLINE double CompactLanes(const double* g, const double* p, const CompactRun* runs, std::size_t n) {
  double sum = 0.0;
  for (std::size_t r = 0; r < n; ++r) {
    const CompactRun& run = runs[r];
    v4d s{};
    // With begin 8 and together 2, k takes 8 and 12: lane 1 adds numbers 9 and 13.
    for (std::size_t k = run.begin; k < run.begin + 4 * run.together; k += 4) s += simd::Load(g + k) * simd::Load(p + k);
    // The tails may differ in length, so they are added singly, each going on from its lane's
    // interleaved sum. Equal neighbouring bounds in tail mean an empty tail.
    double lanes[4] = {s[0], s[1], s[2], s[3]};
    for (std::size_t lane = 0; lane < 4; ++lane)
      for (std::size_t k = run.tail[lane]; k < run.tail[lane + 1]; ++k) lanes[lane] += g[k] * p[k];
    sum += (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
  }
  return sum;
}

TOVEL_TARGET_AVX2 double CompactAvx2(const double* g, const double* p, const CompactRun* runs, std::size_t n) {
  return CompactLanes(g, p, runs, n);
}
double CompactPlain(const double* g, const double* p, const CompactRun* runs, std::size_t n) {
  return CompactLanes(g, p, runs, n);
}

}  // namespace

// The lanes are added to, not cleared: start a new product with fresh lanes, and pass the parts of
// one product in place order. With n = 0 the lanes stay as they are.
void AddRangesProduct(const double* g, const double* p, const ColumnRange* ranges, std::size_t n,
                      ProductLanes& lanes) {
  (simd::UseAvx2() ? RangesAvx2 : RangesPlain)(g, p, ranges, n, lanes);
}

void AddRangesProductW(const double* g, const double* w, const ColumnRange* ranges, std::size_t n,
                       ProductLanes& lanes) {
  (simd::UseAvx2() ? RangesWAvx2 : RangesWPlain)(g, w, ranges, n, lanes);
}

void AddRowProduct(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n,
                   ProductLanes& lanes) {
  (simd::UseAvx2() ? RowAvx2 : RowPlain)(g, row, ranges, n, lanes);
}

void AddRowProductW(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n,
                    ProductLanes& lanes) {
  (simd::UseAvx2() ? RowWAvx2 : RowWPlain)(g, row, ranges, n, lanes);
}

// Fresh lanes start at zero, so an empty list of ranges gives 0.
double RowProduct(const double* g, const RowNumbers& row, const std::vector<ColumnRange>& ranges) {
  ProductLanes lanes;
  AddRowProduct(g, row, ranges.data(), ranges.size(), lanes);
  return LanesSum(lanes);
}

complex RowProductW(const double* g, const RowNumbers& row, const std::vector<ColumnRange>& ranges) {
  ProductLanes lanes;
  AddRowProductW(g, row, ranges.data(), ranges.size(), lanes);
  return LanesSumW(lanes);
}

// Lanes j and j + 4 are paired first. Another grouping could round differently and break the
// equality of bits between evaluations.
double LanesSum(const ProductLanes& lanes) {
  const auto& s = lanes.s;
  return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
}

complex LanesSumW(const ProductLanes& lanes) {
  const auto& s = lanes.s;
  return complex((s[0] + s[4]) + (s[2] + s[6]), (s[1] + s[5]) + (s[3] + s[7]));
}

double RangesProduct(const double* g, const double* p, const std::vector<ColumnRange>& ranges) {
  ProductLanes lanes;
  AddRangesProduct(g, p, ranges.data(), ranges.size(), lanes);
  return LanesSum(lanes);
}

complex RangesProductW(const double* g, const double* w, const std::vector<ColumnRange>& ranges) {
  ProductLanes lanes;
  AddRangesProductW(g, w, ranges.data(), ranges.size(), lanes);
  return LanesSumW(lanes);
}

// Negative zero compares equal to 0.0 and counts as a zero; a NaN does not, so it stays in a range
// and reaches the product. With nonzeros at 2, 10 and 40 of 50 numbers the ranges are [2, 11) and
// [40, 41).
void NonzeroRanges(const double* g, std::size_t n, std::vector<ColumnRange>& ranges) {
  ranges.clear();
  std::size_t k = 0;
  for (;;) {
    while (k < n && g[k] == 0.0) ++k;
    if (k >= n) return;
    // The range goes on past runs of fewer than kShortZeros zeros.
    std::size_t last = k, j = k + 1;
    // A nonzero at last + 16, after fifteen zeros, still joins the range; one at last + 17, after
    // sixteen, starts the next.
    for (; j < n && j - last <= kShortZeros; ++j)
      if (g[j] != 0.0) last = j;
    ranges.push_back({k, last + 1});
    // Places last + 1 to j - 1 are known to be zero and j has not been looked at, so the search
    // resumes there without missing a number.
    k = j;
  }
}

// `out` must be another vector than `ranges`, as appending could invalidate the loop's iterators.
// Clipping [2, 11) and [40, 41) to [8, 40) appends [8, 11) alone.
void ClipRanges(const std::vector<ColumnRange>& ranges, std::size_t from, std::size_t to, std::vector<ColumnRange>& out) {
  for (const ColumnRange& r : ranges) {
    const std::size_t a = std::max(r.from, from), b = std::min(r.to, to);
    if (a < b) out.push_back({a, b});
  }
}

double CompactProduct(const double* g, const double* p, const CompactRun* runs, std::size_t n) {
  return simd::UseAvx2() ? CompactAvx2(g, p, runs, n) : CompactPlain(g, p, runs, n);
}

void FetchRange(const void* p, std::size_t n) {
#if defined(__GNUC__)
  const auto* first = static_cast<const char*>(p);
  for (std::size_t offset = 0; offset < n; offset += 64) __builtin_prefetch(first + offset);
#else
  (void)p;
  (void)n;
#endif
}

}  // namespace tovel
