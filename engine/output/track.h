// Particle tracking and capture zones.
#pragma once

#include "base/store.h"

namespace tovel {

void TRACK(Store& store, int& status);

}  // namespace tovel
