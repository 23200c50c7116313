// The menu commands that hand over to the map window's panels.
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "workspace/frm_MainCommands.h"

namespace korvane::frm_MainMenu {

namespace {

// Passes menu commands on to the map window, which does the work through its own button handlers
// or the zoom functions. Each command asks MapWindow for the concrete class, since the state holds
// only an interface pointer. The cast gives null when there is no window or it is of another
// class, and the command then does nothing.
GraphicsWindow* MapWindow(WorkspaceAreaState& st) { return dynamic_cast<GraphicsWindow*>(st.windows.graphicsWindow); }

}  // namespace

void mnuFDGridWindow_Click(WorkspaceAreaState& st, int /*index*/) {
  if (GraphicsWindow* map = MapWindow(st)) map->cmdSelectConcWindow_Click();
}

void mnuSetLattice_Click(WorkspaceAreaState& st, int /*index*/) {
  if (GraphicsWindow* map = MapWindow(st)) map->cmdLatticeSelect_Click();
}

void mnuPlotConc_Click(WorkspaceAreaState& st, int /*index*/) {
  if (GraphicsWindow* map = MapWindow(st)) map->cmdConcPlot_Click(0);
}

void mnuTrackDuration_Click(WorkspaceAreaState& st, int /*index*/) {
  if (GraphicsWindow* map = MapWindow(st)) map->cmdDuration_Click();
}

void mnuZoomWindow_Click(WorkspaceAreaState& st, int /*index*/) {
  if (GraphicsWindow* map = MapWindow(st)) modZoom::StartZoomWindow(*map);
}

void mnuPan_Click(WorkspaceAreaState& st, int /*index*/) {
  if (GraphicsWindow* map = MapWindow(st)) modZoom::StartPan(*map);
}

}  // namespace korvane::frm_MainMenu
