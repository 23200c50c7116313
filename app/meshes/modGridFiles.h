// The files of the two finite-difference grids (extension fwg): grid type 0 is the flow grid
// (ModelStore::FDGrid), type 1 the transport grid (TransportStore::Grid). A file holds a header
// line, the origin, the angle, the cell counts, the column edges closed by "&" and the row edges
// closed by "&", one value a line. The path "none" (exactly) names the type's default file in
// the model folder; any other type number touches no grid and no file.
#pragma once

#include <filesystem>
#include <string>

#include "model/modelstate.h"
#include "modelfile/GridFilesInterface.h"

namespace korvane::modGridFiles {

inline constexpr const char* kFlowGridFile = "InterpolationGrid.fwg";
inline constexpr const char* kConcentrationGridFile = "concgrid.fwg";
inline constexpr int kFlowGrid = 0;
inline constexpr int kConcentrationGrid = 1;

// The grid of the type; null for another type number.
GridFrame* GridOfType(ModelState& st, int gridType);
// The file that a path names for the type: the default file for "none", else the path.
std::filesystem::path GridFilePath(const ModelState& st, int gridType, const std::filesystem::path& path);

// The text of the grid's file, LF line ends. Edges missing from the arrays are written as 0,
// so an emptied grid gives the counts "0 0" and one edge 0 in each list.
std::string GridFileText(const GridFrame& grid);
// Writes the grid's file, replacing it whole; false with the reason in `message` on failure.
bool WriteFDGridFile(const std::filesystem::path& path, const GridFrame& grid, std::string& message);
// Reads a grid file into the grid. A missing file is reported and leaves the grid; a file that
// is not laid out as the writer lays it out is reported as improperly formatted and empties the
// grid (its window kept). True when the grid was read.
bool ReadFDGridFile(const CommonState& st, const std::filesystem::path& path, GridFrame& grid);

// The grid editor's members: the grid of the type written to (read from) the file of the path.
bool WriteGridOutput(ModelState& st, int gridType, const std::filesystem::path& path, std::string& message);
void ReadFDGrid(ModelState& st, int gridType, const std::filesystem::path& path);

// The grid files as the model-file writers and readers and the main window's menus reach them.
class GridFiles : public GridFilesInterface {
 public:
  explicit GridFiles(ModelState& st) : st_(st) {}
  bool WriteGridOutput(int gridType, const std::filesystem::path& path) override;
  void ReadFDGrid(int gridType, const std::filesystem::path& path) override;
  // The reason the last write failed; empty after a write that succeeded.
  const std::string& LastError() const { return lastError_; }

 private:
  ModelState& st_;
  std::string lastError_;
};

}  // namespace korvane::modGridFiles
