// Korvane, the interactive program.
#include <QApplication>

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
#include "gis/modShapefileExport.h"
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
#include "workspace/ui/korvaneprogram.h"
#include "xsection/ui/MLSlice.h"
#include "xsection/ui/xsectionwindows.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");

  korvane::ProgramOptions options;
  options.programFolder = QCoreApplication::applicationDirPath().toStdString();
  korvane::KorvaneProgram program(options);
  // The element dialogs, found by their form names: the line dialogs in the registry, the area
  // dialogs in front of it, passing every other form on to the program's own windows.
  korvane::ElementDialogRegistry elementDialogs;
  elementDialogs.SetFallback(&program.forms());
  // The well and layered-aquifer dialogs show the program's level column.
  korvane::LineDialogs lineDialogs(program.state(), &program.mainWindow(), korvane::MLSlice::Make);
  lineDialogs.RegisterWith(elementDialogs);
  // The layered aquifer's switch of the TimML engine, which the start and the colour settings use.
  program.state().forms.mainWindow.Operations.EnableTimML = [&lineDialogs](korvane::WorkspaceAreaState&,
                                                                           bool on) {
    lineDialogs.mlAquifer.logic().EnableTimML(on);
  };
  korvane::ParticleDialogs particleDialogs(program.state(), &program.mainWindow());
  particleDialogs.RegisterWith(elementDialogs);
  korvane::frmViewInconsistentHeadsWindow headsRepair(program.state(), &program.mainWindow());
  program.state().windows.inconsistentHeads = &headsRepair;
  korvane::CalibrationWindows calibrationWindows(program.state(), &program.mainWindow());
  calibrationWindows.RegisterWith(elementDialogs);
  // The transport set-up windows, and the finite-difference grid files they and the model files use.
  korvane::TransportWindows transportWindows(program.state(), &program.mainWindow());
  transportWindows.RegisterWith(elementDialogs);
  korvane::modGridFiles::GridFiles gridFiles(program.state());
  program.state().windows.gridFiles = &gridFiles;
  // The geologic media database, the boreholes and the cross-section viewer.
  korvane::XSectionWindows xsectionWindows(program.state(), &program.mainWindow());
  xsectionWindows.RegisterWith(elementDialogs);
  korvane::AreaDialogs areaDialogs(program.state(), &program.mainWindow(), &elementDialogs,
                                   korvane::MLSlice::Make);
  program.state().windows.elementDialogs = &areaDialogs;
  // What the map's panels set in the reaction and recharge-zone windows before showing them.
  program.panelWindowCalls.disableReactions = [&transportWindows] {
    transportWindows.reactions.logic().DisableReactions();
  };
  program.panelWindowCalls.setLeakageZone = [&areaDialogs](bool leakage) {
    korvane::AreaFormWindow* window = areaDialogs.Window("frmElemAreaSink");
    if (auto* zone = window != nullptr ? dynamic_cast<korvane::frmElemAreaSink*>(&window->form()) : nullptr)
      zone->NewZoneIsLeakage = leakage;
  };
  // The cross-section viewer and the level column attach to the map once it exists.
  program.afterCreateWindows.push_back([&program, &xsectionWindows] {
    if (korvane::frm_GraphicsWindow* map = program.mapWindow()) xsectionWindows.AttachMap(*map);
  });
  // The meshes and grids: the generation dialog runs the engine as the menus do; the tools
  // attach to the map once it exists.
  korvane::MeshWindows meshWindows(
      program.state(),
      [&program](bool solve, bool grid, bool track, bool transport, bool moment) {
        program.ExecuteEngine(solve, grid, track, transport, moment);
      },
      &program.mainWindow());
  meshWindows.RegisterWith(elementDialogs);
  program.afterCreateWindows.push_back([&program, &meshWindows] {
    if (korvane::frm_GraphicsWindow* map = program.mapWindow()) meshWindows.AttachMap(*map);
  });
  // The element groups' shapefile writers, by element type, for "Export Elements to Shapefiles".
  korvane::modShapefile::GroupShapefileWriters shapefileWriters;
  {
    const korvane::State& st = program.state();
    using Writer = bool (*)(const korvane::ModelState&, const std::filesystem::path&);
    const std::pair<int, Writer> groups[] = {
        {1, korvane::elementShapefiles::CreateRiverShapeFile}, {2, korvane::CreateInhomShapefile},
        {3, korvane::elementShapefiles::CreateWellShapefile},  {4, korvane::CreateLakeShapefile},
        {5, korvane::elementShapefiles::CreateThinInhomShapeFile}, {6, korvane::CreateAreaSinkShapefile}};
    for (const auto& [type, write] : groups) {
      shapefileWriters[type] = [&st, write](const std::filesystem::path& folder) { write(st, folder); };
    }
  }
  program.state().forms.mainWindow.Operations.ExportToShapefiles = [&shapefileWriters](korvane::WorkspaceAreaState& st,
                                                                                       int type) {
    korvane::modShapefile::ExportToShapefiles(st, type, shapefileWriters);
  };
  // The basemap windows: the properties of one basemap and the visibility list beside the map.
  korvane::frmGW_BasemapListWindow basemapList(program.state(), &program.mainWindow());
  program.forms().Register("frmGW_BasemapList", [&basemapList](bool) { basemapList.Activate(); });
  program.forms().Register("frmBasemap", [&program](bool) {
    korvane::frmBasemapWindow window(program.state(), program.forms().DialogIndex("frmBasemap"), &program.mainWindow());
    window.exec();
  });
  // The georeferencing window, shown for the rectangle of a picture laid on the map.
  program.forms().Register("frmGeoreference", [&program](bool) {
    korvane::frmGeoreferenceWindow window(program.state(), &program.mainWindow());
    window.exec();
  });
  // The imports that the creation wizard offers.
  program.state().forms.mainWindow.Operations.ImportBaseMap = [](korvane::WorkspaceAreaState& st) {
    korvane::frm_MainMenu::mnuImportBaseMap_Click(st, 0);
  };
  program.state().forms.mainWindow.Operations.ImportDEM = [](korvane::WorkspaceAreaState& st) {
    korvane::frm_MainMenu::mnuImportDEM_Click(st, 0);
  };
  program.Start(korvane::CommandLineOf(argc, argv));
  korvane::modPelvaneRun::EnablePelvane(program.state(), true);
  korvane::modTransportParams::EnableBrantle(program.state(), true);
  xsectionWindows.viewer.progress = &program.engineProgress();
  return QApplication::exec();
}
