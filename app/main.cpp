// Korvane, the interactive program.
#include <QApplication>

#include "editors/areas/ui/areadialogs.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/korvaneprogram.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");

  korvane::ProgramOptions options;
  options.programFolder = QCoreApplication::applicationDirPath().toStdString();
  korvane::KorvaneProgram program(options);
  // The area element dialogs, found by their form names; other forms go on to what was there.
  korvane::AreaDialogs areaDialogs(program.state(), &program.mainWindow(),
                                   program.state().windows.elementDialogs);
  program.state().windows.elementDialogs = &areaDialogs;
  program.Start(korvane::CommandLineOf(argc, argv));
  return QApplication::exec();
}
