#include "driver/phases.h"

namespace tovel {

void GRID(Store&, int& status) { PhaseNotBuilt("grid", status); }

}  // namespace tovel
