// Reading a whole model file: the start, the line loop, the passes after it and the adoption
// of a file that this program did not write.
#include <system_error>

#include "platform/wholefile.h"
#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "mapwindow/modZoom.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsExtents.h"
#include "model/windowcalls.h"
#include "modelfile/frmGMDatabaseFiles.h"
#include "modelfile/frmModelManagerInterface.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "platform/wholefile.h"

namespace korvane::modReadInput {

namespace fs = std::filesystem;

namespace {

void ShowProgress(const ModelState& st, const std::string& caption) {
  if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickShow(caption, 10, 100);
}

// The file's name without its last extension ("model.v2.fwl" gives "model.v2"); a name
// without a point is taken whole.
std::string ModelNameOf(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Asks for the name of an adopted model: the default "Model <number of open models>" when the
// answer is empty or could not name a file of the folder, then "()" for every earlier model of
// that name.
std::string AdoptedName(const ModelState& st) {
  const std::string fallback = "Model " + modCreateInput::NumToText(static_cast<int>(st.workspace.Models.size()));
  std::string name = InputBox(st,
                              "This input file was not created with " + st.AppTitle +
                                  ". What would you like the name of the file to be?",
                              "Rename Input File", fallback);
  if (!name.empty() && !modFileManagement::IsPlainFileName(name)) {
    MsgBox(st, "A model name cannot hold \"/\", \"\\\" or \"..\": the model is named " + fallback + ".");
    name.clear();
  }
  if (name.empty()) name = fallback;
  const int current = st.workspace.CurrentModelIndex;
  for (int i = 0; i < current && i < static_cast<int>(st.workspace.Models.size()); ++i) {
    if (st.workspace.Models[static_cast<std::size_t>(i)].Name == name) name += "()";
  }
  return name;
}

// A model file without a view window tag becomes a model of this program: named by the user,
// with an unknown author and no dates or units, in the folder of the file.
void AdoptFile(ModelFileReader& r, bool withElements) {
  ModelState& st = r.st;
  const std::string name = AdoptedName(st);
  const fs::path folder = r.file.parent_path();
  if (ModelRecord* model = st.workspace.ActiveModel()) {
    model->Name = name;
    model->ElementCount = st.model.ElementCounter;
    model->Author = "Unknown";
    model->Created = platform::ZeroDate();
    model->Edited = platform::ZeroDate();
    model->Description = "None Available-not created in " + st.AppTitle;
    model->Location = folder.string();
    model->LengthUnit = 0;
    model->TimeUnit = 0;
  }
  st.workspace.LengthUnit = 0;
  st.workspace.TimeUnit = 0;
  st.workspace.ModelDirectory = folder;
  if (withElements) {
    modZoom::GetViewWindow(st, st.model.Solution.GridWindow);
    return;
  }
  std::error_code ec;
  if (!st.workspace.ProgramFolder.empty() && fs::equivalent(folder, st.workspace.ProgramFolder, ec)) {
    MsgBox(st, "Model directory is the same as the " + st.AppTitle + " directory- this may lead to system instability!",
           platform::mb::Critical);
  }
}

// The engine input beside a model file that cannot be taken as it is: it holds the model as
// it was last written, unless it is the file itself.
std::string LastWrittenCopy(const ModelFileReader& r) {
  const fs::path input = r.file.parent_path() / modCreateInput::kFlowInputFile;
  std::error_code ec;
  if (!modFileManagement::FileExists(input) || fs::equivalent(modFileManagement::ResolveFileName(input), r.file, ec)) {
    return "";
  }
  return " The engine input " + input.string() + " holds the model as it was last written.";
}

// Zooms to the elements read and adopts a file without a view window tag; false when the file
// held no element. An empty file holds no model: it is reported, and neither adopted nor
// written, so that the other files of the folder stay as they are.
bool ShowModel(ModelFileReader& r) {
  ModelState& st = r.st;
  if (r.Blank()) {
    MsgBox(st, "The model file " + r.file.string() +
                   " is empty: it holds no model. Nothing has been written; the files of the model folder stay as "
                   "they are until the model is saved." +
                   LastWrittenCopy(r));
    return false;
  }
  ExtentsRecord extent;
  modEditElements::ModelExtent(st, extent);
  if (extent.north >= extent.south && extent.east >= extent.west) {
    if (extent.north == extent.south || extent.east == extent.west) {
      extent.north += 5.0;
      extent.east += 5.0;
      extent.west -= 5.0;
      extent.south -= 5.0;
    }
    if (!r.viewWindowSeen || r.viewWindowFiveWords) modZoom::ZoomToRectangle(st, extent, false);
    if (!r.viewWindowSeen) AdoptFile(r, true);
    st.model.AquiferEdited = true;
    return true;
  }
  MsgBox(st, "No elements were in that input file. May be incorrectly formatted or empty");
  if (!r.viewWindowSeen) AdoptFile(r, false);
  return false;
}

// A model whose file carries no dates (a file of another program, or one whose date tags are
// missing or damaged) takes the file's date, or the present one when the file has none: the
// run-time's zero date is never shown or written as a model's date.
void GiveMissingDates(ModelState& st, const fs::path& path) {
  ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr) return;
  if (model->Created != platform::ZeroDate() && model->Edited != platform::ZeroDate()) return;
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(path, ec);
  const platform::DateTime date =
      ec ? platform::Now()
         : std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
  if (model->Created == platform::ZeroDate()) model->Created = date;
  if (model->Edited == platform::ZeroDate()) model->Edited = date;
}

}  // namespace

bool ReadFlowInputFile(ModelState& st, const fs::path& path) {
  st.workspace.UnrecognizedCount = 0;
  // A save that a kill cut short between its renames is finished before the model is read:
  // its files then all come from that save.
  // Should it fail, the user is told that the files may come from two saves; a list of renames
  // that came with the folder but names anything but a save's own files in it is refused.
  platform::FileWriteError unfinished;
  std::vector<std::string> notices;
  if (!platform::CompleteInterruptedReplace(path.parent_path(), &unfinished, &notices))
    MsgBox(st, unfinished.Message() + " The model's files may come from two saves.");
  for (const std::string& notice : notices) MsgBox(st, notice, platform::mb::Exclamation);
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, path.string() + " does not exist");
    return false;
  }
  ModelFileReader r = ModelFileReader::FromFile(st, path);
  if (ModelRecord* model = st.workspace.ActiveModel()) {
    model->Name = ModelNameOf(path);
    model->LengthUnit = 0;
    model->TimeUnit = 0;
  }
  st.workspace.LengthUnit = 0;
  st.workspace.TimeUnit = 0;
  ShowProgress(st, "Reading Input File");

  ReadModelLines(r);
  const bool cut = ReportEarlyEnd(r);

  if (r.transportSeen) ReadTransportInput(r);
  if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickUpdate(90);
  SetDefaultReference(r);
  FixRiverElements(r);
  // The read is over: its window closes before what follows asks or tells the user anything
  // (no elements, no units, the lines refused).
  if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickHide();
  const bool withElements = ShowModel(r);
  GiveMissingDates(st, path);
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr || model->LengthUnit == 0 || model->TimeUnit == 0) {
    MsgBox(st, "This model does not currently have units described. Please enter units.");
    if (st.windows.modelManager != nullptr) st.windows.modelManager->ShowModelProperties(false);
  }
  // Porosity zones travel as inhomogeneities; the zones themselves are rebuilt when written.
  st.model.PoroZones.Clear();
  if (st.model.Solution.Transient && st.windows.graphicsWindow != nullptr) {
    st.windows.graphicsWindow->ResetViewTimeInfo();
  }
  if (r.hasUnrecognized) {
    MsgBox(st,
           "One or more flow input commands appear to have been incorrect or corrupted-\n\n" + path.string() + ":\n" +
               r.unrecognized +
               (cut ? "\nThe file seems cut short: the model holds what was read up to its end. Nothing has been "
                      "written; saving the model replaces the file with what was read." +
                          LastWrittenCopy(r)
                    : ""),
           platform::mb::Critical);
  }
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
  RedrawMap(st, "ReadFlowInputFile");
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(0);
  UpdateObjectTree(st, 0);
  if (st.workspace.UnrecognizedCount > 0) {
    MsgBox(st, modCreateInput::NumToText(st.workspace.UnrecognizedCount) +
                   " unrecognized command(s) were found in this input file. \n"
                   "These may be viewed from the Options-->Edit/View Unrecognized Commands option in the main menu");
  }
  // The geologic media: the installation's master list, then the model's own.
  frmGMDatabase::ReadGMMasterDatabase(st, false);
  if (modFileManagement::FileExists(frmGMDatabase::LocalDatabasePath(st)))
    frmGMDatabase::ReadGMLocalDatabase(st);
  else
    st.geologicMedia.LocalMedia.clear();
  // A file of another program becomes a model file at once; a damaged one, or one without
  // elements, is written only when the user saves, so that opening it never replaces a good copy.
  if (!r.viewWindowSeen && !r.hasUnrecognized && withElements) {
    modCreateInput::PrepareDerivedSettings(st);
    modCreateInput::WriteToInputFile(st, true, false);
  }
  return true;
}

}  // namespace korvane::modReadInput
