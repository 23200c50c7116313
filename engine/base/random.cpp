#include "base/random.h"

#include <cmath>
#include <span>

#include "base/random_lagfib.h"
#include "base/random_wallace.h"

namespace tovel {

RANDOMSTATE& RandomState() {
  static RANDOMSTATE state;
  return state;
}

void ResetRandomState() { RandomState() = RANDOMSTATE{}; }

namespace {

bool Large(int seed) { return seed > 10 || seed < -10; }

// A uniform of the run-time generator; a positive seed seeds it first and becomes -seed.
double RuntimeUniform(int& seed) {
  RANDOMSTATE& st = RandomState();
  if (seed > 0) {
    st.runtimeseed = {seed, seed};
    std::seed_seq pair{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed)};
    st.runtime.seed(pair);
    seed = -seed;
  }
  // 53 random bits: never 1.0.
  st.runtimevalue = static_cast<double>(st.runtime() >> 11) * 0x1.0p-53;
  return st.runtimevalue;
}

std::span<double> Result() { return {&RandomState().result, 1}; }

// Sets up both streams of the own family from the seed (which becomes 0); the two values
// drawn on the way are dropped.
void SetUp(int& seed, int& status) {
  RANDOMSTATE& st = RandomState();
  st.seedcopy = seed;
  RANUT(seed, Result(), st.uniformWork, status);
  if (status != kSuccess) return;
  RANNW(0.0, 1.0, st.seedcopy, Result(), st.normalWork, status);
}

double OwnUniform(int& seed, int& status) {
  RANUT(seed, Result(), RandomState().uniformWork, status);
  return status == kSuccess ? RandomState().result : 0.0;
}

double OwnNormal(int& seed, int& status) {
  RANNW(0.0, 1.0, seed, Result(), RandomState().normalWork, status);
  return status == kSuccess ? RandomState().result : 0.0;
}

}  // namespace

double RAN1(int& seed, int& status) {
  status = kSuccess;
  if (Large(seed)) return RuntimeUniform(seed);
  if (seed > 0) {
    SetUp(seed, status);
    if (status != kSuccess) return 0.0;
  }
  return OwnUniform(seed, status);
}

double GASDEV(int& seed, int& status) {
  status = kSuccess;
  if (Large(seed)) {
    // Polar method; the second deviate of each pair is not kept.
    for (;;) {
      const double y1 = 2.0 * RuntimeUniform(seed) - 1.0;
      const double y2 = 2.0 * RuntimeUniform(seed) - 1.0;
      const double w = y1 * y1 + y2 * y2;
      if (w > 0.0 && w < 1.0) return y2 * std::sqrt(-2.0 * std::log(w) / w);
    }
  }
  if (seed > 0) {
    SetUp(seed, status);
    if (status != kSuccess) return 0.0;
  }
  return OwnNormal(seed, status);
}

void RANNUM(int& seed, double& out, int kind, int& status) {
  status = kSuccess;
  out = 0.0;
  if (seed > 0) {
    SetUp(seed, status);
    if (status != kSuccess) return;
  }
  out = kind == 1 ? OwnUniform(seed, status) : OwnNormal(seed, status);
}

}  // namespace tovel
