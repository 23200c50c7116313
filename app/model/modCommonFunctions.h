// Small stateless helpers that the whole interactive program shares: rounding to the number
// formats, minimum and maximum, angles with fixed results at their edges, and a dense linear
// solver.
#pragma once

#include <cstddef>
#include <vector>

#include "model/state.h"

namespace korvane {

// The program's value of pi.
constexpr double kPi = 3.14159265359;
constexpr double kTwoPi = 6.28318530718;

// A rows x columns array of doubles indexed (row, column) from 0; a subscript outside raises
// the run-time subscript error.
class Matrix2D {
 public:
  Matrix2D() = default;
  Matrix2D(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  double& operator()(int row, int column);
  double operator()(int row, int column) const;

 private:
  std::size_t offset(int row, int column) const;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<double> values_;
};

}  // namespace korvane

namespace korvane::modCommonFunctions {

// x written in the coordinate format and read back, so that it carries the display precision.
double RoundToCoordFormat(const State& st, double x);
// The same with the short format.
double RoundToShortFormat(const State& st, double x);

// a when a < b, otherwise b (b on a tie).
double MinOf(double a, double b);
// b when a < b, otherwise a (a on a tie).
double MaxOf(double a, double b);
void SwapDoubles(double& a, double& b);

double ArcSin(double x);
double ArcCos(double x);
// The direction angle of the vector (x, y), x first, in (-pi, pi]; 0 for the zero vector.
double ArcTan2(double x, double y);

// Solves the n x n system A x = b by elimination with row exchanges (largest magnitude pivot,
// the lowest row on ties); A and b are overwritten. False, with x untouched, when a pivot is
// exactly 0; false when a diagonal element below 1e-7 in magnitude remains (x then holds 0 up
// to that row).
bool GaussElimination(Matrix2D& A, std::vector<double>& b, std::vector<double>& x, int n);

}  // namespace korvane::modCommonFunctions
