// The basemap conversions: an Atlas BNA file into an ESRI polyline shapefile with its dBASE
// table, one two-node record per segment of its lines, and a BBM binary basemap into BNA text.
#pragma once

#include <filesystem>

#include "model/modelstate.h"

namespace korvane::modGraphicsOutput {

// The shapefile ConvertedBNA (.shp, .shx and .dbf) in the program folder when that folder
// can be written, otherwise in the user's data folder.
std::filesystem::path ConvertedBNABase(const ModelState& st);

// Converts the lines of the BNA file into the shapefile ConvertedBNA, one record per segment
// (its end vertex first), and its table of one field "KRVN_ID" holding each segment's index.
// Point and ellipse records are checked and left out. A line that is neither a header with a
// numeric code nor a vertex of two numbers stops the conversion with its message: the records
// written so far stay, no table is written. The last message names the shapefile written.
void ConvertBNAToShapefile(ModelState& st, const std::filesystem::path& path);

// Converts the BBM file into BNA text at bnaPath: its header is shown, points go into the same
// file or, when the user answers No, into pointsPath, lines follow in file order, and the area
// entity ends the file. True when the conversion reached its end; false after a message for a
// missing or malformed file, an unknown entity, a file that cannot be written or any other error.
bool ReadBBMFile(ModelState& st, const std::filesystem::path& bbmPath, const std::filesystem::path& bnaPath,
                 const std::filesystem::path& pointsPath);

}  // namespace korvane::modGraphicsOutput
