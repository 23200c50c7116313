// The grid editor's files of the finite-difference grids: grid type 0 the flow grid, 1 the
// transport grid. The path "none" names the type's default file in the model folder (the
// transport grid's concgrid.fwg).
#pragma once

#include <filesystem>

namespace korvane {

class GridFilesInterface {
 public:
  virtual ~GridFilesInterface() = default;
  // Writes the grid of the type to the file, replacing it; false when it cannot be written.
  virtual bool WriteGridOutput(int gridType, const std::filesystem::path& path) = 0;
  // Reads the file into the grid of the type, which is valid afterwards when it succeeds.
  virtual void ReadFDGrid(int gridType, const std::filesystem::path& path) = 0;
};

}  // namespace korvane
