#include "driver/phases.h"

namespace tovel {

void LEVENBERG(Store&, int& status) { PhaseNotBuilt("inverse model", status); }

}  // namespace tovel
