#include "workspace/ui/korvaneprogram.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>

#include "mapwindow/ui/frm_GraphicsWindow.h"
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

namespace korvane {

namespace {

std::filesystem::path SettingsPath(const ProgramOptions& options) {
  if (!options.settingsFile.empty()) return options.settingsFile;
  const std::filesystem::path config =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  return platform::SettingsFileLocation(options.programFolder, config, "Korvane.ini");
}

}  // namespace

KorvaneProgram::KorvaneProgram(const ProgramOptions& options)
    : settings_(std::make_unique<platform::ProfileFile>(SettingsPath(options))),
      main_(std::make_unique<frm_Main>()),
      dialogs_(std::make_unique<platform::QtDialogs>(main_.get())),
      shell_(std::make_unique<platform::QtShell>()),
      images_(std::make_unique<platform::QtImages>()) {
  modFileManagement::SetProgramFolders(st_, options.programFolder);
  st_.workspace.UserDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  st_.forms.program.SplashMilliseconds = options.splashMilliseconds;
  st_.platform.dialogs = dialogs_.get();
  st_.platform.shell = shell_.get();
  st_.platform.images = images_.get();
  st_.platform.settings = settings_.get();
  st_.windows.mainWindow = main_.get();
  // Closing the frame keeps the session's settings; the rest of the shutdown is the frame's.
  main_->SetCloseHandler([this] { modIniFile::SaveSessionSettings(st_); });
}

KorvaneProgram::~KorvaneProgram() = default;

void KorvaneProgram::Start(const std::string& commandLine) { modMain::Main(st_, commandLine, this); }

void KorvaneProgram::CreateWindows() {
  progress_ = std::make_unique<frm_ProgressBarWindow>(st_, main_.get());
  manager_ = std::make_unique<frmModelManager::ManagerWindow>(st_);
  colours_ = std::make_unique<frmSettings_Colors::ColourSettingsWindow>(st_);
  st_.windows.progressBar = progress_.get();
  st_.windows.modelManager = manager_.get();
  st_.windows.colourSettings = colours_.get();
  map_ = std::make_unique<frm_GraphicsWindow>(st_);
  st_.windows.graphicsWindow = map_.get();
  main_->mdiArea()->addSubWindow(map_.get())->show();
}

// The File menu is not built yet, so there is no "Model Creation Wizard..." entry to decorate.
void KorvaneProgram::SetMenuBitmap() {}

void KorvaneProgram::ShowMainWindow() { main_->show(); }

void KorvaneProgram::ShowSplash() {
  frm_Splash splash(main_.get());
  splash.ShowFor(st_.forms.program.SplashMilliseconds);
}

std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace korvane
