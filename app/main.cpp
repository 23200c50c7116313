// Korvane, the interactive program.
#include <QApplication>

#include "platform/ui/programapplication.h"
#include "program/ui/korvaneapplication.h"

// Qt can report the executable's folder only once the application object exists, so the options
// are filled after it and before the constructor that takes them.
int main(int argc, char** argv) {
  korvane::platform::ProgramApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");
  korvane::ProgramOptions options;
  options.programFolder = QCoreApplication::applicationDirPath().toStdString();
  korvane::KorvaneApplication program(options);
  program.Start(korvane::CommandLineOf(argc, argv));
  return QApplication::exec();
}
