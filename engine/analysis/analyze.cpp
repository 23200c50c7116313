#include "analysis/analyze.h"

#include "base/runio.h"

namespace tovel {

void ANALYZE(int& status, const std::string&) { PhaseNotBuilt("spatial moment analysis", status); }

}  // namespace tovel
