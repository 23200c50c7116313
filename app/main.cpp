// Korvane, the interactive program.
#include <QApplication>

#include "model/modEditElementsHelp.h"
#include "modelfile/modModelFolderFiles.h"
#include "platform/ui/qtdialogs.h"
#include "platform/ui/qtimages.h"
#include "platform/ui/qtshell.h"
#include "state/state.h"
#include "workspace/ui/frm_Main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvane");

  korvane::State state;
  korvane::modFileManagement::SetProgramFolders(state, QCoreApplication::applicationDirPath().toStdString());
  korvane::frm_Main mainWindow;
  korvane::platform::QtDialogs dialogs(&mainWindow);
  korvane::platform::QtShell shell;
  korvane::platform::QtImages images;
  state.platform.dialogs = &dialogs;
  state.platform.shell = &shell;
  state.platform.images = &images;
  state.windows.mainWindow = &mainWindow;
  korvane::modEditElements::SetStatusHint(state, 0, 7, false);

  mainWindow.showMaximized();
  return QApplication::exec();
}
