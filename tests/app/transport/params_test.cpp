// The transport parameters dialog, the transport menus and the injection fronts.
#include <gtest/gtest.h>

#include <fstream>

#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "scratch.h"
#include "teststate.h"
#include "transport/frmTransportParams.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

// Tests the transport parameters dialog together with two helpers of modTransportParams, one that
// shows or hides the transport menus and one pair that adds and removes injection fronts. The
// dialog works on the settings in the state: Load fills the controls from them, and an edit writes
// back at once, with no OK step between. The unit codes set here are the ones that appear as [m]
// and [d] in the labels. The scratch folder is the model directory in which the warm start looks
// for concentration files.
class ParamsTest : public ::testing::Test {
 protected:
  ParamsTest() {
    modIniFile::SetTransportDefaults(t.st);
    t.st.workspace.LengthUnit = 3;
    t.st.workspace.TimeUnit = 2;
    t.st.workspace.ModelDirectory = folder.path();
  }
  TransportSettings& s() { return t.st.model.Transport.Settings; }
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
  frmTransportParams form{t.st};
};

TEST_F(ParamsTest, NewModelShowsTheDefaults) {
  form.Load();
  EXPECT_EQ(form.Value("optAdvectType0"), 1);
  EXPECT_EQ(form.Value("optAdvectType1"), 0);
  EXPECT_EQ(form.Text("txtVarAdvTStep"), "0.01");
  EXPECT_EQ(form.Text("txtVarAdvSpaceStep"), "0.01");
  EXPECT_TRUE(form.Control("txtVarAdvTStep").enabled);
  // Only the boxes of the chosen advection step kind can be edited, and a new model starts with
  // kind 0.
  EXPECT_FALSE(form.Control("txtAdvTStep").enabled);
  EXPECT_FALSE(form.Control("txtAdvSpaceStep").enabled);
  EXPECT_EQ(form.Text("txtDispersivity0"), "5");
  EXPECT_EQ(form.Text("txtDispersivity1"), "0.5");
  EXPECT_EQ(form.Text("txtDispersivity2"), "0");
  EXPECT_EQ(form.Value("sliWeight"), 2);
  EXPECT_EQ(form.Value("sliUpstream"), 0);
  EXPECT_EQ(form.Value("sliMapper"), 3);
  EXPECT_EQ(form.Value("optMapping0"), 1);
  EXPECT_FALSE(form.Control("sliMapper").enabled);
  EXPECT_EQ(form.Text("lblDisp0"), "Longitudinal [m]:");
  EXPECT_EQ(form.Text("lblMinTimeStep"), "Minimum Time Step [d]:");
  EXPECT_EQ(form.Text("optAdvectType2"), "Constant Space Step [m]:");
  EXPECT_EQ(form.HeightTwips(), 3570);
  // The Eulerian tab is shown; its frame is enabled only for the Eulerian method.
  EXPECT_TRUE(form.Control("fraEulerianParams").visible);
  EXPECT_FALSE(form.Control("fraAdvect").visible);
  // The frame is visible yet disabled because the default method is not Eulerian.
  EXPECT_FALSE(form.Control("fraEulerianParams").enabled);
  EXPECT_FALSE(form.Control("txtInitConcFile").enabled);
  EXPECT_FALSE(form.Control("cmdBrowse").visible);
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST_F(ParamsTest, OpeningSetsTheDispersionMethodOfEulerianAndStreamlineRuns) {
  const std::pair<int, int> cases[] = {{TransportMethod::Eulerian, 0}, {TransportMethod::Streamline, 0},
                                       {TransportMethod::Analytical, 2}, {TransportMethod::MMOC, 2}};
  for (const auto& [method, dispersion] : cases) {
    s().TransportMethod = method;
    // The value is set to 2 before every Load so that a change by Load can be seen. Opening the
    // dialog thus alters the model by itself: Eulerian and Streamline runs get 0, and the other
    // two methods keep the 2.
    s().DispersionMethod = 2;
    form.Load();
    EXPECT_EQ(s().DispersionMethod, dispersion) << method;
  }
}

TEST_F(ParamsTest, EditsGoStraightIntoTheSettings) {
  form.Load();
  // The sliders hold whole steps. One step of sliWeight is 0.25, one step of sliUpstream is 0.125,
  // so 3 gives 0.375, and sliMapper is stored unscaled.
  form.SetValue("sliWeight", 1);
  EXPECT_EQ(s().TemporalWeight, 0.25);
  form.SetValue("sliUpstream", 3);
  EXPECT_EQ(s().UpstreamWeight, 0.375);
  form.SetValue("sliMapper", 5);
  EXPECT_EQ(s().AnalyticPrecision, 5);
  // The minus sign is dropped both in the setting and in the box.
  form.SetText("txtDispersivity1", "-2.5");
  EXPECT_EQ(s().Dispersivity[1], 2.5);
  EXPECT_EQ(form.Text("txtDispersivity1"), "2.5");
  // The option buttons act as a group: choosing one clears the other and moves the enabled state
  // to its own box.
  form.SetValue("optAdvectType1", 1);
  EXPECT_EQ(s().AdvectionStepKind, 1);
  EXPECT_EQ(form.Value("optAdvectType0"), 0);
  EXPECT_TRUE(form.Control("txtAdvTStep").enabled);
  EXPECT_FALSE(form.Control("txtVarAdvTStep").enabled);
  // Both time-step boxes edit the one step; the minimum box shows it after Defaults.
  form.SetText("txtAdvTStep", "0.02");
  EXPECT_EQ(s().AdvectionTimeStep, 0.02);
  // The minimum box still shows the old 0.01 although the setting is already 0.02.
  EXPECT_EQ(form.Text("txtVarAdvTStep"), "0.01");
  form.Click("cmdAdaptiveDefaults");
  // The button only reports that it is not ready, but the click also refreshes the box from the
  // setting.
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Not yet"});
  EXPECT_EQ(form.Text("txtVarAdvTStep"), "0.02");
  form.SetValue("tabAdvanced", 2);
  // The second mapping is what makes sliMapper usable; with the first it is disabled.
  form.SetValue("optMapping1", 1);
  EXPECT_EQ(s().AnalyticFlowKind, 1);
  EXPECT_TRUE(form.Control("sliMapper").enabled);
  EXPECT_TRUE(form.Control("fraAnalytical").visible);
  // The click enlarges the window from 3570 to 5865 twips to show the advanced part.
  form.Click("cmdAdvanced");
  EXPECT_EQ(form.HeightTwips(), 5865);
  EXPECT_EQ(form.Text("lblTimeUnits"), "[d]");
}

TEST_F(ParamsTest, WarmStartFromTheLastSimulationOrAFile) {
  s().TransportOutputTimes = {10, 20, 30};
  s().TransportOutputTimeCount = 3;
  form.Load();
  // The list starts with a prompt and then runs from the latest time to the earliest, so item 2 is
  // the time 20 and its file is Concentrations_2.csv.
  EXPECT_EQ(form.Control("cmbPrevious").items, (std::vector<std::string>{"Choose Time", "30", "20", "10"}));
  form.SelectItem("cmbPrevious", 2);
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"File does not exist. Please choose different time"});
  EXPECT_EQ(s().InitialConditionsFile, "");
  // The temporary stream closes at the end of the statement, so the file is complete when the same
  // item is chosen again. The message count stays at 1 because this choice succeeds.
  std::ofstream(folder.path() / "Concentrations_2.csv") << "1,2\n";
  form.SelectItem("cmbPrevious", 2);
  EXPECT_EQ(s().InitialConditionsFile, (folder.path() / "Concentrations_2.csv").string());
  EXPECT_EQ(t.dialogs.Messages().size(), 1u);

  form.SetValue("chkWarmStart", 1);
  EXPECT_TRUE(s().ImportInitialConditions);
  // The file box and the browse button can be used once the warm start is ticked and reading from
  // a file is chosen.
  form.SetValue("optReadFromFile1", 1);
  EXPECT_TRUE(form.Control("txtInitConcFile").enabled);
  EXPECT_TRUE(form.Control("cmdBrowse").visible);
  EXPECT_TRUE(form.Control("cmdBrowse").enabled);
  // The scripted choice must be queued before the click that opens the file dialog. The second
  // click below finds nothing queued, which counts as a cancel, and the path chosen before is not
  // kept.
  t.dialogs.QueueChoice("/data/start.csv");
  form.Click("cmdBrowse");
  EXPECT_EQ(s().InitialConditionsFile, "/data/start.csv");
  EXPECT_EQ(form.Text("txtInitConcFile"), "/data/start.csv");
  EXPECT_EQ(t.dialogs.shown.back().title, "Find Initial conditions file (.csv)");
  EXPECT_EQ(t.dialogs.shown.back().text, "Comma-delimited files (*.csv)|*.csv|");
  form.Click("cmdBrowse");  // cancelled
  EXPECT_EQ(s().InitialConditionsFile, "");
  // The warm start is shown ticked when the dialog opens again.
  form.Load();
  EXPECT_EQ(form.Value("chkWarmStart"), 1);
}

TEST_F(ParamsTest, EnableBrantleShowsOrHidesTheTransportInterface) {
  using frm_MainMenu::MenuItem;
  modTransportParams::EnableBrantle(t.st, false);
  EXPECT_FALSE(MenuItem(t.st, "mnuTransport").Visible);
  EXPECT_FALSE(MenuItem(t.st, "mnuTransport").Enabled);
  // This menu is an array, and only its item 1 belongs to transport; item 0 must stay visible.
  EXPECT_FALSE(MenuItem(t.st, "mnuViewInputFile", 1).Visible);
  EXPECT_TRUE(MenuItem(t.st, "mnuViewInputFile", 0).Visible);
  EXPECT_FALSE(MenuItem(t.st, "mnuCreateConcObsPt").Visible);
  // The mode switch belongs to the map window, so only the recorded call can be checked, and it
  // must be the latest one.
  EXPECT_EQ(t.graphicsWindow.calls.back(), "SetModeSwitchVisible 0");
  modTransportParams::EnableBrantle(t.st, true);
  EXPECT_TRUE(MenuItem(t.st, "mnuTransport").Visible);
  EXPECT_TRUE(MenuItem(t.st, "mnuDXFMesh").Visible);
  EXPECT_TRUE(MenuItem(t.st, "mnuBNAMesh").Visible);
  EXPECT_EQ(t.graphicsWindow.calls.back(), "SetModeSwitchVisible 1");
}

TEST_F(ParamsTest, InjectionFrontsAreAppendedAndRemoved) {
  // The return value is the index of the new front, and each new front is also handed to the map
  // window as picked.
  EXPECT_EQ(modTransportParams::CreateInjFront(t.st), 0);
  EXPECT_EQ(modTransportParams::CreateInjFront(t.st), 1);
  EXPECT_EQ(t.graphicsWindow.pickInds, (std::vector<int>{0, 1}));
  auto& fronts = t.st.model.InjectionFronts;
  EXPECT_EQ(fronts.Count(), 2);
  // A node is put into the second front so that it can be recognised after the first is deleted.
  fronts[1].x = {5.0};
  fronts[1].y = {6.0};
  fronts[1].nNodes = 1;
  // Later fronts move down by one, so front 1 becomes front 0 and an index kept from before the
  // call no longer fits.
  modTransportParams::DeleteInjFront(t.st, 0);
  ASSERT_EQ(fronts.Count(), 1);
  EXPECT_EQ(fronts[0].x, std::vector<double>{5.0});
}

}  // namespace
}  // namespace korvane
