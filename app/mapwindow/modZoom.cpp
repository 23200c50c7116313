#include "mapwindow/modZoom.h"

#include "geometry/modGeometryExtents.h"
#include "model/windowcalls.h"

namespace korvane::modZoom {

void GetViewWindow(const ModelState& st, ExtentsRecord& rect) { rect = st.view.ViewWindow; }

void SetViewWindow(ModelState& st, double north, double east, double west, double south) {
  if (!(north > south) || !(east > west)) return;
  modGeometry::MakeSquareExtents(st.view.ViewWindow, {north, east, west, south});
}

void ZoomToRectangle(ModelState& st, const ExtentsRecord& rect, bool redraw) {
  if (!(rect.north > rect.south) || !(rect.east > rect.west)) return;
  SetViewWindow(st, rect.north, rect.east, rect.west, rect.south);
  if (redraw) RedrawMap(st, "ZoomToRectangle");
}

}  // namespace korvane::modZoom
