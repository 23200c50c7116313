// The main window on Qt: its menus built from the table, shortcuts, the states through start-up
// and an opened model, the text viewer, the object tree's presses and popup menu, the shell's
// program start against a fake program; with KORVANE_PICTURES set, a picture of the frame on the
// example model.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "platform/ui/qtshell.h"
#include "model/modElementRecords.h"
#include "teststate.h"
#include "workspace/modIniFile.h"
#include "scratch.h"
#include "recordingwindows.h"
#include "scripteddialogs.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/frm_Document.h"
#include "workspace/ui/frm_DocumentWindow.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/frm_ObjectManagerWindow.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Runs the whole application on a copy of the example model, with dialogs and program starts
// replaced by doubles. The order of the members matters: the paths are built from scratch, and
// korvane, which is given pointers to dialogs and shell, is declared last so that it is destroyed
// first.
struct MainWindowTest : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path model = scratch.path() / "models" / "Dam" / "Dam.fwl";
  doubles::ScriptedDialogs dialogs;
  // The engines' starts are recorded and reported as failed, so no progress window waits.
  doubles::RecordingShell shell;
  std::unique_ptr<KorvaneApplication> korvane;

  MainWindowTest() {
    fs::create_directories(program);
    fs::create_directories(model.parent_path());
    // The tests work on a copy, so saving or running never touches the example folder.
    fs::copy(fs::path(KORVANE_EXAMPLES_DIR) / "Dam", model.parent_path());
    // The engine files hold only a word of text. They are there to be found by path; the recording
    // shell notes a start and runs nothing.
    for (const char* engine : {"tovel", "FerrowBrantle.exe"}) std::ofstream(program / engine) << "engine\n";
    shell.watchedStarts = false;
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
  }
  ~MainWindowTest() override {
    // A model still open makes closing ask whether to save it, so the answer No must be waiting.
    // With no model open nothing is asked and the answer stays unused.
    dialogs.QueueAnswer(platform::Answer::No);
    korvane->mainWindow().close();
  }
  frm_Main& main() { return korvane->mainWindow(); }
  State& st() { return korvane->state(); }
  // A missing item is reported by its control name. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  QAction* Action(const char* control, int index = -1) {
    QAction* action = main().menuAction(control, index);
    EXPECT_NE(action, nullptr) << control;
    return action;
  }
};

// Compares the Qt menus with the same counts that mainmenu_test.cpp expects of the table, so a
// change to a menu has to be made in both places.
TEST_F(MainWindowTest, TheMenusOfTheRealFrame) {
  korvane->Start("");
  struct Menu {
    const char* control;
    int items;
  };
  const Menu menus[] = {{"mnuFile", 39},        {"mnuView", 24},      {"mnuAq", 4},       {"mnuAddElems", 38},
                        {"mnuEngine", 15},      {"mnuTransport", 41}, {"mnuViewOutput", 60}, {"mnuObservations", 11},
                        {"mnuInverse", 6},      {"mnuViewOptions", 18}, {"mnuHelp", 6}};
  const QList<QAction*> bar = main().menuBar()->actions();
  ASSERT_EQ(bar.size(), 11);
  for (int m = 0; m < 11; ++m) {
    QMenu* menu = main().menu(menus[m].control);
    ASSERT_NE(menu, nullptr);
    // The bar must show the menus in the order of the table, and each entry must be the menu found
    // by its control name.
    EXPECT_EQ(bar[m], menu->menuAction());
    EXPECT_EQ(menu->objectName(), menus[m].control);
    int count = 0;
    // A std::function is needed because the lambda calls itself for submenus. A submenu counts
    // once for its header and once for each entry in it, as the rows of the table do.
    std::function<void(QMenu*)> countItems = [&](QMenu* mnu) {
      for (QAction* action : mnu->actions()) {
        ++count;
        if (action->menu() != nullptr) countItems(action->menu());
      }
    };
    countItems(menu);
    EXPECT_EQ(count, menus[m].items) << menus[m].control;
  }
  EXPECT_EQ(Action("mnuFileControl", 4)->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(Action("mnuFileControl", 4)->text(), "Close Model");
  EXPECT_TRUE(Action("mnuTrack2")->shortcut().isEmpty());
  // After start-up: the model menus greyed, the development items absent.
  EXPECT_FALSE(main().menu("mnuView")->isEnabled());
  EXPECT_FALSE(Action("mnuFileControl", 2)->isEnabled());
  EXPECT_TRUE(Action("mnuFileControl", 1)->isEnabled());
  // Hidden items still exist as actions, which is why Action finds them and why the counts above
  // include them.
  EXPECT_FALSE(Action("mnuFESubmodel")->isVisible());
  EXPECT_FALSE(Action("mnuCreateInhom", 6)->isVisible());
  EXPECT_FALSE(Action("mnu3Dview")->isVisible());
  // The position is zero-based and counts hidden entries and separators too, so this is the
  // seventh entry of the menu.
  EXPECT_EQ(main().menu("mnuFile")->actions()[6]->objectName(), "mnuCreationWizard");
  EXPECT_FALSE(main().menu("mnuFile")->actions()[6]->icon().isNull());
}

// Follows a shortcut the whole way: key press, menu action, dispatch, run flags and the engine
// start that the shell records.
TEST_F(MainWindowTest, F8RunsSolveGridAndTransportAndCtrlCClosesTheModel) {
  // The path goes in with quotes around it, as on a command line, so a space in it does not split
  // it.
  korvane->Start("\"" + model.string() + "\"");
  EXPECT_TRUE(main().menu("mnuView")->isEnabled());
  EXPECT_TRUE(Action("mnuFileControl", 2)->isEnabled());
  // The runs, as the flags each start of an engine ran with.
  std::vector<std::string> runs;
  shell.onStart = [&](const doubles::RecordingShell::Watched&) {
    const RunFlags& run = st().model.Run;
    // Each flag becomes one digit in the order solve, grid, track, transport, so "1101" is a run
    // of all but tracking.
    runs.push_back(std::to_string(run.Solve) + std::to_string(run.Grid) + std::to_string(run.Track) +
                   std::to_string(run.Transport));
  };
  // Dam has no transport set-up, which the check before a transport run refuses.
  st().model.Solution.CheckBeforeRun = false;
  main().activateWindow();
  // Qt delivers a window's shortcuts only while that window is active, so the key presses below
  // must wait for this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  // The Transport menu is the Ferrow engine's: under Dam's Tovel its F8 does nothing.
  QTest::keyClick(&main(), Qt::Key_F8);
  // Checked before the engine is changed, so that the single run expected below can only come from
  // the second press.
  EXPECT_TRUE(runs.empty());
  Action("mnuFerrow")->trigger();
  EXPECT_TRUE(Action("mnuFerrow")->isChecked());
  QTest::keyClick(&main(), Qt::Key_F8);
  EXPECT_EQ(runs, std::vector<std::string>{"1101"});
  ASSERT_EQ(shell.watched.size(), 1u) << ::testing::PrintToString(dialogs.Messages());
  EXPECT_EQ(shell.watched[0].program, program / "FerrowBrantle.exe");
  // The engine works in the model's folder although its program lies in the program folder.
  EXPECT_EQ(shell.watched[0].folder, model.parent_path());
  Action("mnuTrack2")->trigger();
  // The item whose caption only mentions F8 adds no run, so the count stays at one.
  EXPECT_EQ(runs.size(), 1u);
  dialogs.QueueAnswer(platform::Answer::No);  // do not save
  // Ctrl+C closes the model in this layout and does not copy; the shortcut has to reach the
  // frame's menu.
  QTest::keyClick(&main(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(st().workspace.Models.empty());
  EXPECT_FALSE(main().menu("mnuView")->isEnabled());
}

// The switch changes the workspace state, and the actions of the frame already built must follow
// at once. Item 5 becomes visible but stays disabled, as in the test on the state alone.
TEST_F(MainWindowTest, TheDevelopmentSwitchOnTheFrame) {
  korvane->Start("");
  modIniFile::SetBetaMenusHidden(st(), false);
  EXPECT_TRUE(Action("mnuFESubmodel")->isVisible());
  EXPECT_TRUE(Action("mnuCreateInhom", 5)->isVisible());
  EXPECT_FALSE(Action("mnuCreateInhom", 5)->isEnabled());
}

TEST_F(MainWindowTest, TheTextViewerShowsTheFileAndRefusesTheModelFile) {
  korvane->Start("\"" + model.string() + "\"");
  modFileManagement::ViewFile(st(), model);
  // The search goes down through the children of the area, so it finds the viewer inside its
  // subwindow; it gives null when none was opened.
  auto* viewer = main().mdiArea()->findChild<frm_DocumentWindow*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), "Korvane Input File");
  EXPECT_EQ(viewer->editButton()->text(), "Open in Notepad");
  EXPECT_TRUE(viewer->text()->isReadOnly());
  EXPECT_EQ(viewer->text()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(viewer->text()->toPlainText().contains("StartElements"));
  // Viewing the active model's file is allowed, but the button must refuse to edit it while the
  // model is open.
  QTest::mouseClick(viewer->editButton(), Qt::LeftButton);
  EXPECT_EQ(dialogs.Messages().back(), "Cannot edit the active model input file while the model is open in Korvane");
}

// The shell starts a program by its path with the argument list, in the folder, without a shell.
TEST(QtShell, StartsAProgramWithItsArgumentsAsGiven) {
  testing_support::ScratchFolder scratch{false};
  const fs::path fake = scratch.path() / "fake program";
  const fs::path record = scratch.path() / "arguments.txt";
  // The script writes each argument it receives on a line of its own and then its working folder,
  // so an argument split at a space would show up as two lines.
  std::ofstream(fake) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string()
                      << "\"\npwd >> \"" << record.string() << "\"\n";
  // The file has to be made executable before it can be started by its path.
  fs::permissions(fake, fs::perms::owner_all);
  platform::QtShell shell;
  // The space in this name, like the one in the program's name, is what proves that nothing splits
  // the path on the way.
  const fs::path output = scratch.path() / "converted basemap.bna";
  ASSERT_TRUE(shell.StartProgram(fake.string(), {output.string()}, scratch.path()));
  // The program runs on its own after the call returns, so the test waits for its record, at most
  // 100 times 50 ms, or five seconds.
  for (int i = 0; i < 100 && !fs::exists(record); ++i) QTest::qWait(50);
  // The record exists as soon as the script opens it, before its lines are complete, so a little
  // more time is given before reading.
  QTest::qWait(100);
  EXPECT_EQ(testing_support::readFile(record), output.string() + "\n" + scratch.path().string() + "\n");
}

// Tests the tree window alone, without the application: one model with a river and a well, and
// doubles for the map and the dialogs. The window keeps a reference to the state, so ts must be
// declared before it.
struct TreeOnQt : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  frm_ObjectManagerWindow window{st};
  TreeOnQt() {
    st.workspace.Models.assign(1, ModelRecord{});
    st.workspace.Models[0].Name = "Dam";
    st.workspace.CurrentModelIndex = 0;
    st.windows.objectManager = &window;
    const int river = modElementRecords::CreateElem(st, ElementType::River);
    st.model.Rivers[river].Name = "Creek";
    const int well = modElementRecords::CreateElem(st, ElementType::Well);
    st.model.Wells[well].Name = "W1";
    st.model.ElementCounter = 2;
    // A modal popup would hold the right click until it was closed; without that the press returns
    // and PopupCaptions can read the open menu.
    window.SetPopupModal(false);
    window.resize(300, 500);
    window.show();
    // The tree is filled from the state, so the elements and their names have to be in place
    // first.
    window.UpdateTree(0);
    // Centre needs the rows laid out on screen, so the fixture waits until the window is shown.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QPoint Centre(const char* key) {
    QStandardItem* item = window.item(key);
    EXPECT_NE(item, nullptr) << key;
    // The rectangle is in the coordinates of the viewport, which is why the mouse events go to the
    // viewport and not to the tree itself.
    return window.tree()->visualRect(item->index()).center();
  }
  void Press(const char* key, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(window.tree()->viewport(), button, {}, Centre(key));
    QTest::mouseRelease(window.tree()->viewport(), button, {}, Centre(key));
  }
  std::vector<std::string> PopupCaptions() {
    std::vector<std::string> captions;
    for (QAction* action : window.popupMenu()->actions())
      if (action->isVisible() && !action->isSeparator()) captions.push_back(action->text().toStdString());
    // The menu is closed after reading so that it does not catch the next press.
    window.popupMenu()->hide();
    return captions;
  }
};

// A left press picks the element on the map by type and index; a right press brings up the popup
// with the entries that fit a river.
TEST_F(TreeOnQt, APressOnARiverPicksItOnTheMap) {
  EXPECT_EQ(window.item("nRiver")->text(), "Rivers (1)");
  Press("River 0");
  EXPECT_EQ(ts.graphicsWindow.screenMode, 2);
  EXPECT_EQ(ts.graphicsWindow.pickType, ElementType::River);
  EXPECT_EQ(ts.graphicsWindow.pickInd, 0);
  Press("River 0", Qt::RightButton);
  EXPECT_EQ(PopupCaptions(), (std::vector<std::string>{"Properties...", "Zoom To Selected", "Disable", "Create Label",
                                                       "Delete", "Discretize", "Simplify Geometry",
                                                       "Assign Concentration..."}));
}

TEST_F(TreeOnQt, DoubleClicksAndTheDeleteKey) {
  Press("Aquifer");
  QTest::mouseDClick(window.tree()->viewport(), Qt::LeftButton, {}, Centre("Aquifer"));
  ASSERT_FALSE(ts.elementDialogs.calls.empty());
  EXPECT_EQ(ts.elementDialogs.calls.back(), "ShowDialog frmElemAquifer modal");
  ts.elementDialogs.calls.clear();
  // nRiver is the heading above the rivers, not an element, so a double click on it must open no
  // dialog.
  Press("nRiver");
  QTest::mouseDClick(window.tree()->viewport(), Qt::LeftButton, {}, Centre("nRiver"));
  EXPECT_TRUE(ts.elementDialogs.calls.empty());
  // The key has two spaces before the number, unlike "River 0", and has to be given exactly so.
  Press("Well  0");
  ts.dialogs.QueueAnswer(platform::Answer::No);
  QTest::keyClick(window.tree(), Qt::Key_Delete);
  EXPECT_EQ(ts.dialogs.Messages().back(), "Are you sure you wish to delete selected element?");
  // The answer was No, so the question alone must not have removed the well.
  EXPECT_EQ(st.model.Wells.Count(), 1);
}

TEST_F(TreeOnQt, ScreenModeTwelveBlocksEveryPress) {
  ts.graphicsWindow.screenMode = 12;
  // Building the fixture may already have called the map, so the record is emptied to show only
  // what the press does.
  ts.graphicsWindow.calls.clear();
  Press("River 0", Qt::RightButton);
  EXPECT_TRUE(ts.graphicsWindow.calls.empty());
  EXPECT_EQ(ts.graphicsWindow.screenMode, 12);
}

// With KORVANE_PICTURES set: the frame on the example model with its menus, map, tree and status bar.
TEST_F(MainWindowTest, PictureOfTheFrame) {
  const char* folder = std::getenv("KORVANE_PICTURES");
  // The pictures are made only on request; in an ordinary run the test counts as skipped, not
  // failed.
  if (folder == nullptr) GTEST_SKIP() << "KORVANE_PICTURES not set";
  korvane->Start("\"" + model.string() + "\"");
  main().resize(1280, 860);
  main().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
  // Being exposed does not mean that everything is painted, so the window gets a moment before the
  // picture is taken.
  QTest::qWait(200);
  main().grab().save(QString(folder) + "/mainwindow.png");
  QMenu* file = main().menu("mnuFile");
  // popup returns at once, where exec would block until the menu was closed. The menu is a window
  // of its own, so it is missing from the frame's picture and is grabbed separately.
  file->popup(main().mapToGlobal(QPoint(5, 25)));
  QTest::qWait(200);
  file->grab().save(QString(folder) + "/menu-file.png");
  file->hide();
}

}  // namespace
}  // namespace korvane
