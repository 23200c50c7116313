// Analysis-face and zone-budget keywords.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_ANALYSISFACE(Store& store, InputContext& in);
bool HANDLE_ZONEBUDGET(Store& store, InputContext& in);

}  // namespace tovel
