// A regular grid of node values as the grid files hold it: columns from west to east, rows
// from south to north, the outermost nodes on the edges of the window, and the value range
// that a file header states.
#pragma once

#include <cstddef>
#include <vector>

namespace tovel {

struct NodeGrid {
  int columns = 0;
  int rows = 0;
  double xmin = 0.0, xmax = 0.0;  // x of the first (western) and of the last column
  double ymin = 0.0, ymax = 0.0;  // y of the first (southern) and of the last row
  double zmin = 0.0, zmax = 0.0;  // the value range as a header gives it
  std::vector<double> values;     // row by row from the south, each row from the west

  // Node (i, j), column i and row j counted from 0.
  double& z(int i, int j) { return values[place(i, j)]; }
  double z(int i, int j) const { return values[place(i, j)]; }
  std::size_t place(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(i);
  }
  std::size_t nodes() const { return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); }
};

}  // namespace tovel
