// Random-field generators of circles and ellipses, and particle boxes.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_BOXOFCIRCLES(Store& store, InputContext& in);
bool HANDLE_BOXOFELLIPSES(Store& store, InputContext& in);
bool HANDLE_BOXPARTICLES(Store& store, InputContext& in);

}  // namespace tovel
