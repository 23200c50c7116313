// The influence cache against direct evaluation: one pass and a full solve of each model with
// the cache as it comes (the default) and turned off (TOVEL_CACHE_MB=0), with superblocks off
// and on, side by side. Models: 400 and 1,600 circular inhomogeneities of order 10 in uniform
// flow, and the regional line model of bench_threads (200 wells, 10 HEAD strings of 100 line
// elements, head-line constants by elimination). Each configuration runs `rounds` times (a
// short one more often, up to 15 times), the cache on and off taking turns, and the median
// (with the range) is printed; "ratio" is the default's median over the faster of the two,
// "best" the same for the fastest runs (the figure least disturbed by other work on a shared
// machine), and the processor seconds of all threads beside them (the work itself, which
// other work on the machine disturbs far less). The heads of both solves are compared on a
// lattice over the model (largest difference over the range of the heads).
//   bench_cache [rounds] [model ...]     (default 3; models circles400 circles1600 regional)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "driver/read.h"
#include "elements/headq.h"
#include "elements/omegaw.h"
#include "elements/superblocks.h"
#include "models.h"
#include "solver/influence.h"
#include "solver/solve.h"

namespace {

using namespace tovel;

// n circles of order 10 on a jittered square lattice of spacing 10 (radius 1 to 3,
// conductivity 0.2 to 5 times the aquifer's) in uniform flow.
std::string Circles(int n) {
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::ostringstream t;
  t << "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.3 0.05\nREFERENCEPOINT " << 20.0 * side << " 0 25\n";
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const double r = 1.0 + 2.0 * u(rng);
      const double x = 10.0 * i + 2.0 * (u(rng) - 0.5), y = 10.0 * j + 2.0 * (u(rng) - 0.5);
      t << "CIRCULARINHOMOGENEITY c\n " << x << ' ' << y << ' ' << 10.0 * std::exp(std::log(25.0) * (u(rng) - 0.5))
        << ' ' << r << "\n& 2\n";
    }
  return t.str();
}

struct Model {
  const char* name;
  std::string text;         // without the solve keywords and ENDINPUT
  std::string superblocks;  // the SUPERBLOCKS line of the "on" runs
  double x0, x1, y0, y1;    // the lattice the heads are compared on
};

std::vector<Model> Models() {
  return {
      {"circles400", Circles(400), "SUPERBLOCKS 3 2 IMPLICIT\n", -5.0, 195.0, -5.0, 195.0},
      {"circles1600", Circles(1600), "SUPERBLOCKS 4 2 IMPLICIT\n", -5.0, 395.0, -5.0, 395.0},
      {"regional", bench::RiversAndWells(1, "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\n"), "SUPERBLOCKS 3 2 IMPLICIT\n",
       -200.0, 3800.0, -2400.0, 2400.0},
  };
}

struct Outcome {
  double seconds = 0.0;
  double processor = 0.0;  // processor seconds of all threads
  int status = 0;
  int passes = 0;
  std::vector<double> heads;
  InfluenceCache::Counters counters;
  double megabytes = 0.0;
};

Outcome Solve(const Model& model, bool superblocks, bool onePass, bool cache) {
  std::ofstream("tovel.dat") << model.text << (superblocks ? model.superblocks : "") << "SOLVEONLY\n"
                             << (onePass ? "MAXIMUMSOLVEITERATIONS 1\n" : "") << "ENDINPUT\n";
  if (cache)
    unsetenv("TOVEL_CACHE_MB");
  else
    setenv("TOVEL_CACHE_MB", "0", 1);
  auto store = std::make_unique<Store>();
  ClearStore(*store);
  RunState run;
  Outcome out;
  out.status = kSuccess;
  READ(*store, run, out.status);
  if (out.status == kSuccess && store->SOLVERSETTINGS.superblocks) INIT_SUPERBLOCKS(*store, out.status);
  if (out.status != kSuccess) return out;
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpu = std::clock();
  SOLVE(*store, run, out.status, 0, 0);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.processor = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  out.passes = run.solve.iterations;
  if (const InfluenceCache* c = run.solve.influence.get()) {
    out.counters = c->counters();
    out.megabytes = static_cast<double>(c->bytes()) / 1048576.0;
  }
  EVALMASK all;
  ALLACTIVE(all);
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) {
      const complex z(model.x0 + (model.x1 - model.x0) * (i + 0.37) / 21.0,
                      model.y0 + (model.y1 - model.y0) * (j + 0.71) / 21.0);
      PointEval e;
      OMEGAW(*store, z, all, e);
      double head = 0.0, qx = 0.0, qy = 0.0;
      HEADQ(e.K, store->AQUIFERDATA, e.omega.real(), e.W, head, qx, qy);
      out.heads.push_back(head);
    }
  unsetenv("TOVEL_CACHE_MB");
  return out;
}

constexpr int kMostRounds = 15;
constexpr double kSeconds = 5.0;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0.0;
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<std::string> wanted;
  for (int i = 2; i < argc; ++i) wanted.emplace_back(argv[i]);
  if (rounds < 1) {
    std::fprintf(stderr, "bench_cache [rounds] [circles400 circles1600 regional ...]\n");
    return 2;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("tovel-bench-cache-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ostringstream console;
  Streams().console = &console;
  std::printf("seconds of the solve, median [range] of %d rounds or more; ratio: the default over the faster of the two"
              " (best: of the fastest runs); processor seconds of all threads, medians, and their ratio\n",
              rounds);
  std::printf("%-12s %-6s %-6s %24s %24s %6s %6s %8s %8s %6s %6s %6s %9s %9s %12s\n", "model", "super", "run",
              "cache on (default)", "cache off", "ratio", "best", "cpu on", "cpu off", "ratio", "rounds", "passes", "rows",
              "MB", "head diff");
  for (const Model& model : Models()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), model.name) == wanted.end()) continue;
    for (const bool superblocks : {false, true})
      for (const bool onePass : {true, false}) {
        std::vector<double> on, off, cpuOn, cpuOff;
        Outcome a, b;
        // Short runs take more rounds (up to kMostRounds, some seconds of each), so that their
        // medians stand out of the noise of a busy machine.
        int wanted = rounds;
        for (int r = 0; r < wanted; ++r) {
          // The order alternates between rounds, so that neither always runs first.
          for (const bool cache : {r % 2 == 0, r % 2 != 0}) {
            Outcome o = Solve(model, superblocks, onePass, cache);
            (cache ? on : off).push_back(o.seconds);
            (cache ? cpuOn : cpuOff).push_back(o.processor);
            (cache ? a : b) = std::move(o);
          }
          if (r == 0) {
            const double first = std::max(1e-3, std::min(on.front(), off.front()));
            wanted = std::max(rounds, std::min(kMostRounds, static_cast<int>(std::ceil(kSeconds / first))));
          }
        }
        double low = 1e300, high = -1e300, largest = 0.0;
        for (std::size_t k = 0; k < a.heads.size() && k < b.heads.size(); ++k) {
          low = std::min(low, b.heads[k]);
          high = std::max(high, b.heads[k]);
          largest = std::max(largest, std::abs(a.heads[k] - b.heads[k]));
        }
        const auto cell = [](const std::vector<double>& v) {
          char text[64];
          std::snprintf(text, sizeof text, "%7.3f [%7.3f-%7.3f]", Median(v), *std::min_element(v.begin(), v.end()),
                        *std::max_element(v.begin(), v.end()));
          return std::string(text);
        };
        const double ratio = Median(on) / std::min(Median(on), Median(off));
        const double fastestOn = *std::min_element(on.begin(), on.end());
        const double best = fastestOn / std::min(fastestOn, *std::min_element(off.begin(), off.end()));
        const double cpu = Median(cpuOn) / std::min(Median(cpuOn), Median(cpuOff));
        std::printf("%-12s %-6s %-6s %24s %24s %6.2f %6.2f %8.3f %8.3f %6.2f %6d %6d %9zu %9.1f %12.2e%s\n", model.name,
                    superblocks ? "on" : "off", onePass ? "1 pass" : "solve", cell(on).c_str(), cell(off).c_str(), ratio,
                    best, Median(cpuOn), Median(cpuOff), cpu, static_cast<int>(on.size()), a.passes,
                    a.counters.rows, a.megabytes, high > low ? largest / (high - low) : largest,
                    a.status != b.status ? "  (statuses differ)"
                    : (a.status != kSuccess && a.status != kMaxIterations) ? "  (solve failed)"
                                                                           : "");
        std::fflush(stdout);
      }
  }
  Streams().console = nullptr;
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
