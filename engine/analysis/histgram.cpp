#include "driver/phases.h"

namespace tovel {

void HISTGRAM(Store&, int& status) { PhaseNotBuilt("histogram", status); }

}  // namespace tovel
