#include "output/contour.h"

#include "base/runio.h"

namespace tovel {

void ATLASCONT(Store&, int& status) { PhaseNotBuilt("contour", status); }

}  // namespace tovel
