#include "solver/circlesolve.h"

#include "driver/phases.h"

namespace tovel {

void CIRSOL(Store&, int, double, double& change, double& error, int& status) {
  change = error = 0.0;
  PhaseNotBuilt("circle solve", status);
}

}  // namespace tovel
