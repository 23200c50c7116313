// Tovel: the analytic-element solver engine. No arguments; works in the current folder. The
// outcome of a run is reported in debug.out and progress.out; the exit code is always 0.
#include "driver/driver.h"

int main() {
  tovel::TOVEL();
  return 0;
}
