// Tracing of the contour lines of one level through a grid of node values.
//
// Each grid cell is resolved through its centre (the mean of its four corners) into four
// triangles, and the level is interpolated linearly along the cell sides and the
// half-diagonals. A line keeps the higher values on its right. It starts where the level
// crosses the edge of the contoured area (the grid boundary, or the edge of a blank area) and
// runs until it leaves that area, or it is closed and ends on its first point.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/index.h"
#include "base/store.h"

namespace tovel {

// Points of one contour line at most.
inline constexpr std::size_t kMaxContourPoints = 1000000;

// The values of one quantity on the grid: z(i, j) for column i = 1..NX (west to east) and
// row j = 1..NY (south to north), node (i, j) at (xmin + (i-1) dx, ymin + (j-1) dy).
struct ContourGrid {
  int NX = 0, NY = 0;
  double xmin = 0.0, ymin = 0.0, dx = 1.0, dy = 1.0;
  std::vector<double> z;  // (j-1) NX + (i-1)

  double at(int i, int j) const { return z[At(j - 1) * At(NX) + At(i - 1)]; }
  double x(int i) const { return xmin + (i - 1) * dx; }
  double y(int j) const { return ymin + (j - 1) * dy; }
  // A blank node (the grid's blank value, or no number) has no value to contour.
  bool blank(int i, int j) const;
};

// The work grid of one quantity of the grid block: its array with the rows turned so that
// row 1 is the southern one, over the nominal node positions of the window.
ContourGrid MakeContourGrid(const GridData& grid, const std::vector<double>& values);

// Marks of traced crossings, one bit per node, packed 31 to a word.
using ContourMarks = std::vector<std::int32_t>;

// True when bit (0..30) of the word is set.
bool LBTEST(std::int32_t word, int bit);
// Whether bit was set; sets it (by adding 2^bit) when it was not.
bool LBSET(std::int32_t& word, int bit);

// Receives each traced line: its running number, the level and its points.
using ContourLineWriter = std::function<void(int number, double level, const std::vector<complex>& points)>;

// Traces every contour line of the level (a node value equal to the level counts as below
// it) and hands each to write once, numbered from lineNumber + 1 on; lineNumber ends at the
// last number given. Lines stop at the edges of cells that have a blank corner. Status 1, or
// -11 when a line would get more than maxPoints points: that line is not written and the
// tracing ends at once.
void CONTOUR(const ContourGrid& grid, double level, ContourMarks& marks, int& status, int& lineNumber,
             const ContourLineWriter& write, std::size_t maxPoints = kMaxContourPoints);

// CONTOUR for every level in the order given (the lines of a level, numbered on, before those of
// the next), the starts of all of them found in one sweep over the grid. Returns the number
// of levels done: all of them, or that of the level whose line got too long (status -11).
std::size_t CONTOURS(const ContourGrid& grid, const std::vector<double>& levels, ContourMarks& marks, int& status,
                     int& lineNumber, const ContourLineWriter& write, std::size_t maxPoints = kMaxContourPoints);

}  // namespace tovel
