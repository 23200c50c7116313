// The aquifer's properties at a point as the area elements make them: the conductivity of the
// innermost inhomogeneity there, and the base of the innermost base/thickness or multi-layer
// inhomogeneity there.
#pragma once

#include "model/modelstate.h"

namespace korvane::frmElemInhom {

// The conductivity at (x, y) of the layer (0 the top): of the enabled polygonal, circular and
// elliptical inhomogeneities containing the point, the one of the smallest area; else the
// aquifer's (the layer's in a multi-layer aquifer).
double GetConductivity(const ModelState& st, double x, double y, int layer);

}  // namespace korvane::frmElemInhom

namespace korvane::frmElemBaseInhom {

// The aquifer base at (x, y): of the enabled base/thickness and multi-layer inhomogeneities
// containing the point, the base of the one of the smallest area; else the aquifer's.
double GetBase(const ModelState& st, double x, double y);

}  // namespace korvane::frmElemBaseInhom
