// The interactive program as one object: the workspace's program with every window group,
// registry and operation of the areas above it wired in. app/main.cpp and the program's tests
// start exactly this object; a test replaces only the platform services (ProgramOptions).
#pragma once

#include <memory>
#include <string>

#include "gis/modShapefileExport.h"
#include "workspace/ui/korvaneprogram.h"

namespace korvane {

class AreaDialogs;
class CalibrationWindows;
class ElementDialogRegistry;
class LineDialogs;
class MeshWindows;
class ParticleDialogs;
class TransportWindows;
class XSectionWindows;
class frmGW_BasemapListWindow;
class frmSettings_LabelsWindow;
class frmSettings_SnapEditWindow;
class frmViewInconsistentHeadsWindow;
namespace modGridFiles {
class GridFiles;
}

class KorvaneApplication {
 public:
  explicit KorvaneApplication(const ProgramOptions& options);
  ~KorvaneApplication();
  KorvaneApplication(const KorvaneApplication&) = delete;
  KorvaneApplication& operator=(const KorvaneApplication&) = delete;

  // The program's start with the command line (the text after the program's name): the
  // windows, the settings, the main window and the model named on it.
  void Start(const std::string& commandLine);

  KorvaneProgram& program() { return program_; }
  State& state() { return program_.state(); }
  frm_Main& mainWindow() { return program_.mainWindow(); }
  frm_GraphicsWindow* mapWindow() { return program_.mapWindow(); }
  frm_ObjectManagerWindow& objectTree() { return program_.objectTree(); }
  // The element dialogs by their form names, in front of the program's own windows.
  ElementDialogRegistry& elementDialogs() { return *elementDialogs_; }
  LineDialogs& lineDialogs() { return *lineDialogs_; }
  AreaDialogs& areaDialogs() { return *areaDialogs_; }
  ParticleDialogs& particleDialogs() { return *particleDialogs_; }
  CalibrationWindows& calibrationWindows() { return *calibrationWindows_; }
  TransportWindows& transportWindows() { return *transportWindows_; }
  XSectionWindows& xsectionWindows() { return *xsectionWindows_; }
  MeshWindows& meshWindows() { return *meshWindows_; }
  frmGW_BasemapListWindow& basemapList() { return *basemapList_; }
  frmSettings_SnapEditWindow& snapSettings() { return *snapSettings_; }
  frmSettings_LabelsWindow& labelSettings() { return *labelSettings_; }

 private:
  void WireOperations();
  void RegisterGisWindows();
  // The map's settings windows (snap and pick, labels) and its zoom-to-coordinates dialog,
  // shown by the View and Options menus.
  void WireSettingsWindows();
  // What the element dialogs and the commands on elements reach of other windows: the DEM
  // elevations of rivers and lakes, the range dialog and media database of the area dialogs, the
  // pilot point array.
  void WireElementTools();

  // The program goes last: the windows below belong to its main window and state.
  KorvaneProgram program_;
  std::unique_ptr<ElementDialogRegistry> elementDialogs_;
  std::unique_ptr<LineDialogs> lineDialogs_;
  std::unique_ptr<ParticleDialogs> particleDialogs_;
  std::unique_ptr<frmViewInconsistentHeadsWindow> headsRepair_;
  std::unique_ptr<CalibrationWindows> calibrationWindows_;
  std::unique_ptr<TransportWindows> transportWindows_;
  std::unique_ptr<modGridFiles::GridFiles> gridFiles_;
  std::unique_ptr<XSectionWindows> xsectionWindows_;
  std::unique_ptr<AreaDialogs> areaDialogs_;
  std::unique_ptr<MeshWindows> meshWindows_;
  // The element groups' shapefile writers, by element type, for "Export Elements to Shapefiles".
  modShapefile::GroupShapefileWriters shapefileWriters_;
  std::unique_ptr<frmGW_BasemapListWindow> basemapList_;
  std::unique_ptr<frmSettings_SnapEditWindow> snapSettings_;
  std::unique_ptr<frmSettings_LabelsWindow> labelSettings_;
};

}  // namespace korvane
