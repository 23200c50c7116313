// Lag sums of the field statistics at the largest lattice (N = 2000, 2001 x 2001 nodes):
// seconds for one lag sum (every lag 0..N of one product, about 4e9 products) by the plain
// loops and by the blocked, threaded sums, which must give the same bits, and seconds for all
// 18 lag files (22 such sums along x and y, about 9e10 products); then seconds for the whole
// field-statistics phase at that lattice on uniform flow (sampling, all 34 files, sections of
// 10,000 divisions).
// Arguments: [N] [threads] (defaults 2000 and the hardware's; the phase uses the hardware's).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "analysis/densities.h"
#include "analysis/histgram.h"
#include "analysis/lagfiles.h"
#include "analysis/lagsums.h"
#include "analysis/parallel.h"
#include "formats/fortio.h"
#include "base/runio.h"
#include "base/store.h"

namespace {

using namespace tovel;

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int N = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int threads = argc > 2 ? std::atoi(argv[2]) : AnalysisThreads();
  const int n = N + 1;
  std::mt19937_64 rng(5);
  std::normal_distribution<double> normal;
  std::vector<double> a(static_cast<std::size_t>(n) * n), b(a.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    a[k] = static_cast<float>(normal(rng));
    b[k] = static_cast<float>(normal(rng));
  }
  std::printf("lattice %d x %d, %d threads\n", n, n, threads);
  for (const LagTerm term : {LagTerm::Product, LagTerm::SquaredDifference, LagTerm::Increment}) {
    const char* name = term == LagTerm::Product ? "product" : term == LagTerm::SquaredDifference ? "squared difference" : "increment";
    auto start = std::chrono::steady_clock::now();
    const std::vector<double> one = LagSums(a, b, n, n, N, term, 1);
    const double blocked1 = Seconds(start);
    start = std::chrono::steady_clock::now();
    const std::vector<double> many = LagSums(a, b, n, n, N, term, threads);
    const double blockedN = Seconds(start);
    start = std::chrono::steady_clock::now();
    const std::vector<double> direct = LagSumsDirect(a, b, n, n, N, term);
    const double plain = Seconds(start);
    const bool same = one == direct && many == direct;
    std::printf("%-20s direct %8.2f s   blocked, 1 thread %7.2f s   blocked, %d threads %7.2f s   same bits: %s\n", name,
                plain, blocked1, threads, blockedN, same ? "yes" : "NO");
  }

  // All lag files of a lattice of positive conductivities.
  FieldLattice f;
  f.N = N;
  f.x1 = 0.0;
  f.x2 = 100.0;
  f.y1 = 0.0;
  f.y2 = 100.0;
  const std::size_t size = static_cast<std::size_t>(n) * n;
  f.K.resize(size);
  f.H.resize(size);
  f.Vx.resize(size);
  f.Vy.resize(size);
  for (std::size_t k = 0; k < size; ++k) {
    f.K[k] = static_cast<float>(std::exp(normal(rng)));
    f.H[k] = static_cast<float>(10.0 + normal(rng));
    f.Vx[k] = static_cast<float>(1.0 + 0.3 * normal(rng));
    f.Vy[k] = static_cast<float>(0.3 * normal(rng));
  }
  f.Hbar.assign(static_cast<std::size_t>(n), 10.0);
  const FieldSummary summary = SummariseField(f);
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("tovel-bench-lagsums-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);
  const auto start = std::chrono::steady_clock::now();
  WriteLagFiles(f, summary, threads);
  std::printf("18 lag files: %.2f s with %d threads\n", Seconds(start), threads);

  Store store;
  store.AQUIFERDATA.thickness = 20.0;
  store.AQUIFERDATA.conductivity = 10.0;
  store.FARFIELDDATA.Qx0 = 1.0;
  store.FARFIELDDATA.constant = 5000.0;
  store.plumevelocitywritten = true;
  std::ofstream(kHistogramSettingsFile) << "0 100 0 100 " << N << " 1000\n0 100 0 100 10 10000\n";
  std::ofstream("analyze.tmp") << " 0.05\n";
  std::ofstream("size.tmp") << " 1.0\n";
  std::ostringstream console;
  Streams().console = &console;
  int status = 0;
  const auto phase = std::chrono::steady_clock::now();
  HISTGRAM(store, status);
  Streams().console = nullptr;
  std::printf("field statistics phase: %.2f s with %d threads, status %d\n", Seconds(phase), AnalysisThreads(), status);
  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
