// ESRI grids of the grid window: the node values of one quantity of GRIDDATA written as an
// ASCII grid or a float grid (formats/esrigrid.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/store.h"
#include "formats/esrigrid.h"

namespace tovel::esri {

// The header lines of the grid window (formats/esrigrid.h).
std::vector<std::string> HeaderLines(const GridData& grid, bool floatHeader);

// Each writes the value array `values` (laid out as the value arrays of GRIDDATA) over the
// window of `grid`; false when a file could not be created or written.
bool WriteAsciiGrid(const std::filesystem::path& path, const GridData& grid,
                    const std::vector<double>& values);
bool WriteFloatGrid(const std::filesystem::path& headerPath, const std::filesystem::path& dataPath,
                    const GridData& grid, const std::vector<double>& values);

}  // namespace tovel::esri
