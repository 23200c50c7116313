// Threads inside a run: the solve, the grid phase and the tracking phase of a regional model
// (200 wells, 10 HEAD strings of 100 line elements each, solved at class 1 with the head-line
// constants by elimination) with 1, 2, 4 and 8 threads: seconds, speed-up over one thread,
// and the check that the results are those of one thread (largest coefficient difference of
// the solve, largest head difference of the grid, equality of the track file); the grid is
// also summed directly at every node and its largest differences from the grouped grid are
// printed over each quantity's range. The processor seconds of all threads and the load
// average of the machine are printed beside each figure: on a machine busy with other work
// the threads get fewer cores than they ask for, and the processor seconds show whether the
// work itself grew with the thread count.
// The solve, the shortest phase and the one most disturbed by other work on the machine, is
// run in `repeats` rounds of every thread count in turn: the fastest and the median run are
// printed, and the median of the speed-ups within a round.
//   bench_threads [grid intervals per side] [particles] [repeats]     (default: 200, 400, 3)
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "base/constants.h"
#include "base/random.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "base/threads.h"
#include "driver/read.h"
#include "models.h"
#include "output/grid.h"
#include "output/track.h"
#include "solver/solve.h"

namespace {

using namespace tovel;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor seconds of the process (every thread) since `since`.
double ProcessorSeconds(std::clock_t since) { return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC; }

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one;
  in >> one;
  return one.empty() ? "?" : one;
}

std::string ReadAll(const char* file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const int kThreadCounts[] = {1, 2, 4, 8};

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 200;
  const int particles = argc > 2 ? std::atoi(argv[2]) : 400;
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
  if (n < 1 || n > maxdiv || particles < 1 || repeats < 1) {
    std::fprintf(stderr, "bench_threads [grid intervals per side 1..%d] [particles] [repeats]\n", maxdiv);
    return 2;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("tovel-bench-threads-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ostringstream console;
  Streams().console = &console;

  const double spacing = 5000.0 / n;
  std::ofstream("tovel.dat") << bench::RiversAndWells(1, "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n")
                             << "SOLVEGRIDTRACK\nTRAVELTIME\nASCIITRACKON\nTIME 100000 100\nWINDOW 1800 0 " << spacing
                             << ' ' << n << ' ' << n << "\n"
                             << bench::Lattice(particles, 0.0, 3600.0, -2000.0, 2000.0) << "ENDINPUT\n";
  auto store = std::make_unique<Store>();
  ClearStore(*store);
  RunState run;
  int status = kSuccess;
  READ(*store, run, status);
  if (status != kSuccess) {
    std::printf("read failed with status %d\n", status);
    return 1;
  }
  std::printf("model: 200 wells, %d line elements; %d cores\n", store->nlines,
              static_cast<int>(std::thread::hardware_concurrency()));
  std::printf("\nsolve, fastest and median of %d rounds (each round solves with every thread count in turn)\n"
              " threads   seconds  speed-up   median  speed-up  paired  processor s  passes"
              "  largest coefficient difference  load\n",
              repeats);
  std::fflush(stdout);
  // Each solve starts from the model as read. The thread counts take turns within a round, so
  // that a slower spell of the machine falls on all of them alike; "paired" is the median over
  // the rounds of the one-thread time over this count's time in the same round.
  const auto model = std::make_unique<Store>(*store);
  const RunState fresh = run;
  constexpr std::size_t kCounts = std::size(kThreadCounts);
  std::vector<double> serialCoefficients;
  std::array<std::vector<double>, kCounts> times;
  std::array<double, kCounts> processor{}, largest{};
  std::array<std::string, kCounts> load;
  std::array<int, kCounts> passes{};
  std::array<bool, kCounts> failed{};
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repeats; ++r) {
    for (std::size_t t = 0; t < kCounts; ++t) {
      if (r == 0) load[t] = LoadAverage();
      *store = *model;
      run = fresh;
      SetThreadCount(kThreadCounts[t]);
      start = std::chrono::steady_clock::now();
      const std::clock_t cpu = std::clock();
      status = kSuccess;
      SOLVE(*store, run, status, 0, 0);
      const double seconds = Seconds(start);
      if (times[t].empty() || seconds < *std::min_element(times[t].begin(), times[t].end()))
        processor[t] = ProcessorSeconds(cpu);
      times[t].push_back(seconds);
      passes[t] = run.solve.iterations;
      failed[t] = failed[t] || status != kSuccess;
      std::vector<double> coefficients;
      for (int l = 1; l <= store->nlines; ++l)
        for (const double c : store->LINEDATA(l).coef) coefficients.push_back(c);
      coefficients.push_back(store->FARFIELDDATA.constant);
      if (serialCoefficients.empty()) serialCoefficients = coefficients;
      for (std::size_t k = 0; k < coefficients.size(); ++k)
        largest[t] = std::max(largest[t], std::abs(coefficients[k] - serialCoefficients[k]));
    }
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double serialSolve = *std::min_element(times[0].begin(), times[0].end());
  const double serialMedian = median(times[0]);
  for (std::size_t t = 0; t < kCounts; ++t) {
    const double fastest = *std::min_element(times[t].begin(), times[t].end());
    std::vector<double> ratios;
    for (std::size_t r = 0; r < times[t].size(); ++r) ratios.push_back(times[0][r] / times[t][r]);
    std::printf(" %7d  %8.2f  %8.2f  %7.2f  %8.2f  %6.2f  %11.2f  %6d  %30.3g  %s%s\n", kThreadCounts[t], fastest,
                serialSolve / fastest, median(times[t]), serialMedian / median(times[t]), median(ratios), processor[t],
                passes[t], largest[t], load[t].c_str(), failed[t] ? "  (solve failed)" : "");
  }
  std::fflush(stdout);
  // The grid and the tracks of the last solve; the cache is not needed any more.
  run.solve.influence.reset();

  std::printf("\ngrid %d x %d nodes\n threads   seconds  speed-up  processor s  largest head difference  load\n", n + 1, n + 1);
  std::vector<double> serialHeads;
  double serialGrid = 0.0;
  for (const int threads : kThreadCounts) {
    SetThreadCount(threads);
    const std::string load = LoadAverage();
    start = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    int gridStatus = kSuccess;
    GRID(*store, gridStatus);
    const double seconds = Seconds(start);
    const double processor = ProcessorSeconds(cpu);
    const std::vector<double>& heads = store->GRIDDATA.head;
    if (threads == 1) {
      serialHeads = heads;
      serialGrid = seconds;
    }
    double largest = 0.0;
    for (std::size_t k = 0; k < heads.size(); ++k) largest = std::max(largest, std::abs(heads[k] - serialHeads[k]));
    std::printf(" %7d  %8.2f  %8.2f  %11.2f  %23.3g  %s%s\n", threads, seconds, serialGrid / seconds, processor,
                largest, load.c_str(),
                gridStatus == kSuccess ? "" : "  (grid failed)");
    std::fflush(stdout);
  }

  // The grid summed element by element at every node, against the grouped grid of the last
  // thread count: the largest difference of each quantity over its range.
  {
    const GridData grouped = store->GRIDDATA;
    const std::string load = LoadAverage();
    start = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    int directStatus = kSuccess;
    GridWithSums(*store, directStatus, GridSums::Direct);
    const double seconds = Seconds(start);
    const double processor = ProcessorSeconds(cpu);
    std::printf(" direct sums, %d threads: %.2f s, processor %.2f s, load %s%s\n largest difference over the range:",
                kThreadCounts[kCounts - 1], seconds, processor, load.c_str(),
                directStatus == kSuccess ? "" : "  (grid failed)");
    const std::pair<const char*, std::vector<double> GridData::*> quantities[] = {
        {"head", &GridData::head}, {"stream function", &GridData::stream}, {"Qx", &GridData::qx}, {"Qy", &GridData::qy}};
    for (const auto& [name, values] : quantities) {
      const std::vector<double>& direct = store->GRIDDATA.*values;
      const std::vector<double>& mine = grouped.*values;
      double lo = 1e300, hi = -1e300, largest = 0.0;
      int blanks = 0;
      for (std::size_t k = 0; k < direct.size(); ++k) {
        if ((direct[k] == blank) != (mine[k] == blank)) ++blanks;
        if (direct[k] == blank || mine[k] == blank) continue;
        lo = std::min(lo, direct[k]);
        hi = std::max(hi, direct[k]);
        largest = std::max(largest, std::abs(direct[k] - mine[k]));
      }
      std::printf("  %s %.3g%s", name, hi > lo ? largest / (hi - lo) : largest, blanks > 0 ? " (blanks differ)" : "");
    }
    std::printf("\n");
    std::fflush(stdout);
  }

  std::printf("\ntracking %d particles over %d output times\n threads   seconds  speed-up  processor s  tracks  load\n",
              store->PARTICLEDATA.npart, store->PARTICLEDATA.ntimes);
  const ParticleData starts = store->PARTICLEDATA;
  const int seed = store->SOLVECONTROL.seed;
  const RANDOMSTATE random = run.random;
  std::string serialTracks;
  double serialTrack = 0.0;
  for (const int threads : kThreadCounts) {
    store->PARTICLEDATA = starts;
    store->SOLVECONTROL.seed = seed;
    run.random = random;
    SetThreadCount(threads);
    const std::string load = LoadAverage();
    start = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    int trackStatus = kSuccess;
    TRACK(*store, run, trackStatus);
    const double seconds = Seconds(start);
    const double processor = ProcessorSeconds(cpu);
    const std::string tracks = ReadAll("tracks.txt");
    if (threads == 1) {
      serialTracks = tracks;
      serialTrack = seconds;
    }
    std::printf(" %7d  %8.2f  %8.2f  %11.2f  %6s  %s%s\n", threads, seconds, serialTrack / seconds, processor,
                tracks == serialTracks ? "same" : "DIFFER", load.c_str(),
                trackStatus == kSuccess ? "" : "  (tracking failed)");
    std::fflush(stdout);
  }
  SetThreadCount(0);
  Streams().console = nullptr;
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
