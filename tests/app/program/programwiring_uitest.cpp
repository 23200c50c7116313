// The program's windows of the areas above the workspace as the program connects them: the
// map's level column, the map's calls into the output-times, reactions, recharge-zone and
// progress windows, the solution options' output times, and the TimML commands at start-up and
// from the colour settings' key.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/areaformwindow.h"
#include "editors/areas/zoneforms.h"
#include "editors/lines/ui/linedialogs.h"
#include "editors/ui/elementdialogregistry.h"
#include "gis/ui/frmGW_BasemapList.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "model/elementtypes.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "runs/ui/frmEngine_SolveWindow.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "transport/ui/transportwindows.h"
#include "workspace/frmSettings_Colors.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/modIniFile.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/formregistry.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"
#include "xsection/ui/MLSlice.h"
#include "xsection/ui/xsectionwindows.h"

namespace korvane {
namespace {

using window_tests::OnShown;

// The program as app/main.cpp starts it, with no model.
struct WiredProgram : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  doubles::ScriptedDialogs dialogs;
  std::unique_ptr<KorvaneApplication> korvane;

  WiredProgram() {
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(scratch.path(), &dialogs));
    korvane->Start("");
    st().workspace.ModelDirectory = scratch.path();
  }
  State& st() { return korvane->state(); }
  frm_Main& main() { return korvane->mainWindow(); }
  frm_GraphicsWindow& map() { return *korvane->mapWindow(); }
  // Clicks a control of the map with the model's controls enabled.
  void Click(const char* control) {
    modIniFile::EnableModelControls(st(), true);
    auto* button = qobject_cast<QAbstractButton*>(map().controlWidget(control));
    ASSERT_NE(button, nullptr) << control;
    button->click();
  }
};

TEST_F(WiredProgram, TheMapShowsTheProgramsLevelColumn) {
  auto* column = dynamic_cast<MLSlice*>(map().controlWidget("MLSlice1"));
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->parentWidget(), &map());
  EXPECT_NE(map().levelColumn, nullptr);
}

// Every way to the output times opens the one window with the list it is for: the map's
// transport button the transport times, the map's transient button and the solution options'
// "Choose Output Times" the flow times.
TEST_F(WiredProgram, TheOutputTimesOpenWithTheirList) {
  frmOutputTimesWindow& times = korvane->transportWindows().outputTimes;
  const auto opened = [&](const std::function<void()>& open) {
    int flow = -1;
    OnShown(times, [&](QWidget*) {
      flow = times.logic().TimesForFlow() ? 1 : 0;
      times.close();
    });
    open();
    EXPECT_FALSE(times.isVisible());
    return flow;
  };
  EXPECT_EQ(opened([&] { Click("cmdOutputTimes"); }), 0);
  EXPECT_EQ(opened([&] { Click("cmdTransientTimes"); }), 1);
  EXPECT_EQ(opened([&] { Click("cmdOutputTimes"); }), 0);

  st().model.Solution.Transient = true;
  frmEngine_SolveWindow& options = korvane->program().solveOptions();
  options.ShowDialog(false);
  auto* choose = options.findChild<QPushButton*>("cmdOutputTimes");
  ASSERT_NE(choose, nullptr);
  ASSERT_TRUE(choose->isEnabled());
  EXPECT_EQ(opened([&] { choose->click(); }), 1);
  options.close();
}

// The base maps' arrow beside the zoom buttons is a push button among tool buttons: it is
// connected as a button (a click reaches its handler), and the zoom buttons still zoom.
TEST_F(WiredProgram, TheBaseMapArrowIsAPushButtonAmongTheZoomButtons) {
  QWidget* arrow = map().controlWidget("cmdBaseMapArrow");
  ASSERT_NE(qobject_cast<QPushButton*>(arrow), nullptr);
  EXPECT_EQ(qobject_cast<QToolButton*>(arrow), nullptr);
  Click("cmdBaseMapArrow");
  const ExtentsRecord before = st().view.ViewWindow;
  Click("cmdZoomIn");
  EXPECT_NE(st().view.ViewWindow, before);
}

// The map's reactions button opens the reactions window with its pages, not the notice the
// menus show; closing it enables the notice again.
TEST_F(WiredProgram, TheReactionsButtonDisablesTheNoticeForItsOpening) {
  frmTransportReactionsWindow& reactions = korvane->transportWindows().reactions;
  reactions.logic().EnableReactions();
  bool enabledWhileShown = true;
  OnShown(reactions, [&](QWidget*) {
    enabledWhileShown = reactions.logic().ReactionsEnabled();
    reactions.close();
  });
  Click("cmdReaction");
  EXPECT_FALSE(enabledWhileShown);
  EXPECT_TRUE(reactions.logic().ReactionsEnabled());
}

// "Create Leakage Zone" makes the next recharge zone a leakage zone; the plain recharge zone
// button does not.
TEST_F(WiredProgram, TheLeakageZoneButtonSetsTheZoneDialogsSwitch) {
  auto* zone = dynamic_cast<frmElemAreaSink*>(&korvane->areaDialogs().Window("frmElemAreaSink")->form());
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->NewZoneIsLeakage);
  Click("cmdExtraElems(2)");
  EXPECT_TRUE(zone->NewZoneIsLeakage);
  EXPECT_EQ(map().DrawType, ElementType::AreaSink);
}

// "Show Mass Balance..." reviews the last run in the progress window, modeless; after a run
// without transport it warns first.
TEST_F(WiredProgram, TheMassBalanceButtonOpensTheReviewOfTheLastRun) {
  frmEngine_ProgressWindow& progress = korvane->program().engineProgress();
  st().model.Run.Transport = true;
  Click("cmdMBReview");
  EXPECT_TRUE(progress.isVisible());
  EXPECT_FALSE(progress.isModal());
  EXPECT_TRUE(progress.ReviewMode());
  EXPECT_TRUE(dialogs.Messages().empty());
  progress.hide();

  st().model.Run.Transport = false;
  Click("cmdMBReview");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].rfind("Mass balance information may not be available for review", 0), 0u);
  EXPECT_TRUE(progress.ReviewMode());
  progress.hide();
}

// The start offers TimML through the layered aquifer's switch, so the Execute menu shows it;
// the colour settings' T key switches it off and on again, menus with it.
TEST_F(WiredProgram, TimMLIsOfferedAtStartAndTheColourKeyTogglesItsCommands) {
  QAction* timML = main().menuAction("mnuTimML");
  ASSERT_NE(timML, nullptr);
  EXPECT_TRUE(st().workspace.TimMLEnabled);
  EXPECT_TRUE(frm_MainMenu::MenuItem(st(), "mnuTimML").Visible);
  EXPECT_TRUE(timML->isVisible());
  EXPECT_TRUE(timML->isEnabled());

  const std::size_t before = dialogs.Messages().size();
  EXPECT_TRUE(frmSettings_Colors::HiddenKey(st(), 'T'));
  EXPECT_FALSE(st().workspace.TimMLEnabled);
  EXPECT_FALSE(timML->isVisible());
  EXPECT_FALSE(frm_MainMenu::MenuItem(st(), "mnuLayerProfile").Visible);
  EXPECT_TRUE(frmSettings_Colors::HiddenKey(st(), 'T'));
  EXPECT_TRUE(timML->isVisible());
  const std::vector<std::string> all = dialogs.Messages();
  const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"TimML Disabled", "TimML Enabled"}));
}

}  // namespace
}  // namespace korvane
