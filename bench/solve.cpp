// A whole solve of a model of 200 wells and 10 HEAD strings of 100 line elements each in
// uniform flow with a reference point: seconds per pass, passes to converge and the total
// solve time, for a few precision classes and head-line constant schemes.
//   bench_solve [class ...]     (default: class 1)
// TOVEL_BENCH_ONLY="<keyword line>" runs only that configuration (for profiling).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/runio.h"
#include "base/store.h"
#include "driver/read.h"
#include "models.h"
#include "solver/solve.h"
#include "solver/solvework.h"

namespace {

using namespace tovel;

std::string Model(int precision, const std::string& constraints) {
  return tovel::bench::RiversAndWells(precision, constraints) + "SOLVEONLY\nENDINPUT\n";
}

void Run(int precision, const char* name, const std::string& constraints) {
  std::ofstream("tovel.dat") << Model(precision, constraints);
  Store store;
  ClearStore(store);
  int status = 1;
  RunState run;
  READ(store, run, status);
  if (status != 1) {
    std::printf("read failed: %d\n", status);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  SOLVE(store, run, status, 0, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int passes = run.solve.iterations;
  std::printf("class %d  %-28s status %3d  passes %4d  %8.3f s/pass  total %8.2f s  largest error %.2e\n", precision,
              name, status, passes, seconds / passes, seconds, run.solve.largesterror);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> classes;
  for (int i = 1; i < argc; ++i) classes.push_back(std::atoi(argv[i]));
  if (classes.empty()) classes = {1};
  const auto folder = std::filesystem::temp_directory_path() / ("tovel-bench-solve-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ostringstream console;
  Streams().console = &console;
  std::printf("200 wells, 10 HEAD strings of 100 line elements, uniform flow\n");
  const char* only = std::getenv("TOVEL_BENCH_ONLY");
  for (const int c : classes) {
    if (only) {
      Run(c, "selected", std::string(only) + "\n");
      continue;
    }
    Run(c, "local solves only", "");
    Run(c, "CONSTRAINTS GAUSS LOCALPOINTS", "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n");
    Run(c, "CONSTRAINTS PCG LOCALPOINTS", "CONSTRAINTS 4 PCG LOCALPOINTS A1S\n");
    Run(c, "CONSTRAINTS PCG ALLPOINTS", "CONSTRAINTS 4 PCG ALLPOINTS A1S\n");
  }
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
