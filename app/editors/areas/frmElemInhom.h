// Conductivity queries over the model's inhomogeneities.
#pragma once

#include "model/state.h"

namespace korvane::frmElemInhom {

// The largest and the smallest hydraulic conductivity of the aquifer and of the enabled
// polygonal, thin, circular and elliptical inhomogeneities; both start at the aquifer's.
void GetMaxAndMinCond(const State& st, double& maximum, double& minimum);

}  // namespace korvane::frmElemInhom
