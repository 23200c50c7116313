/*
 * Moves the map's view window and redraws the map to match. The zooms to a target work out a
 * rectangle and pass it to ZoomToRectangle, which refuses one without area, while ZoomIn and
 * ZoomOut resize the window directly. PreviousViewWindow is the state they share with the pans: it
 * is what ZoomPrevious returns to and the fixed start from which DragView measures.
 * ZoomToRectangle leaves it alone, so a caller that wants a way back must save it first.
 */
#include "mapwindow/modZoom.h"

#include <algorithm>

#include "common/messages.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryGridFrame.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsHelp.h"
#include "model/windowcalls.h"
#include "platform/picture.h"

namespace korvane::modZoom {

namespace {

// Level 2 also rebuilds the background layers from their files; level 0 leaves them as they are.
constexpr int kFullRedraw = 2;
constexpr int kQuickRedraw = 0;

// Every side moved outward by d (inward for a negative d).
ExtentsRecord Grown(const ExtentsRecord& r, double d) {
  // The values follow the record's order: north, east, west, south.
  return {r.north + d, r.east + d, r.west - d, r.south - d};
}

// The rectangle with a margin of a tenth of its larger side.
void ZoomWithMargin(ModelState& st, const ExtentsRecord& rect) {
  // A rectangle 300 wide and 100 high gets 30 on each side. A flat one gains height this way and
  // so passes the test in ZoomToRectangle.
  const double size = std::max(rect.north - rect.south, rect.east - rect.west);
  ZoomToRectangle(st, Grown(rect, 0.1 * size), true);
}

// A pan mode armed: its hint, the current mode kept as the old one, the window saved as the
// previous one, a quick redraw.
void ArmPan(GraphicsWindow& map, int mode) {
  ModelState& st = map.state();
  modEditElements::SetStatusHint(st, mode, 3, false);
  // The current mode must be read before the next line replaces it.
  map.SetOldMode(map.GetScreenmode());
  map.SetScreenmode(mode);
  // DragView adds its offsets to this copy, so it has to be taken before the drag starts.
  st.view.PreviousViewWindow = st.view.ViewWindow;
  map.Redraw("misc", 0);
}

}  // namespace

void GetViewWindow(const ModelState& st, ExtentsRecord& rect) { rect = st.view.ViewWindow; }

// Stores the window without redrawing; that is left to the caller. An empty or inverted rectangle
// leaves the view unchanged.
void SetViewWindow(ModelState& st, double north, double east, double west, double south) {
  st.view.PreviousViewWindow = st.view.ViewWindow;
  if (!(north > south) || !(east > west)) return;
  modGeometry::MakeSquareExtents(st.view.ViewWindow, {north, east, west, south});
}

void ZoomToRectangle(ModelState& st, const ExtentsRecord& rect, bool fullRedraw) {
  // The negated comparisons also refuse sides that are not numbers. Nothing is redrawn then.
  if (!(rect.east > rect.west) || !(rect.north > rect.south)) return;
  modGeometry::MakeSquareExtents(st.view.ViewWindow, rect);
  RedrawMap(st, "ZoomToRectangle", fullRedraw ? kFullRedraw : kQuickRedraw);
}

void ZoomIn(ModelState& st) {
  ExtentsRecord& view = st.view.ViewWindow;
  st.view.PreviousViewWindow = view;
  // Each side moves in by a tenth of the height: a window 100 high loses 10 at top and bottom and
  // becomes 80.
  view = Grown(view, -(view.north - view.south) / 2.0 * 0.2);
  RedrawMap(st, "ZoomIn", kFullRedraw);
}

void ZoomOut(ModelState& st) {
  ExtentsRecord& view = st.view.ViewWindow;
  st.view.PreviousViewWindow = view;
  // A quarter of the half height undoes ZoomIn exactly: 80 high grows by 10 on each side, back to
  // 100.
  view = Grown(view, (view.north - view.south) / 2.0 * 0.25);
  RedrawMap(st, "ZoomOut", kFullRedraw);
}

void ZoomPrevious(ModelState& st) { ZoomToRectangle(st, st.view.PreviousViewWindow, true); }

void ZoomToGridWindow(ModelState& st) { ZoomToRectangle(st, st.model.Solution.GridWindow, true); }

void ZoomToExtents(ModelState& st) {
  ExtentsRecord rect;
  modEditElements::ModelExtent(st, rect);
  ZoomWithMargin(st, rect);
}

void ZoomToSelection(ModelState& st, int typeId, int index) {
  ExtentsRecord rect;
  modGeometry::ResetExtents(rect);
  modEditElements::GetElementExtents(st, typeId, index, rect);
  const double size = std::max(rect.north - rect.south, rect.east - rect.west);
  // Zero means that all four sides meet in one point, where a margin in proportion to the size
  // would be zero as well.
  if (size == 0.0) {
    MsgBox(st, "Cannot zoom to point features");
    return;
  }
  ZoomWithMargin(st, rect);
}

void ZoomToBasemap(ModelState& st) {
  const ModelStore& m = st.model;
  const GeorefImageRecord& image = m.GeorefImage;
  if (m.Basemaps.Count() == 0) {
    if (!image.Valid) {
      MsgBox(st, "No base map is associated with this model. Import File");
      return;
    }
    ZoomToRectangle(st, image.Extents, true);
    return;
  }
  // Starts from the first map's own rectangle, so the loop begins at 1 and no empty rectangle is
  // merged in.
  ExtentsRecord rect = m.Basemaps[0].MapData.Extents;
  for (int i = 1; i < m.Basemaps.Count(); ++i) modGeometry::MergeExtents(rect, m.Basemaps[i].MapData.Extents);
  if (image.Valid) modGeometry::MergeExtents(rect, image.Extents);
  ZoomToRectangle(st, rect, true);
}

void ZoomToDEM(ModelState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  // Both are needed: the grid shows that a DEM is loaded, but the rectangle comes from the active
  // model's record.
  if (!st.grids.TopographyGrid.Loaded || model == nullptr) {
    MsgBox(st, "No DEM is associated with this model. Import DEM File");
    return;
  }
  ZoomToRectangle(st, model->DEMExtents, true);
}

void ZoomToTransportMesh(ModelState& st) {
  const TransportStore& t = st.model.Transport;
  ExtentsRecord rect;
  // Reset first, because the mesh branch only widens the rectangle node by node with max and min.
  modGeometry::ResetExtents(rect);
  switch (t.Settings.TransportDiscretisation) {
    case TransportDiscretisation::None:
      MsgBox(st, "Transport mesh/grid/lattice not currently defined.");
      return;
    case TransportDiscretisation::Grid:
      modGeometry::GetGridFrameExtents(t.Grid, rect);
      break;
    case TransportDiscretisation::Mesh:
      if (st.model.TransportMesh.Loaded) {
        // The nodes of the mesh read (also one loaded from a file, which has no boundary).
        for (const MeshNode& p : st.model.TransportMesh.Nodes) {
          rect.north = std::max(rect.north, p.Y);
          rect.south = std::min(rect.south, p.Y);
          rect.east = std::max(rect.east, p.X);
          rect.west = std::min(rect.west, p.X);
        }
      } else {
        // The mesh is generated inside its boundary, whose nodes bound the mesh's nodes.
        modGeometry::GetNodeExtents(t.Mesh.Boundary, rect);
      }
      break;
    case TransportDiscretisation::AnalyticWindow:
      rect = t.Settings.AnalyticWindow;
      break;
    default:
      break;
  }
  ZoomToRectangle(st, rect, true);
}

// Arming moves nothing yet: DragView acts in modes 18 and 19 only.
void StartPan(GraphicsWindow& map) {
  ArmPan(map, 6);
  map.SetMapPointer(GraphicsWindow::kSizeAllPointer);
}

void StartThumbnailPan(GraphicsWindow& map) {
  ArmPan(map, 13);
  map.SetThumbnailPointer(GraphicsWindow::kSizeAllPointer);
}

void StartZoomWindow(GraphicsWindow& map) {
  modEditElements::SetStatusHint(map.state(), 3, 3, false);
  map.SetOldMode(map.GetScreenmode());
  map.WindowPurpose = GraphicsWindow::kZoomPurpose;
  map.SetScreenmode(3);
  // The zoom window starts out as the whole current view.
  map.WindowRect = map.state().view.ViewWindow;
  map.WindowColor = RGB(0, 0, 255);
  map.Redraw("misc", 0);
}

void DragView(GraphicsWindow& map, double x, double y) {
  ModelState& st = map.state();
  const int mode = map.GetScreenmode();
  if (mode != 18 && mode != 19) return;
  const int target = mode == 18 ? 1 : 2;
  const platform::Picture* picture = st.graphics.targets[static_cast<std::size_t>(target)];
  if (picture == nullptr) return;
  const platform::PictureScale scale = picture->Scale();
  // Cursor and anchor are both measured from the picture's corner, so the offset stays right while
  // the view, and with it the scale, moves.
  const double dy = (y - scale.top) - map.PanAnchorY;
  const double dx = (x - scale.left) - map.PanAnchorX;
  // On the map the ground follows the cursor, so the view goes the other way; on the thumbnail the
  // view itself follows.
  const double sign = mode == 18 ? -1.0 : 1.0;
  const ExtentsRecord& previous = st.view.PreviousViewWindow;
  // Adding to the saved window keeps repeated calls from piling up. With dx = 30, a window from
  // 100 to 300 becomes 70 to 270 in mode 18 and 130 to 330 in mode 19.
  st.view.ViewWindow = {previous.north + sign * dy, previous.east + sign * dx, previous.west + sign * dx,
                        previous.south + sign * dy};
}

}  // namespace korvane::modZoom
