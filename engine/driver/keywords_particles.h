// Particle, diffusivity, porosity, time and capture-zone keywords.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_TWEXDIFUSIVITY(Store& store, InputContext& in);
bool HANDLE_POROSITY(Store& store, InputContext& in);
bool HANDLE_PARTICLE(Store& store, InputContext& in);
bool HANDLE_TIME(Store& store, InputContext& in);
bool HANDLE_CAPTUREZONE(Store& store, InputContext& in);

}  // namespace tovel
