// Korvane, the interactive program.
#include <QApplication>

#include "program/ui/korvaneapplication.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");
  korvane::ProgramOptions options;
  options.programFolder = QCoreApplication::applicationDirPath().toStdString();
  korvane::KorvaneApplication program(options);
  program.Start(korvane::CommandLineOf(argc, argv));
  return QApplication::exec();
}
