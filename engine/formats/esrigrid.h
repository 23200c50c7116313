// ESRI grids: the ASCII grid (.asc) and the float grid (a .hdr header with a raw .flt file of
// 32-bit little-endian floats). Both list the rows from the northern to the southern, each
// from west to east.
//
// ESRI grids are cell grids: every node becomes the centre of a cell, so the cell size is the
// node spacing and the lower-left corner lies half a cell west and south of the outermost
// nodes. GDAL then places each node where the Surfer grid of the same nodes puts it. Where
// the x and y spacings differ, the header gives both: "dx" and "dy" in the ASCII grid,
// "xdim" and "ydim" in the .hdr file, in place of "cellsize".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "formats/nodegrid.h"

namespace tovel::esri {

// The header lines of the grid: ncols, nrows, xllcorner, yllcorner, the cell size and the
// nodata line; `floatHeader` selects the spacing keys of the .hdr file and adds
// "byteorder lsbfirst". Each key starts at column 1.
std::vector<std::string> HeaderLines(const NodeGrid& grid, bool floatHeader);

// Each writes the grid; false when a file could not be created or written. Every file is
// written beside its name and renamed over it once complete: a kill or a failed write leaves
// the earlier file whole.
bool WriteAsciiGrid(const std::filesystem::path& path, const NodeGrid& grid);
bool WriteFloatGrid(const std::filesystem::path& headerPath, const std::filesystem::path& dataPath,
                    const NodeGrid& grid);

}  // namespace tovel::esri
