#include "driver/phases.h"

namespace tovel {

void ARCOUT(Store&) {
  int status = 1;
  PhaseNotBuilt("ArcInfo grid output", status);
}
void SRFOUT(Store&) {
  int status = 1;
  PhaseNotBuilt("Surfer grid output", status);
}

}  // namespace tovel
