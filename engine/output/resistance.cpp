#include "output/resistance.h"

#include "base/runio.h"

namespace tovel {

void RESISTANCE(Store&, int& status) { PhaseNotBuilt("resistance check", status); }

}  // namespace tovel
