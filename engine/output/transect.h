// Transects and zone budgets: discharges across analysis faces and zone sides.
#pragma once

#include "base/store.h"

namespace tovel {

void FIND_TRANSECT(Store& store, int transect);
void GET_ZONEBUDGET(Store& store);

}  // namespace tovel
