// Particle tracking: seconds for TRACK with 1,000 particles over 100 output times in two
// solved models:
//  - the river example of the README (a HEAD river of 20 line elements, two wells, uniform
//    flow), its particles replaced by a lattice east of the river;
//  - 200 wells and 10 HEAD strings of 100 line elements in uniform flow (solved first, at
//    class 1 with the head-line constants by elimination: about a minute).
//   bench_track [particles] [example|large]     (default: 1000, both models)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/random.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "driver/read.h"
#include "models.h"
#include "output/track.h"
#include "solver/solve.h"

namespace {

using namespace tovel;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Reads and solves the model, then times TRACK; prints the figures.
void Run(const char* name, const std::string& input) {
  std::ofstream("tovel.dat") << input;
  Store store;
  ClearStore(store);
  int status = kSuccess;
  RunState run;
  READ(store, run, status);
  if (status != kSuccess) {
    std::printf("%s: read failed with status %d\n", name, status);
    return;
  }
  auto start = std::chrono::steady_clock::now();
  SOLVE(store, run, status, 0, 0);
  const double solve = Seconds(start);
  if (status != kSuccess && status != kMaxIterations) {
    std::printf("%s: solve failed with status %d\n", name, status);
    return;
  }
  run.random = RANDOMSTATE{};
  start = std::chrono::steady_clock::now();
  int trackStatus = kSuccess;
  TRACK(store, run, trackStatus);
  const double track = Seconds(start);
  int captured = 0;
  std::ifstream times("ttime.dat");
  for (std::string line; std::getline(times, line);)
    if (line.find("+301") == std::string::npos) ++captured;
  std::printf("%-34s solve %7.2f s  track %8.2f s  (%d particles x %d output times, %.1f ms a particle, "
              "%d captured, status %d)\n",
              name, solve, track, store.PARTICLEDATA.npart, store.PARTICLEDATA.ntimes,
              1e3 * track / store.PARTICLEDATA.npart, captured, trackStatus);
  std::fflush(stdout);
}

std::string ExampleModel(int particles) {
  std::ifstream in(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/river/tovel.dat");
  std::string text, line;
  while (std::getline(in, line))
    if (line.rfind("PARTICLE", 0) != 0 && line.rfind("TIME", 0) != 0 && line != "ENDINPUT") text += line + "\n";
  return text + "TRAVELTIME\nTIME 20000 100\n" + bench::Lattice(particles, 50.0, 600.0, -500.0, 500.0) + "ENDINPUT\n";
}

std::string LargeModel(int particles) {
  return bench::RiversAndWells(1, "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n") +
         "SOLVEANDTRACK\nTRAVELTIME\nTIME 100000 100\n" + bench::Lattice(particles, 0.0, 3600.0, -2000.0, 2000.0) + "ENDINPUT\n";
}

}  // namespace

int main(int argc, char** argv) {
  const int particles = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string which = argc > 2 ? argv[2] : "";
  const auto folder = std::filesystem::temp_directory_path() / ("tovel-bench-track-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ostringstream console;
  Streams().console = &console;
  if (which.empty() || which == "example") Run("river example", ExampleModel(particles));
  if (which.empty() || which == "large") Run("200 wells, 1000 line elements", LargeModel(particles));
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
