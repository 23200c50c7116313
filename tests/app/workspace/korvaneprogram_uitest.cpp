// The program started as app/main.cpp starts it, on the example model; and the start's small
// windows: the splash, the about box and the progress window.
#include "program/ui/korvaneapplication.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "qt/captionfit.h"
#include "qt/programharness.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "platform/ui/programfont.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/ui/frm_About.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/frm_ObjectManagerWindow.h"
#include "workspace/ui/frm_ProgressBarWindow.h"
#include "workspace/ui/frm_Splash.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;

// The program in a scratch program folder, with scripted message boxes and no wait at the
// splash, and a copy of the example model "Dam".
struct ProgramTest : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path model = scratch.path() / "models" / "Dam" / "Dam.fwl";
  doubles::ScriptedDialogs dialogs;

  ProgramTest() {
    fs::create_directories(program);
    fs::create_directories(model.parent_path());
    fs::copy(fs::path(KORVANE_EXAMPLES_DIR) / "Dam", model.parent_path());
  }
  ProgramOptions Options() { return program_tests::TestOptions(program, &dialogs); }
};

TEST_F(ProgramTest, StartsOnTheExampleModel) {
  KorvaneApplication korvane(Options());
  korvane.Start("\"" + model.string() + "\"");
  const State& st = korvane.state();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  ASSERT_EQ(st.workspace.CurrentModelIndex, 0);
  EXPECT_EQ(st.workspace.ActiveModel()->Name, "Dam");
  EXPECT_EQ(st.workspace.ModelDirectory, model.parent_path());
  EXPECT_EQ(st.model.Wells.Count(), 2);
  EXPECT_EQ(st.model.Rivers.Count(), 1);
  EXPECT_EQ(st.model.Wells[1].X, 420.0);
  EXPECT_EQ(st.forms.modelManager.Tabs.size(), 1u);
  EXPECT_TRUE(korvane.mainWindow().isVisible());
  // The model read ends in the map's idle mode, whose hint is empty.
  EXPECT_EQ(korvane.mainWindow().statusPanel(4)->text(), "");
  EXPECT_NE(korvane.mapWindow(), nullptr);
  EXPECT_EQ(korvane.state().windows.graphicsWindow, korvane.mapWindow());

  // Closing the frame keeps the session's two settings.
  EXPECT_FALSE(fs::exists(program / "Korvane.ini"));
  korvane.mainWindow().close();
  EXPECT_EQ(readFile(program / "Korvane.ini"),
            "[Application]\nSurferExists=False\nDefaultDirectory=" + program.string() + "\n");
}

TEST_F(ProgramTest, TheFrameOpensMaximisedAndTheMapLaysItselfOutInIt) {
  KorvaneApplication korvane(Options());
  korvane.Start("\"" + model.string() + "\"");
  QApplication::processEvents();
  frm_Main& frame = korvane.mainWindow();
  EXPECT_TRUE(frame.isMaximized());
  // In the maximised frame a map made taller is cut back to the top of the status bar (in the
  // frame's client area), but never below its smallest height; the object tree stands right of it.
  korvane.mapWindow()->SetHeight(20000);
  QApplication::processEvents();
  const int statusTop = (frame.statusBar()->geometry().top() - frame.centralWidget()->geometry().top()) * 15;
  const platform::TwipsRect map = korvane.mapWindow()->mapLayout().window;
  EXPECT_EQ(map.top, 0);
  EXPECT_EQ(map.left, 0);
  EXPECT_EQ(map.height, std::max(std::min(20000, statusTop), 9960))
      << "frame " << frame.geometry().width() << " x " << frame.geometry().height() << ", status bar at "
      << statusTop << " twips";
  EXPECT_LE(map.width, map.height + 1690);
  const platform::TwipsRect tree = korvane.objectTree().Placement();
  EXPECT_NEAR(tree.left, map.left + map.width, 15);  // within a pixel
}

TEST_F(ProgramTest, TheCaptionsOfTheFrameAndTheMapFitTheirControls) {
  KorvaneApplication korvane(Options());
  korvane.Start("\"" + model.string() + "\"");
  QApplication::processEvents();
  EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), platform::kProgramFontFamily);
  for (QWidget* window : {static_cast<QWidget*>(&korvane.mainWindow()), static_cast<QWidget*>(korvane.mapWindow())}) {
    const auto misfits = window_test::CaptionsThatDoNotFit(*window);
    EXPECT_TRUE(misfits.empty()) << window->objectName().toStdString() << ":\n" << window_test::Describe(misfits);
  }
}

TEST_F(ProgramTest, StartsEmptyWithoutACommandLine) {
  KorvaneApplication korvane(Options());
  korvane.Start("");
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(korvane.state().workspace.CurrentModelIndex, -1);
  EXPECT_FALSE(korvane.mainWindow().menu("mnuView")->isEnabled());
  // The program folder holds no Ferrow engine: Tovel, which comes with the program, is chosen
  // and checked in the engine menu.
  EXPECT_EQ(korvane.state().model.Solution.Engine, Engine::Tovel);
  EXPECT_TRUE(frm_MainMenu::MenuItem(korvane.state(), "mnuTovel").Checked);
  EXPECT_FALSE(frm_MainMenu::MenuItem(korvane.state(), "mnuFerrow").Checked);
}

// The splash window shows the version; with KORVANE_PICTURES set its picture is saved there.
TEST(frm_Splash, ShowsTheVersion) {
  frm_Splash splash;
  splash.ShowFor(0);
  EXPECT_EQ(splash.lblVersion()->text(), "Version 1.04");
  EXPECT_TRUE(splash.lblTitle()->text().startsWith("A graphical user interface for analytic element modeling"));
  EXPECT_FALSE(splash.isVisible());
  if (const char* folder = std::getenv("KORVANE_PICTURES")) {
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    splash.grab().save(QString(folder) + "/splash.png");
    splash.hide();
  }
}

TEST(frm_About, ShowsTheVersionAndCloses) {
  frm_About about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(about.windowTitle(), " About Ferrowvue");
  EXPECT_EQ(about.lblVersion()->text(), "Version 1.04");
  EXPECT_EQ(about.cmdOK()->text(), "Close");
  QTest::mouseClick(about.cmdOK(), Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
}

TEST(frm_ProgressBarWindow, ACancelClickIsReportedOnce) {
  State st;
  frm_ProgressBarWindow window(st);
  window.SetupAndShow("Reading Base Map Roads", 0, 100, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowTitle(), "Reading Base Map Roads");
  EXPECT_TRUE(window.cmdCancel()->isEnabled());
  EXPECT_TRUE(window.UpdateValue(12.5, "x"));
  EXPECT_EQ(window.lblPct()->text(), "12%");
  EXPECT_EQ(window.pbrProg()->value(), 125);
  QTest::mouseClick(window.cmdCancel(), Qt::LeftButton);
  EXPECT_TRUE(window.isVisible());  // Cancel only sets the flag
  EXPECT_FALSE(window.UpdateValue(13.5, "x"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.UpdateValue(14, "x"));

  window.QuickShow("Copying", 1, 2);
  EXPECT_FALSE(window.cmdCancel()->isEnabled());
  EXPECT_EQ(window.lblPct()->text(), "50%");
  window.QuickHide();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace korvane
