#include "solver/reports.h"

#include "driver/fortio.h"
#include "driver/runio.h"

namespace tovel {

// The reports are not part of this build. They never change the status of a solve, so their
// absence does not fail it either; the log says that they were not written.
void SOLVEREPORTS(Store&, SolveWork&, int) {
  logRecord(fio::Record() << "the solve reports are not part of this build of Tovel; none were written");
}

}  // namespace tovel
