// The georeferencing rectangle (type 802): the corners of a picture laid on the map, dragged
// on the map with or without keeping the picture's proportions.
#pragma once

#include "model/modelstate.h"

namespace korvane::frmGeoreference {

// Moves corner 0 or 1 of the rectangle to the point. With the aspect kept the corner takes
// the point's x and a y at the picture's height-to-width ratio from the other corner, above
// or below it as the point is; otherwise it takes the point. Coordinates are cut to the
// coordinate format.
void GeorefMoveCoords(ModelState& st, int corner, double x, double y);

}  // namespace korvane::frmGeoreference
