/*
 * Edits the record of one open model in place, and takes a new model from its entry in the list to
 * its first file on disk. The window state's Adding flag decides which record is shown and which
 * rules apply. Edits go through Shown and StoreUnit straight into the list, so there is no
 * separate copy to apply or discard. A new model passes through NewModel, Activate and the edits,
 * then ends in AcceptNewModel or CancelNewModel. NewEmptyModel, set by NewModel, tells Accept
 * whether the store must be emptied before the file is written.
 */
#include "workspace/frmModelProperties.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/frm_GraphicsWindowInterface.h"
#include "common/messages.h"
#include "model/modEditElementsHelp.h"
#include "model/windowcalls.h"
#include "common/modFileManagement.h"
#include "workspace/modModelFolders.h"
#include "platform/datetime.h"
#include "workspace/frmFolderSelect.h"
#include "workspace/frmModelManager.h"
#include "modelfile/frmGMDatabaseFiles.h"
#include "modelfile/frmModelManagerInterface.h"
#include "workspace/modIniFile.h"
#include "modelfile/modCreateInput.h"

namespace korvane::frmModelProperties {

namespace fs = std::filesystem;

namespace {

// Codes as stored in LengthUnit of the record; 0 stands for no choice, which AcceptNewModel
// refuses.
constexpr int kMetres = 3;
constexpr int kFeet = 5;
constexpr int kModelFolderPicker = 0;

ModelPropertiesState& Window(WorkspaceAreaState& st) { return st.forms.modelProperties; }

// Gives nullptr when the shown index lies outside the list, for example -1. The pointer leads into
// the list itself, so fetch it again after a model has been added or removed.
ModelRecord* Shown(WorkspaceAreaState& st) {
  const int i = Window(st).ShownModelIndex;
  auto& models = st.workspace.Models;
  return i >= 0 && i < static_cast<int>(models.size()) ? &models[static_cast<std::size_t>(i)] : nullptr;
}

// Equal indices alone do not prove that a model is open, so ActiveModel is asked as well.
bool ShowsActiveModel(const WorkspaceAreaState& st) {
  return st.forms.modelProperties.ShownModelIndex == st.workspace.CurrentModelIndex &&
         st.workspace.ActiveModel() != nullptr;
}

// Stores a unit code of the active model, after the warning when an existing model's units
// change; the store keeps the active model's codes beside its record.
void StoreUnit(WorkspaceAreaState& st, int ModelRecord::*field, int WorkspaceState::*active, int code) {
  // The unchecked dereference of Shown below relies on this test.
  if (!ShowsActiveModel(st)) return;
  ModelRecord& model = *Shown(st);
  // No question is asked for a model still being added, nor when the chosen code is the stored
  // one.
  if (!Window(st).Adding && model.*field != code) {
    const platform::Answer answer =
        MsgBox(st,
               "Warning: " + st.AppTitle +
                   " does not automatically change the units of model parameters if the system units are "
                   "changed. Do you wish to proceed?",
               platform::mb::YesNoCancel | platform::mb::Critical);
    // No and Cancel both leave record and store as they were; the callers then reset the list
    // position from the record.
    if (answer != platform::Answer::Yes) return;
  }
  // Both copies must change together, or the record and the store would disagree about the active
  // model's units.
  model.*field = code;
  st.workspace.*active = code;
}

// The two paths name one folder: the same folder on disk, or the same path written alike.
bool SameFolder(const fs::path& a, const fs::path& b) {
  // Only existing paths can be compared on disk, where two spellings may lead to one folder. A new
  // model's folder often does not exist yet, so the text decides then: the appended empty part
  // ends both paths with a separator, which makes "/m/a" and "/m/a/" equal.
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return (a / "").lexically_normal() == (b / "").lexically_normal();
}

// A name that can be a folder of its own inside the folder above.
bool UsableName(const std::string& name) {
  // With an empty name or "." the folder above would itself become the model's folder.
  return !name.empty() && name != "." && modFileManagement::IsPlainFileName(name);
}

}  // namespace

int LengthCode(int position) { return position == 1 ? kMetres : position == 2 ? kFeet : 0; }
int LengthPosition(int code) { return code == kMetres ? 1 : code == kFeet ? 2 : 0; }

// The shown index has to be settled first, because ShowsActiveModel and Shown both read it. When
// no record matches, the fields, dates and unit positions keep their earlier contents.
void Activate(WorkspaceAreaState& st) {
  ModelPropertiesState& w = Window(st);
  w.Height = 3870;
  w.Width = w.Adding ? 5940 : 8805;
  if (w.Adding) {
    w.ShownModelIndex = st.workspace.CurrentModelIndex;
    w.NameEnabled = true;
    w.UnitsEditable = true;
    w.CancelVisible = true;
    w.FolderButtonVisible = true;
    w.FolderLabel = "Folder Above:";
  } else {
    w.ShownModelIndex = st.forms.modelManager.ModelView;
    w.NameEnabled = false;
    w.UnitsEditable = false;
    w.FolderButtonVisible = false;
    w.CancelVisible = false;
    w.FolderLabel = "Folder:";
    if (st.windows.modelManager != nullptr) st.windows.modelManager->ShowScreenShot(w.ShownModelIndex);
  }
  // Lifts the lock set above when the model selected in the manager is also the active one.
  if (ShowsActiveModel(st)) w.UnitsEditable = true;
  if (const ModelRecord* model = Shown(st)) {
    w.Fields = {model->Name, model->Author, model->Description, model->Location};
    w.Dates = {platform::DateText(model->Created), platform::DateText(model->Edited)};
    // Time codes equal their list positions, so unlike the length code they need no conversion.
    w.TimePosition = model->TimeUnit;
    w.LengthPosition = LengthPosition(model->LengthUnit);
  }
  modEditElements::SetStatusHint(st, 0, 9, false);
}

// Nothing is validated here; a new model's name and folder are checked only on Accept. A field
// number outside 0 to 3 is ignored.
void EditField(WorkspaceAreaState& st, int field, const std::string& text) {
  ModelRecord* model = Shown(st);
  if (model == nullptr || field < 0 || field > 3) return;
  Window(st).Fields[static_cast<std::size_t>(field)] = text;
  switch (field) {
    case 0: model->Name = text; break;
    case 1:
      model->Author = text;
      // The manager's facts hold the author too and must follow the edit. A model being added has
      // no tab there until Accept, so its text is kept out.
      if (!Window(st).Adding) st.forms.modelManager.ModelInfo[2] = text;
      break;
    case 2: model->Description = text; break;
    default: model->Location = text; break;
  }
}

void ChooseLengthUnit(WorkspaceAreaState& st, int position) {
  StoreUnit(st, &ModelRecord::LengthUnit, &WorkspaceState::LengthUnit, LengthCode(position));
  // Read back from the record, because the choice may have been refused: with meters stored (code
  // 3), choosing feet and answering No puts the list back to position 1.
  if (const ModelRecord* model = Shown(st)) Window(st).LengthPosition = LengthPosition(model->LengthUnit);
}

void ChooseTimeUnit(WorkspaceAreaState& st, int position) {
  StoreUnit(st, &ModelRecord::TimeUnit, &WorkspaceState::TimeUnit, position);
  if (const ModelRecord* model = Shown(st)) Window(st).TimePosition = model->TimeUnit;
}

// True means the key was recognised, even if the user then declined the change. The cast is needed
// because toupper is undefined for negative char values.
bool LengthKey(WorkspaceAreaState& st, char key) {
  switch (std::toupper(static_cast<unsigned char>(key))) {
    case 'M': ChooseLengthUnit(st, 1); return true;
    case 'F': ChooseLengthUnit(st, 2); return true;
    default: return false;
  }
}

// The order of the letters gives the code: "d" becomes D, found at index 1, and selects position
// 2.
bool TimeKey(WorkspaceAreaState& st, char key) {
  constexpr const char* kKeys = "YDHMS";
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (int i = 0; kKeys[i] != '\0'; ++i) {
    if (kKeys[i] == upper) {
      ChooseTimeUnit(st, i + 1);
      return true;
    }
  }
  return false;
}

void ChooseFolder(WorkspaceAreaState& st) { frmFolderSelect::Show(st, kModelFolderPicker); }

// The checks run before the record's folder is changed or a tab is added, so a false return leaves
// the window open with the entries intact for another try.
bool AcceptNewModel(WorkspaceAreaState& st) {
  ModelPropertiesState& w = Window(st);
  if (!w.Adding) return true;
  ModelRecord* record = st.workspace.ActiveModel();
  if (record == nullptr) return true;
  if (record->LengthUnit == 0 || record->TimeUnit == 0) {
    MsgBox(st,
           "Time and space units must be specified.\r\nThe most important consideration here is the dimensions "
           "of the basemaps to be imported. All other units may be converted",
           platform::mb::OKOnly | platform::mb::Critical);
    return false;
  }
  // The name becomes the model's folder and file names: it must stay inside the folder above.
  if (!UsableName(record->Name)) {
    MsgBox(st,
           "The model name \"" + record->Name +
               "\" cannot be used as a folder name: it may not be empty or hold \"/\", \"\\\" or \"..\".",
           platform::mb::OKOnly | platform::mb::Exclamation);
    return false;
  }
  const fs::path folder = fs::path(record->Location) / record->Name;
  // The folder above stays in the record until the model's folder is accepted, so that a
  // second Accept names the same folder.
  if (SameFolder(folder, st.workspace.ProgramFolder)) {
    MsgBox(st,
           "Model directory is the same as the " + st.AppTitle +
               " directory- this will lead to system instability. Please choose an alternative model folder",
           platform::mb::OKOnly | platform::mb::Critical);
    return false;
  }
  // Only an existing model file raises the overwrite question; a folder that exists without one is
  // used without asking.
  if (modFileManagement::FileExists(folder / (record->Name + ".fwl"))) {
    const platform::Answer answer =
        MsgBox(st, "A file by that name in that directory already exists. Do you wish to overwrite?",
               platform::mb::YesNo);
    if (answer != platform::Answer::Yes) return false;
  } else if (!modFileManagement::DirectoryExists(folder)) {
    const platform::Answer answer =
        MsgBox(st, "Do you want to create the new folder " + (folder / "").string() + "?", platform::mb::YesNoCancel);
    if (answer == platform::Answer::Cancel) return false;
    // No means another place is wanted: the picker opens, and the user must press Accept again
    // afterwards.
    if (answer == platform::Answer::No) {
      frmFolderSelect::Show(st, kModelFolderPicker);
      return false;
    }
    std::error_code ec;
    // Creates just the last level, so the folder above must already exist; otherwise the error is
    // reported and the model stays unaccepted.
    fs::create_directory(folder, ec);
    if (ec || !modFileManagement::DirectoryExists(folder)) {
      MsgBox(st, "The folder " + folder.string() + " could not be created: " + (ec ? ec.message() : "unknown failure"),
             platform::mb::OKOnly | platform::mb::Exclamation);
      return false;
    }
  }
  // From here on Location names the model's own folder and no longer the one above it.
  record->Location = folder.string();

  if (st.windows.modelManager != nullptr) st.windows.modelManager->AddModelToTabs();
  st.workspace.ModelDirectory = folder;
  // A new model starts empty: the store still holds the model active before it.
  if (w.NewEmptyModel) modIniFile::ResetModelDefaults(st);
  // Must follow the reset, so that a new model's file does not receive the content of the model
  // active before.
  modFileManagement::WriteModelFiles(st, true);
  // The model now counts as an existing one: later unit changes bring the warning.
  w.Adding = false;
  w.NewEmptyModel = false;
  modIniFile::EnableModelControls(st, true);
  // The installation's geologic media, which the reset emptied.
  frmGMDatabase::ReadGMMasterDatabase(st, false);
  RedrawMap(st, "AcceptNewModel", 2);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(0);
  // Taken after the redraw, so that the picture shows the new model's map.
  if (st.windows.modelManager != nullptr) st.windows.modelManager->TakeScreenShot();
  return true;
}

// The earlier index is restored before the removal. RemoveModel would otherwise see the active
// model being closed and activate a neighbour by reading its file, which would lose unsaved
// changes. No question is asked, and no tab is dropped because only Accept adds one.
void CancelNewModel(WorkspaceAreaState& st) {
  WorkspaceState& ws = st.workspace;
  const int added = ws.CurrentModelIndex;
  ws.CurrentModelIndex = ws.PreviousModelIndex;
  Window(st).NewEmptyModel = false;
  frmModelManager::RemoveModel(st, added, false, false);
}

void NewModel(WorkspaceAreaState& st) {
  const ModelRecord* active = st.workspace.ActiveModel();
  // With no model open, or with its files up to date, there is nothing to ask.
  if (active != nullptr && !modCreateInput::SavedFilesCurrent(st)) {
    const platform::Answer answer =
        MsgBox(st, "Do you wish to save " + active->Name + ".fwl?", platform::mb::YesNoCancel);
    if (answer == platform::Answer::Cancel) return;
    if (answer == platform::Answer::Yes && !modFileManagement::WriteModelFiles(st, true)) return;
  }
  // Set before the model is appended, because its properties are shown, and may be accepted, as
  // part of that step.
  Window(st).NewEmptyModel = true;
  modFileManagement::AddModelToManager(st);
}

}  // namespace korvane::frmModelProperties
