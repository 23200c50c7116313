/*
 * Stores the engine choice that later runs read.
 */
#include "runs/modExecuteEngine.h"

namespace korvane::modExecuteEngine {

// The number is stored without a range check.
void SetEngine(State& st, int engine) { st.model.Solution.Engine = engine; }

}  // namespace korvane::modExecuteEngine
