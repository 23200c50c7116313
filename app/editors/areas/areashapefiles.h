// The shapefiles of the polygonal area elements, written into an export folder: Lakes,
// Inhomogeneities and Recharge_Leakage, each a polygon shapefile (.shp, .shx) with its dBASE
// table (.dbf), one record and one row per element in index order, disabled ones included.
// Numbers of the tables are stored in single precision, as the exchange format has them.
#pragma once

#include <filesystem>

#include "model/modelstate.h"

namespace korvane {

// Lakes: KRVN_ID, Name, Type ("Head-Specified", "Extraction-Specified", "Resistance-Specified",
// empty for another code), Elevation, Depth, Extraction, K_bed, Thick_bed, Precision, Disabled.
bool CreateLakeShapefile(const ModelState& st, const std::filesystem::path& folder);
// Inhomogeneities: KRVN_ID, Name, K, Precision, Disabled.
bool CreateInhomShapefile(const ModelState& st, const std::filesystem::path& folder);
// Recharge_Leakage: KRVN_ID, Name, Recharge, Precision, Disabled. Recharge carries the rate with
// the engine's sign: negated for a recharge zone, as stored for a leakage zone, so that the two
// kinds stay apart.
bool CreateAreaSinkShapefile(const ModelState& st, const std::filesystem::path& folder);

}  // namespace korvane
