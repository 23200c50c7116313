#include "driver/phases.h"

namespace tovel {

void SUPERCOEFFICIENTS(Store&, int) {
  int status = 1;
  PhaseNotBuilt("superblock coefficients", status);
}

}  // namespace tovel
