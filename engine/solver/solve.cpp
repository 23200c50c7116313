#include "driver/phases.h"

namespace tovel {

void SOLVE(Store&, int& status, int, int) { PhaseNotBuilt("solution", status); }

}  // namespace tovel
