// The File menu's commands with steps of their own: saving, the wizard and the properties, the
// viewers of model files, the downloads, the converter, georeferencing, merging basemaps,
// printing, the recent models and the exit.
#include "workspace/frm_MainCommands.h"

#include <filesystem>
#include <string>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "gis/modGraphicsOutputConvert.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsCreate.h"
#include "modelfile/frmModelManagerInterface.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "workspace/frmModelManager.h"
#include "workspace/frmModelProperties.h"
#include "workspace/frm_MainFrame.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/modModelFolders.h"
#include "workspace/frm_Document.h"

namespace korvane::frm_MainMenu {

namespace fs = std::filesystem;
namespace mb = platform::mb;

namespace {

// Carries out the File menu's work on the active model: the handlers ask the user for what they
// need, then hand over to the file, model manager, printer or shell code. Paths of model files
// come from ModelFile, and the file choices made here go through AskFile, which keeps the last
// folder in the main window's state for the next dialog. An empty text from AskFile means a
// cancelled dialog, and the handler then stops. Printer, shell and window pointers may be null, so
// they are tested before use.
const char* kBasemapFilter = "Atlas Boundary Files (*.bna)|*.bna|";

void SaveModel(WorkspaceAreaState& st) {
  if (!modFileManagement::WriteModelFiles(st, true)) return;  // the writer said why
  MsgBox(st, ModelFile(st, ".fwl").string() + " Saved", mb::OKOnly);
}

void OpenAddress(WorkspaceAreaState& st, const std::string& address) {
  if (st.platform.shell != nullptr) st.platform.shell->OpenDocument(address);
}

}  // namespace

// With no active model the name is empty, so ModelFile then gives a path made of the model folder
// and the bare extension.
std::string ActiveModelName(const WorkspaceAreaState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  return model != nullptr ? model->Name : std::string();
}

// The extension must bring its own dot. It is appended as text, so a dot inside the model name
// survives: the name "site.v2" with ".fwl" gives "site.v2.fwl", where replacing the extension
// would lose "v2".
fs::path ModelFile(const WorkspaceAreaState& st, const std::string& extension) {
  return st.workspace.ModelDirectory / (ActiveModelName(st) + extension);
}

std::string AskFile(WorkspaceAreaState& st, const std::string& title, const std::string& filter,
                    const fs::path& folder, bool save) {
  auto& window = st.forms.mainWindow;
  // A folder that is passed in replaces the remembered one even if the user then cancels. An empty
  // folder leaves the remembered one in force, so after a choice of /maps/a.bna the next such
  // dialog opens in /maps.
  if (!folder.empty()) window.DialogFolder = folder;
  platform::OpenFileRequest request;
  request.title = title;
  request.filter = filter;
  request.initialFolder = window.DialogFolder.string();
  // A save may name a new file, so only the open dialog insists that the file exists.
  request.fileMustExist = !save;
  const std::string chosen = save ? SaveFileDialog(st, request) : OpenFileDialog(st, request);
  if (!chosen.empty()) window.DialogFolder = fs::path(chosen).parent_path();
  return chosen;
}

void mnuFileControl_Click(WorkspaceAreaState& st, int index) {
  switch (index) {
    case 0: frmModelProperties::NewModel(st); break;
    case 1: modFileManagement::OpenModel(st, "unknown", true); break;
    case 2: SaveModel(st); break;
    case 3: modFileManagement::SaveModelAs(st); break;
    case 4: frmModelManager::RemoveModel(st, st.workspace.CurrentModelIndex, true, true); break;
    default: break;
  }
}

void mnuCreationWizard_Click(WorkspaceAreaState& st, int /*index*/) {
  // The question comes only when models are already loaded. No and Cancel both leave everything as
  // it was, because only Yes goes on.
  if (!st.workspace.Models.empty()) {
    const auto answer = MsgBox(st, "This will create an entirely new model. Are you sure you want to continue?",
                               mb::YesNoCancel);
    if (answer != platform::Answer::Yes) return;
  }
  // Both flags are set before the model is added and the wizard is shown, so that code reached
  // from either call already finds them set.
  st.workspace.CreationWizardRunning = true;
  st.forms.modelProperties.Adding = true;
  modFileManagement::AddModelToManager(st);
  ShowForm(st, "frmCreationWizard", false);
}

void mnuProperties_Click(WorkspaceAreaState& st, int /*index*/) {
  // The properties window shares this flag with the creation wizard, which sets it to true. It
  // must be cleared here, or an edit of the existing model would still be marked as adding one.
  st.forms.modelProperties.Adding = false;
  if (st.windows.modelManager != nullptr) st.windows.modelManager->ShowModelProperties(false);
}

void mnuViewInputFile_Click(WorkspaceAreaState& st, int index) {
  switch (index) {
    case 0: modFileManagement::ViewFile(st, ModelFile(st, ".fwl")); break;
    case 1: modFileManagement::ViewFile(st, ModelFile(st, ".brl")); break;
    case 2: modFileManagement::ViewFile(st, st.workspace.ModelDirectory / "PlvIn.txt"); break;
    default: break;
  }
}

void mnuFileOpen_Click(WorkspaceAreaState& st, int /*index*/) {
  // The filter is a chain of label and pattern pairs separated by bars. It is built on each call
  // because the last label contains the application title held in the state.
  const std::string filter = "All Files (*.*)|*.*|Data Files (*.dat)|*.dat|Output files (*.out)|*.out|"
                             "Text Files (*.txt)|*.txt|" + st.AppTitle + " input files (*.fwl)|*.fwl|";
  const std::string file = AskFile(st, "Open", filter, st.workspace.ModelDirectory, false);
  if (!file.empty()) modFileManagement::ViewFile(st, file);
}

void mnuDownloadDEMs_Click(WorkspaceAreaState& st, int /*index*/) {
  OpenAddress(st, st.forms.mainWindow.DemDownloadAddress);
}

void mnuDownloadBBMs_Click(WorkspaceAreaState& st, int /*index*/) {
  OpenAddress(st, st.forms.mainWindow.BasemapDownloadAddress);
}

void mnuConvertBase_Click(WorkspaceAreaState& st, int /*index*/) {
  // The converter is looked up in the program folder but started with the model folder as its
  // working directory.
  const fs::path converter = st.workspace.ProgramFolder / kConverterProgram;
  if (!modFileManagement::FileExists(converter)) {
    MsgBox(st, converter.string() + " does not exist. Please download from website", mb::OKOnly);
    return;
  }
  // The output path is the converter's one argument, passed as it is (no shell, no quotes).
  const fs::path output = st.workspace.ModelDirectory / "converted basemap.bna";
  if (st.platform.shell != nullptr)
    st.platform.shell->StartProgram(converter.string(), {output.string()}, st.workspace.ModelDirectory);
}

void mnuGeoreference_Click(WorkspaceAreaState& st, int /*index*/) {
  const std::string file = AskFile(
      st, "Open georeferenced image file",
      "All Image Files |*.bmp;*.jpg;*.jpeg;*.gif;*.png|Bitmap File (*.bmp)|*.bmp|JPEG files (*.jpg)|*.jpg,*.jpeg|"
      "GIF files (*.GIF)|*.gif|PNG files (*.png)|*.png|All files (*.*)|*.*|",
      st.workspace.DefaultModelDirectory, false);
  if (file.empty()) return;
  // The picture is stored before the element creation begins, so the chosen image is already in
  // the model while its reference points are being entered.
  st.model.GeorefPicture = file;
  modEditElements::BeginCreateElement(st, ElementType::GeorefPoints);
}

void mnuMergeBasemaps_Click(WorkspaceAreaState& st, int /*index*/) {
  // The empty folder lets each dialog open where the previous one ended, so basemaps from one
  // folder can be picked in a row.
  std::string first = AskFile(st, "Select First Basemap for Merging", kBasemapFilter, {}, false);
  if (first.empty()) return;
  const fs::path merged = st.workspace.ModelDirectory / "mergedbasemap.bna";
  int count = 0;
  for (;;) {
    const std::string next =
        AskFile(st, "Select Next Basemap for Merging (or hit cancel to finish)", kBasemapFilter, {}, false);
    if (next.empty()) break;
    // Both files are checked again on every round, since either may have gone since it was chosen.
    // A failure here does not end the merge: the user is still asked whether to go on.
    if (!modFileManagement::FileExists(next) || !modFileManagement::FileExists(first)) {
      MsgBox(st, "One of the basemaps to be merged does not exist. Please re-try", mb::OKOnly);
    } else if (modFileManagement::ConcatenateFiles(st, first, next, merged)) {
      ++count;
      // The result becomes the first input of the next round: A and B give the merged file, then
      // the merged file and C are joined. When a round fails, first keeps its value and count does
      // not rise.
      first = merged.string();
    }
    if (MsgBox(st, "Would you like to merge additional basemap files?", mb::YesNo, "Basemap Merge") ==
        platform::Answer::No)
      break;
  }
  // count holds the successful rounds, so cancelling the second dialog at once ends without a
  // message.
  if (count > 0) MsgBox(st, " The merged basemap\n" + merged.string() + "\n has been created", mb::OKOnly);
}

void mnuConvertBNAtoSHP_Click(WorkspaceAreaState& st, int /*index*/) {
  const std::string file =
      AskFile(st, "Open BNA File to Convert", kBasemapFilter, st.workspace.DefaultModelDirectory, false);
  if (!file.empty()) modGraphicsOutput::ConvertBNAToShapefile(st, file);
}

void mnuPrintScreen_Click(WorkspaceAreaState& st, int /*index*/) {
  platform::Printer* printer = st.platform.printer;
  // Without a printer, accepted is false, which also keeps the print call below from using the
  // null pointer.
  const bool accepted = printer != nullptr && printer->ShowPrintDialog();
  // What the dialog keeps for its next use: the next dialog that leaves the folder opens in the
  // program folder.
  st.forms.mainWindow.DialogFolder = st.workspace.ProgramFolder;
  const platform::Picture* map = st.graphics.targets[1];
  if (accepted && map != nullptr) printer->PrintPicture(*map, 1000, 1000);
}

void mnuPrintToBitmap_Click(WorkspaceAreaState& st, int /*index*/) {
  const fs::path path = ModelFile(st, ".bmp");
  const platform::Picture* map = st.graphics.targets[1];
  // The order of the tests matters: the map is dereferenced only after both pointers are known to
  // be set. A missing printer or map gives the same message as a failed write.
  if (st.platform.printer == nullptr || map == nullptr || !st.platform.printer->SaveBitmap(*map, path)) {
    MsgBox(st, "Error in Print to Bitmap routine. You may not have write permissions to the file folder.",
           mb::OKOnly);
    return;
  }
  if (st.platform.shell != nullptr)
    st.platform.shell->StartProgram("mspaint", {path.string()}, st.workspace.ModelDirectory);
  MsgBox(st, "Screen printed to " + path.string(), mb::OKOnly);
}

void mnuRecentfiles_Click(WorkspaceAreaState& st, int index) {
  // The size is cast to int so that the comparison is signed. The item's index is a position in
  // the recent list, not a model number: with a list of 4, 0, 1, item 2 activates model 1.
  if (index < 0 || index >= static_cast<int>(st.forms.modelManager.RecentModelIndex.size())) return;
  frmModelManager::ActivateModel(st, st.forms.modelManager.RecentModelIndex[static_cast<std::size_t>(index)], true);
}

void mnuFileExit_Click(WorkspaceAreaState& st, int /*index*/) {
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->Close();
}

}  // namespace korvane::frm_MainMenu
