// Grid evaluation: the solved model at every node of the grid window, into the five value
// arrays and the statistics of GRIDDATA.
#pragma once

#include "base/store.h"
#include "formats/nodegrid.h"

namespace tovel {

// The grid phase: every node of the window evaluated; a user stop leaves the grid
// incomplete. A large grid takes the elements far from a node from grouped expansions
// (GridSums::Grouped): heads, discharge and stream function within 1e-9 of the range of the
// direct sums; a node far from no group is the direct sum's, byte for byte.
void GRID(Store& store, int& status);

// How the nodes' values are summed: element by element at every node, or with the groups of
// far elements where the grid is large enough for them to pay.
enum class GridSums { Direct, Grouped };
void GridWithSums(Store& store, int& status, GridSums sums);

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
