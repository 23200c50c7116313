/*
 * Turns a layer and an output time into a file name in the model folder and reads that grid into
 * the layer's record. Both loaders share one helper, which tests for the file and touches the
 * record only when a reload is asked for. The layer indexes the grid arrays directly, so it must
 * be in range.
 */
#include "drawing/modGraphicsOutputResultGrids.h"

#include <cstddef>

#include "common/modFileManagement.h"
#include "drawing/modGridOutput.h"

namespace korvane::modGraphicsOutput {

namespace {

bool Load(ModelState& st, const std::string& stem, GridRecord& grid, int layer, int timeIndex, bool reload) {
  const std::filesystem::path file = ResultGridFile(st, stem, layer, timeIndex);
  if (!modFileManagement::FileExists(file)) return false;
  if (!reload) return true;
  if (!modGridOutput::ReadSurferGrid(st, file, grid, false)) return false;
  grid.Loaded = true;
  grid.TimeIndex = timeIndex;
  return true;
}

}  // namespace

std::filesystem::path ResultGridFile(const ModelState& st, const std::string& stem, int layer, int timeIndex) {
  std::string name = stem;
  if (timeIndex != 0) {
    // A later time takes precedence and leaves the layer out of the name: layer 2 at time index 3
    // gives Head_1-4.grd.
    name += "_1-" + std::to_string(timeIndex + 1);
  } else if (layer != 0) {
    name += "_" + std::to_string(layer + 1);
  }
  return st.workspace.ModelDirectory / (name + ".grd");
}

bool LoadHeadGrid(ModelState& st, int layer, int timeIndex, bool reload) {
  return Load(st, "Head", st.grids.HeadGrids[static_cast<std::size_t>(layer)], layer, timeIndex, reload);
}

bool LoadDischargeGrids(ModelState& st, int layer, int timeIndex, bool reload) {
  const auto l = static_cast<std::size_t>(layer);
  // Qy is not tried when Qx fails.
  return Load(st, "Qx", st.grids.QxGrids[l], layer, timeIndex, reload) &&
         Load(st, "Qy", st.grids.QyGrids[l], layer, timeIndex, reload);
}

}  // namespace korvane::modGraphicsOutput
