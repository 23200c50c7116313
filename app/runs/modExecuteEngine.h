// The engine of a model and the runs of it.
#pragma once

#include "model/state.h"

namespace korvane::modExecuteEngine {

// Makes the engine (1 Tovel, 2 Ferrow, 3 TimML) the model's engine.
void SetEngine(State& st, int engine);

}  // namespace korvane::modExecuteEngine
