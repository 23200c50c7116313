#include "driver/phases.h"

namespace tovel {

void INIT_OMEGAW(Store&) {
  int status = 1;
  PhaseNotBuilt("nesting", status);
}

}  // namespace tovel
