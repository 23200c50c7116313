// Area-sink, reservoir and headwater keywords.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_AREASINK(Store& store, InputContext& in);
bool HANDLE_RESERVOIR(Store& store, InputContext& in);
bool HANDLE_HDWATER(Store& store, InputContext& in);

}  // namespace tovel
