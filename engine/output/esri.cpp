/*
 * Adapts the grid block to the general node-grid writers: each function converts its GridData and
 * hands the result to the overload of the same name, whose return value it passes on.
 */
#include "output/esri.h"

#include "output/grid.h"

namespace tovel::esri {

std::vector<std::string> HeaderLines(const GridData& grid, bool floatHeader) {
  // The window alone is enough, as the header is built without node values.
  return HeaderLines(NodeGridWindow(grid), floatHeader);
}

bool WriteAsciiGrid(const std::filesystem::path& path, const GridData& grid,
                    const std::vector<double>& values) {
  return WriteAsciiGrid(path, NodeGridOf(grid, values, 0.0, 0.0));
}

bool WriteFloatGrid(const std::filesystem::path& headerPath, const std::filesystem::path& dataPath,
                    const GridData& grid, const std::vector<double>& values) {
  return WriteFloatGrid(headerPath, dataPath, NodeGridOf(grid, values, 0.0, 0.0));
}

}  // namespace tovel::esri
