// The grid writers: the quantities of the solved grid as ESRI grids (ARCOUT) and as Surfer
// grids with the element layout files (SRFOUT), as the output switches ask.
#pragma once

#include "base/store.h"

namespace tovel {

void ARCOUT(Store& store);
void SRFOUT(Store& store);

}  // namespace tovel
