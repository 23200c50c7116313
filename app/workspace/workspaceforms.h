// What the workspace's long-lived windows keep between their uses, and the program settings of
// the workspace (workspace). The windows' logic (frmModelManager, frmModelProperties,
// frmFolderSelect, frmUnitsCalculator, frmSettings_Colors) works on these records; a window
// shows them and writes each edit back through that logic.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "model/frm_MainInterface.h"
#include "model/modelstate.h"
#include "platform/colour.h"
#include "workspace/mainwindowstate.h"

namespace korvane {

// Program-wide settings of the workspace beside the folders of WorkspaceState.
struct ProgramSettings {
  std::filesystem::path HelpFile;
  // The menu entries of unfinished features are hidden (WorkspaceState::BetaMenusShown is its
  // opposite), and the hidden research mode is off.
  bool BetaMenusHidden = true;
  bool TwexMode = false;
  // The user has confirmed that Golden Software Surfer 7 or later is installed.
  bool SurferExists = false;
  // The question whether Surfer is installed has come in this run (never stored).
  bool SurferAsked = false;
  // The map window's size in twips: the start-up layout's and the settings file's; applied to
  // the window when there is one, and what the settings file keeps when there is none.
  int MapWindowHeight = 10095;
  int MapWindowWidth = 11650;
  // How long the splash window stays at start-up.
  int SplashMilliseconds = 2000;
  // Text viewer windows opened so far.
  int OpenDocumentCount = 0;
  // Set by the progress window's Cancel; read and cleared by its UpdateValue only.
  bool ProgressCancelled = false;
};

// One tab of the model manager; Image 1 marks the active model, 2 the others, 0 none (tabs
// after the fourth).
struct ModelTab {
  std::string Caption;
  int Image = 0;
  bool operator==(const ModelTab&) const = default;
};

// The model manager: its tabs (tab k shows model k - 1 while every model has its tab), the
// selected tab (1-based, 0 none), the facts shown of the selected model (file, last change,
// author, units), its buttons and the recent-models entries of the main menu.
struct ModelManagerState {
  std::vector<ModelTab> Tabs;
  int SelectedTab = 0;
  int ModelView = 0;  // the model whose tab is selected
  std::array<std::string, 4> ModelInfo;
  bool LoadEnabled = false;
  std::string LoadCaption = "Activate";
  bool RemoveEnabled = false;
  std::string RemoveCaption = "Remove Model";
  bool DetailsVisible = false;  // the Activate button, the facts and the screenshot
  std::array<RecentModelEntry, 4> Recent;
  std::array<int, 5> RecentModelIndex{};
};

// The model properties window: its mode, the model it shows and its fields as its last
// activation filled them.
struct ModelPropertiesState {
  bool Adding = false;
  int ShownModelIndex = 0;
  // The model being added is a new, empty one (not a model read from a file and handed over
  // for its properties): Accept empties the store before the model's file is written.
  bool NewEmptyModel = false;
  std::array<std::string, 4> Fields;  // name, author, description, folder
  std::array<std::string, 2> Dates;   // created, last modified
  int LengthPosition = 0;             // 0 "(none)", 1 "meters", 2 "feet"
  int TimePosition = 0;               // the time code itself
  bool NameEnabled = false;
  bool UnitsEditable = false;
  bool FolderButtonVisible = false;
  bool CancelVisible = false;
  std::string FolderLabel = "Folder:";
  int Height = 3870;
  int Width = 8805;
};

// The folder picker: what it is for (0 the folder above a new model's folder, 1 the default
// model folder), the folder shown and the texts of the window.
struct FolderSelectState {
  int FolderSelectionType = 0;
  std::filesystem::path Folder;
  std::string Text;
  std::string Caption = " Select Folder";
  std::string Label;
};

// The units calculator: the units converted from and to, the kind of the value, the last
// result and what the last caller asked for, and the state of the window's controls.
struct UnitsCalculatorState {
  bool ConvertToMetresDays = false;
  int FromLengthUnit = 3;
  int FromTimeUnit = 2;
  int ToLengthUnit = 3;
  int ToTimeUnit = 2;
  int CurrentKind = 2;
  double ConvertedValue = 0.0;
  int RequestedKind = 0;
  bool Applied = false;

  std::string ToConvert = "0.0";
  std::string Converted = "0.0";
  bool PreserveSignificantFigures = true;
  bool ConvertToVisible = true;  // the frames of the target units and of the kinds
  bool UnitsVisible = true;
  std::string UnitsLittle = "[L/T]";
  std::string ConvertToLittle = "[L/T]";
  std::string LengthFrameCaption = "Length Units";
  std::array<std::string, 8> LengthCaptions{"miles", "kilometers", "meters", "yards",
                                            "feet",  "inches",     "centimeters", "millimeters"};
  bool VolumeUnitsVisible = false;  // "Gallons" and "Liters"
  bool LengthFramesVisible = true;
  bool TimeFramesVisible = true;
};

// The colour settings window: the feature chosen in its list, its swatch and the custom colour
// of the last palette button.
struct ColourWindowState {
  int SelectedFeature = 0;
  Colour Swatch = 0;
  Colour CustomColour = RGB(0, 128, 128);
};

// The model creation wizard: its page (1 to 8), whether the page's main action was used, and
// the folder above the new model's folder as its page 1 shows it.
struct CreationWizardState {
  int Step = 1;
  bool StepDone = false;
  std::string FolderAbove;
  int Precision = 3;  // the slider, 1 (low) to 5 (high)
};

struct WorkspaceForms {
  ProgramSettings program;
  ModelManagerState modelManager;
  ModelPropertiesState modelProperties;
  FolderSelectState folderSelect;
  UnitsCalculatorState unitsCalculator;
  ColourWindowState colourWindow;
  CreationWizardState creationWizard;
  MainWindowState mainWindow;
};

// The state of the workspace area and of the areas above it: the model's state with what the
// workspace's windows keep. The top state, state/state.h, derives from it.
struct WorkspaceAreaState : ModelState {
  WorkspaceForms forms;
};

}  // namespace korvane
