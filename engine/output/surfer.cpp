/*
 * Turns one value array of the grid window into a node grid through NodeGridOf and hands it to the
 * overload that writes the file, returning its result.
 */
#include "output/surfer.h"

#include "output/grid.h"

namespace tovel::surfer {

bool WriteAsciiGrid(const std::filesystem::path& path, const GridData& grid,
                    const std::vector<double>& values, double zmin, double zmax) {
  return WriteAsciiGrid(path, NodeGridOf(grid, values, zmin, zmax));
}

bool WriteBinaryGrid(const std::filesystem::path& path, const GridData& grid,
                     const std::vector<double>& values, double zmin, double zmax) {
  return WriteBinaryGrid(path, NodeGridOf(grid, values, zmin, zmax));
}

}  // namespace tovel::surfer
