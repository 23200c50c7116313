/*
 * Puts the program and a model into their initial state by writing defaults into the shared state
 * and passing some of them on to the open windows. SetStartupDefaults prepares the whole program
 * and lays out its windows, while ResetModelDefaults empties the store for a new model. Both go
 * through SetTransportDefaults, so the transport values are kept in one place. Window pointers are
 * tested before use, so the state is also set when a window is absent.
 */
#include "workspace/modIniFile.h"

#include <string>

#include "mapwindow/modZoom.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_MainInterface.h"
#include "model/modEditElements.h"
#include "model/windowcalls.h"
#include "modelfile/frmModelManagerInterface.h"
#include "modelfile/modModelFolderFiles.h"
#include "model/frm_ObjectManagerInterface.h"
#include "workspace/modIniFileGrids.h"

namespace korvane::modIniFile {

namespace {

constexpr int kMapWindowHeight = 10095;  // twips
constexpr int kMapWindowWidth = 11650;
constexpr int kModelManagerHeight = 2730;

// The map window at its start-up size, with the object tree and the model manager to its
// right, filling the main window's width but for a margin.
void LayOutWindows(WorkspaceAreaState& st) {
  ProgramSettings& program = st.forms.program;
  program.MapWindowHeight = kMapWindowHeight;
  program.MapWindowWidth = kMapWindowWidth;
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  platform::TwipsRect mapRect{0, 0, kMapWindowWidth, kMapWindowHeight};
  if (map != nullptr) {
    map->SetHeight(kMapWindowHeight);
    map->SetWidth(kMapWindowWidth);
    // Read back after the sizing, so that the side windows line up with the size the map window
    // really took.
    mapRect = map->Placement();
  }
  const platform::TwipsRect main = st.windows.mainWindow != nullptr ? st.windows.mainWindow->Placement()
                                                                     : platform::TwipsRect{};
  platform::TwipsRect side;
  side.left = mapRect.left + mapRect.width;
  side.top = mapRect.top;
  // What the map leaves of the main window's width, less a margin of 100 twips. With both windows
  // at left 0, a main window 20000 wide and a map 11650 wide give 20000 - 11650 - 100 = 8250.
  side.width = (main.left + main.width) - (mapRect.left + mapRect.width) - 100;
  side.height = mapRect.height;
  if (st.windows.objectManager != nullptr) st.windows.objectManager->Place(side);
  side.height = kModelManagerHeight;
  if (st.windows.modelManager != nullptr) st.windows.modelManager->Place(side);
}

// The five calibration groups and the calibration program's settings; the model program is
// this build's Tovel engine.
void ResetCalibrationGroups(ModelState& st) {
  ResetCalibration(st.calibration, modFileManagement::EngineProgramName(Engine::Tovel));
}

}  // namespace

// Writes the same map window size, OtherLayerVisible and OtherLayerGray that LoadSettings takes
// from the settings file, so LoadSettings has to run after this for the saved values to last.
void SetStartupDefaults(WorkspaceAreaState& st) {
  modZoom::SetViewWindow(st, 100.0, 100.0, 0.0, 0.0);
  SetStartupGrids(st);
  st.colours.OtherLayerVisible = true;
  st.colours.OtherLayerGray = true;
  ModelStore& m = st.model;
  m.Transport.Settings.MeshDXFOutput = false;
  m.Transport.Settings.MeshBNAOutput = false;

  // No model is open yet: the active index stays -1 until one is added.
  WorkspaceState& ws = st.workspace;
  // Takes DefaultModelDirectory as it stands now. LoadSettings changes only DefaultModelDirectory,
  // so a folder read later does not reach ModelDirectory by itself.
  ws.ModelDirectory = ws.DefaultModelDirectory;
  ws.TovelFolder = ws.ProgramFolder;
  ws.FerrowFolder = ws.ProgramFolder;
  ws.PelvaneFolder = ws.ProgramFolder;
  ws.TimMLScriptFolder = ws.ProgramFolder;

  m.Solution = SolutionOptions{};
  m.Tracking = TrackingSettings{};
  st.colours.CaptureZoneColors = false;
  m.Transport.Grid.resolution = 50;
  m.Transport.Grid.isValid = false;
  SetTransportDefaults(st);
  st.formats = NumberFormats{};
  st.forms.program.OpenDocumentCount = 0;
  st.forms.program.ProgressCancelled = false;
  st.graphics.OutputTarget = 1;
  m.AquiferEdited = false;
  LayOutWindows(st);
  st.geologicMedia.MasterMedia.clear();
  st.geologicMedia.LocalMedia.clear();
}

void ResetModelDefaults(ModelState& st) {
  ModelStore& m = st.model;
  // Saved first because the assignment of a fresh AquiferSettings would overwrite it; the sea
  // level carries over from one model to the next.
  const double seaLevel = m.Aquifer.SeaLevel;
  m.Aquifer = AquiferSettings{};
  m.Aquifer.SeaLevel = seaLevel;
  m.FarField = FarFieldSettings{};
  m.Run = RunFlags{};
  m.Run.Solve = true;
  st.snapPick.SnapOn = true;
  m.EditingExistingElement = false;

  m.Tracking.CaptureAll = false;
  m.Tracking.Duration = 100.0;

  // The fields are set one by one and not by assigning SolutionOptions{} as at start-up, so a
  // field that is not named here keeps its value from the previous model. A new option that must
  // not carry over needs its own line.
  SolutionOptions& s = m.Solution;
  s.Engine = modFileManagement::DefaultEngine(st.workspace);
  s.Precision = 3;
  s.MaxIterations = 500;
  s.MinIterations = 5;
  s.Relaxation = 1.0;
  s.RelaxationKind = 0;
  s.Algorithm = 0;
  s.ExplicitFlux = false;
  s.ConstraintSolver = 0;
  s.ConstraintPoints = 2;
  s.SuperblocksOn = false;
  s.SuperblocksExplicit = false;
  s.SuperblockNestLevels = 2;
  s.SuperblockPrecision = 4;
  s.Transient = false;
  s.TransientMode = 0;
  s.OutputTimeCount = 1;
  s.OutputTimes.assign(1, 0.0);
  s.WarmStart = false;
  s.ArcInfoOutput = false;
  s.MeshGenerationMode = false;
  s.GridResolution = 100;
  s.GridQxQy = true;
  // The same four numbers as in the SetViewWindow call below, so the grid window and the view of a
  // new model agree; change them together.
  s.GridWindow = {1000.0, 1000.0, 0.0, 0.0};
  s.ContourMask = PolygonRecord{};
  s.ContourMaskEnabled = false;

  m.MomentPoint = MomentPointRecord{};
  st.labels.ShowObservationLabels = true;
  m.AquiferEdited = false;
  m.History = RunHistory{};
  // SetTransportDefaults runs later and resets the concentration and sorbed grids once more, so
  // its values for those two are the ones that last.
  ResetModelGrids(st);
  modEditElements::ClearGridFrame(m.FDGrid);

  modEditElements::ClearAllElements(st);
  SetTransportDefaults(st);
  m.AdditionalCommands.clear();
  ResetCalibrationGroups(st);

  // Comes after the elements are cleared and GridResolution is set, because the controls show that
  // number and the redraw should find the model empty.
  if (frm_GraphicsWindowInterface* map = st.windows.graphicsWindow) {
    map->ResetViewControls(std::to_string(s.GridResolution));
    map->SetDrawType(0);
    map->SetPickType(0);
    map->SetPickInd(-1);
    map->SetPickNode(-1);
    map->SetScreenmode(0);
    map->ResetButtons();
    map->ResetShowSettings();
    map->Redraw("misc", 1);
  }
  modZoom::SetViewWindow(st, 1000.0, 1000.0, 0.0, 0.0);
  UpdateObjectTree(st, 0);
  st.geologicMedia.LocalMedia.clear();
}

void SetTransportDefaults(ModelState& st) {
  TransportStore& t = st.model.Transport;
  TransportSettings& s = t.Settings;
  s.TransportMethod = TransportMethod::None;
  s.TransportTimeStep = 0.1;
  s.AdvectionStepKind = 0;
  s.AdvectionTimeStep = 0.01;
  s.AdvectionSpaceStep = 0.01;
  s.DispersionMethod = 0;
  s.Dispersivity = {5.0, 0.5, 0.0, 0.0};
  s.TemporalWeight = 0.5;
  s.UpstreamWeight = 0.0;
  s.TransportOutputTimeCount = 1;
  s.TransportWriteInterval = 1.0;
  s.TransportOutputTimes = {0.0, 0.0};
  s.TransportDiscretisation = TransportDiscretisation::None;
  s.AnalyticFlowKind = 0;
  s.AnalyticPrecision = 3;
  s.ImportInitialConditions = false;
  s.InitialConditionsFile.clear();
  s.DiagnosticsOnly = false;

  // Every species entry is reset, its disabled flag too, so that a new model inherits nothing.
  t.SpeciesCount = 1;
  for (int i = 0; i < static_cast<int>(t.Species.size()); ++i) {
    t.Species[i] = SpeciesRecord{};
    // Names count from 1 while entries count from 0: entry 0 becomes "Species #1".
    t.Species[i].Name = "Species #" + std::to_string(i + 1);
    t.Species[i].MolecularWeight = 1.0;
  }

  t.SoilTypes.Clear();
  // Append gives the index of the new entry, which is the only soil type after the Clear.
  SoilTypeRecord& soil = t.SoilTypes[t.SoilTypes.Append()];
  soil.Name = "Background Soil";
  soil.BulkDensity = 1.0;
  soil.Isotherms.assign(2, SorptionIsotherm{});

  t.Mesh.BoundaryDefined = false;
  t.Mesh.Boundary = PolygonRecord{};
  t.Mesh.MaxNodes = MeshGenerationSettings::kDefaultMaxNodes;
  // The analytic window follows the current view window, so at start-up the view has to be set
  // before this function is called.
  modZoom::GetViewWindow(st, s.AnalyticWindow);
  s.AnalyticResolution = 70;
  modEditElements::ClearGridFrame(t.Grid);
  ResetConcentrationGrids(st);

  // Each species starts as its own daughter with a yield of 1: entry 2 holds 2. Both arrays are
  // indexed by j, so DaughterYield needs at least as many entries as DaughterSpecies.
  for (int j = 0; j < static_cast<int>(t.DaughterSpecies.size()); ++j) {
    t.DaughterSpecies[j] = j;
    t.DaughterYield[j] = 1.0;
  }
  // The blank record clears whatever is not set below it. Soil type and cations get -1 because 0
  // can be a valid index.
  for (CationExchangeRecord& exchange : t.CationExchanges) {
    exchange = CationExchangeRecord{};
    exchange.SoilType = -1;
    exchange.Cations.fill(-1);
    exchange.Selectivity.fill(0.1);
    exchange.Valence.fill(1);
    exchange.AnionActivity = 0.3;
    exchange.CEC = 1.0;
  }
}

void EnableModelControls(ModelState& st, bool enabled) {
  // The map window's controls, the object tree's, then the main window's menus; nothing is
  // redrawn and no button is reset.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->EnableModelControls(enabled);
  if (st.windows.objectManager != nullptr) st.windows.objectManager->EnableModelControls(enabled);
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->EnableModelControls(enabled);
}

// BetaMenusHidden, its opposite BetaMenusShown and the menus themselves hold the same fact, so
// change it through this function to keep the three in step.
void SetBetaMenusHidden(WorkspaceAreaState& st, bool hide) {
  st.forms.program.BetaMenusHidden = hide;
  st.workspace.BetaMenusShown = !hide;
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->SetBetaMenusVisible(!hide);
}

}  // namespace korvane::modIniFile
