// Whether a point lies inside a ring.
#pragma once

#include "geometry/georecords.h"

namespace korvane::modGeometry {

// Crossing count along the ray towards +x, whatever the ring's orientation. On the boundary the
// lower end of an edge is excluded and the upper end included, and a point on a non-horizontal
// edge counts that edge. False for a ring of fewer than 2 stored nodes.
bool PointInPolygon(const PolygonRecord& ring, double x, double y);

}  // namespace korvane::modGeometry
