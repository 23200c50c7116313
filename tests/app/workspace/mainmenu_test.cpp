// The main window's menu table, the states of its items through start-up, opened and closed
// models and the development switch, and the dispatch of a chosen item.
#include "workspace/frm_MainMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "teststate.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/modIniFile.h"
#include "menufixture.h"

namespace korvane::workspace_tests {
namespace {

using frm_MainMenu::FindMenuRow;
using frm_MainMenu::MenuItem;
using frm_MainMenu::MenuTable;

// An item is addressed by its control name and an index. The index is -1 for a control that stands
// alone, such as mnuView, and 0 or more for one of several items sharing a name, such as
// mnuFileControl 0 to 4.
struct Item {
  const char* control;
  int index;
};

// The model-dependent items of the main window, as modIniFile.EnableModelControls sets them.
const Item kModelItems[] = {
    {"mnuFileControl", 2}, {"mnuFileControl", 3}, {"mnuFileControl", 4}, {"mnuInputFiles", -1},
    {"mnuViewInputFile", 0}, {"mnuViewInputFile", 1}, {"mnuViewInputFile", 2}, {"mnuProperties", -1},
    {"mnuImportBaseMap", -1}, {"mnuImportDEM", -1}, {"mnuImportGeoreferencedImage", -1}, {"mnuGeoreference", -1},
    {"mnuMergeBasemaps", -1}, {"mnuPrintScreen", -1}, {"mnuPrintToBitmap", -1}, {"mnuRecentfiles", 0},
    {"mnuView", -1}, {"mnuAq", -1}, {"mnuAddElems", -1}, {"mnuEngine", -1}, {"mnuTransport", -1},
    {"mnuViewOutput", -1}, {"mnuObservations", -1}, {"mnuInverse", -1}, {"mnuViewOptions", -1},
    {"mnuImportTransportFile", -1}, {"mnuOutputOpen", -1}};

// mnuGeoreference stands here and in kModelItems as well: the model switch sets whether it is
// enabled, this one whether it is visible. The two lists are checked through different flags, so
// the overlap is no conflict.
const Item kBetaItems[] = {{"mnuFESubmodel", -1},  {"mnuFESubSeparator", -1}, {"mnuCreateLake", 3},
                           {"mnuCreateInhom", 5},  {"mnuCreateInhom", 4},     {"mnuGeoreference", -1},
                           {"mnuFEFlowExport", -1}, {"mnuCreateInhom", 6}};

// None of these is in kBetaItems, so the development switch must leave them alone. A row may still
// carry a command: mnuSimplify has a handler in the table although it is never shown.
const Item kNeverShown[] = {{"mnuConvertBNAtoSHP", -1}, {"mnuJunk6", -1},          {"mnu3Dview", -1},
                            {"mnuTravelPlot", -1},      {"mnuPlotObsError", -1},   {"mnuPlotBaseFlow", -1},
                            {"mnuPlotBaseFlowErr", -1}, {"mnuSimplify", -1},       {"mnuCheckModelSettings", -1},
                            {"mnuSettingsDefault", -1}, {"mnuModflowOutput", -1}};

// The table is flat: a row of level 0 opens a menu and the deeper rows after it belong to that
// menu. The test rebuilds the menus from this order, so moving a row across a header changes two
// counts even though the total stays the same.
TEST(MainMenu, HasTheElevenMenusWithTheirItemsInOrder) {
  struct Menu {
    const char* control;
    const char* caption;
    int items;
  };
  const Menu menus[] = {{"mnuFile", "&File", 39},          {"mnuView", "&View", 24},
                        {"mnuAq", "&Aquifer / Geology", 4}, {"mnuAddElems", "&Elements", 38},
                        {"mnuEngine", "E&xecute", 15},     {"mnuTransport", "&Transport", 41},
                        {"mnuViewOutput", "&Output", 60},  {"mnuObservations", "O&bservations", 11},
                        {"mnuInverse", "&Calibration", 6}, {"mnuViewOptions", "O&ptions", 18},
                        {"mnuHelp", "&Help", 6}};
  std::vector<std::string> controls;
  std::vector<int> counts;
  for (const frm_MainMenu::MenuRow& row : MenuTable()) {
    if (row.level == 0) {
      controls.push_back(row.control);
      counts.push_back(0);
    } else {
      // Rows of level 1 and level 2 both count, so a submenu's header and its items all add to the
      // menu above them. The first row must have level 0, because back() needs a menu already in
      // the vector.
      ++counts.back();
    }
  }
  // The loop below indexes controls and counts by the positions of the expected list, so a
  // different number of menus has to stop the test here.
  ASSERT_EQ(controls.size(), std::size(menus));
  int total = 0;
  for (std::size_t m = 0; m < std::size(menus); ++m) {
    EXPECT_EQ(controls[m], menus[m].control);
    EXPECT_EQ(MenuTable()[static_cast<std::size_t>(FindMenuRow(menus[m].control))].caption, std::string(menus[m].caption));
    EXPECT_EQ(counts[m], menus[m].items) << menus[m].control;
    total += counts[m];
  }
  // The eleven headers are not in this sum: 39 + 24 + 4 + 38 + 15 + 41 + 60 + 11 + 6 + 18 + 6 =
  // 262, which makes 273 rows in the table. Adding an item means changing its menu's count and
  // this total.
  EXPECT_EQ(total, 262);
  // A submenu's items follow its header; the first and last rows of the table.
  EXPECT_EQ(std::string(MenuTable()[1].caption), "New Model");
  EXPECT_EQ(std::string(MenuTable().back().control), "mnuHelpAbout");
  const int track = FindMenuRow("mnuTrackDuration");
  // Level 2 is an item inside a submenu, one step below the items directly in a menu.
  EXPECT_EQ(MenuTable()[static_cast<std::size_t>(track)].level, 2);
}

// The number of rows with a shortcut and the check of each listed key work together: fifteen rows
// have one and these fifteen are right, so no further row can have gained a key unnoticed.
TEST(MainMenu, ShortcutsAreTheLayouts) {
  struct Key {
    const char* shortcut;
    Item item;
  };
  const Key keys[] = {{"Ctrl+N", {"mnuFileControl", 0}}, {"Ctrl+O", {"mnuFileControl", 1}},
                      {"Ctrl+S", {"mnuFileControl", 2}}, {"Ctrl+C", {"mnuFileControl", 4}},
                      {"Ctrl+P", {"mnuPrintScreen", -1}}, {"F11", {"mnuEditElem", -1}},
                      {"F12", {"mnuEditGroup", -1}},     {"F6", {"mnuCheckModel", -1}},
                      {"F1", {"mnuSolve", -1}},          {"F2", {"mnuGrid", -1}},
                      {"F3", {"mnuTrack", -1}},          {"F4", {"mnuSolveGridTrack", -1}},
                      {"F7", {"mnuTransportNoSolve", -1}}, {"F8", {"mnuSolveGridTransport", -1}},
                      {"F9", {"mnuPlvCalibrate", -1}}};
  int withShortcut = 0;
  // The comparison adds 1 for a row with a shortcut and 0 otherwise. It reads the first character,
  // so a row without a key must hold an empty string and not a null pointer.
  for (const frm_MainMenu::MenuRow& row : MenuTable()) withShortcut += row.shortcut[0] != '\0';
  EXPECT_EQ(withShortcut, static_cast<int>(std::size(keys)));
  for (const Key& key : keys) {
    const int row = FindMenuRow(key.item.control, key.item.index);
    // A negative row means the item was not found. It has to stop the test before the cast below,
    // which would turn it into a huge index.
    ASSERT_GE(row, 0) << key.item.control;
    EXPECT_EQ(std::string(MenuTable()[static_cast<std::size_t>(row)].shortcut), key.shortcut);
  }
  // The Output menu's "Track ... F8" only shows the key in its caption.
  const frm_MainMenu::MenuRow& track2 = MenuTable()[static_cast<std::size_t>(FindMenuRow("mnuTrack2"))];
  EXPECT_EQ(std::string(track2.shortcut), "");
  EXPECT_TRUE(std::string(track2.caption).ends_with("F8"));
  // With no command behind it, choosing this item starts nothing;
  // TheRunItemsStartTheEngineWithTheirFlags checks that through the dispatch.
  EXPECT_EQ(track2.command.kind, frm_MainMenu::CommandKind::None);
}

// Both helpers read the item's own flags from the workspace state, with no window involved.
// Whether an item can be reached through the menus above it is a separate question, put to
// IsMenuItemReachable.
struct MenuStates : MenuTest {
  bool Enabled(const Item& item) { return MenuItem(st, item.control, item.index).Enabled; }
  bool Visible(const Item& item) { return MenuItem(st, item.control, item.index).Visible; }
};

TEST_F(MenuStates, StartUpGreysTheModelMenusAndHidesTheDevelopmentItems) {
  Start();
  for (const Item& item : kModelItems) EXPECT_FALSE(Enabled(item)) << item.control << " " << item.index;
  for (const Item& item : kBetaItems) EXPECT_FALSE(Visible(item)) << item.control << " " << item.index;
  EXPECT_FALSE(st.workspace.BetaMenusShown);
  // Items outside the table keep their state.
  for (const Item item : {Item{"mnuFileControl", 0}, Item{"mnuFileControl", 1}, Item{"mnuCreationWizard", -1},
                          Item{"mnuHelp", -1}, Item{"mnuManual", 0}})
    EXPECT_TRUE(Enabled(item) && Visible(item)) << item.control;
  // The trade-mark captions of the load.
  EXPECT_EQ(MenuItem(st, "mnuSurferLayout").Caption, "Layout in Surfer\u2122...");
  EXPECT_EQ(MenuItem(st, "mnuArcView").Caption, "Generate ArcView\u2122 Output");
}

// The same list is checked in both directions, so an item that opening enables but closing
// forgets, or the reverse, shows up by name.
TEST_F(MenuStates, OpeningAModelEnablesTheTableAndClosingTheLastGreysIt) {
  Start();
  const fs::path file = WriteModel(dir / "Dam", "Dam", 2);
  ASSERT_TRUE(modFileManagement::OpenModel(st, file.string(), false));
  for (const Item& item : kModelItems) EXPECT_TRUE(Enabled(item)) << item.control << " " << item.index;
  // Reachable takes in the menus above the item as well as the item itself, so this also needs the
  // File menu to be enabled.
  EXPECT_TRUE(frm_MainMenu::IsMenuItemReachable(st, FindMenuRow("mnuFileControl", 2)));
  // The answer has to be queued before RemoveModel, which asks its save question while it runs.
  ts.dialogs.QueueAnswer(platform::Answer::No);  // do not save
  frmModelManager::RemoveModel(st, 0, true, true);
  EXPECT_TRUE(st.workspace.Models.empty());
  for (const Item& item : kModelItems) EXPECT_FALSE(Enabled(item)) << item.control << " " << item.index;
  EXPECT_FALSE(frm_MainMenu::IsMenuItemReachable(st, FindMenuRow("mnuGrid")));  // inside a greyed menu
}

// The argument says hidden while the flag says shown, so the two have opposite values: false here
// makes BetaMenusShown true.
TEST_F(MenuStates, TheDevelopmentSwitchShowsTheEightItemsAndSetsTheFlag) {
  Start();
  modIniFile::SetBetaMenusHidden(st, false);
  for (const Item& item : kBetaItems) EXPECT_TRUE(Visible(item)) << item.control << " " << item.index;
  EXPECT_TRUE(st.workspace.BetaMenusShown);
  // Showing an item does not enable it. The switch changes visibility, and this item keeps its own
  // greyed state.
  EXPECT_FALSE(Enabled({"mnuCreateInhom", 5}));  // "Radial Basis Function" stays greyed
  // "Variable Conductivity Polygon" follows the engine: Ferrow's, the engine at start-up.
  EXPECT_TRUE(Enabled({"mnuCreateInhom", 4}));
  // Switching back must hide the same eight items and clear the flag, so the switch can be used
  // repeatedly in one session.
  modIniFile::SetBetaMenusHidden(st, true);
  for (const Item& item : kBetaItems) EXPECT_FALSE(Visible(item));
  EXPECT_FALSE(st.workspace.BetaMenusShown);
}

// Both switches are set to their most generous position, model items enabled and development items
// shown, so nothing else these two calls do can reveal the listed items.
TEST_F(MenuStates, TheNeverShownItemsStayHidden) {
  Start();
  modIniFile::EnableModelControls(st, true);
  modIniFile::SetBetaMenusHidden(st, false);
  for (const Item& item : kNeverShown) EXPECT_FALSE(Visible(item)) << item.control;
}

// Fixture for choosing items without running an engine: ExecuteEngine is replaced by a recorder,
// and a test then compares the flags that the chosen item passed.
struct Dispatch : MenuStates {
  struct Run {
    // The order is that of the arguments of ExecuteEngine after the state; the braces in the tests
    // rely on it.
    bool solve, grid, track, transport, moment;
    // The defaulted comparison covers all five flags, so a run with one flag too many does not
    // match.
    bool operator==(const Run&) const = default;
  };
  std::vector<Run> runs;
  Dispatch() {
    Start();
    // No model is open here. The model items are enabled directly, because a greyed item would not
    // dispatch its command.
    modIniFile::EnableModelControls(st, true);
    st.forms.mainWindow.Operations.ExecuteEngine = [this](WorkspaceAreaState&, bool s, bool g, bool t, bool tr, bool m) {
      runs.push_back({s, g, t, tr, m});
    };
  }
};

// The two engines exclude each other, and choosing one also sets the items that belong to it.
// Going to Tovel and back checks that the changes are undone and do not pile up.
TEST_F(Dispatch, TheEngineItemsFollowTheEngineChosen) {
  // Start-up chose Ferrow.
  EXPECT_TRUE(MenuItem(st, "mnuFerrow").Checked);
  EXPECT_FALSE(Enabled({"mnuArcView", -1}));
  EXPECT_FALSE(Visible({"mnuModflowEdit", -1}));
  EXPECT_FALSE(Visible({"mnuJunkModflow", -1}));
  Choose("mnuTovel");
  EXPECT_TRUE(MenuItem(st, "mnuTovel").Checked);
  EXPECT_FALSE(MenuItem(st, "mnuFerrow").Checked);
  for (const Item& item : {Item{"mnuArcView", -1}, Item{"mnuChooseMoment", -1}, Item{"mnuNoflow", -1}})
    EXPECT_TRUE(Enabled(item)) << item.control;
  // mnuTransport is a whole menu and also one of kModelItems, so its state depends on the open
  // model and on the engine. The fixture has enabled the model items, which is why it comes back
  // with Ferrow below.
  for (const Item& item : {Item{"mnuTransport", -1}, Item{"mnuCirASink", -1}, Item{"mnuCreateLake", 2},
                           Item{"mnuMLInhoms", -1}, Item{"mnuModflowEdit", -1}})
    EXPECT_FALSE(Enabled(item)) << item.control;
  Choose("mnuFerrow");
  EXPECT_FALSE(Enabled({"mnuArcView", -1}));
  EXPECT_TRUE(Enabled({"mnuTransport", -1}));
  EXPECT_TRUE(Enabled({"mnuCreateLake", 2}));
  EXPECT_FALSE(MenuItem(st, "mnuTovel").Checked);
}

// Each case lists solve, grid, track, transport and moment in that order. mnuSolveGridTransport,
// for example, is true, true, false, true, false: it solves, grids and runs transport without
// tracking.
TEST_F(Dispatch, TheRunItemsStartTheEngineWithTheirFlags) {
  struct Case {
    const char* control;
    Run run;
  };
  const Case cases[] = {{"mnuGrid", {false, true, false, false, false}},
                        {"mnuSolveGridTrack", {true, true, true, false, false}},
                        {"mnuCalcMoment", {false, false, false, false, true}},
                        {"mnuTransportNoSolve", {false, false, false, true, false}},
                        {"mnuSolveGridTransport", {true, true, false, true, false}}};
  for (const Case& c : cases) {
    runs.clear();
    // Visibility and enabling are forced so that the case tests the command alone, whatever state
    // start-up and the engine left the item in.
    frm_MainMenu::SetMenuVisible(st, c.control, -1, true);
    frm_MainMenu::SetMenuEnabled(st, c.control, -1, true);
    Choose(c.control);
    // Exactly one start is required before runs[0] is read; a command that started the engine
    // twice would also fail here.
    ASSERT_EQ(runs.size(), 1u) << c.control;
    EXPECT_EQ(runs[0], c.run) << c.control;
  }
  runs.clear();
  Choose("mnuTrack2");  // "Track ... F8" of the Output menu
  EXPECT_TRUE(runs.empty());
}

// The two choices differ only in whether solution.fws exists in the model's folder: without it the
// engine is told to solve first, with it the solve is left out.
TEST_F(Dispatch, DiagnosticsSolveOnlyWithoutASolutionFile) {
  const fs::path file = WriteModel(dir / "Dam", "Dam", 1);
  ASSERT_TRUE(modFileManagement::OpenModel(st, file.string(), false));
  bool flagDuringRun = false;
  st.forms.mainWindow.Operations.ExecuteEngine = [&](WorkspaceAreaState& s, bool solve, bool, bool, bool, bool) {
    // Only the solve flag is taken from the call. The other four are fixed values, so the checks
    // below look at solve alone.
    runs.push_back({solve, false, false, true, false});
    // The flag is read from inside the run because it is set only for its duration; after Choose
    // returns it is false again.
    flagDuringRun = s.forms.mainWindow.DiagnosticsRun;
  };
  Choose("mnuMeshDiagnostics");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].solve);
  EXPECT_TRUE(flagDuringRun);
  EXPECT_FALSE(st.forms.mainWindow.DiagnosticsRun);
  // The recorder writes no files, so each choice ends with the message that its diagnostics file
  // could not be made.
  EXPECT_EQ(Messages().back(), "Unable to create mesh diagnostics file.");
  std::ofstream(dir / "Dam" / "solution.fws") << "x";
  Choose("mnuGridDiagnostics");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[1].solve);
  EXPECT_EQ(Messages().back(), "Unable to create Grid diagnostics file.");
}

// One item for each way a row can act: drawing an element, setting the screen mode, calling an
// operation and opening a window, followed by what happens when the operation or window is absent.
TEST_F(Dispatch, KindsOfCommand) {
  ts.graphicsWindow.calls.clear();
  Choose("mnuRiver");  // create type 1
  EXPECT_EQ(ts.graphicsWindow.drawType, ElementType::River);
  Choose("mnuEditGroup");
  EXPECT_EQ(ts.graphicsWindow.screenMode, 16);
  // An operation that is not set is reported by name and not called.
  st.forms.mainWindow.Operations.CheckModel = nullptr;
  Choose("mnuCheckModel");
  EXPECT_EQ(Messages().back(), "modCheckInput.CheckModel is not part of this build of Korvane.");
  Choose("mnuModifyObsData");
  ASSERT_FALSE(ts.elementDialogs.calls.empty());
  EXPECT_EQ(ts.elementDialogs.calls.back(), "ShowDialog frmObservations modal");
  // This comes after the frmObservations check, since from here on no element dialog can be
  // opened.
  st.windows.elementDialogs = nullptr;
  Choose("mnuPelvaneCharts");
  EXPECT_EQ(Messages().back(), "The window frmPelvaneCharts is not available yet.");
  // A greyed item does nothing.
  frm_MainMenu::SetMenuEnabled(st, "mnuRiver", -1, false);
  // The first choice of mnuRiver left River here, so without the reset a dispatch that wrongly
  // went through would look the same as none.
  ts.graphicsWindow.drawType = 0;
  Choose("mnuRiver");
  EXPECT_EQ(ts.graphicsWindow.drawType, 0);
}

TEST_F(Dispatch, TheZoomCheckAndPlotItemsRunTheirOperations) {
  // Zoom in moves every side in by a tenth of the height, zoom out out by an eighth.
  st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0};
  const ExtentsRecord start = st.view.ViewWindow;
  Choose("mnuZoomIn");
  // The height is 100, so each side moves in by 10: 100 becomes 90 and 0 becomes 10.
  EXPECT_EQ(st.view.ViewWindow, (ExtentsRecord{90.0, 90.0, 10.0, 10.0}));
  // Going back first matters. From the zoomed window of height 80, an eighth is 10 and zooming out
  // would land on the start again, which would hide a fault in either step.
  Choose("mnuZoomPrevious");
  EXPECT_EQ(st.view.ViewWindow, start);
  Choose("mnuZoomOut");
  // An eighth of 100 is 12.5, added to the two upper sides and taken from the two lower ones.
  EXPECT_EQ(st.view.ViewWindow, (ExtentsRecord{112.5, 112.5, -12.5, -12.5}));
  // Check Model runs the program's check.
  int checks = 0;
  st.forms.mainWindow.Operations.CheckModel = [&](WorkspaceAreaState&) { ++checks; };
  Choose("mnuCheckModel");
  EXPECT_EQ(checks, 1);
  // A result plot runs its procedure: without a track file the pathlines say so.
  st.workspace.ModelDirectory = dir;
  const std::size_t before = Messages().size();
  Choose("mnuPlotParticles");
  ASSERT_EQ(Messages().size(), before + 1);
  EXPECT_EQ(Messages().back(), "There is no pathline file available. Solve the model and/or track particles");
  // Only the table is read here, so items that are hidden or need data on disk can be checked
  // without being chosen.
  for (const char* control : {"mnuZoomIn", "mnuPan", "mnuReadWellFile", "mnuPlotStream", "mnuQxQy", "mnuPlotErrors",
                              "mnuTransectPlot", "mnuSimplify"})
    EXPECT_EQ(frm_MainMenu::MenuTable()[static_cast<std::size_t>(frm_MainMenu::FindMenuRow(control))].command.kind,
              frm_MainMenu::CommandKind::Handler)
        << control;
}

TEST_F(Dispatch, TogglesReverseTheirCheckAndFlag) {
  Choose("mnuTovel");  // the ArcView output is Tovel's
  Choose("mnuArcView");
  EXPECT_TRUE(MenuItem(st, "mnuArcView").Checked);
  EXPECT_TRUE(st.model.Solution.ArcInfoOutput);
  // Answers are queued before the choice because the question is asked and answered inside it.
  ts.dialogs.QueueAnswer(platform::Answer::No);
  Choose("mnuCreateQxQyGrid");  // checked at load: switching it off asks; No keeps it
  EXPECT_TRUE(MenuItem(st, "mnuCreateQxQyGrid").Checked);
  EXPECT_TRUE(st.model.Solution.GridQxQy);
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  Choose("mnuCreateQxQyGrid");
  EXPECT_FALSE(st.model.Solution.GridQxQy);
  // The message count shows that no question was asked; the last message alone would still be the
  // old one.
  const std::size_t asked = Messages().size();
  Choose("mnuCreateQxQyGrid");  // on again: no question
  EXPECT_EQ(Messages().size(), asked);
  EXPECT_TRUE(st.model.Solution.GridQxQy);
  Choose("mnuCompareHeads");
  EXPECT_EQ(MenuItem(st, "mnuCompareHeads").Caption, "Compare Observations (On)");
  EXPECT_TRUE(st.model.Solution.CompareHeads);
  Choose("mnuCompareHeads");
  EXPECT_EQ(MenuItem(st, "mnuCompareHeads").Caption, "Compare Observations (Off)");
  // Tovel is already the engine. Choosing it again must leave it checked, unlike the toggles
  // above, which reverse on each choice.
  Choose("mnuTovel");
  EXPECT_TRUE(MenuItem(st, "mnuTovel").Checked);
  EXPECT_FALSE(MenuItem(st, "mnuFerrow").Checked);
  EXPECT_EQ(st.model.Solution.Engine, Engine::Tovel);
}

}  // namespace
}  // namespace korvane::workspace_tests
