#include "output/track.h"

#include "base/runio.h"

namespace tovel {

void TRACK(Store&, int& status) { PhaseNotBuilt("particle tracking", status); }

}  // namespace tovel
