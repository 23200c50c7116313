// The solve reports of the solve benchmark's model (200 wells, 10 HEAD strings of 100 line
// elements): the model is solved once, then each report is written again and again and its
// shortest time printed, with the whole of SOLVEREPORTS. Each run replaces the files of the
// run before, which a solve in a fresh folder does not.
//   bench_reports [runs]   (default 20)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "driver/read.h"
#include "models.h"
#include "solver/extractreports.h"
#include "solver/forcereports.h"
#include "solver/reports.h"
#include "solver/solve.h"
#include "timing.h"

int main(int argc, char** argv) {
  using namespace tovel;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const auto folder = std::filesystem::temp_directory_path() / ("tovel-bench-reports-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ostringstream console;
  Streams().console = &console;
  std::ofstream("tovel.dat") << bench::RiversAndWells(1, "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n") << "SOLVEONLY\nENDINPUT\n";
  Store store;
  ClearStore(store);
  RunState run;
  int status = 1;
  READ(store, run, status);
  if (status == 1) SOLVE(store, run, status, 0, 0);
  if (status != 1 && status != kMaxIterations) {
    std::printf("solve failed: %d\n", status);
    return 1;
  }
  SolveWork& work = run.solve;
  auto report = [&](const char* name, auto&& body) {
    std::printf("%-16s %8.3f ms\n", name, 1e3 * bench::bestSeconds(runs, body));
  };
  std::printf("200 wells, 10 HEAD strings of 100 line elements; shortest of %d runs\n", runs);
  report("WRITEERRORSCSV", [&] { WRITEERRORSCSV(store); });
  report("WRITEEXTRACTDAT", [&] { WRITEEXTRACTDAT(store, work); });
  report("CHAINWALK", [&] { CHAINWALK(store, work); });
  report("WRITEEXTRACTCSV", [&] { WRITEEXTRACTCSV(store, work); });
  report("WRITEERRORSDAT", [&] { WRITEERRORSDAT(store, work); });
  report("WRITEFORCES", [&] { WRITEFORCES(store); });
  report("SOLVEREPORTS", [&] { SOLVEREPORTS(store, work, 0); });
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
