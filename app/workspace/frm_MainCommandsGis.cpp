// The main window's commands of basemaps, DEMs, georeferenced images and Surfer.
#include <string>

#include "gis/frmBasemap.h"
#include "gis/modGeoreference.h"
#include "gis/modSurferInterface.h"
#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/frm_MainMenu.h"

namespace korvane::frm_MainMenu {

namespace {

// Hands the basemap, DEM, image and Surfer commands to the gis code. Those that may need Surfer
// first build flags from the program's Surfer state, with a callback that disables the Surfer
// layout item. The callback captures the workspace state by reference, so it must not outlive that
// state.
modSurferInterface::SurferFlags Flags(WorkspaceAreaState& st) {
  return {st.forms.program.SurferExists, st.forms.program.SurferAsked,
          [&st] { MenuItem(st, "mnuSurferLayout").Enabled = false; }};
}

}  // namespace

void mnuImportBaseMap_Click(WorkspaceAreaState& st, int /*index*/) {
  modSurferInterface::SurferFlags flags = Flags(st);
  frmBasemap::ImportBaseMap(st, flags);
}

void mnuImportDEM_Click(WorkspaceAreaState& st, int /*index*/) {
  modSurferInterface::SurferFlags flags = Flags(st);
  modSurferInterface::ImportDEM(st, flags);
}

void mnuImportGeoreferencedImage_Click(WorkspaceAreaState& st, int /*index*/) {
  modGeoreference::ImportGeorefImage(st);
}

void mnuSurferLayout_Click(WorkspaceAreaState& st, int /*index*/) {
  modSurferInterface::MapShown shown;
  // Without a map window of this class the cast gives null, and the export goes ahead with the
  // values a new MapShown starts with. The result boxes are read by name, lstResults(0),
  // lstResults(1) and so on, so shown.results must keep the order of the control's indices.
  if (auto* map = dynamic_cast<GraphicsWindow*>(st.windows.graphicsWindow); map != nullptr) {
    shown.topography = map->Checked("chkTopo");
    shown.basemaps = map->Checked("chkBaseMaps");
    for (std::size_t i = 0; i < shown.results.size(); ++i)
      shown.results[i] = map->Checked("lstResults(" + std::to_string(i) + ")");
    shown.layer = map->GetViewLayer();
    shown.time = map->GetViewTimeIndex();
    shown.topographyFlood = map->ContourInfoDialog().FillContours;
  }
  modSurferInterface::SurferFlags flags = Flags(st);
  modSurferInterface::ExportToSurfer(st, flags, shown);
}

}  // namespace korvane::frm_MainMenu
