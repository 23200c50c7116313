#include "base/random.h"

#include <cmath>
#include <span>

#include "base/random_lagfib.h"
#include "base/random_wallace.h"

namespace tovel {

namespace {

bool Large(int seed) { return seed > 10 || seed < -10; }

// A uniform of the run-time generator; a positive seed seeds it first and becomes -seed.
double RuntimeUniform(RANDOMSTATE& st, int& seed) {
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

std::span<double> Result(RANDOMSTATE& st) { return {&st.result, 1}; }

// Sets up both streams of the own family from the seed (which becomes 0); the two values
// drawn on the way are dropped.
void SetUp(RANDOMSTATE& st, int& seed, int& status) {
  st.seedcopy = seed;
  RANUT(seed, Result(st), st.uniformWork, st.bits, status);
  if (status != kSuccess) return;
  RANNW(0.0, 1.0, st.seedcopy, Result(st), st.normalWork, st.bits, status);
}

double OwnUniform(RANDOMSTATE& st, int& seed, int& status) {
  RANUT(seed, Result(st), st.uniformWork, st.bits, status);
  return status == kSuccess ? st.result : 0.0;
}

double OwnNormal(RANDOMSTATE& st, int& seed, int& status) {
  RANNW(0.0, 1.0, seed, Result(st), st.normalWork, st.bits, status);
  return status == kSuccess ? st.result : 0.0;
}

}  // namespace

double RAN1(RANDOMSTATE& state, int& seed, int& status) {
  status = kSuccess;
  if (Large(seed)) return RuntimeUniform(state, seed);
  if (seed > 0) {
    SetUp(state, seed, status);
    if (status != kSuccess) return 0.0;
  }
  return OwnUniform(state, seed, status);
}

double GASDEV(RANDOMSTATE& state, int& seed, int& status) {
  status = kSuccess;
  if (Large(seed)) {
    // Polar method; the second deviate of each pair is not kept.
    for (;;) {
      const double y1 = 2.0 * RuntimeUniform(state, seed) - 1.0;
      const double y2 = 2.0 * RuntimeUniform(state, seed) - 1.0;
      const double w = y1 * y1 + y2 * y2;
      if (w > 0.0 && w < 1.0) return y2 * std::sqrt(-2.0 * std::log(w) / w);
    }
  }
  if (seed > 0) {
    SetUp(state, seed, status);
    if (status != kSuccess) return 0.0;
  }
  return OwnNormal(state, seed, status);
}

void RANNUM(RANDOMSTATE& state, int& seed, double& out, int kind, int& status) {
  status = kSuccess;
  out = 0.0;
  if (seed > 0) {
    SetUp(state, seed, status);
    if (status != kSuccess) return;
  }
  out = kind == 1 ? OwnUniform(state, seed, status) : OwnNormal(state, seed, status);
}

}  // namespace tovel
