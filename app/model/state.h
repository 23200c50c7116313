// The program's one state: the settings and stores that the modules of the core share, passed
// by reference to every procedure that uses them (nothing is global). Each group belongs to the
// area named in its comment, which grows it; windows and platform services are reached through
// the interfaces held here by pointer, so a test wires in its doubles.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "calibration/calibrationgroups.h"
#include "drawing/gridrecord.h"
#include "formats/nodegrid.h"
#include "geometry/georecords.h"
#include "model/modelstore.h"
#include "platform/colour.h"
#include "workspace/modelrecord.h"
#include "workspace/workspaceforms.h"
#include "xsection/geologicmedia.h"

namespace korvane {

namespace platform {
class Dialogs;
class Images;
class Picture;
class SettingsFile;
class Shell;
}  // namespace platform
class ElementDialogsInterface;
class frm_GraphicsWindowInterface;
class frm_MainInterface;
class frm_ObjectManagerInterface;
class frmObservationsInterface;
class frmSettings_ColorsInterface;
class frm_ProgressBarInterface;
class frmElemAquiferInterface;
class frmElemFarFieldInterface;
class MeshFilesInterface;
class GridFilesInterface;
class frmEngine_SolveInterface;
class frmModelManagerInterface;
class frmFolderSelectInterface;
class frmUnitsCalculatorInterface;

// The program-wide number formats, set once at start-up (model store).
struct NumberFormats {
  std::string CoordinateFormat = "0.0###";
  std::string ScientificFormat = "0.00e-0";
  std::string ShortFormat = "0.0#";
};

// Display colours and flags of the colour settings (workspace).
struct ColourSettings {
  Colour LabelColor = kBlack;                      // labels and node marks; contrasts with the map
  Colour HighlightColor = RGB(180, 180, 0);        // rings round the selected node
  Colour OtherLayerGrayColor = RGB(125, 125, 125);  // elements of other layers drawn grey
  bool OtherLayerVisible = true;
  bool OtherLayerGray = true;
  bool HideDisabled = false;  // disabled elements are drawn invisible

  // The map background (white or black) and the feature colours of the map.
  Colour ScreenColor = kWhite;
  Colour InhomColor = kBlack;  // outlines of inhomogeneities; follows the screen colour
  Colour RiverColor = RGB(0, 0, 255);  // rivers and lakes
  Colour AreaSinkColor = RGB(0, 255, 255);
  Colour WellColor = RGB(255, 0, 255);
  Colour QnormColor = RGB(197, 27, 198);
  Colour ParticleColor = RGB(255, 0, 0);
  Colour ObsPtColor = RGB(0, 150, 0);
  Colour BaseInhomColor = RGB(0, 128, 128);
  Colour BaseFlowObsColor = RGB(0, 150, 0);  // as the observation points
  Colour LakeObsColor = kBlack;  // set by the first move of a lake observation
  Colour BoreholeColor = RGB(91, 46, 0);
  Colour TransectColor = RGB(217, 95, 14);
  Colour ZoneBudgetColor = RGB(247, 104, 161);
  Colour MomentPointColor = RGB(155, 0, 0);
  Colour ConstraintColor = RGB(197, 27, 198);
  Colour SoilZoneColor = RGB(91, 46, 0);
  // The colours of basemaps added while a model file is read, basemap n taking entry n mod 5.
  std::array<Colour, 5> BasemapColors{RGB(125, 125, 125), RGB(0, 0, 200), RGB(217, 95, 14), RGB(0, 200, 0),
                                      RGB(125, 0, 0)};
  int PorosityZoneFillStyle = 4;  // a brush style of the fill rules (-1 solid, 0-5 hatches)
  bool FillInhoms = false;         // inhomogeneity interiors are filled

  // The colours that follow the screen colour: the current one above, and its values for a
  // black and a white screen.
  Colour ScreenColorBlack = kBlack;
  Colour ScreenColorWhite = kWhite;
  Colour InhomColorBlack = kWhite;
  Colour InhomColorWhite = kBlack;
  Colour RefPtColor = kBlack;  // the far-field reference point
  Colour RefPtColorBlack = kWhite;
  Colour RefPtColorWhite = kBlack;
  Colour GridLineColor = RGB(240, 240, 240);  // the contouring grid's lines
  Colour GridLineColorBlack = RGB(30, 30, 30);
  Colour GridLineColorWhite = RGB(240, 240, 240);
  Colour LabelColorBlack = kWhite;
  Colour LabelColorWhite = kBlack;
  Colour InhomInteriorColor = RGB(210, 210, 210);  // uniform fill of inhomogeneity interiors
  bool FillInhomsByCond = false;   // the fill is graded by conductivity
  bool CaptureZoneColors = false;  // capture zones in distinct colours
  Colour PorosityZoneColor = RGB(200, 200, 0);
  Colour GradObsColor = RGB(100, 100, 100);
  Colour CalibMarkColor = RGB(255, 128, 128);  // values with a calibration range
  Colour SnapMarkerColor = RGB(255, 0, 0);
  // The colours of mesh property groups: table 0 for property type 0, 1 for types 1 and 2,
  // 2 for type 3, 3 for type 4; a group takes entry (its place among the groups) mod 6.
  std::array<std::array<Colour, 6>, 4> MeshGroupColors{};
};

// Snapping and picking options of the map (map window). Per-type flags are indexed by the
// flow element type id - 1 (types 1 to 22).
struct SnapPickSettings {
  static constexpr int kFlowTypes = 22;
  bool SnapOn = true;
  bool SnapToDisabled = false;
  bool PickDisabled = true;
  std::array<bool, kFlowTypes> SnapFlags{};
  std::array<bool, kFlowTypes> PickFlags{};
  double SnapSensitivity = 120.0;

  SnapPickSettings() {
    SnapFlags.fill(true);
    PickFlags.fill(true);
    // Wells, recharge zones and the circular and elliptical elements are not snapped to.
    for (int type : {3, 6, 7, 11, 12, 13, 15}) SnapFlags[type - 1] = false;
  }
};

// The map window's view and the world sizes that each redraw sets from it (map window).
struct MapViewState {
  ExtentsRecord ViewWindow;
  bool ShowGrid = false;       // the map grid is drawn
  bool ShowTransportMesh = false;  // the transport grid or mesh is drawn
  double SymbolSize = 0.0;     // symbols, decorations and label offsets
  double PickTolerance = 0.0;  // hit-test tolerance and the ring round a selected node
  int DisplayedTimeIndex = 0;  // the output time whose results are shown
};

// The drawing layer (drawing): the current target and the pictures of targets 1 to 4 (1 the
// map, 2 its thumbnail, 3 the basemap preview, 4 the cross-section); index 0 is unused.
struct GraphicsState {
  int OutputTarget = 0;
  std::array<platform::Picture*, 5> targets{};
};

// What is written beside the elements on the map (drawing). LabelMode is indexed by the flow
// element type id - 1: 0 name, 1 data summary, 2 name (summary).
struct LabelSettings {
  std::array<int, SnapPickSettings::kFlowTypes> LabelMode{};
  int ObservationLabelMode = 1;
  bool BoldContours = false;
  int BoldContourEvery = 5;
  bool LabelAsDefault = false;  // the show-label flag of every new element
  bool ShowObservationLabels = true;
};

// The model folder and the open models (workspace): every file of the active model lives in
// its folder. UnrecognizedCount counts the lines that the last model-file read kept as
// additional commands, comment lines not included.
struct WorkspaceState {
  std::filesystem::path ModelDirectory;
  std::vector<ModelRecord> Models;
  int CurrentModelIndex = -1;
  int UnrecognizedCount = 0;

  // The active model's record; null when no model is active.
  ModelRecord* ActiveModel() {
    const bool valid = CurrentModelIndex >= 0 && CurrentModelIndex < static_cast<int>(Models.size());
    return valid ? &Models[static_cast<std::size_t>(CurrentModelIndex)] : nullptr;
  }
  const ModelRecord* ActiveModel() const { return const_cast<WorkspaceState*>(this)->ActiveModel(); }
  // The program's own folder: the manuals and the master copies live in it.
  std::filesystem::path ProgramFolder;
  // The active model before the last one was appended to the list; -1 none.
  int PreviousModelIndex = -1;
  // The folder offered for new models and in the file dialogs.
  std::filesystem::path DefaultModelDirectory;
  // The folders of the engines (Tovel, Ferrow, the TimML script) and of the calibration
  // program; the program's own folder at start.
  std::filesystem::path TovelFolder;
  std::filesystem::path FerrowFolder;
  std::filesystem::path TimMLScriptFolder;
  std::filesystem::path PelvaneFolder;
  // The model-creation wizard is running: a model it adds opens no properties window.
  bool CreationWizardRunning = false;
  // The active model's unit codes (the units calculator's tables; 0 none).
  int LengthUnit = 0;
  int TimeUnit = 0;
  // The TimML engine is switched on (multi-layer aquifer dialog), and the menus of unfinished
  // features are shown; either opens the aquifer in the multi-layer dialog.
  bool TimMLEnabled = false;
  bool BetaMenusShown = false;
};

struct PlatformServices {
  platform::Dialogs* dialogs = nullptr;
  platform::Shell* shell = nullptr;
  platform::Images* images = nullptr;
  platform::SettingsFile* settings = nullptr;  // Korvane.ini
};

struct WindowInterfaces {
  frm_GraphicsWindowInterface* graphicsWindow = nullptr;
  frmSettings_ColorsInterface* colourSettings = nullptr;
  frm_ProgressBarInterface* progressBar = nullptr;
  frmElemAquiferInterface* aquiferDialog = nullptr;
  frmEngine_SolveInterface* solveDialog = nullptr;
  frm_MainInterface* mainWindow = nullptr;
  frm_ObjectManagerInterface* objectManager = nullptr;
  ElementDialogsInterface* elementDialogs = nullptr;
  frmElemFarFieldInterface* farField = nullptr;
  frmObservationsInterface* observations = nullptr;
  // The mesh and property files of finite-element submodels.
  MeshFilesInterface* meshFiles = nullptr;
  // The grid editor's finite-difference grid files (the transport grid's concgrid.fwg).
  GridFilesInterface* gridFiles = nullptr;
  frmModelManagerInterface* modelManager = nullptr;
  frmFolderSelectInterface* folderSelect = nullptr;
  frmUnitsCalculatorInterface* unitsCalculator = nullptr;
};

struct State {
  std::string AppTitle = "Korvane";  // title of every message box
  std::string SupportContact = "the Korvane developers";
  NumberFormats formats;
  ColourSettings colours;
  SnapPickSettings snapPick;
  MapViewState view;
  GraphicsState graphics;
  LabelSettings labels;
  WorkspaceState workspace;
  WorkspaceForms forms;
  ResultGrids grids;  // the grid records of the results, the DEM and the computed grids
  CalibrationState calibration;
  GeologicMediaLists geologicMedia;
  ModelStore model;
  PlatformServices platform;
  WindowInterfaces windows;
};

}  // namespace korvane
