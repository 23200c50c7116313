// The value of a grid at a map point: a node's value or the bilinear value within a cell.
#pragma once

#include "model/gridrecord.h"

namespace korvane::modGridOutput {

// How GetGridValue samples.
enum SampleMode : int {
  kNodeValue = 0,     // the node at or below and left of the point
  kBilinear = 1,      // bilinear interpolation in the cell of the point
  kMinimumAround = 2  // the smallest of the 3 x 3 nodes about that node
};

// The grid's value at (x, y). The point must lie on a loaded grid of at least 2 x 2 nodes with
// a positive x range (its bounds as single precision, inclusive); else, and for a blank node
// (above 1e30; in the bilinear mode any blank corner, or a result beyond 1e30 in magnitude),
// the result is kGridBlank when returnBlank is set and 0 otherwise. A grid without a y range,
// and any mode but the three, give 0.
double GetGridValue(const GridRecord& grid, float x, float y, int mode, bool returnBlank);

}  // namespace korvane::modGridOutput
