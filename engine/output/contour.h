// Contour lines of the grids (Atlas BNA and ArcInfo GENERATE) and their level files.
#pragma once

#include "base/store.h"

namespace tovel {

void ATLASCONT(Store& store, int& status);

}  // namespace tovel
