// Korvane, the interactive program.
#include <QApplication>

#include "calibration/ui/calibrationwindows.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/lines/ui/linedialogs.h"
#include "editors/ui/elementdialogregistry.h"
#include "workspace/ui/formregistry.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/korvaneprogram.h"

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
  korvane::LineDialogs lineDialogs(program.state(), &program.mainWindow());
  lineDialogs.RegisterWith(elementDialogs);
  korvane::CalibrationWindows calibrationWindows(program.state(), &program.mainWindow());
  calibrationWindows.RegisterWith(elementDialogs);
  korvane::AreaDialogs areaDialogs(program.state(), &program.mainWindow(), &elementDialogs);
  program.state().windows.elementDialogs = &areaDialogs;
  program.Start(korvane::CommandLineOf(argc, argv));
  return QApplication::exec();
}
