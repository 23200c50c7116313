// The synthetic calibration of tests/support/calibrationmodel.h: the heads of the model with
// its true values at 30 points are the observed heads, and the inverse model starts from
// values far off (aquifer zone 6 for 10, inner zone 15 for 40, recharge -0.001 for -0.002,
// and a river bed conductivity no head depends on). Seconds, model solves and iterations of
// the search, and the largest relative error of the recovered values, for the derivative
// settings of the inverse model.
//   bench_inverse
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "analysis/levenberg.h"
#include "base/runio.h"
#include "base/status.h"
#include "calibrationmodel.h"
#include "scratch.h"
#include "solvefixture.h"
#include "solver/solve.h"

namespace {

using namespace tovel;
using solvefixture::Read;

}  // namespace

int main() {
  testing_support::ScratchFolder folder;
  std::ostringstream console;
  Streams().console = &console;
  Streams().log.open(kLogFile);

  Store truth;
  int status = Read(truth, calibrationmodel::Input(calibrationmodel::kTrue, "SOLVEONLY\n"));
  RunState run;
  if (status == kSuccess) SOLVE(truth, run, status, 0, 0);
  if (status == kSuccess) status = calibrationmodel::WriteObservedHeads(truth);
  if (status != kSuccess) {
    std::printf("the model with its true values does not solve (status %d)\n", status);
    return 1;
  }

  struct Setting {
    const char* name;
    const char* keywords;
  };
  const Setting settings[] = {
      {"first derivatives, central, full solves", ""},
      {"first derivatives, central, local re-solves", "TWEXESTIMATEDERIVATIVE\n"},
      {"first derivatives, one-sided", "SIDEDDERIVATIVES\n"},
      {"second derivatives, central", "SECONDDERIVATIVES\n"},
  };
  std::printf("%-46s %8s %7s %10s %12s %7s\n", "setting", "seconds", "solves", "iterations", "largest error", "status");
  for (const Setting& s : settings) {
    Store store;
    const calibrationmodel::Values start{6.0, 15.0, -0.001, 1.0};
    if (Read(store, calibrationmodel::Input(start, std::string("INVERSE\nTOLERANCE 1e-6\n") + s.keywords)) != kSuccess) {
      std::printf("%-46s input refused\n", s.name);
      continue;
    }
    InverseOutcome outcome;
    const auto begin = std::chrono::steady_clock::now();
    status = kSuccess;
    RunState inverseRun;
    LEVENBERG(store, inverseRun, status, &outcome);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const calibrationmodel::Values& t = calibrationmodel::kTrue;
    double largest = 0.0;
    if (outcome.values.size() > 3) {
      largest = std::max({std::abs(outcome.values[1] / t.aquifer - 1.0), std::abs(outcome.values[2] / t.inner - 1.0),
                          std::abs(outcome.values[3] / t.recharge - 1.0)});
    }
    std::printf("%-46s %8.2f %7d %10d %12.2e %7d\n", s.name, seconds, outcome.evaluations, outcome.iterations, largest,
                status);
  }
  Streams().log.close();
  Streams().console = nullptr;
  return 0;
}
