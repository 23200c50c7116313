// Elevation models read through GDAL for the stand-in of Surfer (USGS DEM, SDTS DEM and the
// other rasters GDAL opens) as a grid of nodes: each pixel of the first band is a node at the
// pixel's centre, as GDAL places a value, so that the grid's window and nodes are those that
// gdalinfo and gdallocationinfo report. Values are scaled and offset as the band says; pixels
// without data are blank.
#pragma once

#include <filesystem>

#include "formats/nodegrid.h"

namespace korvane::standin {

// AutomationError (kFileError) when GDAL cannot open the file as a raster, the raster is
// rotated or less than two pixels wide or high (a Surfer grid cannot hold it), or its header
// claims more nodes than its files can hold (a USGS DEM one per byte, any other raster a
// thousand and twenty-four).
tovel::NodeGrid ReadElevationModel(const std::filesystem::path& file);

}  // namespace korvane::standin
