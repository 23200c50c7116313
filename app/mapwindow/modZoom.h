// The view window of the map and the zoom operations. Every window stored is square about the
// centre of the rectangle asked for; ZoomIn, ZoomOut and the drags keep it square.
#pragma once

#include "common/georecords.h"
#include "model/modelstate.h"

namespace korvane {
class GraphicsWindow;
}

namespace korvane::modZoom {

// Copies the current view window.
void GetViewWindow(const ModelState& st, ExtentsRecord& rect);
// Saves the view window as the previous one, then stores the rectangle, made square about its
// centre, when north > south and east > west. Nothing is redrawn.
void SetViewWindow(ModelState& st, double north, double east, double west, double south);
// Makes the rectangle, squared about its centre, the view window when north > south and
// east > west (otherwise nothing happens, not even a redraw), and redraws the map at level 2
// when fullRedraw, else at level 0. The previous window is left as it was.
void ZoomToRectangle(ModelState& st, const ExtentsRecord& rect, bool fullRedraw);
// Every side moves in by a tenth of the height (ZoomIn) or out by an eighth (ZoomOut), after
// the window is saved as the previous one; then a full redraw.
void ZoomIn(ModelState& st);
void ZoomOut(ModelState& st);
// Back to the window saved by the last ZoomIn, ZoomOut, SetViewWindow or pan.
void ZoomPrevious(ModelState& st);
// The contouring grid's window.
void ZoomToGridWindow(ModelState& st);
// The model's extent, or one element's, with a margin of a tenth of its larger side. A
// selection without size shows "Cannot zoom to point features".
void ZoomToExtents(ModelState& st);
void ZoomToSelection(ModelState& st, int typeId, int index);
// The union of the basemaps and the georeferenced image; the DEM; the transport grid, mesh or
// lattice. Each tells when there is nothing to zoom to.
void ZoomToBasemap(ModelState& st);
void ZoomToDEM(ModelState& st);
void ZoomToTransportMesh(ModelState& st);

// Arm the pan (screen mode 6), the thumbnail drag (13) and the zoom rectangle (3): the mode's
// hint, the current mode remembered as the old one, the previous window saved (pans), a quick
// redraw.
void StartPan(GraphicsWindow& map);
void StartThumbnailPan(GraphicsWindow& map);
void StartZoomWindow(GraphicsWindow& map);
// The window dragged from the previous one by the cursor's move from the anchor: in screen
// mode 18 the map follows the cursor, in 19 the view rectangle on the thumbnail does; any
// other mode does nothing. No redraw.
void DragView(GraphicsWindow& map, double x, double y);

}  // namespace korvane::modZoom
