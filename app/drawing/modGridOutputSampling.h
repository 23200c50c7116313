// The value of a grid at a map point, the difference of two grids, and the snap of a point to
// the contouring grid's lattice.
#pragma once

#include "drawing/gridrecord.h"
#include "model/state.h"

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

// result = a - b on an n x n lattice over the overlap of the two grids (bilinear values; a node
// where either is blank is kGridBlank), loaded with its value range as contour range and 10
// contours. Its name, contour mode, colours and ramp stay. An empty a or b gives a message and
// leaves result as it was.
void SubtractGrids(const State& st, const GridRecord& a, const GridRecord& b, GridRecord& result, int n);

// The node of the contouring grid's lattice (its window, with the resolution's cells along the
// longer side) nearest to (x, y); the point itself outside the window or for an empty window or
// resolution.
void SnapToGrid(const State& st, double x, double y, double& sx, double& sy);

}  // namespace korvane::modGridOutput
