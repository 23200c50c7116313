#include "analysis/headcompare.h"

#include "base/runio.h"

namespace tovel {

void HEADCOMPARE(Store&, int& status, double, HeadComparison&) { PhaseNotBuilt("head comparison", status); }

}  // namespace tovel
