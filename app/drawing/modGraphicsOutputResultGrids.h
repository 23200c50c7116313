// The result grids that the engine writes into the model folder, read into the program's grid
// records for a layer and an output time.
#pragma once

#include <filesystem>
#include <string>

#include "model/modelstate.h"

namespace korvane::modGraphicsOutput {

// The file of a layered result ("Head", "Qx", "Qy"): <stem>.grd for layer 0 at time 0,
// <stem>_<layer + 1>.grd for another layer at time 0, <stem>_1-<time + 1>.grd at a later time.
std::filesystem::path ResultGridFile(const ModelState& st, const std::string& stem, int layer, int timeIndex);

// False when the head grid's file does not exist; with reload, reads it into the head grid of
// the layer and is false when the read fails. True otherwise.
bool LoadHeadGrid(ModelState& st, int layer, int timeIndex, bool reload);
// The same for the Qx and Qy grids of the layer (both must exist and read).
bool LoadDischargeGrids(ModelState& st, int layer, int timeIndex, bool reload);

}  // namespace korvane::modGraphicsOutput
