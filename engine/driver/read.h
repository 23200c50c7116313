// The input reader: tovel.dat into the store, then the completion steps of the model.
#pragma once

#include "base/runstate.h"
#include "base/store.h"
#include "driver/input.h"

namespace tovel {

// Reads tovel.dat in the working folder; status 1 on success, else the status of the first
// failing line or check (-13 when the file is missing). The random-field generators draw from
// the run's generators.
void READ(Store& store, RunState& run, int& status);

// The steps of the input reader after the last line: reused generator elements, output and
// solver checks, heads above the base, capture-zone particles, uniform flow from a
// gradient, series orders and the reference-point switch. A failing check sets status.
void COMPLETEINPUT(Store& store, InputContext& in, int& status);

}  // namespace tovel
