// Wall-clock timing shared by the plain timing programs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace tovel::bench {

// Mean nanoseconds of one call of body(i) over i = 0 .. n-1.
template <class F>
double nanosecondsPerItem(std::size_t n, F&& body) {
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < n; ++i) body(i);
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(n);
}

// The shortest wall-clock seconds of `runs` calls of body().
template <class F>
double bestSeconds(int runs, F&& body) {
  double best = 1e300;
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

}  // namespace tovel::bench
