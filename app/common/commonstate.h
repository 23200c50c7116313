// The ground of the program's state: the groups that the helpers of common use, which every
// area stands on. The program's title and support contact with the platform services (message
// boxes, the error helper), the number formats (rounding and number texts), the drawing
// target with the pictures of targets 1 to 4 and the map's view (the drawing primitives), and
// the window interfaces, held by pointer. Each area above adds its own groups on top of these
// (geometry/geometrystate.h, model/modelstate.h); the top state, state/state.h, gathers them.
#pragma once

#include <array>
#include <string>

#include "common/georecords.h"

namespace korvane {

namespace platform {
class Automation;
class Dialogs;
class EventLoop;
class Images;
class Printer;
class Picture;
class SettingsFile;
class Shell;
}  // namespace platform

// The window interfaces. Each is declared in the lowest area that calls its window and
// implemented by the window; an area calls only the windows whose interface it may include.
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
class frmViewInconsistentHeadsInterface;
class frmAssignRangeInterface;
class frmAssignConcInterface;
class frmGMDatabaseInterface;
class frm_DocumentInterface;

// The program-wide number formats, set once at start-up.
struct NumberFormats {
  std::string CoordinateFormat = "0.0###";
  std::string ScientificFormat = "0.00e-0";
  std::string ShortFormat = "0.0#";
};

struct PlatformServices {
  platform::Dialogs* dialogs = nullptr;
  platform::Shell* shell = nullptr;
  platform::Printer* printer = nullptr;
  platform::Images* images = nullptr;
  platform::SettingsFile* settings = nullptr;  // Korvane.ini
  platform::Automation* automation = nullptr;  // outside programs by late binding; none when null
  platform::EventLoop* events = nullptr;       // the window system's events and waits; none when null
};

// The drawing layer: the current target and the pictures of targets 1 to 4 (1 the map, 2 its
// thumbnail, 3 the basemap preview, 4 the cross-section); index 0 is unused.
struct GraphicsState {
  int OutputTarget = 0;
  std::array<platform::Picture*, 5> targets{};
};

// The map window's view and the world sizes that each redraw sets from it. The map window
// owns it; the drawing primitives clip text to the view window and geometry draws its symbols
// and picks with the sizes.
struct MapViewState {
  ExtentsRecord ViewWindow;
  ExtentsRecord PreviousViewWindow;  // saved by the zooms in and out, the pans and SetViewWindow
  bool ShowGrid = false;       // the map grid is drawn
  bool ShowTransportMesh = false;  // the transport grid or mesh is drawn
  double SymbolSize = 0.0;     // symbols, decorations and label offsets
  double PickTolerance = 0.0;  // hit-test tolerance and the ring round a selected node
  int DisplayedTimeIndex = 0;  // the output time whose results are shown
  int LegendCount = 0;         // legend boxes drawn since the map was last cleared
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
  // The repair window of the inconsistent heads that the model check finds.
  frmViewInconsistentHeadsInterface* inconsistentHeads = nullptr;
  // The calibration-range, species-concentration and media-database windows of the element
  // dialogs (app/editors).
  frmAssignRangeInterface* rangeDialog = nullptr;
  frmAssignConcInterface* concentrationDialog = nullptr;
  frmGMDatabaseInterface* mediaDatabase = nullptr;
  // The text viewers: a new window for every file shown.
  frm_DocumentInterface* documents = nullptr;
};

struct CommonState {
  std::string AppTitle = "Korvane";  // title of every message box
  std::string SupportContact = "the Korvane developers";
  NumberFormats formats;
  PlatformServices platform;
  GraphicsState graphics;
  MapViewState view;
  WindowInterfaces windows;
};

}  // namespace korvane
