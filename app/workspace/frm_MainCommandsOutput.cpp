// The Transport, Output, Observations, Calibration, Options and Help menus' commands with steps
// of their own: the transport files, mesh and grid, the diagnostics runs, the output files and
// options, the observations, the settings and the manuals.
#include "workspace/frm_MainCommands.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "drawing/modGridOutput.h"
#include "drawing/modGraphicsOutputResults.h"
#include "drawing/modGridOutputContours.h"
#include "model/ElementDialogsInterface.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modTransportSetup.h"
#include "model/windowcalls.h"
#include "modelfile/GridFilesInterface.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modModelFolderFiles.h"
#include "modelfile/modReadInput.h"
#include "modelfile/modTransportInput.h"
#include "platform/shell.h"
#include "workspace/frmFolderSelect.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/modIniFile.h"
#include "workspace/frm_Document.h"

namespace korvane::frm_MainMenu {

namespace fs = std::filesystem;
namespace mb = platform::mb;

namespace {

// Runs the commands for transport files, the mesh and the grid, output options, observations,
// settings and manuals. Handlers take their input from a file dialog or from the model folder,
// change the model state or call the engine, and then show the result in a viewer, a form or the
// map. Work that belongs to other areas is reached through the main window's Operations or through
// window pointers. An operation that is not set is reported with ShowNotBuilt, while most window
// pointers are simply skipped when null.
const char* kGridFilter = "Ferrow Grid Files (*.fwg)|*.fwg|";

fs::path TransportFile(const WorkspaceAreaState& st) {
  return ModelFile(st, ".brl");
}

void ShowDiagnostics(WorkspaceAreaState& st, const fs::path& file) {
  modFileManagement::ViewFile(st, file);
  ShowForm(st, "frmTransportDiagnostics", true);
}

// Both diagnostics commands: a transport run that solves first when there is no solution.
void CalculateDiagnostics(WorkspaceAreaState& st, const std::string& failure) {
  auto& window = st.forms.mainWindow;
  // The flag stays on through the engine run and the display of the result, and is cleared as the
  // last step. A return added in between would leave it set for later runs.
  window.DiagnosticsRun = true;
  const fs::path folder = st.workspace.ModelDirectory;
  RunEngine(st, !modFileManagement::FileExists(folder / "solution.fws"), false, false, true, false);
  const fs::path diagnostics = folder / "diagnostics.csv";
  if (modFileManagement::FileExists(diagnostics))
    ShowDiagnostics(st, diagnostics);
  else
    MsgBox(st, failure, mb::OKOnly);
  window.DiagnosticsRun = false;
}

void ViewDiagnostics(WorkspaceAreaState& st, const std::string& kind) {
  // Mesh and grid share this one file. The kind changes only the wording of the messages, so what
  // is shown comes from whichever run wrote the file last.
  const fs::path diagnostics = st.workspace.ModelDirectory / "diagnostics.csv";
  if (!modFileManagement::FileExists(diagnostics)) {
    MsgBox(st, "The diagnostics for this " + kind + " have not yet been calculated.", mb::OKOnly);
    return;
  }
  MsgBox(st,
         "The following " + kind + " diagnostic information is based upon \n"
         "             (1) the existing model configuration (time step, transport method) and \n"
         "             (2) the existing diagnostics file (from either the last transport simulation time or the "
         "last calculation of " + kind + " diagnostics).\n"
         " The diagnostics information may be out of date if the flow model, dispersion coefficients, or " +
             kind + " geometry has been reconfigured since the last transport simulation or diagnostic calculation.",
         mb::OKOnly | mb::Information);
  ShowDiagnostics(st, diagnostics);
}

// The menu item's check mark is the master and the flag follows it: an unchecked item becomes
// checked and the flag true, whatever the flag held before. The control name must therefore belong
// to the flag passed with it.
void Toggle(WorkspaceAreaState& st, const char* control, bool& flag) {
  MenuItemState& item = MenuItem(st, control);
  item.Checked = !item.Checked;
  flag = item.Checked;
  ShowMenuChanges(st);
}

// The manual at path with the desktop's PDF viewer, or why it cannot be shown.
void OpenManual(WorkspaceAreaState& st, const fs::path& path, const std::string& title) {
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, path.string() + " does not exist", mb::OKOnly);
    return;
  }
  // A missing shell counts as a failed start, so the user gets the message about the PDF reader in
  // both cases.
  const bool started = st.platform.shell != nullptr && st.platform.shell->OpenDocument(path);
  if (!started)
    MsgBox(st, title + " cannot be read. Must download acrobat reader at " + st.forms.mainWindow.PdfReaderAddress,
           mb::OKOnly);
}

}  // namespace

void mnuImportTransportFile_Click(WorkspaceAreaState& st, int /*index*/) {
  const std::string file =
      AskFile(st, "Open Transport file", "Brantle input files (*.brl)|*.brl|data files (*.dat)|*.dat|All Files (*.*)|*.*|",
              st.workspace.ModelDirectory, false);
  if (file.empty()) return;
  modFileManagement::ViewFile(st, file);
  // The chosen file is copied over the model's own transport file, and it is this copy that is
  // read. The model folder and the data in memory thus come from the same source; if the copy
  // fails, nothing is read and the model keeps its data.
  const fs::path target = TransportFile(st);
  if (!modFileManagement::CopyFile(st, file, target)) return;
  std::string message;
  if (!modTransportInput::ReadTransportFile(st, target, message) && !message.empty()) MsgBox(st, message, mb::OKOnly);
}

void mnuSaveTransAs_Click(WorkspaceAreaState& st, int /*index*/) {
  const std::string chosen = AskFile(st, "Save Transport File As", "Brantle Input Files (*.brl)|*.brl|",
                                     st.workspace.ModelDirectory, true);
  if (chosen.empty()) return;
  // The command is refused only when there is transport input neither in the model nor on disk.
  // Either one is enough to go on.
  if (!modCreateInput::TransportExists(st) && !modFileManagement::FileExists(TransportFile(st))) {
    MsgBox(st, "Cannot save transport input file: none exists.", mb::OKOnly);
    return;
  }
  // The transport input as it stands now, with every species, zone and output time entered
  // since the model was last saved; a copy of the last saved file would silently lose them.
  modTransportInput::PrepareTransportInput(st);
  std::string message;
  if (!modTransportInput::WriteTransportFile(st, chosen, message)) MsgBox(st, message, mb::OKOnly);
}

void ShowMapPicture(WorkspaceAreaState& st) {
  // This is the same target that the File menu's print commands use. PlotOnMap calls this after
  // each plot so that the new drawing appears; with no map picture it does nothing.
  if (platform::Picture* map = st.graphics.targets[1]) map->Refresh();
}

void mnuPlotHead_Click(WorkspaceAreaState& st, int index) { PlotOnMap<modGraphicsOutput::PlotHeadContours>(st, index); }

void mnuCheckModel_Click(WorkspaceAreaState& st, int /*index*/) {
  // The check is a function that another area installs. It is tested first, because an unset one
  // must lead to the note and not to a call.
  const auto& check = st.forms.mainWindow.Operations.CheckModel;
  if (!check) {
    ShowNotBuilt(st, "modCheckInput.CheckModel");
    return;
  }
  check(st);
}

void mnuTransOutputTimes_Click(WorkspaceAreaState& st, int /*index*/) {
  // The output-times window edits the transport output times, not those of a transient flow run.
  if (st.windows.elementDialogs != nullptr) st.windows.elementDialogs->SetDialogIndex("frmOutputTimes", 0);
  ShowForm(st, "frmOutputTimes", true);
}

void mnuConcMesh_Click(WorkspaceAreaState& st, int /*index*/) {
  auto& window = st.forms.mainWindow;
  // A boundary drawn from the map's panel, or read with the model, is as much an existing mesh
  // as one drawn from this menu.
  if (window.TransportMeshDefined || st.model.Transport.Mesh.BoundaryDefined) {
    if (MsgBox(st, "This will overwrite your existing mesh. Do you wish to continue?", mb::YesNo) ==
        platform::Answer::No) {
      // Answering No keeps the old mesh but still selects it: the transport settings switch to the
      // mesh, even if the grid was in use before. The flag is set too, since the mesh may have
      // been known only through its boundary.
      window.TransportMeshDefined = true;
      st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
      return;
    }
  }
  modTransportSetup::StartMeshBoundary(st);
  window.TransportMeshDefined = true;
}

void mnuGenerateMesh_Click(WorkspaceAreaState& st, int /*index*/) {
  // The mesh dialog serves more than one purpose, so it is told first which mesh and element type
  // to work on, and only then shown.
  if (st.windows.elementDialogs != nullptr)
    st.windows.elementDialogs->SetMeshInformation("ConcMesh", ElementType::TransportMesh, 0);
  ShowForm(st, "frmMeshGenerate", true);
}

namespace {
// A mesh command of the meshes area, or the note that this build has none.
void MeshOperation(WorkspaceAreaState& st, const std::function<void(WorkspaceAreaState&)>& operation,
                   std::string_view name) {
  // Calling an empty std::function throws, so the test must come before the call. The name serves
  // only for the note.
  if (operation) operation(st);
  else ShowNotBuilt(st, name);
}
}  // namespace

void mnuLoadMesh_Click(WorkspaceAreaState& st, int /*index*/) {
  MeshOperation(st, st.forms.mainWindow.Operations.LoadMesh, "modMesh.LoadTriangularMesh");
}
void mnuSaveMeshAs_Click(WorkspaceAreaState& st, int /*index*/) {
  MeshOperation(st, st.forms.mainWindow.Operations.SaveMeshAs, "modMesh.SaveTriangularMeshAs");
}
void mnuPlotMesh_Click(WorkspaceAreaState& st, int /*index*/) {
  MeshOperation(st, st.forms.mainWindow.Operations.PlotMesh, "modMesh.ReadmeshFTM");
}
void mnuFEFlowExport_Click(WorkspaceAreaState& st, int /*index*/) {
  MeshOperation(st, st.forms.mainWindow.Operations.ExportFEFlow, "modMesh.WriteFEFLowFile");
}

void mnuMeshDiagnostics_Click(WorkspaceAreaState& st, int /*index*/) {
  CalculateDiagnostics(st, "Unable to create mesh diagnostics file.");
}

void mnuGridDiagnostics_Click(WorkspaceAreaState& st, int /*index*/) {
  CalculateDiagnostics(st, "Unable to create Grid diagnostics file.");
}

void mnuViewMeshDiag_Click(WorkspaceAreaState& st, int /*index*/) { ViewDiagnostics(st, "mesh"); }
void mnuViewGridDiagnostics_Click(WorkspaceAreaState& st, int /*index*/) { ViewDiagnostics(st, "grid"); }

void mnuLoadGrid_Click(WorkspaceAreaState& st, int /*index*/) {
  const std::string file = AskFile(st, "Open Rectangular Grid", kGridFilter, st.workspace.ModelDirectory, false);
  if (file.empty()) return;
  // The map comes to the front before the reader is looked up, so this happens even when the
  // command ends with the note.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->BringToFront();
  if (st.windows.gridFiles == nullptr) {
    ShowNotBuilt(st, "frmGridEdit.ReadFDGrid");
    return;
  }
  st.windows.gridFiles->ReadFDGrid(1, file);
  // Loading a grid also makes it the transport discretisation, in place of a mesh. This is set
  // before the redraw, so the map is drawn with the new choice.
  st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  RedrawMap(st, "misc", 1);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

void mnuSaveGridAs_Click(WorkspaceAreaState& st, int /*index*/) {
  const std::string file = AskFile(st, "Save Rectangular Grid", kGridFilter, st.workspace.ModelDirectory, true);
  if (file.empty()) return;
  if (st.windows.gridFiles == nullptr)
    ShowNotBuilt(st, "frmGridEdit.WriteGridOutput");
  else if (!st.windows.gridFiles->WriteGridOutput(1, file))
    MsgBox(st, "The grid file " + file + " could not be written.", mb::OKOnly | mb::Exclamation);
}

void mnuEditFDGrid_Click(WorkspaceAreaState& st, int /*index*/) {
  // Grid number 1 is the transport grid, as in the load and save commands; mnuModflowEdit passes 0
  // for the flow grid. The number is set before the screen mode, because both commands enter the
  // same mode 14 and only this number tells them apart.
  if (st.windows.elementDialogs != nullptr) st.windows.elementDialogs->SetEditingGrid(1);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(14);
}

// The flags are, in order, solve, grid, track, transport and moment. This run does transport alone
// and leaves the flow solution as it is.
void mnuTransportNoSolve_Click(WorkspaceAreaState& st, int /*index*/) { RunEngine(st, false, false, false, true, false); }
// Solving, gridding and transport are done in one call of the runner, without tracking or moments.
void mnuSolveGridTransport_Click(WorkspaceAreaState& st, int /*index*/) { RunEngine(st, true, true, false, true, false); }

void mnuChooseMoment_Click(WorkspaceAreaState& st, int /*index*/) {
  // The message box comes first so that the user knows what the next click on the map is for,
  // before the creation of the moment point begins.
  MsgBox(st, "Pick a location at which to calculate moments", mb::OKOnly);
  modEditElements::BeginCreateElement(st, ElementType::MomentPoint);
}

void mnuOpenOutput_Click(WorkspaceAreaState& st, int index) {
  static constexpr const char* kFiles[] = {"errors.dat",   "obs_errors.csv",    "transient_heads.csv",
                                           "extract.dat",  "forces.dat",        "lagrangecovar.dat",
                                           "",             "progress.out",      "debug.out"};
  // Slot 6 has no file and is refused here. It keeps its place in the table so that the later
  // items still match: index 7 opens progress.out and index 8 debug.out.
  if (index < 0 || index > 8 || index == 6) return;
  const fs::path folder = st.workspace.ModelDirectory;
  fs::path file = folder / kFiles[index];
  // Only the observation errors have a second name to try: headerr.dat is opened when
  // obs_errors.csv is not in the folder.
  if (index == 1 && !modFileManagement::FileExists(file)) file = folder / "headerr.dat";
  modFileManagement::ViewFile(st, file);
}

void mnuClearOutputFiles_Click(WorkspaceAreaState& st, int /*index*/) { modFileManagement::CleanOutputDirectory(st, true); }

void mnuCreateQxQyGrid_Click(WorkspaceAreaState& st, int /*index*/) {
  // The question is asked only when the item is checked, that is, when this click would switch the
  // option off. Switching it on goes straight to the toggle.
  if (MenuItem(st, "mnuCreateQxQyGrid").Checked &&
      MsgBox(st, "This will render discharge vector plots and QuickTracking unavailable. Are you sure you wish to disable?",
             mb::YesNo) == platform::Answer::No)
    return;
  Toggle(st, "mnuCreateQxQyGrid", st.model.Solution.GridQxQy);
}

void mnuArcView_Click(WorkspaceAreaState& st, int /*index*/) { Toggle(st, "mnuArcView", st.model.Solution.ArcInfoOutput); }
void mnuDXFMesh_Click(WorkspaceAreaState& st, int /*index*/) {
  Toggle(st, "mnuDXFMesh", st.model.Transport.Settings.MeshDXFOutput);
}
void mnuBNAMesh_Click(WorkspaceAreaState& st, int /*index*/) {
  Toggle(st, "mnuBNAMesh", st.model.Transport.Settings.MeshBNAOutput);
}

void mnuShapefileExport_Click(WorkspaceAreaState& st, int /*index*/) {
  const auto& exportType = st.forms.mainWindow.Operations.ExportToShapefiles;
  if (!exportType) {
    ShowNotBuilt(st, "modShapefile.ExportToShapefiles");
    return;
  }
  using namespace ElementType;
  // The export is called once for each element type that has at least one element, so a model with
  // two rivers and no wells gives one call for rivers and none for wells.
  for (int type : {River, Well, PolyInhom, Lake, ThinInhom, AreaSink, Qnorm, HorWell})
    if (modEditElements::ElementCount(st, type) > 0) exportType(st, type);
  bool curved = false;
  // Elliptical lakes are neither exported nor named in the message.
  for (int type : {CirLake, CirInhom, EllInhom}) curved = curved || modEditElements::ElementCount(st, type) > 0;
  // The warning does not stop anything: the other types have already been exported by now.
  if (curved)
    MsgBox(st, "Cannot convert circular or elliptical elements (lakes or inhomogeneities) to shapefile format", mb::OKOnly);
  MsgBox(st, "Shapefile Export Complete. Files are located in the folder " +
                 (st.workspace.ModelDirectory / "Shapefiles").string() + "/",
         mb::OKOnly);
}

void mnuExportObsGrid_Click(WorkspaceAreaState& st, int /*index*/) {
  modGridOutput::ExportSurferGrid(st, st.grids.ObservedHeadGrid);
}

void mnuExportDepthGrid_Click(WorkspaceAreaState& st, int /*index*/) {
  modGridOutput::ExportSurferGrid(st, st.grids.DepthGrid);
}

void mnuReadObsFile_Click(WorkspaceAreaState& st, int /*index*/) {
  const std::string file = AskFile(st, "Open Observation file",
                                   "data files (*.dat)|*.dat|comma-delimited files (*.csv)|*.csv|All Files (*.*)|*.*|",
                                   st.workspace.ModelDirectory, false);
  if (file.empty()) return;
  // The file is shown as text before it is read, so the user can compare its contents with what
  // the reader reports.
  modFileManagement::ViewFile(st, file);
  modReadInput::ReadObsFile(st, file, true);
}

void mnuObsHeadPlot_Click(WorkspaceAreaState& st, int /*index*/) {
  // An observed-heads grid that is already loaded is plotted again without being rebuilt. The
  // second test of Loaded is needed because the creation may end without a grid.
  if (!st.grids.ObservedHeadGrid.Loaded) {
    const auto& create = st.forms.mainWindow.Operations.CreateObservedHeadsGrid;
    if (!create) {
      ShowNotBuilt(st, "frmObservations.CreateObservedHeadsGrid");
      return;
    }
    create(st);
  }
  if (st.grids.ObservedHeadGrid.Loaded) modGridOutput::PlotContours(st, st.grids.ObservedHeadGrid, 1);
}

void mnuPlotObsError_Click(WorkspaceAreaState& st, int /*index*/) {
  const auto& create = st.forms.mainWindow.Operations.CreateHeadDiffGrid;
  if (!create) {
    ShowNotBuilt(st, "frmObservations.CreateHeadDiffGrid");
    return;
  }
  // Unlike the observed heads, the difference grid is built anew on each click, so the plot does
  // not reuse an earlier one. It is drawn only if the creation left a loaded grid.
  create(st);
  if (st.grids.ModelErrorGrid.Loaded) modGridOutput::PlotContours(st, st.grids.ModelErrorGrid, 1);
}

void mnuCompareHeads_Click(WorkspaceAreaState& st, int /*index*/) {
  MenuItemState& item = MenuItem(st, "mnuCompareHeads");
  // This does the same as Toggle, but the caption has to change as well, and before
  // ShowMenuChanges, so that the mark and the text are updated together.
  item.Checked = !item.Checked;
  st.model.Solution.CompareHeads = item.Checked;
  item.Caption = item.Checked ? "Compare Observations (On)" : "Compare Observations (Off)";
  ShowMenuChanges(st);
}

void mnuPlvCalibrate_Click(WorkspaceAreaState& st, int /*index*/) {
  const auto& run = st.forms.mainWindow.Operations.ExecutePelvane;
  if (!run) {
    ShowNotBuilt(st, "frmPelvaneWizard.ExecutePelvane");
    return;
  }
  run(st);
}

void mnuViewPlvOut_Click(WorkspaceAreaState& st, int /*index*/) {
  modFileManagement::ViewFile(st, st.workspace.ModelDirectory / "PlvOutput0.txt");
}

void mnuSaveCurrSettings_Click(WorkspaceAreaState& st, int /*index*/) { modIniFile::SaveCurrentSettings(st); }

void mnuDefaultDir_Click(WorkspaceAreaState& st, int /*index*/) { frmFolderSelect::Show(st, 1); }

void mnuModflowWindow_Click(WorkspaceAreaState& st, int /*index*/) {
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  // Nothing happens while the map is in mode 12. Otherwise the purpose of the rubber band is set
  // before the mode that uses it, so that a drag cannot start with the purpose of an earlier
  // command.
  if (map == nullptr || map->GetScreenmode() == 12) return;
  map->SetRubberBandPurpose(4);
  map->SetScreenmode(3);
}

void mnuModflowEdit_Click(WorkspaceAreaState& st, int /*index*/) {
  // The flow grid needs valid extents before its editor can open; mnuModflowWindow is the command
  // that starts choosing them on the map.
  if (!st.model.FDGrid.isValid) {
    MsgBox(st, "Flow Grid extents must be specified first", mb::OKOnly);
    return;
  }
  if (st.windows.elementDialogs != nullptr) st.windows.elementDialogs->SetEditingGrid(0);
  ShowForm(st, "frmGridEdit", false);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(14);
}

void mnuManual_Click(WorkspaceAreaState& st, int index) {
  struct Manual {
    const char* file;
    std::string title;
  };
  // The table is built on each call because the first title contains the application title from
  // the state. The index is the position in the table, so index 1 opens TovelManual.pdf, and the
  // range check below must change along with the number of entries.
  const Manual manuals[] = {{"KorvaneManual.pdf", st.AppTitle + " Manual"},
                            {"TovelManual.pdf", "Tovel Manual"},
                            {"PelvaneManual.pdf", "Pelvane Manual"},
                            {"TimMLManual.pdf", "TimML Manual"}};
  if (index < 0 || index > 3) return;
  const Manual& manual = manuals[index];
  OpenManual(st, st.workspace.ProgramFolder / manual.file, manual.title);
}

}  // namespace korvane::frm_MainMenu
