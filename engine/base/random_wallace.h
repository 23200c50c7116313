// Wallace's normal generator: a pool of 2m normal deviates, renewed by random orthogonal
// rotations of pairs of its values and rescaled to a new chi-distributed norm, so that no
// logarithm or square root is taken per deviate. Its uniforms come from a RANUT stream of
// its own.
//
// Work array (words numbered from 1; span element k-1 holds word k):
//   1 m (a power of two, at least 256), 2 read position p (1 after a refill), 3 2m,
//   4 q, the offset of the current pool (0 or 2m), 5 the pool's norm,
//   6 c1 = sqrt(1/(1 + sqrt(1 - 1/(2m)))), 7 c2 = (2m(2m - 1))^(1/4),
//   8..2m+7 pool A, 2m+8..4m+7 pool B, 4m+8..4m+70 63 uniforms for one refill,
//   4m+71.. the work array of the RANUT stream.
#pragma once

#include <span>

#include "base/random.h"

namespace tovel {

// Fills x with mean + sd * (standard normal deviates). When seed is not 0 the pool is set up
// from it first (seed becomes 0), its RANUT stream with the resolution bits. Errors (logged):
// a work array too small for a pool of 512, an inconsistent header, a drifting norm, and the errors of the RANUT stream.
void RANNW(double mean, double sd, int& seed, std::span<double> x, std::span<double> work, int& bits,
           int& status);

// One renewal: the new pool halves A2, B2 (m values each) from the old halves A, B, with
// rotations scaled by factor and chosen by the uniforms u
// (63 in the generator, at least 9).
void RANNWB(int m, double factor, std::span<const double> A, std::span<const double> B,
            std::span<double> A2, std::span<double> B2, std::span<const double> u);

}  // namespace tovel
