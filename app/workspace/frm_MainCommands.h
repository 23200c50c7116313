// The click handlers of the main window's menu items that do more than call one operation,
// named after their controls. Each takes the item's index (0 outside a control array); the
// menu table (frm_MainMenu.h) names the handler of each item.
#pragma once

#include <filesystem>
#include <string>

#include "workspace/workspaceforms.h"

namespace korvane::frm_MainMenu {

// The shapefile-to-BNA converter, in the program folder.
inline constexpr const char* kConverterProgram = "pellock";

// File menu.
void mnuFileControl_Click(WorkspaceAreaState& st, int index);  // new, open, save, save as, close
void mnuCreationWizard_Click(WorkspaceAreaState& st, int index);
void mnuProperties_Click(WorkspaceAreaState& st, int index);
void mnuViewInputFile_Click(WorkspaceAreaState& st, int index);
void mnuFileOpen_Click(WorkspaceAreaState& st, int index);
void mnuDownloadDEMs_Click(WorkspaceAreaState& st, int index);
void mnuDownloadBBMs_Click(WorkspaceAreaState& st, int index);
void mnuConvertBase_Click(WorkspaceAreaState& st, int index);
void mnuGeoreference_Click(WorkspaceAreaState& st, int index);
void mnuImportBaseMap_Click(WorkspaceAreaState& st, int index);
void mnuImportDEM_Click(WorkspaceAreaState& st, int index);
void mnuImportGeoreferencedImage_Click(WorkspaceAreaState& st, int index);
void mnuMergeBasemaps_Click(WorkspaceAreaState& st, int index);
void mnuConvertBNAtoSHP_Click(WorkspaceAreaState& st, int index);
void mnuPrintScreen_Click(WorkspaceAreaState& st, int index);
void mnuPrintToBitmap_Click(WorkspaceAreaState& st, int index);
void mnuRecentfiles_Click(WorkspaceAreaState& st, int index);
void mnuFileExit_Click(WorkspaceAreaState& st, int index);

// View menu.
void mnuClear_Click(WorkspaceAreaState& st, int index);
void mnu3Dview_Click(WorkspaceAreaState& st, int index);
void mnuXSection_Click(WorkspaceAreaState& st, int index);
void mnuPointValue_Click(WorkspaceAreaState& st, int index);
void mnuSurferLayout_Click(WorkspaceAreaState& st, int index);
void mnuThumbnail_Click(WorkspaceAreaState& st, int index);
void mnuLayerProfile_Click(WorkspaceAreaState& st, int index);
void mnuModMan_Click(WorkspaceAreaState& st, int index);
void mnuObjMan_Click(WorkspaceAreaState& st, int index);

// Aquifer / Geology and Elements menus.
void mnuCreateAquifer_Click(WorkspaceAreaState& st, int index);
void mnuDEMelev_Click(WorkspaceAreaState& st, int index);

// Execute menu.
void mnuFerrow_Click(WorkspaceAreaState& st, int index);
void mnuTovel_Click(WorkspaceAreaState& st, int index);
void mnuTimML_Click(WorkspaceAreaState& st, int index);
void mnuGrid_Click(WorkspaceAreaState& st, int index);
void mnuSolveGridTrack_Click(WorkspaceAreaState& st, int index);
void mnuCalcMoment_Click(WorkspaceAreaState& st, int index);

// Transport menu.
void mnuImportTransportFile_Click(WorkspaceAreaState& st, int index);
void mnuSaveTransAs_Click(WorkspaceAreaState& st, int index);
void mnuTransOutputTimes_Click(WorkspaceAreaState& st, int index);
void mnuConcMesh_Click(WorkspaceAreaState& st, int index);
void mnuLoadMesh_Click(WorkspaceAreaState& st, int index);
void mnuSaveMeshAs_Click(WorkspaceAreaState& st, int index);
void mnuPlotMesh_Click(WorkspaceAreaState& st, int index);
void mnuFEFlowExport_Click(WorkspaceAreaState& st, int index);
void mnuGenerateMesh_Click(WorkspaceAreaState& st, int index);
void mnuMeshDiagnostics_Click(WorkspaceAreaState& st, int index);
void mnuViewMeshDiag_Click(WorkspaceAreaState& st, int index);
void mnuLoadGrid_Click(WorkspaceAreaState& st, int index);
void mnuSaveGridAs_Click(WorkspaceAreaState& st, int index);
void mnuEditFDGrid_Click(WorkspaceAreaState& st, int index);
void mnuGridDiagnostics_Click(WorkspaceAreaState& st, int index);
void mnuViewGridDiagnostics_Click(WorkspaceAreaState& st, int index);
void mnuTransportNoSolve_Click(WorkspaceAreaState& st, int index);
void mnuSolveGridTransport_Click(WorkspaceAreaState& st, int index);

// Output menu.
void mnuChooseMoment_Click(WorkspaceAreaState& st, int index);
void mnuOpenOutput_Click(WorkspaceAreaState& st, int index);
void mnuClearOutputFiles_Click(WorkspaceAreaState& st, int index);
void mnuCreateQxQyGrid_Click(WorkspaceAreaState& st, int index);
void mnuArcView_Click(WorkspaceAreaState& st, int index);
void mnuDXFMesh_Click(WorkspaceAreaState& st, int index);
void mnuBNAMesh_Click(WorkspaceAreaState& st, int index);
void mnuShapefileExport_Click(WorkspaceAreaState& st, int index);
void mnuExportObsGrid_Click(WorkspaceAreaState& st, int index);
void mnuExportDepthGrid_Click(WorkspaceAreaState& st, int index);
void mnuPlotConductivity_Click(WorkspaceAreaState& st, int index);
void mnuPlotOtherGrid_Click(WorkspaceAreaState& st, int index);
void mnuPlotHead_Click(WorkspaceAreaState& st, int index);

// The items that run one operation on the active model, and the result plots, which then show
// the map picture.
template <void (*Operation)(ModelState&)>
void RunOnModel(WorkspaceAreaState& st, int /*index*/) {
  Operation(st);
}
void ShowMapPicture(WorkspaceAreaState& st);
template <void (*Plot)(ModelState&)>
void PlotOnMap(WorkspaceAreaState& st, int /*index*/) {
  Plot(st);
  ShowMapPicture(st);
}
// "Check Model": the model check, which says so when it finds nothing.
void mnuCheckModel_Click(WorkspaceAreaState& st, int index);

// Observations and Calibration menus.
void mnuReadObsFile_Click(WorkspaceAreaState& st, int index);
void mnuObsHeadPlot_Click(WorkspaceAreaState& st, int index);
void mnuPlotObsError_Click(WorkspaceAreaState& st, int index);
void mnuCompareHeads_Click(WorkspaceAreaState& st, int index);
void mnuPlvCalibrate_Click(WorkspaceAreaState& st, int index);
void mnuViewPlvOut_Click(WorkspaceAreaState& st, int index);

// Options and Help menus.
void mnuSaveCurrSettings_Click(WorkspaceAreaState& st, int index);
void mnuDefaultDir_Click(WorkspaceAreaState& st, int index);
void mnuModflowWindow_Click(WorkspaceAreaState& st, int index);
void mnuModflowEdit_Click(WorkspaceAreaState& st, int index);
void mnuManual_Click(WorkspaceAreaState& st, int index);

// The active model's name and its file of the extension in the model folder.
std::string ActiveModelName(const WorkspaceAreaState& st);
std::filesystem::path ModelFile(const WorkspaceAreaState& st, const std::string& extension);
// The shared file dialog to open (or save) a file: the title, the filter, the folder it opens
// in (empty: where its last use left it). The empty text when it is cancelled.
std::string AskFile(WorkspaceAreaState& st, const std::string& title, const std::string& filter,
                    const std::filesystem::path& folder, bool save);

// The engine runs of the menus (F2, F4, F7, F8, the diagnostics): one call of the engine runner.
void RunEngine(WorkspaceAreaState& st, bool solve, bool grid, bool track, bool transport, bool moment);

// The commands that the map window's panels carry out: the transport grid and the plotting
// lattice of analytical solutions chosen on the map, the concentration plot of the chosen
// species and time, the tracking duration.
void mnuFDGridWindow_Click(WorkspaceAreaState& st, int index);
void mnuSetLattice_Click(WorkspaceAreaState& st, int index);
void mnuPlotConc_Click(WorkspaceAreaState& st, int index);
void mnuTrackDuration_Click(WorkspaceAreaState& st, int index);
// The zoom rectangle and the pan, armed on the map.
void mnuZoomWindow_Click(WorkspaceAreaState& st, int index);
void mnuPan_Click(WorkspaceAreaState& st, int index);

}  // namespace korvane::frm_MainMenu
