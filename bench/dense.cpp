// The dense elimination on one thread: GAUSS2FACTOR and GAUSS2SOLVE of a random N x N system,
// compiled for the plain instruction set and (where the processor has it) for AVX2. Prints the
// shortest seconds of a few runs, the factoring's rate (2/3 N^3 floating-point operations)
// and whether both compilations gave the same bits, with a fingerprint of the factors and the
// solution for comparing builds.
//   bench_dense [N ...]     (default: 1000 3000)
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/gaussfactors.h"
#include "base/simd.h"
#include "base/threads.h"
#include "solver/dense.h"

namespace {

using namespace tovel;

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one;
  in >> one;
  return one.empty() ? "?" : one;
}

// FNV-1a of the bits of the factors, pivots and solution.
std::uint64_t Fingerprint(const GaussFactors& factors, const std::vector<double>& x) {
  std::uint64_t h = 1469598103934665603ull;
  const auto add = [&](const void* p, std::size_t bytes) {
    const unsigned char* c = static_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < bytes; ++k) h = (h ^ c[k]) * 1099511628211ull;
  };
  add(factors.lu.data(), factors.lu.size() * sizeof(double));
  add(factors.pivots.data(), factors.pivots.size() * sizeof(int));
  add(x.data(), x.size() * sizeof(double));
  return h;
}

struct Result {
  double factor = 1e300, solve = 1e300;
  GaussFactors factors;
  std::vector<double> x;
};

Result Time(const std::vector<double>& A, const std::vector<double>& B, int N, bool plain, int runs) {
  simd::SetPlainInstructions(plain);
  Result result;
  for (int run = 0; run < runs; ++run) {
    std::vector<double> copy = A;
    GaussFactors factors;
    auto start = std::chrono::steady_clock::now();
    GAUSS2FACTOR(std::move(copy), N, factors);
    const double factor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A solve is short: the mean of several.
    constexpr int kSolves = 10;
    std::vector<double> X(B.size());
    start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSolves; ++s) {
      std::vector<double> R = B;
      GAUSS2SOLVE(factors, R, X);
    }
    const double solve = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSolves;
    if (factor < result.factor) result.factor = factor;
    if (solve < result.solve) result.solve = solve;
    result.factors = std::move(factors);
    result.x = X;
  }
  simd::SetPlainInstructions(false);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int k = 1; k < argc; ++k) sizes.push_back(std::atoi(argv[k]));
  if (sizes.empty()) sizes = {1000, 3000};
  SetThreadCount(1);
  std::printf("one thread; AVX2 %s; load average %s\n", simd::HasAvx2() ? "available" : "not available",
              LoadAverage().c_str());
  for (const int N : sizes) {
    if (N <= 0) continue;
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> A(static_cast<std::size_t>(N) * static_cast<std::size_t>(N)),
        B(static_cast<std::size_t>(N) + 1, 0.0);
    for (double& a : A) a = u(rng);
    for (int i = 1; i <= N; ++i) B[static_cast<std::size_t>(i)] = u(rng);
    const int runs = N <= 1500 ? 5 : 2;
    const double flops = 2.0 / 3.0 * N * static_cast<double>(N) * N;
    const Result plain = Time(A, B, N, true, runs);
    std::printf("N %5d  plain  factor %8.4f s (%5.2f GFLOP/s)  solve %8.5f s  fingerprint %016llx\n", N,
                plain.factor, flops / plain.factor * 1e-9, plain.solve,
                static_cast<unsigned long long>(Fingerprint(plain.factors, plain.x)));
    if (!simd::HasAvx2()) continue;
    const Result avx2 = Time(A, B, N, false, runs);
    const bool same = avx2.factors.lu == plain.factors.lu && avx2.factors.pivots == plain.factors.pivots &&
                      avx2.x == plain.x;
    std::printf("N %5d  AVX2   factor %8.4f s (%5.2f GFLOP/s)  solve %8.5f s  %s; load average %s\n", N,
                avx2.factor, flops / avx2.factor * 1e-9, avx2.solve, same ? "same bits" : "BITS DIFFER",
                LoadAverage().c_str());
    std::fflush(stdout);
  }
  return 0;
}
