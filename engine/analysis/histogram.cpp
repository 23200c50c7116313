/*
 * Does no field statistics: HISTGRAM only passes its status to PhaseNotBuilt.
 */
#include "analysis/histogram.h"

#include "base/runio.h"

namespace tovel {

void HISTGRAM(Store&, int& status) { PhaseNotBuilt("histogram", status); }

}  // namespace tovel
