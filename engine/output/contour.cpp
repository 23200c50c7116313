#include "driver/phases.h"

namespace tovel {

void ATLASCONT(Store&, int& status) { PhaseNotBuilt("contour", status); }

}  // namespace tovel
