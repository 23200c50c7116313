/*
 * Turns a precision class into series orders, using it directly as subscript of three tables after
 * a range check.
 */
#include "base/precision.h"

namespace tovel {

void GETPRECISION(int precisionclass, int& lineorder, int& circleorder, int& ellipseorder) {
  if (precisionclass < 0 || precisionclass > maxprecisionclass) return;
  lineorder = lorder[precisionclass];
  circleorder = corder[precisionclass];
  ellipseorder = eorder[precisionclass];
}

}  // namespace tovel
