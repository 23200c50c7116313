/*
 * Keeps the open models, their tabs and the recent-models menu in step. A model's place in Models
 * is also its place in Tabs; SelectedTab counts from 1, while CurrentModelIndex and ModelView
 * count from 0, with -1 as the current index when no model is open. ActivateModel settles unsaved
 * work, switches the index and reads the file; RemoveModel drops a model and, if it was active,
 * activates a neighbour. Changes end in ResetTabs, which works out images, facts, menu and window
 * afresh from the list.
 */
#include "workspace/frmModelManager.h"

#include <algorithm>
#include <filesystem>

#include "model/frm_GraphicsWindowInterface.h"
#include "common/messages.h"
#include "model/windowcalls.h"
#include "workspace/modModelFolders.h"
#include "platform/datetime.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_MainInterface.h"
#include "workspace/modIniFile.h"
#include "modelfile/modCreateInput.h"

namespace korvane::frmModelManager {

namespace fs = std::filesystem;

namespace {

constexpr int kTabsWithImages = 4;
constexpr int kRecentEntries = 4;

int ModelCount(const WorkspaceAreaState& st) { return static_cast<int>(st.workspace.Models.size()); }

// Gives null for an index outside the list, which the callers use as their range check. The
// pointer goes into the vector, so adding or erasing a model can leave it dangling.
ModelRecord* Model(WorkspaceAreaState& st, int index) {
  return index >= 0 && index < ModelCount(st) ? &st.workspace.Models[static_cast<std::size_t>(index)] : nullptr;
}

std::string ModelFile(const ModelRecord& model) { return (fs::path(model.Location) / (model.Name + ".fwl")).string(); }

frmModelManagerInterface* Window(const WorkspaceAreaState& st) { return st.windows.modelManager; }

// Asks whether to save the active model; false when the user cancels or the save fails, so
// that nothing unsaved is dropped.
bool SaveFirst(WorkspaceAreaState& st, const std::string& question) {
  if (modCreateInput::SavedFilesCurrent(st)) return true;  // nothing unsaved to ask about
  const platform::Answer answer = MsgBox(st, question, platform::mb::YesNoCancel);
  if (answer == platform::Answer::Cancel) return false;
  if (answer == platform::Answer::Yes) return modFileManagement::WriteModelFiles(st, true);
  // No also returns true: the user has agreed to lose the changes.
  return true;
}

void ShowFacts(WorkspaceAreaState& st, int i) {
  ModelManagerState& mm = st.forms.modelManager;
  // Dereferenced without a check, so i must be a valid index; ResetTabs passes just those from 0
  // to count - 1.
  ModelRecord& model = *Model(st, i);
  mm.ModelInfo[0] = ModelFile(model);
  mm.ModelInfo[1] = platform::DateText(model.Edited);
  mm.ModelInfo[2] = model.Author;
  int index = i;
  mm.ModelInfo[3] = "units: " + frmUnitsCalculator::UnitsCaption(st, frmUnitsCalculator::UnitKind::LengthPerTime,
                                                                  true, index);
  if (Window(st) != nullptr) Window(st)->ShowScreenShot(i);
  // Remembers which model the preview shows: ActivateSelected opens this one, and TakeScreenShot
  // compares it with the active model.
  mm.ModelView = i;
  if (i == st.workspace.CurrentModelIndex) {
    mm.LoadEnabled = false;
    mm.LoadCaption = "ACTIVE";
    mm.RemoveCaption = "Close Model";
    // The live element store belongs to the active model, so just its count is brought up to date;
    // the others keep their last one.
    model.ElementCount = st.model.ElementCounter;
  } else {
    mm.LoadEnabled = true;
    mm.LoadCaption = "Activate";
    mm.RemoveCaption = "Remove Model";
  }
}

}  // namespace

void UpdateMainMenu(WorkspaceAreaState& st) {
  ModelManagerState& mm = st.forms.modelManager;
  // Blanks all entries first, so that those beyond the number of models stay hidden.
  // RecentModelIndex is written just for filled entries and has meaning for visible ones alone.
  for (RecentModelEntry& entry : mm.Recent) entry = RecentModelEntry{};
  const int count = ModelCount(st);
  for (int j = 0; j < std::min(count, kRecentEntries); ++j) {
    // The end of the list comes first. With six models the entries 1 to 4 show indices 5, 4, 3 and
    // 2.
    const int m = count - 1 - j;
    RecentModelEntry& entry = mm.Recent[static_cast<std::size_t>(j)];
    entry.Visible = true;
    entry.Caption = std::to_string(j + 1) + ". " + ModelFile(*Model(st, m));
    if (m == st.workspace.CurrentModelIndex) entry.Caption += " (Active)";
    mm.RecentModelIndex[static_cast<std::size_t>(j)] = m;
  }
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->ShowRecentModels(mm.Recent);
}

void ResetTabs(WorkspaceAreaState& st) {
  ModelManagerState& mm = st.forms.modelManager;
  const int count = ModelCount(st);
  for (int i = 0; i < count; ++i) {
    const int tab = i + 1;
    // The list can hold more models than there are tabs, so both limits are checked before a tab
    // is touched. Tabs after the fourth keep the image they were added with.
    if (tab <= static_cast<int>(mm.Tabs.size()) && tab <= kTabsWithImages) {
      mm.Tabs[static_cast<std::size_t>(i)].Image = i == st.workspace.CurrentModelIndex ? 1 : 2;
    }
    if (tab == mm.SelectedTab) ShowFacts(st, i);
  }
  mm.RemoveEnabled = count != 0;
  mm.DetailsVisible = count != 0;
  UpdateMainMenu(st);
  if (Window(st) != nullptr) Window(st)->Refresh();
}

void AddModelToTabs(WorkspaceAreaState& st) {
  ModelManagerState& mm = st.forms.modelManager;
  const int count = ModelCount(st);
  if (count == 0) return;
  mm.Tabs.push_back({Model(st, count - 1)->Name, 0});
  // The first four models select their new tab; from the fifth on the selection stays where it
  // was.
  if (count < 5) mm.SelectedTab = count;
  TakeScreenShot(st);
  ResetTabs(st);
}

void TakeScreenShot(WorkspaceAreaState& st) {
  const int active = st.workspace.CurrentModelIndex;
  if (Model(st, active) == nullptr || Window(st) == nullptr) return;
  if (!Window(st)->CaptureScreenShot(active)) {
    MsgBox(st,
           "Error in TakeScreenShot routine. You may not have write permissions to the model folder of the "
           "current model.");
    return;
  }
  // The preview that shows the active model shows its new picture at once: a new model's tab
  // was added while the map still showed the model before it.
  if (st.forms.modelManager.ModelView == active) Window(st)->ShowScreenShot(active);
}

void ActivateModel(WorkspaceAreaState& st, int modnum, bool warning) {
  ModelRecord* target = Model(st, modnum);
  if (target == nullptr) return;
  const ModelRecord* active = st.workspace.ActiveModel();
  // Saving must come before the index changes, since it concerns the model still active. Cancel or
  // a failed save leaves everything as it was.
  if (warning && active != nullptr && !SaveFirst(st, "Do you wish to save " + active->Name + ".fwl?")) return;

  WorkspaceState& ws = st.workspace;
  ws.CurrentModelIndex = modnum;
  // Defaults are set before ReadModelFile, so values read from the file are not overwritten by
  // them.
  modIniFile::ResetModelDefaults(st);
  ws.ModelDirectory = target->Location;
  if (ws.ProgramFolder == ws.ModelDirectory) {
    MsgBox(st, "Model directory is the same as the " + st.AppTitle + " directory- this may lead to system instability!",
           platform::mb::OKOnly | platform::mb::Critical);
  }
  modFileManagement::ReadModelFile(st, ws.ModelDirectory / (target->Name + ".fwl"));
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
  TakeScreenShot(st);
  ResetTabs(st);
}

void RemoveModel(WorkspaceAreaState& st, int index, bool warning, bool onTabs) {
  ModelRecord* model = Model(st, index);
  if (model == nullptr) return;
  WorkspaceState& ws = st.workspace;
  // Taken before anything is erased, because afterwards the same index can stand for another
  // model.
  const bool active = index == ws.CurrentModelIndex;
  if (warning && !active) {
    const platform::Answer answer =
        MsgBox(st, "Are you sure you want to remove " + model->Name + "?", platform::mb::YesNo);
    if (answer == platform::Answer::No) return;
  }
  if (warning && active && !SaveFirst(st, "Do you wish to save " + model->Name + " before closing?")) return;

  ModelManagerState& mm = st.forms.modelManager;
  if (onTabs && index < static_cast<int>(mm.Tabs.size())) {
    mm.Tabs.erase(mm.Tabs.begin() + index);
    // Keeps the selection inside the shorter list: with three tabs and the third selected,
    // removing one selects tab 2. Removing the last tab of all gives 0, which matches no model.
    if (mm.SelectedTab > static_cast<int>(mm.Tabs.size())) mm.SelectedTab = static_cast<int>(mm.Tabs.size());
  }
  // Released while the index still stands for this model; after the erase the following models
  // move down by one.
  if (Window(st) != nullptr) Window(st)->ReleaseScreenShot(index);
  // From here on the pointer in model must not be used, as its record is gone or replaced by the
  // next one.
  ws.Models.erase(ws.Models.begin() + index);

  if (!active) {
    // Lowered before the tabs are refreshed, so that the active model keeps its mark.
    if (index < ws.CurrentModelIndex) --ws.CurrentModelIndex;
    ResetTabs(st);
    return;
  }
  if (index > 0) {
    // Closing the active model at index 2 activates index 1. The warning is off because saving was
    // settled above, and because CurrentModelIndex no longer points at the model just closed.
    ActivateModel(st, index - 1, false);
  } else if (!ws.Models.empty()) {
    // The first model was closed, so the one after it has moved to index 0.
    ActivateModel(st, 0, false);
  } else {
    // No model is left: -1 marks that, and units, map and model controls are reset, because
    // ActivateModel does not run to replace them.
    ws.CurrentModelIndex = -1;
    ws.LengthUnit = 0;
    ws.TimeUnit = 0;
    modIniFile::ResetModelDefaults(st);
    if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ClearViewingWindow();
    RedrawMap(st, "RemoveModel", 2);
    modIniFile::EnableModelControls(st, false);
    ResetTabs(st);
  }
}

void SelectTab(WorkspaceAreaState& st, int tab) {
  st.forms.modelManager.SelectedTab = tab;
  ResetTabs(st);
}

void ActivateSelected(WorkspaceAreaState& st) { ActivateModel(st, st.forms.modelManager.ModelView, true); }

// Converts the tab number to an index. With SelectedTab 0 this gives -1, which RemoveModel
// ignores.
void RemoveSelected(WorkspaceAreaState& st) { RemoveModel(st, st.forms.modelManager.SelectedTab - 1, true, true); }

void ShowSelectedProperties(WorkspaceAreaState& st) {
  if (st.windows.modelManager != nullptr) st.windows.modelManager->ShowModelProperties(false);
}

void ManagerWindow::ShowModelProperties(bool newModel) {
  // Set before the window opens, so the window can tell a new model from an existing one; the
  // wizard's Close reads it too, to decide whether to withdraw the record.
  st_.forms.modelProperties.Adding = newModel;
  ShowPropertiesWindow();
}

}  // namespace korvane::frmModelManager
