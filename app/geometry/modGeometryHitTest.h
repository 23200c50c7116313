// What the hit tests of the geometric families share: distances compared strictly with the
// tolerance, and each hit reported to the map window.
#pragma once

#include <cmath>

#include "mapwindow/frm_GraphicsWindowInterface.h"
#include "model/state.h"

namespace korvane::modGeometry {

inline double PointDistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
}

// Reports a hit to the map window (node -1: the element itself; point -1: no control point);
// with snapSearch the map window only takes it as a snap target.
inline void ReportPick(const State& st, int typeId, int index, int node, int point,
                       bool snapSearch) {
  if (st.windows.graphicsWindow == nullptr) return;
  bool picked = false;
  st.windows.graphicsWindow->Pick(typeId, index, node, point, snapSearch, picked);
}

}  // namespace korvane::modGeometry
