// Precision classes: the series orders that a class (1..5, 0 for none) gives line elements,
// circles and ellipses.
#pragma once

namespace tovel {

inline constexpr int maxprecisionclass = 5;

// Series orders of the precision classes 1..5 (index 0: no series).
inline constexpr int lorder[6] = {0, 2, 5, 10, 20, 30};
inline constexpr int corder[6] = {0, 2, 10, 20, 50, 100};
inline constexpr int eorder[6] = {0, 2, 10, 20, 50, 100};

// Series orders of a precision class: class 0 gives 0, classes 1..5 the orders of line
// elements, circles and ellipses; any other class leaves the orders unchanged.
void GETPRECISION(int precisionclass, int& lineorder, int& circleorder, int& ellipseorder);

}  // namespace tovel
