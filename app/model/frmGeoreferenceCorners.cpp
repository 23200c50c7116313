/*
 * Moves one corner of the georeferencing rectangle, first replacing y when the aspect is kept.
 */
#include "model/frmGeoreferenceCorners.h"

#include "geometry/modGeometrySegment.h"

namespace korvane::frmGeoreference {

void GeorefMoveCoords(ModelState& st, int corner, double x, double y) {
  ModelStore& m = st.model;
  SegmentRecord& points = m.GeorefPoints;
  if (corner != 0 && corner != 1) return;
  if (m.GeorefMaintainAspect) {
    const double r = m.GeorefAspectRatio;
    if (corner == 1) {
      const double x0 = points.x[0];
      const double y0 = points.y[0];
      // The given y only picks the side: from (0, 0) with ratio 0.5, x = 10 gives 5 for y = 3 and
      // -5 for y = -3.
      y = y > y0 ? y0 + (x - x0) * r : y0 - (x - x0) * r;
    } else {
      const double x1 = points.x[1];
      const double y1 = points.y[1];
      y = y <= y1 ? y1 + (x - x1) * r : y1 - (x - x1) * r;
    }
  }
  modGeometry::MoveSegmentNode(st, points, corner, x, y);
}

}  // namespace korvane::frmGeoreference
