// The products of the influence cache's rows with the gathered coefficients: a row holds the
// influence of every kept coefficient at its point, so that an evaluation is its product with
// the coefficients of now. The products are taken over ranges of a row's numbers (the columns
// an evaluation takes, or a part of them), in eight partial sums over the numbers' places mod
// 8 in the whole row, each in the order the places are added, added in one fixed order at the
// end: ranges taken in place order give the same bits however the row is cut into them, and
// whether or not the ranges where the coefficients are zero are left out (a partial sum starts
// at +0, and adding a signed zero leaves it as it is). An evaluation that adds its window after
// the rest of its row (solver/influenceahead.h) adds them in that order wherever and however
// often the rest is taken. The loops run in vector lanes, compiled for AVX2 and plainly; both
// give the same bits.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "elements/complexmath.h"

namespace tovel {

// The numbers [from, to) of a row.
struct ColumnRange {
  std::size_t from = 0, to = 0;
};

// The partial sums of a product before they are added: for the potential, lane j sums the
// places k = j mod 8; for W, lanes 2j and 2j + 1 the real and imaginary parts of the places
// k = j mod 4.
struct ProductLanes {
  std::array<double, 8> s{};
};

// A row's numbers as its products read them: the places [0, front) at p. The places from front
// on (the constants a row does not hold) are never read: their coefficients are zero.
struct RowNumbers {
  const double* p = nullptr;
  std::size_t front = 0;
};

// Sum over the places k of the ranges (increasing, disjoint) of g[k] p[k], into its lanes.
void AddRangesProduct(const double* g, const double* p, const ColumnRange* ranges, std::size_t n,
                      ProductLanes& lanes);
// The same for a row of W, whose place k holds (re, im) at w[2k], w[2k + 1].
void AddRangesProductW(const double* g, const double* w, const ColumnRange* ranges, std::size_t n,
                       ProductLanes& lanes);

// The same over a row's numbers (for W, their (re, im) pairs): the places of constants a row
// does not hold are left out.
void AddRowProduct(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n,
                   ProductLanes& lanes);
void AddRowProductW(const double* g, const RowNumbers& row, const ColumnRange* ranges, std::size_t n,
                    ProductLanes& lanes);

// The lanes added: ((s0 + s4) + (s1 + s5)) + ((s2 + s6) + (s3 + s7)) for the potential.
double LanesSum(const ProductLanes& lanes);
// For W: real part (s0 + s4) + (s2 + s6), imaginary part (s1 + s5) + (s3 + s7).
complex LanesSumW(const ProductLanes& lanes);

// The product over the ranges, summed.
double RangesProduct(const double* g, const double* p, const std::vector<ColumnRange>& ranges);
complex RangesProductW(const double* g, const double* w, const std::vector<ColumnRange>& ranges);
double RowProduct(const double* g, const RowNumbers& row, const std::vector<ColumnRange>& ranges);
complex RowProductW(const double* g, const RowNumbers& row, const std::vector<ColumnRange>& ranges);

// The ranges where g (of n numbers) is not zero, in order (runs of zeros shorter than a few
// numbers are kept in the ranges: reading them costs less than a range of its own).
void NonzeroRanges(const double* g, std::size_t n, std::vector<ColumnRange>& ranges);

// The part of `ranges` that lies in [from, to), appended to `out`.
void ClipRanges(const std::vector<ColumnRange>& ranges, std::size_t from, std::size_t to,
                std::vector<ColumnRange>& out);

// A compact row's numbers for one block of the full row: from begin, `together` numbers of
// each of its four partial sums interleaved (partial sum j's k-th at begin + 4k + j), then
// the rest of partial sum j at [tail[j], tail[j + 1]).
struct CompactRun {
  std::size_t begin = 0, together = 0;
  std::array<std::size_t, 5> tail{};
};

// A compact row times its coefficients, run by run: the interleaved stretch of a run in four
// lanes, then each partial sum's own tail, each partial sum's numbers in column order; the
// runs' sums added in order.
double CompactProduct(const double* g, const double* p, const CompactRun* runs, std::size_t n);

// Asks for the cache lines of the n bytes from p: a hint only.
void FetchRange(const void* p, std::size_t n);

}  // namespace tovel
