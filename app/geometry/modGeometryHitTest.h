// What the hit tests of the geometric families share: distances compared strictly with the
// tolerance, and each hit reported to the receiver the caller passes (the map window).
#pragma once

#include <cmath>

namespace korvane {

// What a hit test reports its hits to; the map window's interface extends it.
class PickReceiver {
 public:
  virtual ~PickReceiver() = default;
  // Records a hit of a hit test (node -1: the element itself; point -1: no control point), or
  // with snapOnly only offers it as a snap target. In group editing (screen mode 16) the hit
  // goes into the multi-selection. Sets found.
  virtual void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) = 0;
};

}  // namespace korvane

namespace korvane::modGeometry {

inline double PointDistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
}

// Reports a hit to the receiver (node -1: the element itself; point -1: no control point);
// with snapSearch it only takes it as a snap target. Nothing without a receiver.
inline void ReportPick(PickReceiver* picks, int typeId, int index, int node, int point,
                       bool snapSearch) {
  if (picks == nullptr) return;
  bool picked = false;
  picks->Pick(typeId, index, node, point, snapSearch, picked);
}

}  // namespace korvane::modGeometry
