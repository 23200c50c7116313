#include "program/ui/korvaneapplication.h"

#include <filesystem>
#include <utility>

#include "calibration/modPelvaneRun.h"
#include "calibration/ui/calibrationwindows.h"
#include "drawing/ui/frmSettings_LabelsWindow.h"
#include "editors/areas/areashapefiles.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/areaformwindow.h"
#include "editors/areas/lakeforms.h"
#include "editors/areas/pointforms.h"
#include "editors/areas/zoneforms.h"
#include "editors/frmAssignRangeInterface.h"
#include "editors/frmGMDatabaseInterface.h"
#include "editors/lines/elementshapefiles.h"
#include "editors/lines/ui/linedialogs.h"
#include "editors/particles/ui/particlewindows.h"
#include "editors/ui/elementdialogregistry.h"
#include "drawing/modRiverNodesDEM.h"
#include "gis/ui/frmBasemap.h"
#include "gis/ui/frmGW_BasemapList.h"
#include "gis/ui/frmGeoreference.h"
#include "mapwindow/ui/frmSettings_SnapEditWindow.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "meshes/modGridFiles.h"
#include "model/elementtypes.h"
#include "meshes/ui/meshwindows.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "runs/ui/frmViewInconsistentHeadsWindow.h"
#include "transport/frmTransportParams.h"
#include "transport/ui/transportwindows.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/ui/formregistry.h"
#include "workspace/ui/frm_Main.h"
#include "xsection/ui/MLSlice.h"
#include "xsection/ui/xsectionwindows.h"

namespace korvane {

KorvaneApplication::KorvaneApplication(const ProgramOptions& options)
    : program_(options), elementDialogs_(std::make_unique<ElementDialogRegistry>()) {
  State& st = program_.state();
  QWidget* frame = &program_.mainWindow();
  // The element dialogs, found by their form names: the line dialogs in the registry, the area
  // dialogs in front of it, passing every other form on to the program's own windows.
  elementDialogs_->SetFallback(&program_.forms());
  // The well and layered-aquifer dialogs show the program's level column.
  lineDialogs_ = std::make_unique<LineDialogs>(st, frame, MLSlice::Make);
  lineDialogs_->RegisterWith(*elementDialogs_);
  particleDialogs_ = std::make_unique<ParticleDialogs>(st, frame);
  particleDialogs_->RegisterWith(*elementDialogs_);
  headsRepair_ = std::make_unique<frmViewInconsistentHeadsWindow>(st, frame);
  st.windows.inconsistentHeads = headsRepair_.get();
  calibrationWindows_ = std::make_unique<CalibrationWindows>(st, frame);
  calibrationWindows_->RegisterWith(*elementDialogs_);
  // The transport set-up windows, and the finite-difference grid files they and the model files use.
  transportWindows_ = std::make_unique<TransportWindows>(st, frame);
  transportWindows_->RegisterWith(*elementDialogs_);
  gridFiles_ = std::make_unique<modGridFiles::GridFiles>(st);
  st.windows.gridFiles = gridFiles_.get();
  // The geologic media database, the boreholes and the cross-section viewer.
  xsectionWindows_ = std::make_unique<XSectionWindows>(st, frame);
  xsectionWindows_->RegisterWith(*elementDialogs_);
  areaDialogs_ = std::make_unique<AreaDialogs>(st, frame, elementDialogs_.get(), MLSlice::Make);
  st.windows.elementDialogs = areaDialogs_.get();
  // The meshes and grids: the generation dialog runs the engine as the menus do.
  meshWindows_ = std::make_unique<MeshWindows>(
      st,
      [this](bool solve, bool grid, bool track, bool transport, bool moment) {
        program_.ExecuteEngine(solve, grid, track, transport, moment);
      },
      frame);
  meshWindows_->RegisterWith(*elementDialogs_);
  // The cross-section viewer, the level column and the mesh tools attach to the map once it
  // exists; the viewer follows its runs in the program's progress window.
  program_.afterCreateWindows.push_back([this] {
    if (frm_GraphicsWindow* map = program_.mapWindow()) {
      xsectionWindows_->AttachMap(*map);
      meshWindows_->AttachMap(*map);
    }
    xsectionWindows_->viewer.progress = &program_.engineProgress();
  });
  WireOperations();
  RegisterGisWindows();
  WireSettingsWindows();
  WireElementTools();
}

KorvaneApplication::~KorvaneApplication() {
  // The windows go before the program whose state points at them.
  State& st = program_.state();
  st.windows.elementDialogs = nullptr;
  st.windows.inconsistentHeads = nullptr;
  st.windows.gridFiles = nullptr;
}

// The operations of the main window that windows of the areas above the workspace carry out.
void KorvaneApplication::WireOperations() {
  State& st = program_.state();
  auto& operations = st.forms.mainWindow.Operations;
  // The layered aquifer's switch of the TimML engine, which the start and the colour settings use.
  operations.EnableTimML = [this](WorkspaceAreaState&, bool on) { lineDialogs_->mlAquifer.logic().EnableTimML(on); };
  operations.EnableBrantle = modTransportParams::EnableBrantle;
  operations.EnablePelvane = modPelvaneRun::EnablePelvane;
  // What the map's panels set in the reaction and recharge-zone windows before showing them.
  program_.panelWindowCalls.disableReactions = [this] { transportWindows_->reactions.logic().DisableReactions(); };
  program_.panelWindowCalls.setLeakageZone = [this](bool leakage) {
    AreaFormWindow* window = areaDialogs_->Window("frmElemAreaSink");
    if (auto* zone = window != nullptr ? dynamic_cast<frmElemAreaSink*>(&window->form()) : nullptr)
      zone->NewZoneIsLeakage = leakage;
  };
  // The element groups' shapefile writers, by element type, for "Export Elements to Shapefiles".
  using Writer = bool (*)(const ModelState&, const std::filesystem::path&);
  const std::pair<int, Writer> groups[] = {
      {1, elementShapefiles::CreateRiverShapeFile},     {2, CreateInhomShapefile},
      {3, elementShapefiles::CreateWellShapefile},      {4, CreateLakeShapefile},
      {5, elementShapefiles::CreateThinInhomShapeFile}, {6, CreateAreaSinkShapefile}};
  for (const auto& [type, write] : groups) {
    shapefileWriters_[type] = [&st, write](const std::filesystem::path& folder) { write(st, folder); };
  }
  operations.ExportToShapefiles = [this](WorkspaceAreaState& state, int type) {
    modShapefile::ExportToShapefiles(state, type, shapefileWriters_);
  };
  // The imports that the creation wizard offers.
  operations.ImportBaseMap = [](WorkspaceAreaState& state) { frm_MainMenu::mnuImportBaseMap_Click(state, 0); };
  operations.ImportDEM = [](WorkspaceAreaState& state) { frm_MainMenu::mnuImportDEM_Click(state, 0); };
}

// The basemap windows (the properties of one basemap and the visibility list beside the map)
// and the georeferencing window, shown for the rectangle of a picture laid on the map.
void KorvaneApplication::RegisterGisWindows() {
  FormRegistry& forms = program_.forms();
  basemapList_ = std::make_unique<frmGW_BasemapListWindow>(program_.state(), &program_.mainWindow());
  forms.Register("frmGW_BasemapList", [this](bool) { basemapList_->Activate(); });
  forms.Register("frmBasemap", [this](bool) {
    frmBasemapWindow window(program_.state(), program_.forms().DialogIndex("frmBasemap"), &program_.mainWindow());
    window.exec();
  });
  forms.Register("frmGeoreference", [this](bool) {
    frmGeoreferenceWindow window(program_.state(), &program_.mainWindow());
    window.exec();
  });
}

void KorvaneApplication::WireSettingsWindows() {
  FormRegistry& forms = program_.forms();
  forms.Register("frmZoomCoords", [this](bool) {
    if (frm_GraphicsWindow* map = program_.mapWindow()) map->ShowZoomCoords();
  });
  snapSettings_ = std::make_unique<frmSettings_SnapEditWindow>(program_.state(), &program_.mainWindow());
  // "Snap On" keeps the map's snap button in step.
  snapSettings_->snapChanged = [this] {
    if (frm_GraphicsWindow* map = program_.mapWindow()) {
      map->control("cmdSnapOnOff").value = program_.state().snapPick.SnapOn ? 1 : 2;
      map->ApplyControls();
    }
  };
  forms.Register("frmSettings_SnapEdit", [this](bool) { snapSettings_->ShowModal(); });
  labelSettings_ = std::make_unique<frmSettings_LabelsWindow>(program_.state(), &program_.mainWindow());
  forms.Register("frmSettings_Labels", [this](bool) { labelSettings_->ShowModal(); });
}

void KorvaneApplication::WireElementTools() {
  State& st = program_.state();
  auto& operations = st.forms.mainWindow.Operations;
  operations.AssignRiverElevations = [](WorkspaceAreaState& state, int river) {
    modRiverNodes::AssignDEMelevs(state, river);
  };
  // The lake dialogs' own members, by the lake's type.
  operations.AssignLakeElevations = [this](WorkspaceAreaState&, int type, int lake) {
    const auto form = [this](const char* name) -> AreaForm* {
      AreaFormWindow* window = areaDialogs_->Window(name);
      return window != nullptr ? &window->form() : nullptr;
    };
    if (type == ElementType::Lake) {
      if (auto* f = dynamic_cast<frmElemLake*>(form("frmElemLake"))) f->AssignDEMelevs(lake);
    } else if (type == ElementType::CirLake) {
      if (auto* f = dynamic_cast<frmElemCirLake*>(form("frmElemCirLake"))) f->AssignDEMelevs(lake);
    } else if (type == ElementType::EllLake) {
      if (auto* f = dynamic_cast<frmElemEllLake*>(form("frmElemEllLake"))) f->AssignDEMelevs(lake);
    }
  };
  operations.CreatePilotPointArray = [this](WorkspaceAreaState&) {
    AreaFormWindow* window = areaDialogs_->Window("frmElemPilotPoint");
    if (auto* pilot = window != nullptr ? dynamic_cast<frmElemPilotPoint*>(&window->form()) : nullptr)
      pilot->CreatePilotPointArray();
  };
  // The area dialogs' "R" and "DB" buttons open the range dialog and the media database that
  // the line dialogs use.
  AreaFormTools tools;
  tools.enableRange = [&st](int typeId, int index) {
    frmAssignRangeInterface* range = st.windows.rangeDialog;
    return range != nullptr && range->EnableRange(typeId, index);
  };
  tools.importAllFromGMDB = [&st] {
    MediumChoice choice;
    frmGMDatabaseInterface::Medium medium;
    if (st.windows.mediaDatabase != nullptr && st.windows.mediaDatabase->ImportAllFromGMDB(medium)) {
      choice.accepted = true;
      choice.name = medium.name;
      choice.horizontalK = medium.conductivity;
      choice.verticalK = medium.verticalConductivity;
      choice.porosity = medium.porosity;
      choice.storage = medium.storage;
    }
    return choice;
  };
  areaDialogs_->SetTools(tools);
}

void KorvaneApplication::Start(const std::string& commandLine) { program_.Start(commandLine); }

}  // namespace korvane
