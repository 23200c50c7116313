// Grid evaluation: the solved model at every node of the grid window, into the five value
// arrays and the statistics of GRIDDATA.
#pragma once

#include "base/store.h"
#include "formats/nodegrid.h"

namespace tovel {

// The grid phase: every node of the window evaluated; a user stop leaves the grid
// incomplete.
void GRID(Store& store, int& status);

// A value at or above this counts as blank wherever grid statistics are gathered
// (1.6997086E+38 held in single precision).
inline constexpr double kBlankThreshold = static_cast<double>(1.6997086e38f);

// Where GRID evaluates column i (1..nx+1, west to east) and row k (1..ny+1 counted from the
// south): nodes on the window's edges lie exactly on it; all others are moved into the grid
// by 1e-4 (single precision) of the x spacing and 1e-5 of the y spacing, off the lines of
// elements that are often drawn along grid lines.
double GridNodeX(const GridData& grid, int i);
double GridNodeY(const GridData& grid, int k);

// The integer percentage of the grid done at node count c (1-based) of a grid of `columns`
// by `rows` nodes: c / columns / rows times 100.001 (single precision), truncated, so that the
// last node gives exactly 100.
int GridPercentage(long long c, int columns, int rows);

// The grid window as a grid of the grid files: its node counts and the window, no values.
NodeGrid NodeGridWindow(const GridData& grid);

// One value array of GRIDDATA (north row first) as a grid of the grid files (south row
// first), with the value range of its header. An array not sized for the window is an
// internal error (std::logic_error).
NodeGrid NodeGridOf(const GridData& grid, const std::vector<double>& values, double zmin, double zmax);

}  // namespace tovel
