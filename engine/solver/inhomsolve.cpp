#include "solver/inhomsolve.h"

#include "driver/phases.h"

namespace tovel {

namespace {

// A solve this build lacks: its string's first element reports failure, which ends the
// solve with status -1.
void NotBuilt(Store& store, int s, const StringPass& pass, const char* what, double& change, double& error) {
  change = error = 0.0;
  int status = 1;
  PhaseNotBuilt(what, status);
  const StringRecord& string = store.STRINGDATA(s);
  if (string.nlines >= 1 && pass.lineflags) (*pass.lineflags)[static_cast<std::size_t>(string.line(1))] = status;
}

}  // namespace

void TYPE1SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  NotBuilt(store, s, pass, "inhomogeneity solve", change, error);
}

void TYPE6SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  NotBuilt(store, s, pass, "leaky-wall solve", change, error);
}

void TYPE8SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  NotBuilt(store, s, pass, "river solve", change, error);
}

}  // namespace tovel
