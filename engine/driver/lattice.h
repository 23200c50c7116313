// Lattice circle generators.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_CHECKBOARD(Store& store, InputContext& in);
bool HANDLE_RADIAL(Store& store, InputContext& in);
bool HANDLE_DENSECIRCLES(Store& store, InputContext& in);

}  // namespace tovel
