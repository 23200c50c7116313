// Cost of the random numbers and of the ellipse intersection test that the random-field
// generators and the random walk of particle tracking draw on.
#include <chrono>
#include <complex>
#include <cstddef>
#include <iostream>
#include <vector>

#include "base/random.h"
#include "elements/ellintersection.h"
#include "timing.h"

using tovel::bench::nanosecondsPerItem;

// Times each generator by passing a lambda to nanosecondsPerItem, with one RANDOMSTATE carried
// through all the calls and the seed choosing the family of numbers; the ellipse test then runs on
// deviates drawn beforehand.
int main() {
  using namespace tovel;
  constexpr std::size_t n = 10'000'000;
  RANDOMSTATE state;
  int status = 0;
  // Every deviate is added here and the sum printed at the end, so the optimizer cannot drop the
  // timed calls.
  double sink = 0.0;

  // The first call on a fresh state is timed alone, which keeps the set-up out of the averages per
  // deviate below.
  const auto start = std::chrono::steady_clock::now();
  int seed = 1;
  sink += RAN1(state, seed, status);
  const std::chrono::duration<double, std::milli> setUp = std::chrono::steady_clock::now() - start;

  const double uniformOwn = nanosecondsPerItem(n, [&](std::size_t) { sink += RAN1(state, seed, status); });
  const double normalOwn = nanosecondsPerItem(n, [&](std::size_t) { sink += GASDEV(state, seed, status); });
  // A seed above 10 selects the other generator, so the same two loops now measure that one.
  seed = 12345;
  const double uniformRuntime = nanosecondsPerItem(n, [&](std::size_t) { sink += RAN1(state, seed, status); });
  const double normalRuntime = nanosecondsPerItem(n, [&](std::size_t) { sink += GASDEV(state, seed, status); });

  // Candidate ellipses as the box generator draws them, tested against one placed ellipse.
  constexpr std::size_t pairs = 1'000'000;
  seed = 3;
  // Five deviates per pair, drawn before the clock starts so that the ellipse figure excludes
  // their cost.
  std::vector<double> draws(pairs * 5);
  for (double& d : draws) d = RAN1(state, seed, status);
  int intersects = 0, contained = 0, hits = 0;
  const double ellipse = nanosecondsPerItem(pairs, [&](std::size_t i) {
    const double* u = &draws[i * 5];
    // For example, u[0] = 0.5 and u[1] = 0.4 give semi-axes 1.5 and 1.5 * 0.39 = 0.585.
    const double a = 0.5 + 2.0 * u[0];
    ELLINTERSECTION(2.0, 1.0, 10.0, {0.0, 0.0}, a, a * (0.05 + 0.85 * u[1]), 360.0 * u[2],
                    {-6.0 + 12.0 * u[3], -6.0 + 12.0 * u[4]}, intersects, contained);
    hits += intersects != 0;
  });

  std::cout << "set-up of the own family (both streams): " << setUp.count() << " ms\n"
            << "RAN1, seed 1..10:        " << uniformOwn << " ns per deviate\n"
            << "GASDEV, seed 1..10:      " << normalOwn << " ns per deviate\n"
            << "RAN1, seed above 10:     " << uniformRuntime << " ns per deviate\n"
            << "GASDEV, seed above 10:   " << normalRuntime << " ns per deviate\n"
            << "ELLINTERSECTION:         " << ellipse << " ns per pair (" << hits << " of " << pairs
            << " intersect)\n"
            << "(checksum " << sink << ")\n";
  return status == kSuccess ? 0 : 1;
}
