// The interactive program as one object: its state, the platform services on Qt, the
// long-lived windows, and the start that app/main.cpp and the window tests run.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/state.h"
#include "workspace/modMain.h"

namespace korvane {

namespace platform {
class Dialogs;
class ProfileFile;
class Shell;
class QtDialogs;
class QtEventLoop;
class QtImages;
class QtPrinter;
class QtShell;
}  // namespace platform
namespace frmSettings_Colors {
class ColourSettingsWindow;
}
class DocumentViewers;
class ProgramContainment;
class SurferStandIn;
class FormRegistry;
class frm_GraphicsWindow;
class frm_Main;
class MapPanelCalls;
class frm_ObjectManagerWindow;
class frm_ProgressBarWindow;
class frmCreationWizardWindow;
class frmFolderSelectWindow;
class frmModelManagerWindow;
class frmSettingsColorsWindow;
class frmUnitsCalculatorDialog;
class frmEngine_ProgressWindow;
class frmEngine_BatchModeWindow;
class frmEngine_SolveWindow;
namespace frmEngine_Tracking {
class QuickTracker;
}

struct ProgramOptions {
  // The folder of the program file: the engines, the manuals and by default the settings.
  std::filesystem::path programFolder;
  // The settings file; empty: Korvane.ini in the program folder when it can be written there,
  // else in the user's configuration folder.
  std::filesystem::path settingsFile;
  // How long the splash window stays.
  int splashMilliseconds = 2000;
  // The platform services a test replaces: the message boxes, input boxes and file dialogs,
  // and the shell. Null: the window system's.
  platform::Dialogs* dialogs = nullptr;
  platform::Shell* shell = nullptr;
};

class KorvaneProgram : public modMain::ProgramWindowsInterface {
 public:
  explicit KorvaneProgram(const ProgramOptions& options);
  ~KorvaneProgram() override;
  KorvaneProgram(const KorvaneProgram&) = delete;
  KorvaneProgram& operator=(const KorvaneProgram&) = delete;

  // Runs the program's start with the command line (the text after the program's name).
  void Start(const std::string& commandLine);

  State& state() { return st_; }
  frm_Main& mainWindow() { return *main_; }
  frm_ProgressBarWindow& progressBar() { return *progress_; }
  frm_GraphicsWindow* mapWindow() { return map_.get(); }
  frm_ObjectManagerWindow& objectTree() { return *tree_; }
  frmModelManagerWindow& modelManager() { return *manager_; }
  frmFolderSelectWindow& folderPicker() { return *folderSelect_; }
  frmUnitsCalculatorDialog& unitsCalculator() { return *calculator_; }
  frmSettingsColorsWindow& colourWindow() { return *colourWindow_; }
  frmCreationWizardWindow& creationWizard() { return *wizard_; }
  // The windows shown by name that the program itself holds (frm_About).
  FormRegistry& forms() { return *forms_; }
  // The engine progress window that follows every run.
  frmEngine_ProgressWindow& engineProgress() { return *engineProgress_; }
  // The solution options dialog.
  frmEngine_SolveWindow& solveOptions() { return *solve_; }
  // modExecuteEngine.ExecuteEngine on the program's state and windows.
  void ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment);

  void CreateWindows() override;
  // Run at the end of CreateWindows, when the map and the other long-lived windows exist: the
  // windows of the areas above the workspace attach their tools to them.
  std::vector<std::function<void()>> afterCreateWindows;
  // What the map's panels set in windows of the areas above the workspace before they show
  // them; app/main.cpp gives them (an empty one sets nothing).
  struct PanelWindowCalls {
    // frmTransportReactions.DisableReactions.
    std::function<void()> disableReactions;
    // frmElemAreaSink's leakage switch.
    std::function<void(bool leakage)> setLeakageZone;
  };
  PanelWindowCalls panelWindowCalls;
  void SetMenuBitmap() override;
  void ShowMainWindow() override;
  void ShowSplash() override;

 private:
  void RegisterWorkspaceWindows();
  State st_;
  // What a failed command puts back and how it is told; installed while the program runs.
  std::unique_ptr<ProgramContainment> containment_;
  std::unique_ptr<platform::ProfileFile> settings_;
  std::unique_ptr<frm_Main> main_;
  std::unique_ptr<platform::QtDialogs> dialogs_;
  std::unique_ptr<platform::QtShell> shell_;
  std::unique_ptr<platform::QtImages> images_;
  // Surfer's automation on this platform: the stand-in over GDAL/OGR and the PDF page.
  std::unique_ptr<SurferStandIn> surfer_;
  std::unique_ptr<frm_ProgressBarWindow> progress_;
  std::unique_ptr<frmSettings_Colors::ColourSettingsWindow> colours_;
  std::unique_ptr<frmFolderSelectWindow> folderSelect_;
  std::unique_ptr<frmUnitsCalculatorDialog> calculator_;
  std::unique_ptr<frmSettingsColorsWindow> colourWindow_;
  std::unique_ptr<frmCreationWizardWindow> wizard_;
  std::unique_ptr<platform::QtPrinter> printer_;
  std::unique_ptr<FormRegistry> forms_;
  std::unique_ptr<DocumentViewers> documents_;
  // Children of the frame's MDI area (owned here, so they go before the frame).
  std::unique_ptr<frm_GraphicsWindow> map_;
  std::unique_ptr<frm_ObjectManagerWindow> tree_;
  std::unique_ptr<frmModelManagerWindow> manager_;
  std::unique_ptr<frmEngine_ProgressWindow> engineProgress_;
  std::unique_ptr<frmEngine_BatchModeWindow> batch_;
  std::unique_ptr<frmEngine_SolveWindow> solve_;
  // The map's QuickTrack mode tracks on the program's state.
  std::unique_ptr<frmEngine_Tracking::QuickTracker> quickTracker_;
  // The window system's events for long operations, and what the map's panels call.
  std::unique_ptr<platform::QtEventLoop> events_;
  std::unique_ptr<MapPanelCalls> panelCalls_;
  // The map's mass balance button asked for the review of the last run.
  bool progressReview_ = false;
};

// The command line of the process as one text: the arguments after the program's name joined
// by blanks.
std::string CommandLineOf(int argc, char** argv);

}  // namespace korvane
