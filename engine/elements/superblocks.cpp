#include "driver/phases.h"

namespace tovel {

void INIT_SUPERBLOCKS(Store&, int& status) { PhaseNotBuilt("superblocks", status); }

}  // namespace tovel
