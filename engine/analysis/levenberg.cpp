#include "analysis/levenberg.h"

#include "base/runio.h"

namespace tovel {

void LEVENBERG(Store&, int& status) { PhaseNotBuilt("inverse model", status); }

}  // namespace tovel
