// The value of a grid at a map point, the difference of two grids, and the snap of a point to
// the contouring grid's lattice.
#pragma once

#include "model/gridrecord.h"
#include "model/modGridOutputValue.h"
#include "model/modelstate.h"

namespace korvane::modGridOutput {

// result = a - b on an n x n lattice over the overlap of the two grids (bilinear values; a node
// where either is blank is kGridBlank), loaded with its value range as contour range and 10
// contours. Its name, contour mode, colours and ramp stay. An empty a or b gives a message and
// leaves result as it was.
void SubtractGrids(const ModelState& st, const GridRecord& a, const GridRecord& b, GridRecord& result, int n);

// The node of the contouring grid's lattice (its window, with the resolution's cells along the
// longer side) nearest to (x, y); the point itself outside the window or for an empty window or
// resolution.
void SnapToGrid(const ModelState& st, double x, double y, double& sx, double& sy);

}  // namespace korvane::modGridOutput
