// Small stateless helpers that the whole interactive program shares: dialog field readers,
// rounding and formatting with the number formats, minimum and maximum, two heap sorts, angles
// with fixed results at their edges, a decimal logarithm and a dense linear solver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/commonstate.h"
#include "platform/controls.h"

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

// Dialog fields.
// The first selected item of the list, -1 when none is.
int FirstSelectedIndex(const platform::ListBox& list);
// True for a ticked box; false for an unticked and for a grey one.
bool CheckBoxToBoolean(const platform::CheckBox& box);
// The check-box value (and the model file's number) of a stored flag: 1 for true, 0 for false.
int IsTrue(bool flag);
// The same for a flag in its -1/0 form: 1 for -1 only, 0 for any other value.
int IsTrue(int flag);
// The box's leading number, clamped to a thousand times the spans of the model extent
// (modEditElements::ModelExtent) and of the view window beyond them on that axis (1 x, 0 y).
// When the box does not hold exactly the returned number, says that the point has been
// corrected and writes the number into the box. An axis other than 0 and 1 gives 0 and
// touches nothing.
double TextBoxToCoordinate(const CommonState& st, platform::TextBox& box, int axis,
                           const ExtentsRecord& modelExtent);
// The box's number; a negative entry is replaced in the box by its magnitude. A text that is
// not a number gives 0 and stays.
double TextBoxToPositive(platform::TextBox& box);

// x written in the coordinate format and read back, so that it carries the display precision.
double RoundToCoordFormat(const CommonState& st, double x);
// The same with the short format.
double RoundToShortFormat(const CommonState& st, double x);
// The text of x in the scientific format ("1.23e4").
std::string FormatScientific(const CommonState& st, double x);

// a when a < b, otherwise b (b on a tie).
double MinOf(double a, double b);
// b when a < b, otherwise a (a on a tie).
double MaxOf(double a, double b);
void SwapDoubles(double& a, double& b);
// sign(x) times the ceiling of |x| (2.1 gives 3, -2.1 gives -3); beyond 32 bits the overflow
// error.
std::int32_t RoundAwayFromZero(double x);
// The decimal logarithm of |x|; -99 for 0.
double Log10(double x);

// Sorts values[0 .. n-1] ascending in place (a heap sort: equal values may change order). An n
// beyond the array shows "An undefined error has occured in modGeometry::Heapsort" and sorts
// nothing.
void Heapsort(const CommonState& st, std::vector<double>& values, int n);
// Sorts keys[0 .. n-1] ascending, the two companions moving with their keys; an n beyond any of
// the arrays shows the error of modGeometry::HeapsortGroup and sorts nothing.
void HeapsortGroup(const CommonState& st, std::vector<int>& keys, std::vector<int>& companion1,
                   std::vector<int>& companion2, int n);

double ArcSin(double x);
double ArcCos(double x);
// The direction angle of the vector (x, y), x first, in (-pi, pi]; 0 for the zero vector.
double ArcTan2(double x, double y);

// Solves the n x n system A x = b by elimination with row exchanges (largest magnitude pivot,
// the lowest row on ties); A and b are overwritten. False, with x untouched, when a pivot is
// exactly 0; false when a diagonal element of the eliminated matrix is not above 1e-7 times
// the largest magnitude of A, so that the test does not depend on the units (x then holds 0 up
// to that row).
bool GaussElimination(Matrix2D& A, std::vector<double>& b, std::vector<double>& x, int n);

}  // namespace korvane::modCommonFunctions
