// The surface water of a basemap turned into model elements: every polygon a polygonal lake
// and every line a river, with default properties and, with a DEM, elevations from it; on
// request, lakes close to an ellipse become elliptical and nearly round ones circular.
#pragma once

#include <functional>

#include "common/georecords.h"

namespace korvane {
struct ModelState;
}

namespace korvane::modShapefile {

// lakeElevations sets a polygonal lake's elevation from the DEM (nothing is done without it).
void ConvertBasemapToHydrology(ModelState& st, const MapDataRecord& mapData,
                               const std::function<void(ModelState&, int lake)>& lakeElevations = {});

}  // namespace korvane::modShapefile
