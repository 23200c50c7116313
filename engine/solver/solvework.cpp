/*
 * Scales a head error by the mean head and sums a line's outflow from its coefficients.
 */
#include "solver/solvework.h"

#include <algorithm>
#include <cmath>

#include "base/index.h"

namespace tovel {

double RelativeError(double absolute, double averagehead) {
  return averagehead != 0.0 && std::isfinite(averagehead) ? absolute / averagehead : 0.0;
}

double LineExtraction(const LineRecord& line) {
  double e = 0.0;
  // Even j are skipped because their factor 1 - (-1)^j is 0; for odd j it is 2.
  for (int j = 1; j <= std::clamp(line.order, 0, maxorder); j += 2) e -= 2.0 * line.coef[At(j)];
  return e;
}

}  // namespace tovel
