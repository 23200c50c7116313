#include "driver/phases.h"

namespace tovel {

void HEADCOMPARE(Store&, int& status, double, HeadComparison&) { PhaseNotBuilt("head comparison", status); }

}  // namespace tovel
