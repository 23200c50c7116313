// The aquifer at a point as the area elements make it: conductivity and porosity of the
// inhomogeneities, the model's range of conductivities, and the layer geometry of the
// base/thickness and multi-layer inhomogeneities. Every query reads the model only and changes
// nothing; where elements overlap, the containing enabled element of the smallest area governs,
// and of equal areas the one met first (earlier kind, then lower index).
#pragma once

#include <cstdint>
#include <filesystem>

#include "model/modelstate.h"

namespace korvane::frmElemInhom {

// The conductivity at (x, y) of level `level` (0 the top, up to 10). Governing kinds, in this
// order: polygonal, circular, elliptical, smoothly varying, multi-layer polygonal and
// cylindrical inhomogeneities (the last two by their level's value). With no governing element,
// or one whose stored value is negative, the aquifer's (its level's value in a layered model).
double GetConductivity(const ModelState& st, double x, double y, int level);

// The largest conductivity and the smallest positive one among the aquifer's, its layers', and
// those of the enabled inhomogeneities (a smoothly varying one by its control-point values).
void GetMaxAndMinCond(const ModelState& st, double& maximum, double& minimum);

// The porosity at (x, y) of the level: polygonal, multi-layer polygonal and cylindrical
// inhomogeneities govern; else (or for a negative stored value) the aquifer's.
double GetPorosity(const ModelState& st, double x, double y, int level);

}  // namespace korvane::frmElemInhom

namespace korvane::frmElemSmoothInhom {

// The name of the grid in the model folder that, when present, gives the conductivity inside
// smoothly varying inhomogeneities.
inline constexpr const char* kConductivityGridFile = "Conductivity_1.grd";

// The conductivity of smoothly varying inhomogeneity i: the mean of its control-point values,
// the same everywhere inside it; the aquifer's while it has no control point.
double GetConductivity(const ModelState& st, int index, double x, double y);

// How often the conductivity grid has been read from its file in this process. The grid is
// read again only when the file's name, size or time changes.
std::int64_t ConductivityGridReads();

}  // namespace korvane::frmElemSmoothInhom

namespace korvane::frmElemBaseInhom {

// The bottom of the lowest layer at (x, y): GetLayerBottom(x, y, n - 1).
double GetBase(const ModelState& st, double x, double y);

// The thickness of the whole aquifer at (x, y): the layers and the aquitards between them.
double GetTotalAquiferThickness(const ModelState& st, double x, double y);

// The thickness of layer `layer` (0 to 10) at (x, y). Inside a base/thickness inhomogeneity
// every layer has its thickness.
double GetLayerThickness(const ModelState& st, double x, double y, int layer);

// The bottom of layer `layer` at (x, y); 0 for a layer below 0 or above n. Inside a
// base/thickness inhomogeneity every layer's bottom is its base.
double GetLayerBottom(const ModelState& st, double x, double y, int layer);

// The bottom of layer k of a stack with base B (the bottom of layer 0): B less the thicknesses
// of layers 1 to k and of the aquitards above them.
double CalcLayerBottom(int layer, const LayerValues& thickness, const LayerValues& aquitards, double base);

// The total thickness of a stack of the aquifer's number of layers.
double CalcTotalAqThickness(const ModelState& st, const LayerValues& thickness, const LayerValues& aquitards);

// The lowest bottom over the aquifer and every enabled base/thickness, multi-layer polygonal
// and cylindrical inhomogeneity.
double GetAquiferMinBottom(const ModelState& st);

// The highest top over the aquifer and the enabled inhomogeneities of the model's layer mode:
// base/thickness ones in a single-layer model, multi-layer and cylindrical ones in a layered
// one.
double GetAquiferMaxTop(const ModelState& st);

}  // namespace korvane::frmElemBaseInhom
