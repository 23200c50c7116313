// The map window's side panels: the flow frames (resolution, capture zones, duration, runs), the
// results list with its times and layers, and the transport panels.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/bna.h"
#include "formats/surfergrid.h"
#include "geometry/modGeometryExtents.h"
#include "mapfixture.h"
#include "mapwindow/frmGW_ContourInfo.h"
#include "model/modElementRecords.h"
#include "scratch.h"

namespace korvane {
namespace {

using doubles::Primitive;

// The panels' calls beyond the map, recorded.
class RecordingPanelCalls : public MapPanelCalls {
 public:
  // Calls in order of arrival. Tests compare the whole list to show that nothing else was asked
  // for, or just its last entry where a question may come before the run.
  std::vector<std::string> calls;
  // The answer SolutionFileExists gives. It is true by default so that the run buttons go through;
  // the test of the refused gridding turns it off.
  bool solution = true;
  void ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment) override {
    // One letter per argument in the order solve, grid, track, transport, moment: a run that
    // solves, grids and tracks is recorded as "TTTFF".
    std::string flags;
    for (bool f : {solve, grid, track, transport, moment}) flags += f ? 'T' : 'F';
    calls.push_back("ExecuteEngine " + flags);
  }
  bool SolutionFileExists() override {
    calls.push_back("SolutionFileExists");
    return solution;
  }
  void SetTimesForFlow(bool flow) override { calls.push_back(flow ? "SetTimesForFlow True" : "SetTimesForFlow False"); }
  void DisableReactions() override { calls.push_back("DisableReactions"); }
  // This call and the next drop their argument: a test can see that they came, not with which
  // value.
  void SetProgressReview(bool) override { calls.push_back("SetProgressReview"); }
  void SetLeakageZone(bool) override { calls.push_back("SetLeakageZone"); }
};

// Keeps the last values the map passed, not a history: each SetValues replaces the one before, so
// a test can tell a refreshed column from one left alone by changing the aquifer in between.
class RecordingLevelColumn : public MapLevelColumn {
 public:
  // Starts at -1, so a 2 seen by a test can only have come through SetSliceShowType.
  int showType = -1;
  int n = 0;
  std::vector<double> tops, bottoms;
  std::vector<std::string> names;
  double zMin = 0, zMax = 0;
  // Works both ways: the map writes it through SetSelectedLevel, and a test sets it directly to
  // play a pick in the column before calling MLSlice1_MouseDown.
  int selected = 0;
  void SetSliceShowType(int t) override { showType = t; }
  void SetValues(int count, std::span<const double> t, std::span<const double> b, double lo, double hi,
                 std::span<const std::string> nm, std::span<const bool>) override {
    n = count;
    // Copied, because a span owns nothing and the caller's arrays may be gone when a test reads
    // the values. Each of the three spans copied here must hold at least count entries.
    tops.assign(t.begin(), t.begin() + count);
    bottoms.assign(b.begin(), b.begin() + count);
    names.assign(nm.begin(), nm.begin() + count);
    zMin = lo;
    zMax = hi;
  }
  int SelectedLevel() const override { return selected; }
  void SetSelectedLevel(int level) override { selected = level; }
};

// Adds the two recorders and one open model to the map fixture. Without an open model the time
// list would not be filled, and the tests of its rows would have nothing to compare.
struct Panels : testing::MapFixture {
  RecordingPanelCalls calls;
  RecordingLevelColumn column;
  Panels() {
    // The map gets plain addresses of fixture members, so the recorders have to stay alive for as
    // long as the map may call them.
    map.panelCalls = &calls;
    map.levelColumn = &column;
    ModelRecord model;
    model.LengthUnit = 3;  // m
    model.TimeUnit = 2;    // d
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = 0;
    // The workspace carries the same units as the model, so the [d] in the expected texts does not
    // depend on which of the two is read.
    st.workspace.LengthUnit = 3;
    st.workspace.TimeUnit = 2;
  }
  // Takes a recorded Clear as the sign of a redraw. The record keeps growing until ClearRecord, so
  // a check that nothing was redrawn must come before the first redraw or after a clear.
  bool Redrawn() const { return !ts.map.Of(Primitive::Kind::Clear).empty(); }
  // Holds the message boxes without the input prompts, which appear in shown alone: the duration
  // test below sees one message among four dialogs.
  std::vector<std::string> Messages() const { return ts.dialogs.Messages(); }
};

TEST_F(Panels, TheGridResolutionBoxTakesSixteenTo999) {
  // The value in the model and the text in the box part ways below sixteen: "15" and "abc" give 16
  // but stay in the box. Typing 250 digit by digit therefore passes through "2" without the text
  // being replaced under the user's hands. Above 999 the text is replaced.
  struct Case {
    const char* typed;
    int resolution;
    const char* boxAfter;
    bool message;
  };
  const Case cases[] = {
      {"16", 16, "16", false},   {"15", 16, "15", false},  {"abc", 16, "abc", false},
      {"999", 999, "999", false}, {"250.4", 250, "250.4", false},
      {"1000", 100, "100", true},  // refused: the old value back in the box
  };
  for (const Case& c : cases) {
    // Each case starts again from 100, which is why the refused 1000 leaves 100 in the model and
    // in the box, and not the 250 of the case before.
    st.model.Solution.GridResolution = 100;
    ts.dialogs.shown.clear();
    map.txtGridPrec_Change(c.typed);
    EXPECT_EQ(st.model.Solution.GridResolution, c.resolution) << c.typed;
    EXPECT_EQ(map.control("txtGridPrec").text, c.boxAfter) << c.typed;
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{"Grid resolution too fine"} : std::vector<std::string>{})
        << c.typed;
  }
}

TEST_F(Panels, AnUnchangedResolutionDoesNotRedraw) {
  // The record is not cleared between the steps, so the two checks for no redraw have to stay
  // ahead of the change to 120.
  st.model.Solution.GridResolution = 100;
  map.txtGridPrec_Change("100");
  EXPECT_FALSE(Redrawn());
  map.txtGridPrec_Change("1000");  // refused and reset: still 100
  EXPECT_FALSE(Redrawn());
  map.txtGridPrec_Change("120");
  EXPECT_TRUE(Redrawn());
}

TEST_F(Panels, CZsetSwitchesOnlyThePickedWellsZone) {
  AddWell(10, 10);
  st.model.Wells[0].CaptureZone = false;
  st.model.Wells[0].CaptureParticles = 6;
  // A pick of another type leaves every well alone.
  map.PickType = ElementType::River;
  // 0 is also the index of the one well, so the picked type alone keeps that well from being
  // switched.
  map.PickIndex = 0;
  map.CZset();
  EXPECT_FALSE(st.model.Wells[0].CaptureZone);
  EXPECT_TRUE(ts.dialogs.shown.empty());

  map.PickType = ElementType::Well;
  // The negative count is refused with a message and asked for again within the same call, which
  // uses up the second answer. The dialogs are then prompt, message, prompt: three entries.
  ts.dialogs.QueueInput("-3");
  ts.dialogs.QueueInput("");  // empty: 0 particles
  map.CZset();
  // For a single well 0 particles still switch the zone on. Capture all treats 0 differently and
  // switches itself off again.
  EXPECT_TRUE(st.model.Wells[0].CaptureZone);
  EXPECT_EQ(st.model.Wells[0].CaptureParticles, 0);
  ASSERT_EQ(ts.dialogs.shown.size(), 3u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Num. Of Particles:");
  EXPECT_EQ(ts.dialogs.shown[0].title, "Capture Zone");
  EXPECT_EQ(ts.dialogs.shown[0].defaultText, "6");
  EXPECT_EQ(ts.dialogs.shown[1].text, "Negative number of particles. Please Retry.");
  EXPECT_FALSE(map.WellHit);

  // Emptied so that the check below speaks for the second call alone.
  ts.dialogs.shown.clear();
  map.CZset();  // on: switched off without a question
  EXPECT_FALSE(st.model.Wells[0].CaptureZone);
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

// A count too large for a well's number is bounded, for one well's zone as for capture all,
// and never wraps to a negative count that would leave the zone out of the engine input.
TEST_F(Panels, AHugeCaptureZoneCountIsBoundedAsCaptureAllBoundsIt) {
  // Each of the three is above the bound of 2000000000. The first two also exceed the 2147483647 a
  // 32-bit int can hold, while 2000000001 would fit, so it tests the bound itself and not just the
  // overflow.
  for (const char* typed : {"1e10", "3e9", "2000000001"}) {
    SCOPED_TRACE(typed);
    // Each round needs a well whose zone is off: CZset switches a zone that is on off again
    // without a question, and the queued count would stay unread.
    st.model.Wells.Clear();
    AddWell(10, 10);
    st.model.Wells[0].CaptureZone = false;
    map.PickType = ElementType::Well;
    map.PickIndex = 0;
    ts.dialogs.QueueInput(typed);
    map.CZset();
    EXPECT_TRUE(st.model.Wells[0].CaptureZone);
    const int one = st.model.Wells[0].CaptureParticles;
    // The same text goes through the other path, so the two counts can be compared with each other
    // as well as with the bound.
    ts.dialogs.QueueInput(typed);
    map.chkCaptAllEnable_Click(true);
    EXPECT_EQ(one, 2000000000);
    EXPECT_EQ(st.model.Tracking.ParticlesPerWell, one);
    // Unticked so that the next round starts with capture all off and the zone button enabled.
    map.chkCaptAllEnable_Click(false);
  }
}

TEST_F(Panels, CaptureAllGivesEveryWellItsZoneAndDisablesTheZoneButton) {
  for (int i = 0; i < 3; ++i) AddWell(10.0 * i, 5);
  ts.dialogs.QueueInput("12");
  map.chkCaptAllEnable_Click(true);
  // One question serves all three wells; the 12 is then copied to each of them.
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Number of Particles per well: ");
  EXPECT_EQ(ts.dialogs.shown[0].title, "Capture All");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(st.model.Wells[i].CaptureZone);
    EXPECT_EQ(st.model.Wells[i].CaptureParticles, 12);
  }
  EXPECT_TRUE(st.model.Tracking.CaptureAll);
  EXPECT_FALSE(map.control("cmdCaptZone").enabled);

  map.chkCaptAllEnable_Click(false);  // unticking only re-enables the button
  EXPECT_TRUE(map.control("cmdCaptZone").enabled);
  EXPECT_FALSE(st.model.Tracking.CaptureAll);
  EXPECT_TRUE(st.model.Wells[2].CaptureZone);

  ts.dialogs.QueueInput("0");  // no particles: capture all off again, the box cleared
  map.chkCaptAllEnable_Click(true);
  EXPECT_FALSE(st.model.Tracking.CaptureAll);
  // The box is cleared together with the flag. Otherwise it would stay ticked while capture all is
  // off.
  EXPECT_EQ(map.control("chkCaptAllEnable").value, 0);
  EXPECT_TRUE(map.control("cmdCaptZone").enabled);
}

TEST_F(Panels, CaptureZonesWithoutWellsAreRefused) {
  map.cmdCaptZone_Click();
  map.chkCaptAllEnable_Click(true);
  // Both ways to a capture zone give the same message, hence two copies of it.
  EXPECT_EQ(Messages(), (std::vector<std::string>(2, "There are no wells to associate a capture zone with.")));
  EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::Exclamation);
  // The refused button must not leave the map waiting for a pick: the mode is still 0.
  EXPECT_EQ(map.ScreenMode, 0);
  EXPECT_TRUE(st.model.Tracking.CaptureAll);  // stays on
}

TEST_F(Panels, TheTrackingDurationIsAskedInTheModelsTimeUnit) {
  st.model.Tracking.Duration = 100;
  // One answer for each of the three clicks: 250 is taken, 0 is refused with a message, and the
  // empty answer changes nothing and says nothing. That makes 1 + 2 + 1 = 4 dialogs.
  ts.dialogs.QueueInput("250");
  ts.dialogs.QueueInput("0");
  ts.dialogs.QueueInput("");
  map.cmdDuration_Click();
  map.cmdDuration_Click();
  map.cmdDuration_Click();
  EXPECT_EQ(st.model.Tracking.Duration, 250);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Please specify particle tracking duration ([d]):");
  EXPECT_EQ(ts.dialogs.shown[0].title, "Particle Tracking");
  EXPECT_EQ(ts.dialogs.shown[0].defaultText, "100");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Invalid time (<=0). Please retry."}));
  EXPECT_EQ(ts.dialogs.shown.size(), 4u);  // no second prompt after the refusal
}

TEST_F(Panels, TheRunButtonsCallTheRunnerWithTheirFlags) {
  // The flags read as in RecordingPanelCalls: "TTFTF" solves, grids and transports without
  // tracking. The moment flag stays F in each row.
  struct Case {
    void (GraphicsWindow::*click)();
    const char* flags;
  };
  const Case cases[] = {
      {&GraphicsWindow::cmdSolve2_Click, "TFFFF"},
      {&GraphicsWindow::cmdGrid_Click, "FTFFF"},
      {&GraphicsWindow::cmdSolveGridTrack_Click, "TTTFF"},
      {&GraphicsWindow::cmdTransport_Click, "FFFTF"},
      {&GraphicsWindow::cmdSolveGridTransport_Click, "TTFTF"},
  };
  for (const Case& c : cases) {
    calls.calls.clear();
    (map.*c.click)();
    // Ends the test when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(calls.calls.empty());
    // Just the last call is compared, because a button may first ask whether a solution exists, as
    // cmdGrid does.
    EXPECT_EQ(calls.calls.back(), std::string("ExecuteEngine ") + c.flags);
  }
}

TEST_F(Panels, GriddingWithoutASolutionIsRefusedAndRunsNothing) {
  calls.solution = false;
  map.cmdGrid_Click();
  // The whole list is compared: the question was asked and no ExecuteEngine followed it.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"SolutionFileExists"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Must Solve the system before contours may be gridded"}));
}

TEST_F(Panels, TheButtonsThatOpenDialogsNameThem) {
  map.cmdSolve_Click();
  map.cmdTrack_Click();
  map.cmdPelvane_Click();
  map.cmdObservations_Click();
  map.cmdTransientTimes_Click();
  map.cmdReaction_Click();
  map.cmdMBReview_Click();
  // The entries stand in the order of the clicks. The progress window is the one opened modeless,
  // so the map stays usable beside it.
  EXPECT_EQ(ts.elementDialogs.calls,
            (std::vector<std::string>{"ShowDialog frmEngine_Solve modal", "ShowDialog frmEngine_Tracking modal",
                                      "ShowDialog frmPelvaneDialog modal", "ShowDialog frmObservations modal",
                                      "ShowDialog frmOutputTimes modal", "ShowDialog frmTransportReactions modal",
                                      "ShowDialog frmEngine_Progress modeless"}));
  // Seven clicks make just these three calls to the panel interface; a new call from one of the
  // buttons has to be added here.
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"SetTimesForFlow True", "DisableReactions", "SetProgressReview"}));
  // The review warns when the last run had no transport, and opens all the same.
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Panels, ACreationButtonArmsItsType) {
  map.cmdExtraElems_Click(2);  // a leakage zone: a recharge zone with the leakage switch
  EXPECT_EQ(map.DrawType, ElementType::AreaSink);
  EXPECT_EQ(map.ScreenMode, 1);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"SetLeakageZone"}));
  map.SetScreenmode(0);
  map.cmdExtraParticles_Click(1);
  EXPECT_EQ(map.DrawType, ElementType::PartCircle);
  // Back to 0 first: the mode 1 left by the particle button would otherwise hide whether the
  // unknown index 9 was ignored.
  map.SetScreenmode(0);
  map.cmdExtraElems_Click(9);  // no such button
  EXPECT_EQ(map.ScreenMode, 0);
}

// The results list.

TEST_F(Panels, DisplayAllWithNothingTickedOnlyResetsTheModeAndTheLegends) {
  // The mode and the legend count start away from 0, so that the reset can be seen.
  map.SetScreenmode(2);
  st.view.LegendCount = 3;
  ts.map.ClearRecord();
  map.cmdPlot_Click();
  EXPECT_EQ(map.ScreenMode, 0);
  EXPECT_EQ(st.view.LegendCount, 0);
  EXPECT_TRUE(ts.map.Lines().empty());
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

TEST_F(Panels, HeadAndParticlesDrawTheContoursThenThePaths) {
  testing_support::ScratchFolder folder;
  // The plot reads its files from the model's directory, so Head.grd and Tracks.bna written there
  // are what the ticked rows draw.
  st.workspace.ModelDirectory = folder.path();
  tovel::NodeGrid head;
  head.columns = 11;
  head.rows = 11;
  head.xmin = 0;
  head.xmax = 100;
  head.ymin = 0;
  head.ymax = 100;
  // The values need their full size of 11 x 11 = 121 before z writes into them, and nodes() takes
  // it from the columns and rows set above.
  head.values.resize(head.nodes());
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 11; ++i) head.z(i, j) = 10.0 * i;  // a plane falling to the west
  // Set by hand to match the values just written: 10 * 0 = 0 and 10 * 10 = 100.
  head.zmin = 0;
  head.zmax = 100;
  ASSERT_TRUE(tovel::surfer::WriteAsciiGrid(folder.path() / "Head.grd", head));
  // Two names and the count 2, then the two points. The path runs diagonally, so its segments
  // cannot pass for the vertical contours.
  testing_support::writeFile(folder.path() / "Tracks.bna", "\"1\",\"1\",2\n5,5\n95,95\n");
  // Row 0 is the head and row 3 the particle paths.
  map.ResultTicked[0] = true;
  map.ResultTicked[3] = true;
  ts.map.ClearRecord();
  map.cmdPlot_Click();
  const std::vector<Primitive> lines = ts.map.Lines();
  ASSERT_FALSE(lines.empty());
  const Colour pathColour = st.colours.ParticleColor;
  // Every contour segment comes before the first segment of the path.
  std::size_t firstPath = lines.size();
  // Looks for the first segment in the path colour; firstPath still equal to lines.size() means
  // none was found. This relies on the contours having another colour: if they shared it,
  // firstPath would be 0 and the check for at least one contour would fail.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].colour == pathColour && firstPath == lines.size()) firstPath = i;
  }
  ASSERT_LT(firstPath, lines.size());
  EXPECT_GT(firstPath, 0u);
  // From here on each line must belong to the path, so a contour drawn late, over the paths,
  // fails.
  for (std::size_t i = firstPath; i < lines.size(); ++i) EXPECT_EQ(lines[i].colour, pathColour) << i;
  // The contours are the meridians of the plane: vertical segments.
  for (std::size_t i = 0; i < firstPath; ++i) EXPECT_NEAR(lines[i].x1, lines[i].x2, 1e-6) << i;
}

TEST_F(Panels, TheOptionsButtonShowsOnlyBesideRowsWithContoursOfATallList) {
  const double line = 195;  // twips
  // Both rows have contours, so it is the height of the list and not the row that hides the button
  // here.
  for (int row : {0, 7}) {
    // The arguments are the mouse's y, the height of a row and the height of the list. For row 7,
    // y is 7 * 195 + 10 = 1375, which is 10 twips inside that row.
    map.lstResults_MouseMove(line * row + 10, line, 2180);  // a list not taller than 2180
    EXPECT_FALSE(map.control("cmdResults").visible) << row;
  }
  map.lstResults_MouseMove(line * 7 + 10, line, 2500);  // "Stream Func."
  EXPECT_EQ(map.control("lstResults").value, 7);
  EXPECT_TRUE(map.control("cmdResults").visible);
  // The button follows the row: 7 * 195 * 1.08 = 1474.2, and with the 25 it stands 1499.2 twips
  // below the top of the list before rounding.
  EXPECT_EQ(map.OptionsButtonTop, static_cast<int>(std::lround(map.mapLayout().lstResults.top + 25 + 7 * line * 1.08)));
  // The button is still visible from row 7, so this move has to hide it.
  map.lstResults_MouseMove(line * 2 + 10, line, 2500);  // "Flow Vectors"
  EXPECT_FALSE(map.control("cmdResults").visible);
}

TEST_F(Panels, TheRowsOpenTheContourSettingsOfTheirKind) {
  struct Case {
    int row;
    int kind;
  };
  // Starts at a kind that none of the rows gives, so the first case must really set it.
  map.ContourInfoDialog().PlotType = 4;
  // The order matters: rows 2 and 5 have no kind of their own and show the 2 left by row 7 just
  // before them.
  const Case cases[] = {{0, 1}, {1, 3}, {7, 2}, {2, 2}, {5, 2}};  // other rows keep the last kind
  for (const Case& c : cases) {
    map.control("lstResults").value = c.row;
    map.ShowRowContourSettings();
    EXPECT_EQ(map.ContourInfoDialog().PlotType, c.kind) << c.row;
    // The dialog opens for the rows without a kind of their own too.
    EXPECT_TRUE(map.ContourInfoDialog().Visible());
  }
}

TEST_F(Panels, TheTimeListShowsTheOutputTimesInTheModelsUnit) {
  st.model.Solution.Transient = true;
  st.model.Solution.OutputTimes = {10, 20, 30};
  // An index beyond the three times, left over as from a longer list; filling the list must bring
  // it back to 0.
  map.ViewTimeIndex = 5;
  map.ResetViewTimeInfo();
  EXPECT_EQ(map.ViewTimes, (std::vector<std::string>{"time 1: 10 [d]", "time 2: 20 [d]", "time 3: 30 [d]"}));
  EXPECT_EQ(map.ViewTimeIndex, 0);
  map.cmbViewTime_Click(2);
  map.cmdViewTimeUp_Click();  // at the last time: kept, and replotted
  EXPECT_EQ(map.ViewTimeIndex, 2);
  map.cmdViewTimeDown_Click();
  EXPECT_EQ(map.ViewTimeIndex, 1);
  // The box has to follow the arrows, or it would name another time than the one plotted.
  EXPECT_EQ(map.control("cmbViewTime").value, 1);

  st.workspace.Models.clear();  // no model open: the list is not touched
  st.model.Solution.OutputTimes = {1};
  map.ResetViewTimeInfo();
  // Three rows are the old list; a refill from the new times would have left one.
  EXPECT_EQ(map.ViewTimes.size(), 3u);
}

TEST_F(Panels, ThreeLayersAreShownCountedFromTheTop) {
  // A reference into the model, so the thicknesses set here are the ones the map reads.
  AquiferSettings& aq = st.model.Aquifer;
  aq.LayerCount = 3;
  aq.BaseElevation = 0;
  aq.LayerThickness[0] = 10;
  aq.LayerThickness[1] = 20;
  aq.LayerThickness[2] = 5;
  aq.AquitardThickness[0] = 2;
  aq.AquitardThickness[1] = 3;
  // The layer index counts from 0 at the top: index 0 reads "(top)" and the others their index
  // plus one.
  const char* texts[] = {"(top)", "2", "3"};
  for (int layer = 0; layer < 3; ++layer) {
    map.ChangeViewLayer(layer);
    EXPECT_EQ(map.control("txtViewLevel").text, texts[layer]);
  }
  // Up raises the layer number and so leads deeper; Down leads back towards the top. Each is
  // disabled at its own end.
  EXPECT_FALSE(map.control("cmdViewLevelUp").enabled);  // no deeper layer
  EXPECT_TRUE(map.control("cmdViewLevelDown").enabled);
  EXPECT_EQ(column.selected, 2);
  // Called directly, past the disabled button: the handler has to keep the range by itself.
  map.cmdViewLevelUp_Click();  // beyond the last: ignored
  EXPECT_EQ(map.ViewLayer, 2);
  map.ChangeViewLayer(0);
  EXPECT_FALSE(map.control("cmdViewLevelDown").enabled);
  // The column: the top layer's top is the base plus its thickness, each deeper one below the
  // aquitard above it.
  EXPECT_EQ(column.showType, 2);
  EXPECT_EQ(column.n, 3);
  // Layer 1 stands on the base: 0 + 10 = 10. Below the base lies the aquitard of 2, so layer 2
  // starts at -2 and ends at -2 - 20 = -22; after the aquitard of 3, layer 3 runs from -25 to -30.
  EXPECT_EQ(column.tops, (std::vector<double>{10, -2, -25}));
  EXPECT_EQ(column.bottoms, (std::vector<double>{0, -22, -30}));
  EXPECT_EQ(column.names, (std::vector<std::string>{"1", "2", "3"}));
  // Plays a pick in the column. MLSlice1_MouseDown takes the layer from SelectedLevel.
  column.selected = 1;
  map.MLSlice1_MouseDown();
  EXPECT_EQ(map.ViewLayer, 1);
}

// The column follows the aquifer between changes of layer: the redraw that first shows it and
// every redraw while the layer profile is on fill it from the aquifer as it stands, as does the
// layout of a multi-layer model.
TEST_F(Panels, RedrawsAndTheLayoutRefreshTheColumnFromTheAquifer) {
  AquiferSettings& aq = st.model.Aquifer;
  aq.LayerCount = 2;
  aq.BaseElevation = 0;
  aq.LayerThickness[0] = 10;
  aq.LayerThickness[1] = 5;
  aq.AquitardThickness[0] = 1;
  ASSERT_TRUE(modGeometry::IsInsideExtents(st.view.ViewWindow, 50, 50));
  const int well = modElementRecords::CreateElem(st, ElementType::Well);
  st.model.Wells[well].X = 50;
  st.model.Wells[well].Y = 50;
  // Hidden and with the profile off, so the values checked below come from the redraw that first
  // shows the column.
  map.control("MLSlice1").visible = false;
  map.control("mnuLayerProfile").value = 0;
  map.Redraw("misc", 0);
  EXPECT_TRUE(map.control("MLSlice1").visible);
  EXPECT_EQ(column.showType, 2);
  EXPECT_EQ(column.tops, (std::vector<double>{10, -1}));

  aq.LayerThickness[0] = 20;
  map.Redraw("misc", 0);
  EXPECT_EQ(column.tops, (std::vector<double>{10, -1}));  // shown, profile off: left as it was
  map.control("mnuLayerProfile").value = 1;
  map.Redraw("misc", 0);
  // Just the first top moves, to 0 + 20. The second layer hangs from the base, 0 - 1 = -1,
  // whatever the thickness above the base.
  EXPECT_EQ(column.tops, (std::vector<double>{20, -1}));

  aq.LayerThickness[0] = 30;
  // With the profile off and the column already visible a redraw leaves the values alone, so the
  // 30 can come from the layout only.
  map.control("mnuLayerProfile").value = 0;
  ASSERT_TRUE(map.Resize(9000, 12000, {}));
  EXPECT_EQ(column.tops, (std::vector<double>{30, -1}));
}

// The aquifer dialogs and the Layer Profile item show the column refreshed, or hide it.
TEST_F(Panels, ShowingTheColumnRefreshesIt) {
  AquiferSettings& aq = st.model.Aquifer;
  aq.LayerCount = 2;
  aq.BaseElevation = 0;
  aq.LayerThickness[0] = 10;
  aq.LayerThickness[1] = 5;
  aq.AquitardThickness[0] = 1;
  // Goes through the window pointer in the state instead of the fixture's map, the way other
  // windows reach the map.
  st.windows.graphicsWindow->SetLevelColumnVisible(true);
  EXPECT_TRUE(map.control("MLSlice1").visible);
  EXPECT_EQ(column.tops, (std::vector<double>{10, -1}));
  // Changed before hiding, so that the unchanged tops below show that hiding does not refresh.
  aq.LayerThickness[0] = 20;
  st.windows.graphicsWindow->SetLevelColumnVisible(false);
  EXPECT_FALSE(map.control("MLSlice1").visible);
  EXPECT_EQ(column.tops, (std::vector<double>{10, -1}));
}

TEST_F(Panels, ClearKeepsTheBackgroundMapsAndLeavesNothingPicked) {
  map.PickType = ElementType::Well;
  map.PickIndex = 2;
  map.DrawType = 3;
  st.model.SelectionList.push_back({ElementType::Well, 0, -1});
  // Drops the calls made while the fixture was set up. The exact list below then shows that the
  // background was drawn once and nothing else was asked of it.
  background.calls.clear();
  map.cmdRedraw_Click();
  EXPECT_EQ(map.PickType, 0);
  EXPECT_EQ(map.PickIndex, -1);
  EXPECT_EQ(map.DrawType, 0);
  EXPECT_TRUE(st.model.SelectionList.empty());
  EXPECT_EQ(background.calls, (std::vector<std::string>{"DrawBackgroundImage"}));
}

// The transport panels.

TEST_F(Panels, TheSpeciesListSelectsTheLastWhenTheIndexEqualsTheCount) {
  TransportStore& t = st.model.Transport;
  t.SpeciesCount = 2;
  t.Species[0].Name = "Chloride";
  t.Species[1].Name = "Nitrate";
  t.Settings.TransportOutputTimes = {1, 5};
  // With two species, 2 is one past the last index and is taken as the last row, 1. The time index
  // 4 is handled differently: anything left over goes back to 0.
  map.PlotSpeciesIndex = 2;
  map.PlotTimeIndex = 4;
  map.ResetConcPlotInfo();
  EXPECT_EQ(map.SpeciesRows, (std::vector<std::string>{"Chloride", "Nitrate"}));
  EXPECT_EQ(map.control("cmbSpecies").value, 1);
  EXPECT_EQ(map.OutputTimeRows, (std::vector<std::string>{"time 1: 1 [d]", "time 2: 5 [d]"}));
  EXPECT_EQ(map.PlotTimeIndex, 0);
  map.PlotSpeciesIndex = 3;  // beyond: no row chosen
  map.ResetConcPlotInfo();
  EXPECT_EQ(map.control("cmbSpecies").value, -1);
  map.PlotTimeIndex = 1;
  map.cmdOutputTime_Click(0);  // next at the last time keeps it
  EXPECT_EQ(map.PlotTimeIndex, 1);
  // Two steps forward from 0 with two species: the first reaches 1, the second is stopped there.
  map.PlotSpeciesIndex = 0;
  map.cmdSpeciesUpDown_Click(0);
  map.cmdSpeciesUpDown_Click(0);
  EXPECT_EQ(map.PlotSpeciesIndex, 1);
}

TEST_F(Panels, TheLatticeResolutionTakesSixteenTo299AndEveryChangeRedraws) {
  struct Case {
    const char* typed;
    int resolution;
    bool message;
  };
  // The cases build on each other: 300 is refused and leaves the 299 of the case before. The
  // refusal limit is 299 here, where the grid resolution allows 999.
  const Case cases[] = {{"16", 16, false}, {"299", 299, false}, {"300", 299, true}, {"7", 16, false}};
  for (const Case& c : cases) {
    // Cleared in each round, so that Redrawn speaks for this case alone.
    ts.map.ClearRecord();
    ts.dialogs.shown.clear();
    map.txtLatticeRes_Change(c.typed);
    EXPECT_EQ(st.model.Transport.Settings.AnalyticResolution, c.resolution) << c.typed;
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{"Lattice resolution too fine"}
                                    : std::vector<std::string>{})
        << c.typed;
    // Holds for the refused 300 as well, although the value stays the same; the grid resolution
    // box does not redraw then.
    EXPECT_TRUE(Redrawn()) << c.typed;
  }
  EXPECT_EQ(map.control("txtLatticeRes").text, "7");  // below 16: the box keeps what was typed
  // The "7" before was stored as 16, and it is the stored value that the refusal writes back, not
  // the last text.
  map.txtLatticeRes_Change("300");
  EXPECT_EQ(map.control("txtLatticeRes").text, "16");  // refused: the resolution back in the box
}

TEST_F(Panels, TheFirstShowBoxIsTheMasterOfTheTransportGrid) {
  map.ShowTransportGrid = false;
  for (int i = 0; i < 3; ++i) map.control("chkTransGridShow(" + std::to_string(i) + ")").value = 0;
  // Ticking a later box also ticks the first one and turns the grid on.
  map.chkTransGridShow_Click(2, true);
  EXPECT_EQ(map.control("chkTransGridShow(0)").value, 1);
  EXPECT_TRUE(map.ShowTransportGrid);
  map.control("chkTransGridShow(1)").value = 1;
  // Clearing the first box hides the grid but keeps the other ticks, so the choice of what to show
  // is not lost.
  map.chkTransGridShow_Click(0, false);
  EXPECT_FALSE(map.ShowTransportGrid);
  EXPECT_EQ(map.control("chkTransGridShow(1)").value, 1);
  EXPECT_EQ(map.control("chkTransGridShow(2)").value, 1);
}

TEST_F(Panels, AContaminatedRechargeZoneIsCreatedWithItsKind) {
  const int before = st.model.SourceZones.Count();
  map.cmdTransObj_Click(8);
  EXPECT_EQ(map.DrawType, ElementType::SourceZone);
  // Nothing is written beyond the list: the kind waits for the zone.
  EXPECT_EQ(st.model.SourceZones.Count(), before);
  // CreateElem gives the new zone the kind that the button left waiting.
  const int index = modElementRecords::CreateElem(st, ElementType::SourceZone);
  ASSERT_GE(index, 0);
  EXPECT_EQ(st.model.SourceZones[index].SourceKind, SourceZoneKind::ContaminatedRecharge);
  map.SetScreenmode(0);
  map.cmdTransObj_Click(2);
  const int constant = modElementRecords::CreateElem(st, ElementType::SourceZone);
  EXPECT_EQ(st.model.SourceZones[constant].SourceKind, SourceZoneKind::ConstantSource);
  // Arming another kind must not reach back into zones that already exist.
  EXPECT_EQ(st.model.SourceZones[index].SourceKind, SourceZoneKind::ContaminatedRecharge);
}

TEST_F(Panels, ANewMeshBoundaryAsksBeforeOverwritingTheMesh) {
  MeshGenerationSettings& mesh = st.model.Transport.Mesh;
  mesh.BoundaryDefined = true;
  mesh.Boundary = Ring({{0, 0}, {10, 0}, {10, 10}});
  ts.dialogs.QueueAnswer(platform::Answer::No);
  map.cmdSelectMeshBounds_Click(0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"This will overwrite your existing mesh. Do you wish to continue?"}));
  // Answering No leaves the ring as it was built: four nodes from the three corners given.
  EXPECT_EQ(mesh.Boundary.nNodes, 4);
  EXPECT_EQ(map.ScreenMode, 0);
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  map.cmdSelectMeshBounds_Click(1);
  EXPECT_EQ(mesh.Boundary.nNodes, 0);
  // The emptied ring still has one entry in x, so its nodes must be counted by nNodes and not by
  // the size of the array.
  EXPECT_EQ(mesh.Boundary.x.size(), 1u);
  EXPECT_EQ(map.DrawType, ElementType::TransportMesh);
  EXPECT_TRUE(mesh.BoundaryDefined);
}

TEST_F(Panels, TheGridAndLatticeButtonsArmTheirRectangle) {
  st.view.ViewWindow = {80, 90, 10, 20};
  map.cmdLatticeSelect_Click();
  EXPECT_EQ(map.WindowPurpose, GraphicsWindow::kLatticePurpose);
  EXPECT_EQ(map.ScreenMode, 3);
  EXPECT_EQ(st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::AnalyticWindow);
  // The lattice window starts from the current view, whose east is 90.
  EXPECT_EQ(st.model.Transport.Settings.AnalyticWindow.east, 90);
  EXPECT_EQ(map.WindowColor, 0xFFu);
  map.SetScreenmode(12);  // while digitising nothing happens
  map.cmdSelectConcWindow_Click();
  // The purpose of the earlier button is still there, which shows that the click was ignored; the
  // same click works once the mode is 0 again.
  EXPECT_EQ(map.WindowPurpose, GraphicsWindow::kLatticePurpose);
  map.SetScreenmode(0);
  map.cmdSelectConcWindow_Click();
  EXPECT_EQ(st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Grid);
  EXPECT_EQ(map.WindowPurpose, GraphicsWindow::kTransportGridPurpose);
}

TEST_F(Panels, EditingTheTransportGridNeedsAGrid) {
  map.cmdEditGrid_Click();
  EXPECT_EQ(Messages().back(),
            "Finite difference grid extents must be specified or finite element mesh must be generated before editing");
  // Both are needed: Grid as the discretisation and a grid marked valid.
  st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  st.model.Transport.Grid.isValid = true;
  map.cmdEditGrid_Click();
  EXPECT_EQ(map.ScreenMode, 14);
  // Guards the two indexed reads below.
  ASSERT_GE(ts.elementDialogs.calls.size(), 2u);
  // The editor is told what it edits before its dialog opens.
  EXPECT_EQ(ts.elementDialogs.calls[0], "SetEditingGrid 1");
  EXPECT_EQ(ts.elementDialogs.calls[1], "ShowDialog frmGridEdit modeless");
}

TEST_F(Panels, TransportAndFlowSwitchThePanels) {
  map.cmdSwitchMode_Click(1);
  EXPECT_TRUE(map.TransportMode);
  EXPECT_TRUE(map.control("fraTransCreate").visible);
  EXPECT_TRUE(map.control("fraConcPlot").visible);
  EXPECT_FALSE(map.control("cmdGrid").visible);
  map.cmdAdvancedBrantle_Click();
  EXPECT_TRUE(map.control("fraAnimate").visible);
  map.cmdSwitchMode_Click(0);
  EXPECT_FALSE(map.TransportMode);
  EXPECT_FALSE(map.control("fraTransCreate").visible);
  // The animation frame was opened by its own button, yet going back to flow has to close it as
  // well.
  EXPECT_FALSE(map.control("fraAnimate").visible);
  EXPECT_TRUE(map.control("cmdGrid").visible);
  // The switch itself shows only while the transport engine is enabled.
  map.SetModeSwitchVisible(false);
  EXPECT_FALSE(map.control("picMode").visible);
  map.SetModeSwitchVisible(true);
  EXPECT_TRUE(map.control("picMode").visible);
}

TEST_F(Panels, TheMethodListSetsTheTransportMethod) {
  const int methods[] = {TransportMethod::Eulerian, TransportMethod::Analytical, TransportMethod::MMOC,
                         TransportMethod::None};
  for (int row = 0; row < 4; ++row) {
    // The last round passes -1, the index of a list with no row chosen, and expects no method.
    map.cmbTransMethod_Click(row == 3 ? -1 : row);
    EXPECT_EQ(st.model.Transport.Settings.TransportMethod, methods[row]);
  }
  // The sign is dropped and the value is written back to the box without its leading zero.
  map.txtTimeStep_Change("-0.5");
  EXPECT_EQ(st.model.Transport.Settings.TransportTimeStep, 0.5);
  EXPECT_EQ(map.control("txtTimeStep").text, ".5");
}

}  // namespace
}  // namespace korvane
