/*
 * Assembles the interactive program around one State. The constructor makes the platform services
 * and the main frame and puts plain pointers to them into the state; Start then runs modMain::Main
 * inside the containment, and CreateWindows builds the long-lived windows and wires them together.
 * Windows opened by name go through the form registry. Engine runs from the main window, the
 * dialogs and the map's panels all meet in ExecuteEngine.
 */
#include "workspace/ui/korvaneprogram.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QStandardPaths>

#include <utility>

#include "gis/ui/surferstandin.h"
#include "mapwindow/mappanelcalls.h"
#include "platform/ui/entrypoints.h"
#include "platform/ui/programfont.h"
#include "mapwindow/ui/frmViewPointValuesWindow.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "modelfile/modModelFolderFiles.h"
#include "platform/ui/qteventloop.h"
#include "workspace/modModelFolders.h"
#include "platform/profilefile.h"
#include "platform/ui/qtdialogs.h"
#include "platform/ui/qtimages.h"
#include "platform/ui/qtshell.h"
#include "workspace/frmModelManager.h"
#include "workspace/frmSettings_Colors.h"
#include "workspace/modIniFile.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/frm_ProgressBarWindow.h"
#include "workspace/ui/frm_Splash.h"
#include "platform/ui/qtprinter.h"
#include "workspace/ui/formregistry.h"
#include "workspace/ui/frm_About.h"
#include "workspace/ui/frm_DocumentWindow.h"
#include "workspace/ui/frm_ObjectManagerWindow.h"
#include "workspace/ui/frmAdditionalCommandsWindow.h"
#include "workspace/ui/frmCreationWizardWindow.h"
#include "workspace/ui/frmFolderSelectWindow.h"
#include "workspace/ui/frmModelManagerWindow.h"
#include "workspace/ui/frmSettingsColorsWindow.h"
#include "workspace/frmUnitsCalculatorWindow.h"
#include "workspace/ui/frmUnitsCalculatorDialog.h"
#include "workspace/ui/logo.h"
#include "runs/frmEngine_Tracking.h"
#include "runs/modExecuteEngineRun.h"
#include "runs/ui/frmEngine_BatchModeWindow.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "runs/modCheckInput.h"
#include "runs/ui/frmEngine_SolveWindow.h"
#include "runs/ui/frmEngine_TrackingWindow.h"
#include "state/programcontainment.h"

namespace korvane {

namespace {

// The map panels' runs go through the program's runner; what they set in other windows reaches
// those windows: the output times through their registered form, the progress window's review
// through the program, the rest through the calls app/main.cpp gives.
class ProgramPanelCalls : public MapPanelCalls {
 public:
  ProgramPanelCalls(KorvaneProgram& program, State& st, bool& progressReview)
      : program_(program), st_(st), progressReview_(progressReview) {}
  void ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment) override {
    program_.ExecuteEngine(solve, grid, track, transport, moment);
  }
  bool SolutionFileExists() override { return modFileManagement::SolutionFileExists(st_); }
  // frmOutputTimes' index: 0 the transport times, any other the flow times.
  void SetTimesForFlow(bool flow) override {
    // Without a set of element dialogs in the state the request is dropped.
    if (st_.windows.elementDialogs != nullptr)
      st_.windows.elementDialogs->SetDialogIndex("frmOutputTimes", flow ? 1 : 0);
  }
  void DisableReactions() override {
    // The function is looked up at each call, so it may be assigned after this object is made; an
    // empty one is skipped.
    if (program_.panelWindowCalls.disableReactions) program_.panelWindowCalls.disableReactions();
  }
  // The reference leads to the program's own progressReview_, which the frmEngine_Progress form
  // reads and clears when it is next shown.
  void SetProgressReview(bool review) override { progressReview_ = review; }
  void SetLeakageZone(bool leakage) override {
    if (program_.panelWindowCalls.setLeakageZone) program_.panelWindowCalls.setLeakageZone(leakage);
  }

 private:
  KorvaneProgram& program_;
  State& st_;
  bool& progressReview_;
};

// Runs in the constructor's initializer list, so it works from the options alone. Qt derives the
// configuration folder from the application's and organisation's names; names set later do not
// change the path chosen here.
std::filesystem::path SettingsPath(const ProgramOptions& options) {
  if (!options.settingsFile.empty()) return options.settingsFile;
  const std::filesystem::path config =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  return platform::SettingsFileLocation(options.programFolder, config, "Korvane.ini");
}

}  // namespace

// Members are made in the order the header declares them: main_ must stay ahead of dialogs_, which
// takes the frame as its parent, and st_ ahead of containment_, which is built on it.
KorvaneProgram::KorvaneProgram(const ProgramOptions& options)
    : containment_(std::make_unique<ProgramContainment>(st_)),
      settings_(std::make_unique<platform::ProfileFile>(SettingsPath(options))),
      main_(std::make_unique<frm_Main>()),
      dialogs_(std::make_unique<platform::QtDialogs>(main_.get())),
      shell_(std::make_unique<platform::QtShell>()),
      images_(std::make_unique<platform::QtImages>()) {
  platform::InstallContainment(containment_.get());
  // The windows' captions are sized for the program's font (the frame made above takes it too).
  platform::UseProgramFont();
  modFileManagement::SetProgramFolders(st_, options.programFolder);
  st_.workspace.UserDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  st_.forms.program.SplashMilliseconds = options.splashMilliseconds;
  // A service given in the options remains the caller's and must live as long as the program uses
  // it. The Qt one is made in either case but stays out of the state.
  st_.platform.dialogs = options.dialogs != nullptr ? options.dialogs : dialogs_.get();
  st_.platform.shell = options.shell != nullptr ? options.shell : shell_.get();
  st_.platform.images = images_.get();
  surfer_ = std::make_unique<SurferStandIn>(st_);
  st_.platform.automation = surfer_.get();
  st_.platform.settings = settings_.get();
  events_ = std::make_unique<platform::QtEventLoop>();
  st_.platform.events = events_.get();
  st_.windows.mainWindow = main_.get();
  printer_ = std::make_unique<platform::QtPrinter>(main_.get());
  st_.platform.printer = printer_.get();
  forms_ = std::make_unique<FormRegistry>(st_);
  // The box is made for each showing and is gone when exec returns, so it keeps nothing between
  // showings.
  forms_->Register("frm_About", [this](bool) {
    frm_About about(main_.get());
    about.exec();
  });
}

KorvaneProgram::~KorvaneProgram() {
  // Removes only this object's own containment; if another has been installed since, that one
  // stays. Without this the platform would keep a pointer to a destroyed object.
  if (platform::InstalledContainment() == containment_.get()) platform::InstallContainment(nullptr);
}

// The start is the program's first action: the events handled meanwhile (the splash's wait)
// are entry points inside it, and what the containment keeps afterwards is the state the start
// leaves, the model of the command line opened.
void KorvaneProgram::Start(const std::string& commandLine) {
  // Main receives this object as its ProgramWindowsInterface, through which it can reach
  // CreateWindows, ShowSplash and the other overrides.
  containment_->Run("modMain.Main", platform::EntryKind::Action, [&] { modMain::Main(st_, commandLine, this); });
}

// Accessors such as progressBar() and objectTree() need this to have run. The order matters: the
// map comes before the tools and panel calls hung on it, the wizard and the map before the
// registration that connects them, and the engine progress window before any run can start.
void KorvaneProgram::CreateWindows() {
  progress_ = std::make_unique<frm_ProgressBarWindow>(st_, main_.get());
  manager_ = std::make_unique<frmModelManagerWindow>(st_);
  colours_ = std::make_unique<frmSettings_Colors::ColourSettingsWindow>(st_);
  folderSelect_ = std::make_unique<frmFolderSelectWindow>(st_, main_.get());
  calculator_ = std::make_unique<frmUnitsCalculatorDialog>(st_, main_.get());
  colourWindow_ = std::make_unique<frmSettingsColorsWindow>(st_, main_.get());
  wizard_ = std::make_unique<frmCreationWizardWindow>(st_, main_.get());
  st_.windows.folderSelect = folderSelect_.get();
  st_.windows.unitsCalculator = calculator_.get();
  st_.windows.progressBar = progress_.get();
  st_.windows.modelManager = manager_.get();
  st_.windows.colourSettings = colours_.get();

  // A registry set beforehand stays in place; the program's own only fills the gap.
  if (st_.windows.elementDialogs == nullptr) st_.windows.elementDialogs = forms_.get();
  documents_ = std::make_unique<DocumentViewers>(st_, *main_);
  st_.windows.documents = documents_.get();
  map_ = std::make_unique<frm_GraphicsWindow>(st_);
  st_.windows.graphicsWindow = map_.get();
  tree_ = std::make_unique<frm_ObjectManagerWindow>(st_);
  st_.windows.objectManager = tree_.get();
  main_->AddChild(map_.get());
  main_->AddChild(tree_.get());
  main_->AddChild(manager_.get());
  // The picture is grabbed when the manager asks for it, so it shows the map as it is then, not as
  // it is now.
  manager_->SetPictureSource([this] { return map_->picMain()->grab(); });
  quickTracker_ = std::make_unique<frmEngine_Tracking::QuickTracker>(st_);
  map_->tools.tracking = quickTracker_.get();
  panelCalls_ = std::make_unique<ProgramPanelCalls>(*this, st_, progressReview_);
  map_->panelCalls = panelCalls_.get();
  forms_->Register("frmViewPointValues", [this](bool) { map_->pointValues().Open(); });
  // Needs map_ and wizard_, because it connects a button of the one to the other.
  RegisterWorkspaceWindows();
  engineProgress_ = std::make_unique<frmEngine_ProgressWindow>(st_, main_.get());
  // Reads the mode at each call, so a later change of TwexMode takes effect without setting this
  // again.
  engineProgress_->researchMode = [this] { return st_.forms.program.TwexMode; };
  // Shown by name in review mode (the map's mass balance button) it reviews the last run,
  // modeless; otherwise it comes to the front as it stands.
  forms_->Register("frmEngine_Progress", [this](bool) {
    // The exchange clears the flag as it reads it, so a request for review counts for one showing.
    // After SetProgressReview(true) the first showing reviews the run and the next only raises the
    // window.
    if (std::exchange(progressReview_, false)) {
      engineProgress_->ShowReview();
    } else {
      engineProgress_->show();
      engineProgress_->raise();
    }
  });
  // The area state passed in is not used; the run works on the program's whole state.
  st_.forms.mainWindow.Operations.ExecuteEngine = [this](WorkspaceAreaState&, bool solve, bool grid, bool track,
                                                         bool transport, bool moment) {
    ExecuteEngine(solve, grid, track, transport, moment);
  };
  st_.forms.mainWindow.Operations.CheckModel = [this](WorkspaceAreaState&) {
    modCheckInput::CheckModel(st_, st_.checkInput, true);
  };
  // One call shared by the solve, tracking and batch windows, so their runs take the same path as
  // those of the main window.
  const modExecuteEngine::RunCall run = [this](bool solve, bool grid, bool track, bool transport, bool moment) {
    ExecuteEngine(solve, grid, track, transport, moment);
  };
  solve_ = std::make_unique<frmEngine_SolveWindow>(st_, run, main_.get());
  st_.windows.solveDialog = solve_.get();
  forms_->Register("frmEngine_Solve", [this](bool modal) { solve_->ShowDialog(modal); });
  // Captures run by value, because the local variable ends with CreateWindows while the registered
  // form can be opened long afterwards.
  forms_->Register("frmEngine_Tracking", [this, run](bool) {
    frmEngine_TrackingWindow tracking(
        st_, run, [this](const std::string& text, int kind) { return frmUnitsCalculator::ConvertValue(st_, text, kind); },
        main_.get());
    tracking.exec();
  });
  batch_ = std::make_unique<frmEngine_BatchModeWindow>(
      st_, [this](int i) { frmModelManager::ActivateModel(st_, i, false); }, run,
      [this](int i) {
        // The properties window shows the model manager's model in view.
        st_.forms.modelManager.ModelView = i;
        frmModelManager::ShowSelectedProperties(st_);
      },
      main_.get());
  forms_->Register("frmEngine_BatchMode", [this](bool) { batch_->ShowModal(); });
  // The frame gets the state only here, when the pointers to the windows made above are in it.
  main_->SetState(&st_);
  // Runs the attachments in the order they were added. They must be in the list before this point,
  // and none may be empty, since calling an empty std::function throws.
  for (const auto& attach : afterCreateWindows) attach();
}

// The common way into an engine run. It passes on the progress window that CreateWindows makes, so
// that must have run first.
void KorvaneProgram::ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment) {
  // The diagnostics commands of the main window mark their runs in its own state.
  st_.model.DiagnosticsRun = st_.forms.mainWindow.DiagnosticsRun;
  modExecuteEngine::ExecuteEngine(st_, {&st_.checkInput, engineProgress_.get()}, solve, grid, track, transport,
                                  moment);
}

// The workspace's windows that the menus and the core show by name.
void KorvaneProgram::RegisterWorkspaceWindows() {
  forms_->Register("frmSettings_Colors", [this](bool) { colourWindow_->ShowModal(); });
  // Made anew for each showing, unlike the colour window and the wizard, which live as long as the
  // program.
  forms_->Register("frmSettings_AdditionalCommands", [this](bool) {
    frmAdditionalCommandsWindow commands(st_, main_.get());
    commands.exec();
  });
  // The wizard window is kept between calls, which lets Return below bring back what Start began.
  forms_->Register("frmCreationWizard", [this](bool) { wizard_->Start(); });
  // The map's wizard button brings the running wizard back.
  if (auto* back = qobject_cast<QAbstractButton*>(map_->controlWidget("cmdCreationWizard")))
    platform::ConnectEntry(back, &QAbstractButton::clicked, wizard_.get(), [this] { wizard_->Return(); });
}

// The picture of the File menu's seventh entry, "Model Creation Wizard...".
void KorvaneProgram::SetMenuBitmap() {
  // When the frame gives no action for this name, the menu is left as it is.
  if (QAction* wizard = main_->menuAction("mnuCreationWizard")) wizard->setIcon(QIcon(KorvaneLogo(16, 16)));
}

void KorvaneProgram::ShowMainWindow() { main_->show(); }

// Blocks until the splash has had its time, which the constructor took from the options.
void KorvaneProgram::ShowSplash() {
  frm_Splash splash(main_.get());
  splash.ShowFor(st_.forms.program.SplashMilliseconds);
}

std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  // Starts at 1 to leave out the program's name. The arguments "a" and "b" give "a b", joined as
  // they stand with no quotes added; with no arguments the text is empty.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace korvane
