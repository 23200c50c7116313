#include "program/ui/korvaneapplication.h"

#include <filesystem>
#include <utility>

#include "calibration/modPelvaneRun.h"
#include "calibration/ui/calibrationwindows.h"
#include "editors/areas/areashapefiles.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/areaformwindow.h"
#include "editors/areas/zoneforms.h"
#include "editors/lines/elementshapefiles.h"
#include "editors/lines/ui/linedialogs.h"
#include "editors/particles/ui/particlewindows.h"
#include "editors/ui/elementdialogregistry.h"
#include "gis/ui/frmBasemap.h"
#include "gis/ui/frmGW_BasemapList.h"
#include "gis/ui/frmGeoreference.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "meshes/modGridFiles.h"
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

void KorvaneApplication::Start(const std::string& commandLine) { program_.Start(commandLine); }

}  // namespace korvane
