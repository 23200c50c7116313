// Surfer grid files of the grid window: the text form "DSAA" and the little-endian binary
// form "DSBB". Both hold the node counts, the window, the z range and the node values, rows
// from the southern (y = ymin) to the northern, each row west to east. Blank nodes carry
// their stored value (1.70141E+38), which Surfer and GDAL read as blank.
#pragma once

#include <filesystem>
#include <vector>

#include "base/store.h"

namespace tovel::surfer {

// Each writes the value array `values` (laid out as the value arrays of GRIDDATA) over the
// window of `grid`, with zmin and zmax in the header; false when the file could not be
// created or written.
bool WriteAsciiGrid(const std::filesystem::path& path, const GridData& grid,
                    const std::vector<double>& values, double zmin, double zmax);
bool WriteBinaryGrid(const std::filesystem::path& path, const GridData& grid,
                     const std::vector<double>& values, double zmin, double zmax);

}  // namespace tovel::surfer
