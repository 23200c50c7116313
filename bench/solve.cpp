// A whole solve of a model of 200 wells and 10 HEAD strings of 100 line elements each in
// uniform flow with a reference point: seconds per pass, passes to converge and the total
// solve time, for a few precision classes and head-line constant schemes.
//   bench_solve [class ...]     (default: class 1)
// TOVEL_BENCH_ONLY="<keyword lines>" runs only that configuration (for profiling); a model that
// asks for superblocks has them built before the solve, as the main program does.
// TOVEL_BENCH_SOLUTION=<file> writes the coefficients of the last solve there, one exact
// (hexadecimal) number a line, for comparing the solutions of two builds.
// TOVEL_BENCH_PASSES=1 also prints the time at the end of every pass and the time after the
// last one (the heads sampled and the solve reports written).
// TOVEL_BENCH_KEEP=1 keeps the folder the solves ran in (its path is printed), with the files
// of the last solve, for comparing the reports of two builds.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "base/store.h"
#include "driver/read.h"
#include "elements/superblocks.h"
#include "models.h"
#include "solver/influence.h"
#include "solver/solve.h"
#include "solver/solvework.h"

namespace {

using namespace tovel;

std::string Model(int precision, const std::string& constraints) {
  return tovel::bench::RiversAndWells(precision, constraints) + "SOLVEONLY\nENDINPUT\n";
}

// The processor time the kernel spent for the program: on a solve, almost all of it is the first
// touch of fresh memory (on a virtual machine also the host's backing of it).
double KernelSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_stime.tv_sec) + 1e-6 * static_cast<double>(usage.ru_stime.tv_usec);
}

// The page faults of the program so far: a first touch of fresh memory faults once per page, so
// their count tells how much of it came in huge pages (one fault per 2 MB instead of per 4 kB).
long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

void Run(int precision, const char* name, const std::string& constraints) {
  std::ofstream("tovel.dat") << Model(precision, constraints);
  Store store;
  ClearStore(store);
  int status = 1;
  RunState run;
  READ(store, run, status);
  // As the main program does, the superblocks of a model that asks for them are built before
  // the solve.
  if (status == 1 && store.SOLVERSETTINGS.superblocks) INIT_SUPERBLOCKS(store, status);
  if (status != 1) {
    std::printf("read failed: %d\n", status);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpu = std::clock();
  const double kernelStart = KernelSeconds();
  const long faultsStart = PageFaults();
  // The end of every pass, through the checkpoint the solve calls for models of 1000 lines.
  std::vector<double> ends;
  run.solve.checkpoint = [&](Store&, int) {
    ends.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  SOLVE(store, run, status, 0, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpuseconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  const double kernelseconds = KernelSeconds() - kernelStart;
  const long faults = PageFaults() - faultsStart;
  const int passes = run.solve.iterations;
  std::printf("class %d  %-28s status %3d  passes %4d  %8.3f s/pass  total %8.2f s  largest error %.2e\n", precision,
              name, status, passes, seconds / passes, seconds, run.solve.largesterror);
  if (ends.size() >= 2)
    std::printf("         first pass %.3f s, later passes %.3f s each; processor time %.2f s, %.2f s of it in the "
                "kernel\n",
                ends.front(), (ends.back() - ends.front()) / static_cast<double>(ends.size() - 1), cpuseconds,
                kernelseconds);
  std::printf("         page faults of the solve: %ld\n", faults);
  if (std::getenv("TOVEL_BENCH_PASSES")) {
    std::printf("         pass ends:");
    for (const double e : ends) std::printf(" %.3f", e);
    std::printf("\n");
    if (!ends.empty()) std::printf("         after the last pass %.4f s\n", seconds - ends.back());
  }
  if (const InfluenceCache* cache = run.solve.influence.get()) {
    const InfluenceCache::Counters& n = cache->counters();
    std::printf("         influence cache %.1f MB of %.0f MB: %zu rows built, %zu points from rows, %zu direct, "
                "%zu column changes, %zu column fills\n",
                cache->bytes() / 1048576.0, cache->limit() / 1048576.0, n.rows, n.cached, n.direct, n.columns, n.fills);
    std::printf("         rows taken ahead: %zu outside their windows, %zu also in their windows' settled parts\n",
                n.partial, n.settled);
  }
  std::fflush(stdout);
  if (const char* file = std::getenv("TOVEL_BENCH_SOLUTION")) {
    std::FILE* out = std::fopen(file, "w");
    if (!out) return;
    for (int l = 1; l <= store.nlines; ++l)
      for (int n = 0; n <= store.LINEDATA(l).order; ++n) std::fprintf(out, "%a\n", store.LINEDATA(l).coef[At(n)]);
    std::fprintf(out, "%a\n", store.FARFIELDDATA.constant);
    std::fclose(out);
  }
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
  if (std::getenv("TOVEL_BENCH_KEEP"))
    std::printf("files kept in %s\n", folder.string().c_str());
  else
    std::filesystem::remove_all(folder);
  return 0;
}
