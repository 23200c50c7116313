#include "driver/phases.h"

namespace tovel {

void SVD(Store&, int& status) { PhaseNotBuilt("singular value decomposition", status); }

}  // namespace tovel
