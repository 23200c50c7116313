// Korvane, the interactive program.
#include <QApplication>

#include "workspace/ui/korvaneprogram.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");

  korvane::ProgramOptions options;
  options.programFolder = QCoreApplication::applicationDirPath().toStdString();
  korvane::KorvaneProgram program(options);
  program.Start(korvane::CommandLineOf(argc, argv));
  return QApplication::exec();
}
