#include "mapwindow/modZoom.h"

#include "geometry/modGeometryExtents.h"

namespace korvane::modZoom {

void GetViewWindow(const State& st, ExtentsRecord& rect) { rect = st.view.ViewWindow; }

void SetViewWindow(State& st, double north, double east, double west, double south) {
  if (!(north > south) || !(east > west)) return;
  modGeometry::MakeSquareExtents(st.view.ViewWindow, {north, east, west, south});
}

}  // namespace korvane::modZoom
