// Solute transport and breakthrough curves in the solved river example of the README (a HEAD
// river of 20 line elements, two wells, uniform flow):
//  - the transport step (ADVECDIFF) on 10,000 particles of a lattice east of the river over
//    100 steps of 100 time units, with a random walk: the cost of moving a particle population
//    larger than one run's particle list may hold;
//  - the whole transport phase (TRANSPORT) at the capacity of the list: 40 point sources of
//    100 particles each, over 100 steps, with its plot and transect files;
//  - the breakthrough phase (BREAKTHROUGHCURVE) for 100 locations: 120,100 inversions.
//   bench_transport [particles] [steps]     (default: 10000 100)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "solver/solve.h"
#include "driver/read.h"
#include "output/transport.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "output/advecdiff.h"
#include "output/btc.h"
#include "base/random.h"
#include "output/transport.h"

namespace {

using namespace tovel;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The river example without its particles and run words, with a transport set-up of 40
// point sources of 100 particles each on a lattice east of the river.
std::string Model() {
  std::ifstream in(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/river/tovel.dat");
  std::string text, line;
  while (std::getline(in, line))
    if (line.rfind("PARTICLE", 0) != 0 && line.rfind("TIME", 0) != 0 && line.rfind("SOLVE", 0) != 0 &&
        line != "ENDINPUT")
      text += line + "\n";
  std::ostringstream t;
  t << text << "SOLVEANDTRANSPORT\nTRANSPORTGRID\n 0 -1000 2 5 1000 2000\nTRANSPORTTIME\n 10000 100\n";
  t << "SPECIES\n Tracer  0.5 0 0\n&\nPOINTSOURCE\n";
  for (int k = 0; k < 40; ++k) t << " 1 INSTANTANEOUS " << 100 + 50 * (k % 8) << ' ' << -400 + 200 * (k / 8) << " 1 100\n";
  t << "&\nTRANSPORTPLOT\n 150 100\n 250 -200\n&\nTRANSPORTTRANSECT\n 20 0 0 1000 0\n&\nENDINPUT\n";
  return t.str();
}

}  // namespace

int main(int argc, char** argv) {
  const int particles = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int steps = argc > 2 ? std::atoi(argv[2]) : 100;
  const auto folder = std::filesystem::temp_directory_path() / ("tovel-bench-transport-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ostringstream console;
  Streams().console = &console;

  std::ofstream("tovel.dat") << Model();
  Store store;
  ClearStore(store);
  int status = kSuccess;
  RunState run;
  READ(store, run, status);
  if (status == kSuccess) SOLVE(store, run, status, 0, 0);
  if (status != kSuccess && status != kMaxIterations) {
    std::printf("the river example could not be read and solved: status %d\n", status);
    return 1;
  }

  // The transport step on a lattice of particles.
  {
    run.random = RANDOMSTATE{};
    ParticleField field(store);
    MoveSettings move{field.L / 100.0, field.L, 0.0, 1.0};
    std::vector<TransportParticle> list(static_cast<std::size_t>(particles));
    int nx = 1;
    while (nx * nx < particles) ++nx;
    for (int k = 0; k < particles; ++k) {
      TransportParticle& p = list[static_cast<std::size_t>(k)];
      p.move.x = 50.0 + 550.0 * ((k % nx) + 0.5) / nx;
      p.move.y = -500.0 + 1000.0 * ((k / nx) + 0.5) / nx;
      p.conc = 1.0;
      p.diffusivity = 0.5;
      p.active = true;
      p.species = 1;
    }
    TransportBalance balance;
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    for (; done < steps && status == kSuccess; ++done)
      ADVECDIFF(field, store.TRANSPORTDATA.settings, move, 100.0, list, run.random, store.SOLVECONTROL.seed, balance,
                status);
    const double seconds = Seconds(start);
    int active = 0;
    for (const TransportParticle& p : list) active += p.active ? 1 : 0;
    std::printf("ADVECDIFF  %6d particles x %3d steps: %8.2f s  (%.1f us a particle step; %d captured, %d left "
                "the grid, %d active; status %d)\n",
                particles, done, seconds, 1e6 * seconds / (static_cast<double>(particles) * done),
                static_cast<int>(balance.captured[1] + 0.5), static_cast<int>(balance.escaped[1] + 0.5), active,
                status);
    std::fflush(stdout);
  }

  // The phase at the capacity of the particle list.
  {
    run.random = RANDOMSTATE{};
    store.SOLVECONTROL.seed = 1;
    const auto start = std::chrono::steady_clock::now();
    int transportStatus = kSuccess;
    TRANSPORT(store, run, transportStatus);
    std::printf("TRANSPORT  %6d particles x %3d steps: %8.2f s  (status %d)\n", 40 * 100, 100, Seconds(start),
                transportStatus);
    std::fflush(stdout);
  }

  // Breakthrough curves of 100 locations near the two wells and east of the river.
  {
    BreakthroughLocations& b = store.BREAKTHROUGH;
    b.count = maxbtcpart;
    b.parameter = 100.0;
    for (int k = 1; k <= maxbtcpart; ++k) {
      const double r = 1.0 + 0.1 * k;
      BreakthroughLocation& l = b.loc[static_cast<std::size_t>(k)];
      l.x = (k % 2 == 0 ? 150.0 : 250.0) + r;
      l.y = k % 2 == 0 ? 100.0 : -200.0;
    }
    const auto start = std::chrono::steady_clock::now();
    BREAKTHROUGHCURVE(store);
    int captured = 0;
    for (int k = 1; k <= maxbtcpart; ++k) captured += b.loc[static_cast<std::size_t>(k)].captured ? 1 : 0;
    std::printf("BREAKTHROUGHCURVE %d locations (%d captured): %8.2f s\n", maxbtcpart, captured, Seconds(start));
  }

  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
