// Solver and superblock keywords.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_JACOBI(Store& store, InputContext& in);
bool HANDLE_OLDSTYLESOLUTION(Store& store, InputContext& in);
bool HANDLE_FERROWSOLUTION(Store& store, InputContext& in);
bool HANDLE_TRAVELTIME(Store& store, InputContext& in);
bool HANDLE_AQUIFERTOP(Store& store, InputContext& in);
bool HANDLE_CONSTRAINTS(Store& store, InputContext& in);
bool HANDLE_SECRETLINE(Store& store, InputContext& in);
bool HANDLE_SUPERBLOCKS(Store& store, InputContext& in);

}  // namespace tovel
