#include "output/transport.h"

#include "base/runio.h"

namespace tovel {

void TRANSPORT(Store&) {
  int status = 1;
  PhaseNotBuilt("transport", status);
}
void BREAKTHROUGHCURVE(Store&) {
  int status = 1;
  PhaseNotBuilt("breakthrough curve", status);
}

}  // namespace tovel
