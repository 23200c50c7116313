// Pellock, the shapefile-to-BNA converter: its whole command line is the path of the BNA file
// to write. It asks for the shapefile, converts it, reports the outcome and ends.
#include <string>
#include <vector>

#include <QApplication>

#include "pellock.h"
#include "ui/qtpellockdialogs.h"

int main(int argc, char** argv) {
  // Taken before Qt reads its own options from the command line.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  QApplication application(argc, argv);
  QApplication::setApplicationName(pellock::kProgramTitle);
  pellock::QtPellockDialogs dialogs;
  pellock::frmPellock::Load(arguments, QCoreApplication::applicationDirPath().toStdString(), dialogs);
  return 0;
}
