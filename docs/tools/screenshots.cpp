// Takes the manual's pictures from the program: starts Korvane as app/main.cpp does, in a
// scratch program folder that holds the engine, walks a modelling job on the Dam example
// through the menus and grabs the windows on the way.
//
//   korvane_screenshots <examples folder> <engine program> <pictures folder>
//
// Run on the offscreen platform (docs/make-screenshots.sh does). Message boxes are answered
// with their default button and their texts printed, so that nothing waits for a user.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <algorithm>

#include "model/ElementDialogsInterface.h"
#include "platform/dialogs.h"
#include "program/ui/korvaneapplication.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "workspace/ui/frm_Main.h"

namespace {

namespace fs = std::filesystem;
using namespace korvane;

// Message boxes answered with their default button and their texts printed; the file dialogs
// answer with the file queued for them.
class DefaultDialogs : public platform::Dialogs {
 public:
  std::string nextFile;
  platform::Answer MessageBox(const std::string& text, int flags, const std::string&) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    return platform::DefaultAnswer(flags);
  }
  std::string InputBox(const std::string&, const std::string&, const std::string& defaultText) override {
    return defaultText;
  }
  std::string OpenFile(const platform::OpenFileRequest&) override { return std::exchange(nextFile, {}); }
  std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }
};

fs::path pictures;
int failures = 0;

// A picture of the window in at most 256 colours, which keeps the files small.
void Save(QWidget& window, const char* name) {
  QApplication::processEvents();
  const QImage image = window.grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  const fs::path file = pictures / name;
  if (!image.save(QString::fromStdString(file.string()))) {
    std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
    ++failures;
  }
}

// Runs the action on the next window that shows (one that waits in its own event loop); the
// action closes it.
void WhenShown(std::function<void(QWidget&)> action) {
  const QWidgetList before = QApplication::topLevelWidgets();
  std::vector<QWidget*> shown;
  for (QWidget* w : before)
    if (w->isVisible()) shown.push_back(w);
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, shown, action] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || std::find(shown.begin(), shown.end(), w) != shown.end()) continue;
      timer->stop();
      timer->deleteLater();
      action(*w);
      return;
    }
  });
  timer->start();
}

void Choose(frm_Main& frame, const char* control, int index = -1) {
  QAction* action = frame.menuAction(control, index);
  if (action == nullptr || !action->isEnabled()) {
    std::fprintf(stderr, "the menu item %s is not there or not enabled\n", control);
    ++failures;
    return;
  }
  action->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");
  if (argc != 4) {
    std::fprintf(stderr, "usage: korvane_screenshots <examples folder> <engine program> <pictures folder>\n");
    return 2;
  }
  const fs::path examples = fs::absolute(argv[1]);
  const fs::path engine = fs::absolute(argv[2]);
  pictures = fs::absolute(argv[3]);
  fs::create_directories(pictures);

  const fs::path scratch = fs::temp_directory_path() / ("korvane-screenshots-" + std::to_string(QCoreApplication::applicationPid()));
  const fs::path program = scratch / "program";
  const fs::path models = scratch / "models";
  fs::create_directories(program);
  fs::create_directories(models / "Dam");
  fs::create_symlink(engine, program / "tovel");
  for (const char* file : {"Dam.fwl", "Dam.brl"}) fs::copy_file(examples / "Dam" / file, models / "Dam" / file);

  DefaultDialogs dialogs;
  ProgramOptions options;
  options.programFolder = program;
  options.settingsFile = scratch / "Korvane.ini";
  options.splashMilliseconds = 0;
  options.dialogs = &dialogs;
  {
    KorvaneApplication korvane(options);
    // The example, opened as the command line opens it.
    korvane.Start("\"" + (models / "Dam" / "Dam.fwl").string() + "\"");
    State& st = korvane.state();
    st.workspace.DefaultModelDirectory = models;
    frm_Main& frame = korvane.mainWindow();
    frame.resize(1100, 760);
    frame.show();
    Save(frame, "model.png");

    WhenShown([](QWidget& dialog) {
      Save(dialog, "aquifer.png");
      dialog.close();
    });
    Choose(frame, "mnuCreateAquifer");

    st.windows.elementDialogs->SetDialogIndex("frmElemRiver", 0);
    WhenShown([](QWidget& dialog) {
      Save(dialog, "river.png");
      dialog.close();
    });
    st.windows.elementDialogs->ShowDialog("frmElemRiver", true);

    // Capture zones of both wells: the map's Capt All box, with the proposed number of particles.
    if (auto* capture = qobject_cast<QCheckBox*>(korvane.mapWindow()->controlWidget("chkCaptAllEnable")))
      capture->click();

    // Execute > Solve Grid and Track with the engine, the progress window grabbed once the run
    // has finished.
    frmEngine_ProgressWindow& progress = korvane.program().engineProgress();
    auto* watch = new QTimer;
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, [&progress, watch] {
      if (!progress.isVisible() || progress.run() == nullptr || !progress.run()->Finished()) return;
      watch->stop();
      watch->deleteLater();
      Save(progress, "progress.png");
      progress.cmdClose()->click();
    });
    watch->start();
    Choose(frame, "mnuSolveGridTrack");

    Choose(frame, "mnuPlotHead");
    Choose(frame, "mnuPlotParticles");
    Save(frame, "results.png");

    // A new model through the wizard (a window beside the others): its first step.
    bool grabbed = false;
    WhenShown([&grabbed](QWidget& wizard) {
      Save(wizard, "wizard.png");
      wizard.close();
      grabbed = true;
    });
    Choose(frame, "mnuCreationWizard");
    QElapsedTimer waited;
    waited.start();
    while (!grabbed && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!grabbed) {
      std::fprintf(stderr, "the creation wizard did not show\n");
      ++failures;
    }
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return failures == 0 ? 0 : 1;
}
