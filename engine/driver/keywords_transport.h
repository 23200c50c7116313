// Transport keywords.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_TRANSPORTGRID(Store& store, InputContext& in);
bool HANDLE_TRANSPORTTIME(Store& store, InputContext& in);
bool HANDLE_SPECIES(Store& store, InputContext& in);
bool HANDLE_TRANSPORTPLOT(Store& store, InputContext& in);
bool HANDLE_TRANSPORTTRANSECT(Store& store, InputContext& in);
bool HANDLE_POINTSOURCE(Store& store, InputContext& in);

}  // namespace tovel
