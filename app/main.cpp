// Korvane, the interactive program.
#include <QApplication>

#include <filesystem>
#include <utility>

#include "calibration/ui/calibrationwindows.h"
#include "editors/areas/areashapefiles.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/lines/elementshapefiles.h"
#include "editors/lines/ui/linedialogs.h"
#include "editors/particles/ui/particlewindows.h"
#include "editors/ui/elementdialogregistry.h"
#include "gis/modShapefileExport.h"
#include "gis/ui/frmBasemap.h"
#include "gis/ui/frmGW_BasemapList.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "runs/ui/frmViewInconsistentHeadsWindow.h"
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
  korvane::ParticleDialogs particleDialogs(program.state(), &program.mainWindow());
  particleDialogs.RegisterWith(elementDialogs);
  korvane::frmViewInconsistentHeadsWindow headsRepair(program.state(), &program.mainWindow());
  program.state().windows.inconsistentHeads = &headsRepair;
  korvane::CalibrationWindows calibrationWindows(program.state(), &program.mainWindow());
  calibrationWindows.RegisterWith(elementDialogs);
  // The geologic media database, the boreholes and the cross-section viewer.
  korvane::XSectionWindows xsectionWindows(program.state(), &program.mainWindow());
  xsectionWindows.RegisterWith(elementDialogs);
  korvane::AreaDialogs areaDialogs(program.state(), &program.mainWindow(), &elementDialogs);
  program.state().windows.elementDialogs = &areaDialogs;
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
  program.Start(korvane::CommandLineOf(argc, argv));
  if (program.mapWindow() != nullptr) xsectionWindows.AttachMap(*program.mapWindow());
  xsectionWindows.viewer.progress = &program.engineProgress();
  return QApplication::exec();
}
