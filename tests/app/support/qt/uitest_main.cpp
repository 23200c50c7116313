// Runner of the window tests: a QApplication on the offscreen platform (unless the environment
// names another) in the program's font, then every GoogleTest case.
#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "platform/ui/programfont.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The windows are measured and drawn in the font the program uses.
  korvane::platform::UseProgramFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
