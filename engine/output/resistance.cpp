#include "driver/phases.h"

namespace tovel {

void RESISTANCE(Store&, int& status) { PhaseNotBuilt("resistance check", status); }

}  // namespace tovel
