// Korvane, the interactive program.
#include <QApplication>

#include "model/state.h"
#include "platform/ui/qtdialogs.h"
#include "workspace/ui/frm_Main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");

  korvane::State state;
  korvane::frm_Main mainWindow;
  korvane::platform::QtDialogs dialogs(&mainWindow);
  state.platform.dialogs = &dialogs;

  mainWindow.showMaximized();
  return QApplication::exec();
}
