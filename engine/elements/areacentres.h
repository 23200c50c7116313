// Centres of the area sinks, as every evaluating phase sets them before its first evaluation.
#pragma once

#include "base/store.h"

namespace tovel {

// Each area sink's centre (x0, y0) becomes the midpoint of the bounding box of both end
// points of every line element of its outer boundary string, each coordinate narrowed to
// single precision; a boundary without line elements gives (0, 0).
void AREACENTRES(Store& store);

}  // namespace tovel
