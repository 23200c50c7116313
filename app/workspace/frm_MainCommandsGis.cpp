// The main window's commands of basemaps and Surfer.
#include "gis/frmBasemap.h"
#include "gis/modSurferInterface.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/frm_MainMenu.h"

namespace korvane::frm_MainMenu {

void mnuImportBaseMap_Click(WorkspaceAreaState& st, int /*index*/) {
  modSurferInterface::SurferFlags flags{st.forms.program.SurferExists, st.forms.program.SurferAsked,
                                        [&st] { MenuItem(st, "mnuSurferLayout").Enabled = false; }};
  frmBasemap::ImportBaseMap(st, flags);
}

}  // namespace korvane::frm_MainMenu
