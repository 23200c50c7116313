/*
 * Evaluates one parameter set by a solve and then a head comparison, stopping at the stage that
 * fails with its status left for the caller.
 */
#include "analysis/objective.h"

#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"

namespace tovel {

void OBJECTIVE(Store& store, int& status, int derivative, const SolveSelection& changed, int mode, double power,
               HeadComparison& result) {
  SOLVE(store, status, derivative, 0, mode == 1 ? changed : SolveSelection{});
  if (status != kSuccess && status != kMaxIterations) {
    LogRecord(fio::Record() << "inverse model can not be solved");
    return;
  }
  // HEADCOMPARE reports through the same status, which would hide a kMaxIterations solve without
  // this copy.
  const int solved = status;
  HEADCOMPARE(store, status, power, result);
  if (status != kSuccess) {
    LogRecord(fio::Record() << "objective function can not be computed");
    return;
  }
  status = solved;
}

}  // namespace tovel
