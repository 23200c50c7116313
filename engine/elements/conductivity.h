// The local hydraulic conductivity at a point from the containment of the point alone:
// the conductivity OMEGAW returns with every element active, without summing a potential.
#pragma once

#include "base/store.h"

namespace tovel {

// The aquifer's conductivity, replaced by that of the innermost inhomogeneity string (in
// nesting order), of the last circle and of the last ellipse containing z (in their
// evaluation orders); 0 inside a lake.
double CONDUCTIVITYAT(const Store& store, complex z);

}  // namespace tovel
