#include "driver/phases.h"

namespace tovel {

void TRACK(Store&, int& status) { PhaseNotBuilt("particle tracking", status); }

}  // namespace tovel
