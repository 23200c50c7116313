#include "driver/phases.h"

namespace tovel {

void READ(Store&, int& status) { PhaseNotBuilt("input", status); }

}  // namespace tovel
