// The solute transport phase: particles released at the point sources, moved through the
// solved steady flow field by advection and a random walk, counted into the transport cells.
#pragma once

#include "base/runstate.h"
#include "base/store.h"

namespace tovel {

// Runs the transport set-up of TRANSPORTDATA and writes plotNNN.csv and tranNNN.csv. status
// is kSuccess, the capacity error when the releases would hold more particles than the
// particle capacity, or a random-number error; the files keep the steps done before.
void TRANSPORT(Store& store, RunState& run, int& status);

}  // namespace tovel
