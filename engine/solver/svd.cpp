#include "solver/svd.h"

#include "driver/phases.h"

namespace tovel {

void SVD(Store&, int& status) { PhaseNotBuilt("singular value decomposition", status); }

void SVDITERATION(Store&, SolveWork&, int& status, int, int) { PhaseNotBuilt("SVD iteration", status); }

}  // namespace tovel
