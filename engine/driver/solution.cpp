#include "driver/phases.h"

namespace tovel {

void READSOLUTIONFILE(Store&, int& status) { PhaseNotBuilt("solution file", status); }
void WRITESOLUTIONFILE(Store&, int& status) { PhaseNotBuilt("solution file", status); }
void READFWS(Store&, int& status) { PhaseNotBuilt("fws solution file", status); }

}  // namespace tovel
