#include "solver/areasolve.h"

#include "driver/phases.h"

namespace tovel {

void SOLVEAREA(Store&, int, int& status) { PhaseNotBuilt("area-sink solve", status); }

}  // namespace tovel
