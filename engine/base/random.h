// The engine's random numbers: uniform deviates (RAN1) and standard normal deviates (GASDEV)
// drawn with the run's seed variable, which the routines update in place.
//
// The seed picks the family:
//  - above 10: the run-time generator (std::mt19937_64), seeded with the pair (seed, seed)
//    on the first call, after which the variable holds -seed and later calls only draw;
//    below -10 it draws without seeding;
//  - 1 to 10: the engine's own generators, the lagged-Fibonacci stream RANUT for uniforms and
//    Wallace's pool generator RANNW for normals, both set up from the seed on the first call,
//    after which the variable holds 0 and later calls only draw;
//  - 0 before any set-up, or -10 to -1: an error.
//
// A random-number error writes its message to the log stream and sets status to
// kRandomError; the deviate is then 0. Callers end their phase with that status. Every
// routine sets status to kSuccess when it succeeds.
//
// The generators' state (RANDOMSTATE) belongs to the run, as the seed variable does: each run
// state holds one, and a fresh one is the state at the start of a run.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "base/status.h"

namespace tovel {

// Status of a random-number error. The errors reachable from the input are those of an
// invalid seed.
inline constexpr int kRandomError = kInconsistentInput;

// Sizes of the two work arrays of the own family.
inline constexpr int kUniformWork = 60000;
inline constexpr int kNormalWork = 24000;

struct RANDOMSTATE {
  std::vector<double> uniformWork = std::vector<double>(kUniformWork);  // RANUT stream of RAN1
  std::vector<double> normalWork = std::vector<double>(kNormalWork);    // RANNW pool and its stream
  double result = 0.0;       // one-value output buffer of the own family
  int seedcopy = 0;          // the seed kept for setting up RANNW after RANUT has cleared it
  std::array<std::int32_t, 2> runtimeseed{};  // the pair last given to the run-time generator
  double runtimevalue = 0.0;                  // the last run-time uniform
  std::mt19937_64 runtime;                    // the run-time uniform generator
  int bits = 49;             // resolution of RANUT's set-up (fraction bits), kept between set-ups
};

// One uniform deviate in [0, 1).
double RAN1(RANDOMSTATE& state, int& seed, int& status);
// One standard normal deviate.
double GASDEV(RANDOMSTATE& state, int& seed, int& status);
// One deviate of the own family whatever the size of the seed (set up when seed > 0):
// uniform when kind is 1, standard normal otherwise.
void RANNUM(RANDOMSTATE& state, int& seed, double& out, int kind, int& status);

}  // namespace tovel
