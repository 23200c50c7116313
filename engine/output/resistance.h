// Resistance check of circular inhomogeneities: first moments of the head on a ring just
// outside each circle. For a head that varies linearly across the circle they approach
// -pi r^2 dh/dx and -pi r^2 dh/dy.
#pragma once

#include "base/store.h"
#include "output/evaluation.h"

namespace tovel {

// Points on the ring of a circle.
inline constexpr int kRingPoints = 10000;

struct RingMoments {
  double S1 = 0.0;   // sum of h (-ds cos phi)
  double S2 = 0.0;   // sum of h (-ds sin phi)
  int undefined = 0; // ring points without a head (dry or without conductivity), left out
};

// The moments of the head (above the datum) on the ring of radius r times the single-precision
// number next above 1 around the circle. A ring point within a well's radius takes the head
// of the well's screen, where the evaluation places it.
RingMoments CircleRingMoments(PhaseEvaluation& evaluation, const AquiferData& aquifer, const CircleRecord& circle);

// S1 and S2 of every circle on a console line of its own, in input order. Status 1.
void RESISTANCE(Store& store, int& status);

}  // namespace tovel
