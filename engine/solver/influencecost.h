// What the influence cache weighs before it keeps anything: the work of evaluating an element
// directly at a point, of filling its numbers into a row, and of reading them back in the row
// product, per pass of the solve. A family of elements is kept in the rows when filling once
// and reading in every pass costs less than evaluating directly in every pass; a set of points
// that superblocks would evaluate goes through them when that costs less than the rows.
//
// The figures are estimates in nanoseconds of one core, from the instructions the element
// functions take (counted by callgrind, at about seven an nanosecond) and the memory the rows
// stream through; only their ratios decide. They depend on nothing but the model and the
// points, so that every run of a model makes the same choices, with any number of threads.
#pragma once

#include "base/store.h"
#include "elements/complexmath.h"

namespace tovel {

struct InfluenceCosts {
  double direct = 0.0;  // evaluating the element directly at a point
  double fill = 0.0;    // filling its numbers of a row (computed and written to fresh memory)
  double numbers = 0.0; // its numbers in a row (one per real coefficient; three with W)
};

// The passes a solve is sure to make (at least 1): the minimum iteration count under the
// iteration mode 0, five under the modes 1 and -1, no more than the maximum iteration count.
int ExpectedPasses(const Store& store, int iterationmode);

// Per element: a line element (far from it; near it when `near`), all the wells together (one
// column), a circle, an ellipse; W is wanted besides the potential when `withW`.
InfluenceCosts LineCosts(const LineRecord& line, bool near, bool withW);
InfluenceCosts WellsCosts(const Store& store, bool withW);
InfluenceCosts CircleCosts(const CircleRecord& circle, bool withW);
InfluenceCosts EllipseCosts(const EllipseRecord& ellipse, bool withW);

// What a point's row of elements of these costs takes per pass over `passes` passes: its share
// of the fill and its product.
double RowCost(const InfluenceCosts& costs, int passes);

// Whether keeping elements of these costs in the rows pays over `passes` passes: their row
// costs less than their direct evaluation.
bool KeepPays(const InfluenceCosts& costs, int passes);

// Reading `numbers` numbers of a row in one product.
double RowReadCost(double numbers);

// An evaluation of the potential at z through the superblocks (the block expansions of the
// far blocks, the elements summed one by one, the wells); the superblocks must be built.
double SuperblockCost(const Store& store, complex z);

}  // namespace tovel
