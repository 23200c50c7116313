// Korvane, the interactive program.
#include <QApplication>

#include "editors/lines/ui/linedialogs.h"
#include "editors/ui/elementdialogregistry.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/korvaneprogram.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");

  korvane::ProgramOptions options;
  options.programFolder = QCoreApplication::applicationDirPath().toStdString();
  korvane::KorvaneProgram program(options);
  // The element dialogs, which the element registry opens by their form names.
  korvane::ElementDialogRegistry elementDialogs;
  korvane::LineDialogs lineDialogs(program.state(), &program.mainWindow());
  lineDialogs.RegisterWith(elementDialogs);
  program.state().windows.elementDialogs = &elementDialogs;
  program.Start(korvane::CommandLineOf(argc, argv));
  return QApplication::exec();
}
