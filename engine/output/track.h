// Particle tracking and capture zones.
#pragma once

#include "base/runstate.h"
#include "base/store.h"

namespace tovel {

// Tracks every particle over the output times; the random walks draw from the run's generators.
void TRACK(Store& store, RunState& run, int& status);

}  // namespace tovel
