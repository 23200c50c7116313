// Surfer grids of the grid window: the node values of one quantity of GRIDDATA written as
// DSAA or DSBB (formats/surfergrid.h).
#pragma once

#include <filesystem>
#include <vector>

#include "base/store.h"
#include "formats/surfergrid.h"

namespace tovel::surfer {

// Each writes the value array `values` (laid out as the value arrays of GRIDDATA) over the
// window of `grid`, with zmin and zmax in the header; false when the file could not be
// created or written.
bool WriteAsciiGrid(const std::filesystem::path& path, const GridData& grid,
                    const std::vector<double>& values, double zmin, double zmax);
bool WriteBinaryGrid(const std::filesystem::path& path, const GridData& grid,
                     const std::vector<double>& values, double zmin, double zmax);

}  // namespace tovel::surfer
