// Opening models, adding them to the model list and saving them under a new name.
#include "workspace/modModelFolders.h"

#include <system_error>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "modelfile/frmModelManagerInterface.h"
#include "platform/datetime.h"
#include "platform/modAPIfunct.h"
#include "workspace/modIniFile.h"
#include "modelfile/modCreateInput.h"

namespace korvane::modFileManagement {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveAsFailed = "An error has occured in Module SaveModelAs. Model was not saved";

// Two folder texts name one folder: the same folder on disk when both exist, otherwise the
// same path once "." and ".." are resolved.
bool SameFolder(const fs::path& a, const fs::path& b) {
  // An empty path names no folder, so two empty paths do not match either.
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    // equivalent asks the file system, so two spellings of one folder or a link to it count as the
    // same. If it reports an error, the comparison of the paths below decides.
    const bool same = fs::equivalent(a, b, ec);
    if (!ec) return same;
  }
  // weakly_canonical accepts a path whose last parts do not exist, so "a/x/../y" and "a/y" still
  // compare equal.
  return fs::weakly_canonical(a, ec).lexically_normal() == fs::weakly_canonical(b, ec).lexically_normal();
}

// The index of the first of the first `count` models with this folder and name; -1 none.
int FindModel(const ModelState& st, const fs::path& folder, const std::string& name,
              std::size_t count) {
  const auto& models = st.workspace.Models;
  for (std::size_t i = 0; i < count && i < models.size(); ++i) {
    // The name is compared first, which spares the disk queries of SameFolder for entries with
    // another name.
    if (models[i].Name == name && SameFolder(models[i].Location, folder)) return static_cast<int>(i);
  }
  return -1;
}

// Appends an empty entry to the model list and makes it the active model.
ModelRecord& AppendModel(ModelState& st) {
  WorkspaceState& ws = st.workspace;
  // Recorded before the current index moves: with two models and the second one active, the
  // previous index becomes 1 and the current one 2.
  ws.PreviousModelIndex = ws.CurrentModelIndex;
  ws.Models.emplace_back();
  ws.CurrentModelIndex = static_cast<int>(ws.Models.size()) - 1;
  return ws.Models.back();
}

void ResetMapButtons(const ModelState& st) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

// The folder the user chooses for the copy of the model; empty when cancelled.
std::string ChooseModelFolder(const ModelState& st, const std::string& start) {
  return ChooseFolder(st, "Select Folder", start);
}

}  // namespace

std::string SelectInputFile(ModelState& st) {
  platform::OpenFileRequest request;
  request.title = "Load Input File";
  request.filter = st.AppTitle + " input files (*.fwl)|*.fwl|" + "Ferrowvue input files (*.fwl)|*.fwl|" +
                   "Data Files (*.dat)|*.dat|" + "Output files (*.out)|*.out|" +
                   "Text Files (*.txt)|*.txt|" + "All Files (*.*)|*.*|";
  request.initialFolder = st.workspace.DefaultModelDirectory.string();
  std::string path = OpenFileDialog(st, request);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->BringToFront();
  // OpenModel knows this marker and then returns without a message, so a cancelled dialog stays
  // silent.
  return path.empty() ? "noneselected" : path;
}

// The refusals and the save question all come before AppendModel, so a return of false adds no
// entry and leaves the same model active. Once the entry is appended, the method has no further
// way to refuse.
bool OpenModel(ModelState& st, std::string path, bool askSave) {
  if (path == "unknown") path = SelectInputFile(st);
  if (!FileExists(path)) {
    if (path != "noneselected") MsgBox(st, "Input file (" + path + ") does not exist");
    return false;
  }
  // A bare name such as "site.fwl" has an empty parent path, which SameFolder never matches.
  // Making the path absolute first gives the two tests below a real folder.
  const fs::path file = fs::absolute(ResolveFileName(path));
  const fs::path folder = file.parent_path();

  // Outputs of a model in the program folder would mix with the program's own files, and a
  // model open twice would have two entries writing one folder: both are refused.
  if (SameFolder(folder, st.workspace.ProgramFolder)) {
    MsgBox(st,
           "Model directory is the same as the " + st.AppTitle +
               " directory- this may lead to system instability! The model was not opened.",
           platform::mb::OKOnly | platform::mb::Critical);
    return false;
  }
  // A file is matched by its name without the extension, so "site.fwl" is looked up as the model
  // "site".
  if (FindModel(st, folder, file.stem().string(), st.workspace.Models.size()) >= 0) {
    MsgBox(st, "This model is already present in the model manager. The model was not opened again.");
    return false;
  }

  // The question comes up only if there is an active model and SavedFilesCurrent does not report
  // its files as current. The answer No goes on without saving.
  if (askSave && !st.workspace.Models.empty() && st.workspace.ActiveModel() != nullptr &&
      !modCreateInput::SavedFilesCurrent(st)) {
    const platform::Answer answer =
        MsgBox(st, "Do you wish to save " + st.workspace.ActiveModel()->Name + " before switching models?",
               platform::mb::YesNoCancel | platform::mb::Question);
    if (answer == platform::Answer::Cancel) return false;
    // A save that fails keeps the user on the model, so that nothing unsaved is left behind.
    if (answer == platform::Answer::Yes && !WriteModelFiles(st, true)) return false;
  }

  // The new entry has to be active before the steps below, since ActiveModel is read again after
  // the file has been loaded and must then give this model.
  AppendModel(st);
  modIniFile::EnableModelControls(st, true);
  st.workspace.ModelDirectory = folder;
  // The defaults go in before the file is read; in the other order they would replace the values
  // just read.
  modIniFile::ResetModelDefaults(st);
  ReadModelFile(st, file);

  frmModelManagerInterface* manager = st.windows.modelManager;
  if (manager != nullptr) {
    manager->TakeScreenShot();
    const ModelRecord* model = st.workspace.ActiveModel();
    if (model != nullptr && model->Description == "None Available") {
      manager->ShowModelProperties(true);
    } else {
      manager->AddModelToTabs();
    }
  }
  ResetMapButtons(st);
  return true;
}

void AddModelToManager(ModelState& st) {
  ModelRecord& model = AppendModel(st);
  const auto& models = st.workspace.Models;
  // The number is the place in the list counted from 1, so the entry at index 2 is called "Model
  // 3".
  std::string name = "Model " + std::to_string(st.workspace.CurrentModelIndex + 1);
  // The name grows during a single pass, and later entries are compared with the grown name:
  // "Model 3" followed by "Model 3(+)" gives "Model 3(+)(+)". The last entry is the new model
  // itself and is left out.
  for (std::size_t i = 0; i + 1 < models.size(); ++i) {
    if (models[i].Name == name) name += "(+)";
  }
  model.Name = name;
  model.Author = modAPIfunct::GetWindowsUserName();
  model.Created = platform::Now();
  // Copied instead of asking the clock again, so both times of a new model are equal.
  model.Edited = model.Created;
  model.Description.clear();
  model.Location = st.workspace.DefaultModelDirectory.string();
  model.LengthUnit = 0;
  model.TimeUnit = 0;
  model.HasDEM = false;
  model.DEMFile.clear();
  model.HasRaster = false;
  model.RasterFile.clear();
  // The wizard's first page asks for name, folder and units itself, so the properties window stays
  // closed while it runs.
  if (!st.workspace.CreationWizardRunning && st.windows.modelManager != nullptr) {
    st.windows.modelManager->ShowModelProperties(true);
  }
}

// Folders are compared as stored, without the disk lookup of SameFolder, so another spelling of
// the same folder does not count as a match.
bool IsModelInManager(const ModelState& st) {
  const auto& models = st.workspace.Models;
  // A single entry has nothing to be compared with, and back() must not be called on an empty
  // list.
  if (models.size() < 2) return false;
  const ModelRecord& last = models.back();
  for (std::size_t i = 0; i + 1 < models.size(); ++i) {
    if (models[i].Location == last.Location && models[i].Name == last.Name) return true;
  }
  return false;
}

// Works through files on disk: the active model is written to its old folder, that folder is
// copied, the copies under the old name are removed, and the new model file is made from
// tovel.dat. The result goes through OpenModel, so its refusals apply here as well.
void SaveModelAs(ModelState& st) {
  if (st.workspace.ActiveModel() == nullptr) return;
  const std::string oldName = st.workspace.ActiveModel()->Name;
  const fs::path oldFolder = st.workspace.ActiveModel()->Location;

  std::string newName = InputBox(st, "Please select name for new model", "Save As", oldName + "(replica)");
  if (newName.empty()) return;
  // A typed "site.fwl" becomes "site", or the model file would end in ".fwl.fwl". A bare ".fwl"
  // becomes empty and is refused by the next test.
  if (newName.size() >= 4 && newName.compare(newName.size() - 4, 4, ".fwl") == 0) newName.resize(newName.size() - 4);
  // The name becomes a folder and file names: it must stay inside the chosen folder.
  if (newName.empty() || newName == "." || !IsPlainFileName(newName)) {
    MsgBox(st, "The name " + newName +
                   " cannot be used for a model folder: it may not be empty or hold \"/\", \"\\\" or \"..\"."
                   " Model was not saved.");
    return;
  }

  // The current state goes to tovel.dat in the old folder, which the copy takes.
  if (!WriteModelFiles(st, false)) {
    MsgBox(st, kSaveAsFailed);
    return;
  }

  std::string chosen = ChooseModelFolder(st, oldFolder.string());
  fs::path newFolder;
  // Repeats until a target is settled: a model file that may be overwritten, a folder that exists,
  // or a new folder the user agrees to. The answer No to a new folder reopens the folder dialog at
  // the last choice.
  while (true) {
    if (chosen.empty()) return;
    newFolder = fs::path(chosen) / newName;
    if (FileExists(newFolder / (newName + ".fwl"))) {
      const platform::Answer overwrite =
          MsgBox(st, "A file by that name in that directory already exists. Do you wish to overwrite?",
                 platform::mb::YesNo | platform::mb::Question);
      if (overwrite == platform::Answer::No) return;
      break;
    }
    if (DirectoryExists(newFolder)) break;
    const platform::Answer create = MsgBox(st, "Do you want to create the new folder " + newFolder.string() + "/?",
                                           platform::mb::YesNoCancel | platform::mb::Question);
    if (create == platform::Answer::Cancel) return;
    if (create == platform::Answer::Yes) {
      std::error_code ec;
      // The error code only keeps this call from throwing; a folder that could not be made is
      // caught by the DirectoryExists test after the loop.
      fs::create_directories(newFolder, ec);
      break;
    }
    chosen = ChooseModelFolder(st, chosen);
  }

  // The old folder must not be its own target, because the removal further down would then delete
  // the model's own fwl and brl files.
  if (!DirectoryExists(newFolder) || !DirectoryExists(oldFolder) || SameFolder(newFolder, oldFolder)) {
    MsgBox(st, kSaveAsFailed);
    return;
  }
  if (!CopyDirectory(st, oldFolder, newFolder)) {
    MsgBox(st, "Error occured in copying directory contents. Model was not saved.");
    return;
  }
  std::error_code ec;
  // The folder copy brought the model file along under its old name, which would leave two models
  // in the new folder. If only the folder differs and the name stays, the file removed here is
  // written again below.
  for (const char* extension : {".fwl", ".brl"}) {
    const fs::path copied = newFolder / (oldName + extension);
    if (FileExists(copied)) fs::remove(ResolveFileName(copied), ec);
  }
  const fs::path newFile = newFolder / (newName + ".fwl");
  if (!FileExists(newFolder / "tovel.dat") || !CopyFile(st, oldFolder / "tovel.dat", newFile)) {
    MsgBox(st, kSaveAsFailed);
    return;
  }
  // brantle.dat is optional: without it the copy simply gets no brl file, while a copy that fails
  // ends the save.
  if (FileExists(newFolder / "brantle.dat") &&
      !CopyFile(st, oldFolder / "brantle.dat", newFolder / (newName + ".brl"))) {
    MsgBox(st, kSaveAsFailed);
    return;
  }
  // The state was written at the top of this method, so the save question is switched off. The old
  // model keeps its entry in the list.
  OpenModel(st, newFile.string(), false);
}

}  // namespace korvane::modFileManagement
