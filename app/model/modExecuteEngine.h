// The engine of a model and the runs of it.
#pragma once

#include <vector>

#include "model/frm_MainInterface.h"
#include "model/modelstate.h"

namespace korvane::modExecuteEngine {

// The menu items of the main window and the controls of the solution options dialog whose
// enabled state follows the engine, in the order they are set; the Modflow items are never
// offered and are hidden as well.
std::vector<EngineItemState> EngineItemStates(int engine, bool coastal);

// Makes the engine (1 Tovel, 2 Ferrow, 3 TimML) the model's engine and brings the model into
// line with it: each option that the engine cannot use is switched off and each element type
// it cannot solve is disabled, with one message for each, in a fixed order; drain rivers
// become head-specified outside Ferrow; a multi-layer aquifer outside TimML is only warned
// about. The solution options dialog is reset after each change of its options, and the map
// is redrawn. The engine menu's check, the status bar's engine picture and the items of
// EngineItemStates follow, and the map's buttons are reset. Another engine number is stored as given and treated as none of the three.
void SetEngine(ModelState& st, int engine);

}  // namespace korvane::modExecuteEngine
