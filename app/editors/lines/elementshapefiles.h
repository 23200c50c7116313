// The shapefile export of the rivers, wells and thin inhomogeneities: one shapefile with its
// index and one dBASE table per kind in the given folder (the model folder's "Shapefiles"),
// one record and one table row per element in index order.
#pragma once

#include <filesystem>

#include "model/modelstate.h"

namespace korvane::elementShapefiles {

// Rivers.shp/.shx/.dbf: polylines; KRVN_ID, Name, Type, NumVertex, Thickness, Width, K,
// Precision, Disabled.
bool CreateRiverShapeFile(const ModelState& st, const std::filesystem::path& folder);
// Wells.shp/.shx/.dbf: points; KRVN_ID, Name, Q (negative for extraction), Radius, Cap_Zone,
// Disabled.
bool CreateWellShapefile(const ModelState& st, const std::filesystem::path& folder);
// ThinInhomogeneities.shp/.shx/.dbf: polylines; KRVN_ID, Name, K, Width, Precision, Disabled.
bool CreateThinInhomShapeFile(const ModelState& st, const std::filesystem::path& folder);

}  // namespace korvane::elementShapefiles
