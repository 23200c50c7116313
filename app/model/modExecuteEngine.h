// The engine of a model and the runs of it.
#pragma once

#include "model/modelstate.h"

namespace korvane::modExecuteEngine {

// Makes the engine (1 Tovel, 2 Ferrow, 3 TimML) the model's engine and brings the model into
// line with it: each option that the engine cannot use is switched off and each element type
// it cannot solve is disabled, with one message for each, in a fixed order; drain rivers
// become head-specified outside Ferrow; a multi-layer aquifer outside TimML is only warned
// about. The solution options dialog is reset after each change of its options, and the map
// is redrawn. Another engine number is stored as given and treated as none of the three.
void SetEngine(ModelState& st, int engine);

}  // namespace korvane::modExecuteEngine
