// The View, Aquifer, Elements and Execute menus' commands with steps of their own: the viewers
// and tool windows and where they go, the map's panels, the elevations from the DEM, the engine
// choice and the engine runs.
#include "workspace/frm_MainCommands.h"

#include <filesystem>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "model/ElementDialogsInterface.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_ObjectManagerInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modExecuteEngine.h"
#include "model/windowcalls.h"
#include "modelfile/frmModelManagerInterface.h"
#include "workspace/frm_MainMenu.h"

namespace korvane::frm_MainMenu {

namespace fs = std::filesystem;
namespace mb = platform::mb;

namespace {

frm_GraphicsWindowInterface* Map(const WorkspaceAreaState& st) { return st.windows.graphicsWindow; }

// A tool window that lies wholly inside the map window's extent moves to the map's right edge
// at the given top; one placed elsewhere stays where it is.
platform::TwipsRect PlaceBesideMap(const WorkspaceAreaState& st, platform::TwipsRect w, int top, bool& moved) {
  moved = false;
  if (Map(st) == nullptr) return w;
  const platform::TwipsRect m = Map(st)->Placement();
  const float right = static_cast<float>(w.left) + static_cast<float>(w.width);
  const float bottom = static_cast<float>(w.top) + static_cast<float>(w.height);
  if (right < static_cast<float>(m.width) && bottom < static_cast<float>(m.height)) {
    w.left = m.width;
    w.top = top;
    moved = true;
  }
  return w;
}

void SetEngineFromMenu(WorkspaceAreaState& st, int engine) {
  modExecuteEngine::SetEngine(st, engine);
  // Also when no main window follows the engine, the menu's state shows the choice.
  CheckEngineMenu(st, engine);
  ShowMenuChanges(st);
}

}  // namespace

void RunEngine(WorkspaceAreaState& st, bool solve, bool grid, bool track, bool transport, bool moment) {
  const auto& run = st.forms.mainWindow.Operations.ExecuteEngine;
  if (!run) {
    ShowNotBuilt(st, "modExecuteEngine.ExecuteEngine");
    return;
  }
  run(st, solve, grid, track, transport, moment);
}

void mnuClear_Click(WorkspaceAreaState& st, int /*index*/) { RedrawMap(st, "misc", 1); }

void mnu3Dview_Click(WorkspaceAreaState& st, int /*index*/) {
  if (!modFileManagement::FileExists(st.workspace.ModelDirectory / "Head.grd"))
    MsgBox(st, "No head grid exists. Please solve and grid First.", mb::OKOnly);
}

void mnuXSection_Click(WorkspaceAreaState& st, int /*index*/) {
  if (st.windows.elementDialogs != nullptr) st.windows.elementDialogs->SetDialogIndex("frmViewXSection", -1);
  ShowForm(st, "frmViewXSection", false);
}

void mnuPointValue_Click(WorkspaceAreaState& st, int /*index*/) {
  if (Map(st) != nullptr) Map(st)->SetScreenmode(11);
  ShowForm(st, "frmViewPointValues", false);
}

void mnuThumbnail_Click(WorkspaceAreaState& st, int /*index*/) {
  if (Map(st) == nullptr) return;
  const bool shown = !Map(st)->IsThumbnailVisible();
  Map(st)->SetThumbnailVisible(shown);
  SetMenuChecked(st, "mnuThumbnail", -1, shown);
  Map(st)->CallResizeSubroutine();
  RedrawMap(st, "misc", 0);
}

void mnuLayerProfile_Click(WorkspaceAreaState& st, int /*index*/) {
  const bool checked = !MenuItem(st, "mnuLayerProfile").Checked;
  SetMenuChecked(st, "mnuLayerProfile", -1, checked);
  if (Map(st) == nullptr) return;
  Map(st)->SetLevelColumnVisible(checked);
  Map(st)->CallResizeSubroutine();
}

void mnuModMan_Click(WorkspaceAreaState& st, int /*index*/) {
  frmModelManagerInterface* manager = st.windows.modelManager;
  if (manager == nullptr) return;
  manager->ShowWindow();
  bool moved = false;
  const platform::TwipsRect place = PlaceBesideMap(st, manager->Placement(), 0, moved);
  if (moved) manager->Place(place);
}

void mnuObjMan_Click(WorkspaceAreaState& st, int /*index*/) {
  frm_ObjectManagerInterface* tree = st.windows.objectManager;
  if (tree == nullptr) return;
  tree->ShowWindow();
  const int top = st.windows.modelManager != nullptr ? st.windows.modelManager->Placement().height : 0;
  bool moved = false;
  const platform::TwipsRect place = PlaceBesideMap(st, tree->Placement(), top, moved);
  if (moved) tree->Place(place);
  tree->UpdateTree(0);
}

void mnuCreateAquifer_Click(WorkspaceAreaState& st, int /*index*/) {
  modEditElements::ShowElementDialog(st, ElementType::Aquifer);
}

void mnuDEMelev_Click(WorkspaceAreaState& st, int /*index*/) {
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr || !model->HasDEM) {
    MsgBox(st,
           "The active model has no associated topography (i.e., DEM): River and lake surface elevations will "
           "not be assigned.",
           mb::OKOnly);
    return;
  }
  const auto& ops = st.forms.mainWindow.Operations;
  if (!ops.AssignRiverElevations || !ops.AssignLakeElevations) {
    ShowNotBuilt(st, "frmElemRiver.AssignDEMelevs");
    return;
  }
  // Every lake kind is offered, so that circular and elliptical lakes are not left out of a
  // model without polygonal lakes while the message says all were assigned.
  const int lakeKinds[] = {ElementType::Lake, ElementType::CirLake, ElementType::EllLake};
  bool anyLake = false;
  for (int type : lakeKinds) anyLake = anyLake || modEditElements::ElementCount(st, type) > 0;
  if (anyLake &&
      MsgBox(st,
             "Would you like to estimate lake elevations (in addition to river elevations) from the topographic "
             "map (DEM)?",
             mb::YesNo | mb::DefaultButton2) == platform::Answer::Yes) {
    for (int type : lakeKinds)
      for (int i = 0; i < modEditElements::ElementCount(st, type); ++i) ops.AssignLakeElevations(st, type, i);
  }
  for (int i = 0; i < modEditElements::ElementCount(st, ElementType::River); ++i) ops.AssignRiverElevations(st, i);
  MsgBox(st, "All lake and river surface elevations have been assigned.", mb::OKOnly);
}

void mnuFerrow_Click(WorkspaceAreaState& st, int /*index*/) { SetEngineFromMenu(st, Engine::Ferrow); }
void mnuTovel_Click(WorkspaceAreaState& st, int /*index*/) { SetEngineFromMenu(st, Engine::Tovel); }
void mnuTimML_Click(WorkspaceAreaState& st, int /*index*/) { SetEngineFromMenu(st, Engine::TimML); }

void mnuGrid_Click(WorkspaceAreaState& st, int /*index*/) { RunEngine(st, false, true, false, false, false); }
void mnuSolveGridTrack_Click(WorkspaceAreaState& st, int /*index*/) { RunEngine(st, true, true, true, false, false); }
void mnuCalcMoment_Click(WorkspaceAreaState& st, int /*index*/) { RunEngine(st, false, false, false, false, true); }

}  // namespace korvane::frm_MainMenu
