#include "solver/ellipsesolve.h"

#include "driver/phases.h"

namespace tovel {

void ELLP1SOL(Store&, int, double, double& change, double& error, int& status) {
  change = error = 0.0;
  PhaseNotBuilt("elliptical inhomogeneity solve", status);
}

void ELLP2SOL(Store&, int, double, double& change, double& error, int& status) {
  change = error = 0.0;
  PhaseNotBuilt("elliptical lake and reservoir solve", status);
}

}  // namespace tovel
