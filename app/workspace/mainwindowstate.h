// What the main window keeps between its uses: the state of every item of its menu bar (one
// entry per row of the menu table, in the table's order), the folder its file dialog last
// opened in, the cascade of the text viewers, the flags its commands set, and the operations of
// other areas that its commands call (a test replaces them; an empty one is not built yet).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvane {

struct WorkspaceAreaState;

// The state of one menu item as the window shows it.
struct MenuItemState {
  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
};

// Operations of areas above the workspace, or not built yet, that the menu commands call.
struct MainMenuOperations {
  // modCheckInput.CheckModel on the program's check lists, telling when nothing was found.
  std::function<void(WorkspaceAreaState&)> CheckModel;
  // modExecuteEngine.ExecuteEngine (solve, grid, track, transport, moment).
  std::function<void(WorkspaceAreaState&, bool, bool, bool, bool, bool)> ExecuteEngine;
  // frmElemRiver.AssignDEMelevs (river) and the lake dialogs' AssignDEMelevs (type, lake).
  std::function<void(WorkspaceAreaState&, int)> AssignRiverElevations;
  std::function<void(WorkspaceAreaState&, int, int)> AssignLakeElevations;
  // modShapefile.ExportToShapefiles (type).
  std::function<void(WorkspaceAreaState&, int)> ExportToShapefiles;
  // frmBasemap.ImportBaseMap and modSurferInterface.ImportDEM, which the creation wizard offers.
  std::function<void(WorkspaceAreaState&)> ImportBaseMap;
  std::function<void(WorkspaceAreaState&)> ImportDEM;
  // The observations' grids: the observed-head grid and the estimated model error.
  std::function<void(WorkspaceAreaState&)> CreateObservedHeadsGrid;
  std::function<void(WorkspaceAreaState&)> CreateHeadDiffGrid;
  // frmPelvaneWizard.ExecutePelvane: a calibration run.
  std::function<void(WorkspaceAreaState&)> ExecutePelvane;
  // The transport mesh: modMesh.LoadTriangularMesh and SaveTriangularMeshAs ("ConcMesh"), its
  // display from ConcMesh.ftm and its export as a finite-element problem file.
  std::function<void(WorkspaceAreaState&)> LoadMesh;
  std::function<void(WorkspaceAreaState&)> SaveMeshAs;
  std::function<void(WorkspaceAreaState&)> PlotMesh;
  std::function<void(WorkspaceAreaState&)> ExportFEFlow;
  // frmElemMLAquifer.EnableTimML: stores the TimML flag and shows or hides the TimML commands.
  std::function<void(WorkspaceAreaState&, bool)> EnableTimML;
  // frmTransportParams.EnableBrantle and frmPelvaneWizard.EnablePelvane: show (or hide) the
  // transport and the calibration commands; the start calls them before it disables the
  // model's controls.
  std::function<void(WorkspaceAreaState&, bool)> EnableBrantle;
  std::function<void(WorkspaceAreaState&, bool)> EnablePelvane;
  // frmElemPilotPoint.CreatePilotPointArray: a regular array of pilot points over the model.
  std::function<void(WorkspaceAreaState&)> CreatePilotPointArray;
};

struct MainWindowState {
  std::vector<MenuItemState> Menu;  // filled from the menu table when the window loads
  // The folder the shared file dialog opens in when a command leaves it as it was.
  std::filesystem::path DialogFolder;
  // The offset step (0 to 5) of the next text viewer.
  int DocumentCascadeStep = 0;
  // A transport diagnostics run started from the menu is in progress.
  bool DiagnosticsRun = false;
  // A transport mesh boundary has been specified.
  bool TransportMeshDefined = false;
  MainMenuOperations Operations;
  // The web pages of the downloads and of a PDF reader.
  std::string DemDownloadAddress = "https://apps.nationalmap.gov/downloader/";
  std::string BasemapDownloadAddress = "https://www.census.gov/geographies/mapping-files.html";
  std::string PdfReaderAddress = "https://get.adobe.com/reader/";
};

}  // namespace korvane
