// Runner of the window tests: a QApplication on the offscreen platform (unless the environment
// names another) in the program's font (Pellock's tests, built with UITEST_DESKTOP_FONT, keep the
// desktop's), then every GoogleTest case.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <gtest/gtest.h>

#ifndef UITEST_DESKTOP_FONT
#include "platform/ui/programapplication.h"
#include "platform/ui/programfont.h"
#endif

namespace {

// The offscreen screen as large as the desktop the program is looked at on (1600 x 1000 at 96
// dots per inch), so that a maximised frame leaves its windows the room they have there.
// The configuration file it writes, read when the application starts; empty for another platform.
QString DesktopSizedOffscreenScreen() {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return {};
  const QString config =
      QDir::temp().filePath(QStringLiteral("korvane-offscreen-%1.json").arg(QCoreApplication::applicationPid()));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  file.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString screenConfig = DesktopSizedOffscreenScreen();
#ifndef UITEST_DESKTOP_FONT
  // Korvane's window tests run in the program's own application object, as app/main.cpp does.
  korvane::platform::ProgramApplication application(argc, argv);
#else
  QApplication application(argc, argv);
#endif
  if (!screenConfig.isEmpty()) QFile::remove(screenConfig);
#ifndef UITEST_DESKTOP_FONT
  // The windows are measured and drawn in the font the program uses.
  korvane::platform::UseProgramFont();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
