// The box round the elements of a model, as the solve (for its scale and default reference
// point) and the particle phases (for their step length) measure it.
#pragma once

#include "base/store.h"

namespace tovel {

struct ElementBox {
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;  // empty: min above max
  void widen(double x, double y, double r);
};

// Wells and circles (centre +- radius), ellipses (centre +- semi-major axis) when asked, and
// both end points of the line elements of the strings (as many elements, from the first, as
// the strings hold together).
ElementBox ELEMENTBOX(const Store& store, bool withEllipses);

}  // namespace tovel
