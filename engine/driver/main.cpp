// Tovel: the analytic-element solver engine. No arguments; works in the current folder. The
// outcome of a run is reported in debug.out and progress.out; the exit code is 0 only when
// the run succeeded (see RunExitCode).
#include "driver/driver.h"

int main() {
  int exitcode = 0;
  tovel::TOVEL(tovel::Phases{}, &exitcode);
  return exitcode;
}
