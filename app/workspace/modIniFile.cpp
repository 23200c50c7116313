#include "workspace/modIniFile.h"

#include <string>

#include "mapwindow/modZoom.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_MainInterface.h"
#include "model/modEditElements.h"
#include "model/windowcalls.h"

namespace korvane::modIniFile {

void SetStartupDefaults(ModelState& st) {
  modZoom::SetViewWindow(st, 100.0, 100.0, 0.0, 0.0);
  st.colours.OtherLayerVisible = true;
  st.colours.OtherLayerGray = true;
  ModelStore& m = st.model;
  m.Transport.Settings.MeshDXFOutput = false;
  m.Transport.Settings.MeshBNAOutput = false;
  m.Solution = SolutionOptions{};
  m.Tracking = TrackingSettings{};
  m.Transport.Grid.resolution = 50;
  m.Transport.Grid.isValid = false;
  SetTransportDefaults(st);
  st.formats = NumberFormats{};
  st.graphics.OutputTarget = 1;
  m.AquiferEdited = false;
}

void ResetModelDefaults(ModelState& st) {
  ModelStore& m = st.model;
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

  SolutionOptions& s = m.Solution;
  s.Engine = Engine::Ferrow;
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
  s.GridWindow = {1000.0, 1000.0, 0.0, 0.0};
  s.ContourMask = PolygonRecord{};
  s.ContourMaskEnabled = false;

  m.MomentPoint = MomentPointRecord{};
  st.labels.ShowObservationLabels = true;
  m.AquiferEdited = false;
  modEditElements::ClearGridFrame(m.FDGrid);

  modEditElements::ClearAllElements(st);
  SetTransportDefaults(st);
  m.AdditionalCommands.clear();
  modZoom::SetViewWindow(st, 1000.0, 1000.0, 0.0, 0.0);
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
    t.Species[i].Name = "Species #" + std::to_string(i + 1);
    t.Species[i].MolecularWeight = 1.0;
  }

  t.SoilTypes.Clear();
  SoilTypeRecord& soil = t.SoilTypes[t.SoilTypes.Append()];
  soil.Name = "Background Soil";
  soil.BulkDensity = 1.0;
  soil.Isotherms.assign(2, SorptionIsotherm{});

  t.Mesh.BoundaryDefined = false;
  modZoom::GetViewWindow(st, s.AnalyticWindow);
  s.AnalyticResolution = 70;
  modEditElements::ClearGridFrame(t.Grid);

  for (int j = 0; j < static_cast<int>(t.DaughterSpecies.size()); ++j) {
    t.DaughterSpecies[j] = j;
    t.DaughterYield[j] = 1.0;
  }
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
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->EnableModelControls(enabled);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
  RedrawMap(st, "EnableModelControls");
}

}  // namespace korvane::modIniFile
