// The start of the program: the defaults it leaves, and its command line.
#include <gtest/gtest.h>

#include "modelfile/modReadInput.h"
#include "workspace/frmSettings_Colors.h"
#include "workspace/modIniFileGrids.h"
#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

using testing_support::writeFile;

TEST_F(WorkspaceTest, StartsWithAnEmptyModelAndTheWelcomeHint) {
  Start();
  EXPECT_TRUE(Messages().empty());
  // An index of -1 means that no model is active.
  EXPECT_EQ(st.workspace.CurrentModelIndex, -1);
  EXPECT_TRUE(st.workspace.Models.empty());
  EXPECT_FALSE(ts.mainWindow.modelControlsEnabled);
  ASSERT_FALSE(ts.mainWindow.hints.empty());
  EXPECT_EQ(ts.mainWindow.hints.back(), "Welcome To Korvane, the user-friendly Analytic Element Modeling Interface.");
  EXPECT_EQ(st.AppTitle, "Korvane");
  EXPECT_EQ(st.forms.program.HelpFile, program / "Korvane.hlp");
  EXPECT_TRUE(st.workspace.TimMLEnabled);
  EXPECT_FALSE(st.workspace.BetaMenusShown);
  // The menus' state is held in three places, the workspace, the program form and the main window,
  // and the start must leave them in agreement.
  EXPECT_TRUE(st.forms.program.BetaMenusHidden);
  EXPECT_FALSE(ts.mainWindow.betaMenusVisible);
  EXPECT_FALSE(st.forms.program.TwexMode);
  EXPECT_EQ(st.workspace.FerrowFolder, program);
  EXPECT_EQ(st.workspace.ModelDirectory, program);
  EXPECT_EQ(ts.graphicsWindow.focusCount, 1);
  // The empty map was painted, its stored background first.
  EXPECT_NE(std::find(ts.graphicsWindow.calls.begin(), ts.graphicsWindow.calls.end(), "Redraw Main"),
            ts.graphicsWindow.calls.end());
}

// The TimML switch of the layered aquifer, which lies above the workspace, gets the start's flag,
// and the colour settings' T key goes through it with the flag inverted.
TEST_F(WorkspaceTest, TheStartAndTheColourKeyGoThroughTheTimMLSwitch) {
  std::vector<bool> calls;
  // The switch is replaced before Start so that the start's own call is recorded too. The
  // replacement has to store the flag itself, since the colour key reads TimMLEnabled to find the
  // value to invert.
  st.forms.mainWindow.Operations.EnableTimML = [&calls](WorkspaceAreaState& s, bool on) {
    calls.push_back(on);
    s.workspace.TimMLEnabled = on;
  };
  Start();
  // The start passes the flag through the switch exactly once instead of only setting it.
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_TRUE(frmSettings_Colors::HiddenKey(st, 'T'));
  EXPECT_TRUE(frmSettings_Colors::HiddenKey(st, 'T'));
  // The first T finds true and passes false; the second finds the stored false and passes true. If
  // the replacement did not store the flag, both presses would pass false.
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"TimML Disabled", "TimML Enabled"}));
}

TEST_F(WorkspaceTest, NewModelValuesWinOverStartUpValues) {
  Start();
  const SolutionOptions& s = st.model.Solution;
  // No outside engine is installed: the model takes Tovel, which comes with the program.
  EXPECT_EQ(s.Engine, Engine::Tovel);
  EXPECT_EQ(s.MaxIterations, 500);
  EXPECT_EQ(s.MinIterations, 5);
  EXPECT_EQ(s.Tolerance, 1e-6);
  EXPECT_EQ(s.GridWindow, (ExtentsRecord{1000.0, 1000.0, 0.0, 0.0}));
  EXPECT_EQ(st.view.ViewWindow, (ExtentsRecord{1000.0, 1000.0, 0.0, 0.0}));
  EXPECT_EQ(st.graphics.OutputTarget, 1);
  // Groups are indexed from 0 but named from 1, so index 4 is "Grouping #5".
  EXPECT_EQ(st.calibration.Groups[0].Name, "Grouping #1");
  EXPECT_EQ(st.calibration.Groups[4].Name, "Grouping #5");
  // The calibration's executable follows the engine chosen for the new model.
  EXPECT_EQ(st.calibration.Settings.ModelExecutable, "tovel");
}

TEST_F(WorkspaceTest, AnInstalledFerrowEngineIsTheEngineOfANewModel) {
  // An empty file is enough, since the choice of engine depends on the file being there, not on
  // its content. It must exist before Start, which sets up the first new model.
  writeFile(program / "FerrowBrantle.exe", "");
  Start();
  EXPECT_EQ(st.model.Solution.Engine, Engine::Ferrow);
  EXPECT_TRUE(Messages().empty());
  // Once the program is gone, the next new model takes Tovel.
  std::filesystem::remove(program / "FerrowBrantle.exe");
  // The engine is looked for again at each reset, so a result from the start is not reused.
  modIniFile::ResetModelDefaults(st);
  EXPECT_EQ(st.model.Solution.Engine, Engine::Tovel);
}

TEST_F(WorkspaceTest, GridRecordsAndTheirRamps) {
  Start();
  const ResultGrids& g = st.grids;
  // The colour defaults run first, so the concentration grids copy the default ramp.
  EXPECT_TRUE(g.ConcentrationGrid.UseColorRamp);
  EXPECT_EQ(g.ConcentrationGrid.Ramp.R, DefaultRamp().R);
  EXPECT_EQ(g.ConcentrationGrid.Ramp.G, DefaultRamp().G);
  EXPECT_EQ(g.SorbedGrid.Ramp.B, DefaultRamp().B);
  EXPECT_EQ(g.SorbedGrid.Name, "Sorbed Concentration");
  // The travel-time ramp: red twice, black, blue twice.
  const ColorRampTable& t = g.TravelTimeGrid.Ramp;
  // The three arrays are read by column: entries 0 and 1 are red, 2 is black, 3 and 4 are blue.
  // The sixth entry is 0 in all three.
  EXPECT_EQ(t.R, (std::array<int, 6>{255, 255, 0, 0, 0, 0}));
  EXPECT_EQ(t.G, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.B, (std::array<int, 6>{0, 0, 0, 255, 255, 0}));
  EXPECT_EQ(g.TravelTimeGrid.ContourColor, RGB(120, 35, 0));
  EXPECT_TRUE(g.TravelTimeGrid.UseColorRamp);
  // Layers 0 to 9 are set, layer 10 is not.
  EXPECT_EQ(g.HeadGrids[9].Name, "Hydraulic Head");
  EXPECT_TRUE(g.HeadGrids[9].ShowLabels);
  // A time index of -1 is the starting value, as 0 would already be a valid index.
  EXPECT_EQ(g.HeadGrids[9].TimeIndex, -1);
  EXPECT_EQ(g.HeadGrids[10].Name, "");
  EXPECT_TRUE(g.LeakageGrids[3].ZeroContour);
  EXPECT_TRUE(g.ModelErrorGrid.ZeroContour);
  EXPECT_EQ(g.ModelErrorGrid.Name, "Estimated Model Error");
  EXPECT_TRUE(g.SaltwaterGrid.ShowLabels);
  EXPECT_EQ(g.DepthGrid.ContourCount, 10);
  EXPECT_EQ(g.HeadGrids[0].ContourColor, RGB(155, 0, 155));
}

TEST_F(WorkspaceTest, ANewModelKeepsTheToleranceOfTheFileReadBefore) {
  Start();
  // The model is written with one well and a tolerance of 0.001, which differs from the 1e-6 set
  // by the start, so the two can be told apart after the reset.
  const fs::path file = WriteModel(dir / "Dam", "Dam", 1, 0.001);
  ASSERT_TRUE(modFileManagement::OpenModel(st, file.string(), false));
  // These values are spoiled by hand so that the reset has something to undo. Layer name 9 lies
  // beyond the layer count of 3, which shows that the reset covers names of layers not in use.
  st.model.Solution.MaxIterations = 40;
  st.model.Aquifer.LayerCount = 3;
  st.model.Aquifer.LayerNames[9] = "Sand";
  st.calibration.Groups[4].MemberCount = 2;
  st.calibration.Groups[4].MemberTypes = {3, 3};
  st.calibration.Groups[4].MemberIndices = {0, 1};
  st.calibration.Settings.ProgramType = 7;
  // The test proves nothing unless the file's tolerance really arrived, so it ends here if it did
  // not.
  ASSERT_EQ(st.model.Solution.Tolerance, 0.001);

  modIniFile::ResetModelDefaults(st);
  // The tolerance survives the reset, while both iteration limits go back to 500 and 5.
  EXPECT_EQ(st.model.Solution.Tolerance, 0.001);
  EXPECT_EQ(st.model.Solution.MaxIterations, 500);
  EXPECT_EQ(st.model.Solution.MinIterations, 5);
  EXPECT_EQ(st.model.Aquifer.LayerCount, 1);
  EXPECT_EQ(st.model.Aquifer.LayerNames[9], "Aquifer # 10");
  // The whole group is compared with a fresh one that has only its name set, so leftover member
  // types or indices would fail as well as a wrong count.
  CalibrationGroup empty;
  empty.Name = "Grouping #5";
  EXPECT_EQ(st.calibration.Groups[4], empty);
  EXPECT_EQ(st.calibration.Settings.ProgramType, 3);
  EXPECT_EQ(st.model.Wells.Count(), 0);
}

TEST_F(WorkspaceTest, TheStartUpLayoutPlacesTheSideWindowsRightOfTheMap) {
  // Placements are left, top, width and height. The map window gets a useless size of 1 by 1 here,
  // so the expected size can only come from the start.
  ts.mainWindow.placement = {100, 0, 15000, 12000};
  ts.graphicsWindow.placement = {0, 200, 1, 1};
  Start();
  EXPECT_EQ(ts.graphicsWindow.placement, (platform::TwipsRect{0, 200, 11650, 10095}));
  // The side window begins at the map's right edge, 0 + 11650. The main window ends at 100 + 15000
  // = 15100, and 100 twips are left free there, which gives a width of 3350. Top and height are
  // those of the map.
  EXPECT_EQ(ts.objectManager.placement, (platform::TwipsRect{11650, 200, 15100 - 11650 - 100, 10095}));
}

// A failure inside the start ends it with its one message; what was done stays.
TEST_F(WorkspaceTest, AFailureInTheStartIsReportedOnce) {
  // The error is raised from a call the start makes to the map window, standing for any failure
  // along the way.
  ts.graphicsWindow.onSetPickInd = [](int) { throw vb::VbError(vb::kOverflow, "Overflow"); };
  Start();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "An error (error # 6:Overflow) occured in the main Korvane routine. This may indicate that you are "
            "missing important libraries on your computer. Please run or re-run the installation program. If "
            "problem persists, e-mail " + st.SupportContact);
  // The welcome hint comes after the failing call, so it is not given.
  EXPECT_TRUE(ts.mainWindow.hints.empty());
}

// The order of the members matters: folder is initialised first, and file is then written into it.
// The blank in "my models" makes the unquoted command lines a real test, because the path must not
// be split there.
struct CommandLine : WorkspaceTest {
  fs::path folder = dir / "my models" / "Dam";
  fs::path file = WriteModel(folder, "Dam", 2);
};

TEST_F(CommandLine, OpensTheModelFileNamed) {
  // The companion files are empty, so the two wells expected below can only have come from
  // Dam.fwl.
  writeFile(folder / "Dam.brl", "");
  writeFile(folder / "Dam.kwo", "");
  const std::string path = file.string();
  const std::string base = (folder / "Dam.").string();
  // Quotes may stand at both ends, at one end or be absent. The last two lines name the .brl and
  // .kwo files, which lead to the model file of the same base name.
  for (const std::string& line : {"\"" + path + "\"", "\"" + path, path + "\"", path, base + "brl", base + "kwo"}) {
    SCOPED_TRACE(line);
    // Each line needs a program without a model, or the index of the model opened would not be 0
    // every time.
    Another<WorkspaceTest> fresh;
    fresh.Start(line);
    EXPECT_TRUE(fresh.Messages().empty());
    ASSERT_EQ(fresh.st.workspace.CurrentModelIndex, 0);
    EXPECT_EQ(fresh.Active().Name, "Dam");
    EXPECT_EQ(fresh.st.workspace.ModelDirectory, folder);
    EXPECT_EQ(fresh.st.model.Wells.Count(), 2);
    EXPECT_TRUE(fresh.ts.mainWindow.modelControlsEnabled);
  }
}

TEST_F(CommandLine, RefusesOtherFilesAndMissingPaths) {
  // On the command line the ending is compared with its letter case, so .FWL is refused, whereas
  // the text viewer accepts it.
  writeFile(folder / "Dam.FWL", "");
  writeFile(folder / "notes.txt", "");
  const std::string valid = " not a valid Korvane input file (must have .fwl, .brl, or .kwo extension)";
  const std::string missing = (dir / "nowhere" / "Dam.fwl").string();
  // The first two files exist and fail on their ending; the other two have a proper ending but no
  // file. The message gives the path without the quotes of the command line.
  const std::pair<std::string, std::string> cases[] = {
      {(folder / "Dam.FWL").string(), (folder / "Dam.FWL").string() + valid},
      {(folder / "notes.txt").string(), (folder / "notes.txt").string() + valid},
      {missing, missing + " does not exist. Cannot open."},
      {"\"" + missing + "\"", missing + " does not exist. Cannot open."},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    Another<WorkspaceTest> fresh;
    fresh.Start(line);
    EXPECT_EQ(fresh.Messages(), std::vector<std::string>{message});
    EXPECT_EQ(fresh.ts.dialogs.shown.back().title, "Korvane");
    EXPECT_EQ(fresh.ts.dialogs.shown.back().flags, platform::mb::OKOnly);
    // After a refusal the program stays open with no active model.
    EXPECT_EQ(fresh.st.workspace.CurrentModelIndex, -1);
  }
}

}  // namespace
}  // namespace korvane::workspace_tests
