/*
 * Checks the main frame at two levels: as a bare window inside the test process, and as the whole
 * program run as a child process. The hint test also hooks the window into a fresh State, since
 * the hint code is given only the state and reaches the panel through it. The process test takes
 * its executable from the environment and is skipped without one.
 */
#include "workspace/ui/frm_Main.h"

#include <cstdlib>

#include <QLabel>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include "model/modEditElementsHelp.h"
#include "state/state.h"

namespace korvane {
namespace {

TEST(frm_Main, ShowsAnEmptyFrame) {
  frm_Main window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), " Korvane");
  ASSERT_NE(window.mdiArea(), nullptr);
  EXPECT_EQ(window.centralWidget(), window.mdiArea());
  EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
}

TEST(frm_Main, TheFourthStatusPanelShowsTheHints) {
  frm_Main window;
  State st;
  st.windows.mainWindow = &window;
  ASSERT_NE(window.statusPanel(4), nullptr);
  EXPECT_EQ(window.statusPanel(1)->text(), "x-coord");
  EXPECT_EQ(window.statusPanel(4)->toolTip(), "Helpful Hints Window");
  modEditElements::SetStatusHint(st, 0, 7, false);
  EXPECT_EQ(window.statusPanel(4)->text(),
            "Welcome To Korvane, the user-friendly Analytic Element Modeling Interface.");
  modEditElements::SetStatusHint(st, 12, 1, false);
  EXPECT_EQ(window.statusPanel(4)->text(),
            "Creating Elliptical Inhomogeneity: click and release left button to define center. "
            "Move mouse and repeat to define length and width. ");
  // These arguments have no hint, so the earlier text must be overwritten with an empty one, not
  // left standing.
  modEditElements::SetStatusHint(st, 14, 1, false);
  EXPECT_EQ(window.statusPanel(4)->text(), "");
  EXPECT_EQ(window.statusPanel(2)->text(), "y-coord");  // the other panels keep theirs
}

// The program starts and keeps running with its window until it is closed.
TEST(frm_Main, ProgramStarts) {
  const char* program = std::getenv("KORVANE_BIN");
  if (program == nullptr) GTEST_SKIP() << "KORVANE_BIN not set";
  QProcess korvane;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  korvane.setProcessEnvironment(environment);
  korvane.start(program, {});
  ASSERT_TRUE(korvane.waitForStarted(10000));
  // A timeout is the pass here: false means the program is still alive after 1.5 seconds.
  EXPECT_FALSE(korvane.waitForFinished(1500)) << korvane.readAllStandardError().toStdString();
  EXPECT_EQ(korvane.state(), QProcess::Running);
  // terminate() only asks the program to close, so one that ignores it for 5 seconds is killed.
  korvane.terminate();
  if (!korvane.waitForFinished(5000)) {
    korvane.kill();
    korvane.waitForFinished(5000);
  }
}

}  // namespace
}  // namespace korvane
