#include "output/transect.h"

#include "base/runio.h"

namespace tovel {

void FIND_TRANSECT(Store&, int) {
  int status = 1;
  PhaseNotBuilt("transect", status);
}
void GET_ZONEBUDGET(Store&) {
  int status = 1;
  PhaseNotBuilt("zone budget", status);
}

}  // namespace tovel
