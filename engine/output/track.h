// Particle tracking and capture zones.
#pragma once

#include "base/runstate.h"
#include "base/store.h"

namespace tovel {

void TRACK(Store& store, RunState& run, int& status);

}  // namespace tovel
