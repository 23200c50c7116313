// The contour settings dialog: which grid it loads on activation, how the boxes show the
// record's settings, what an edit stores, and Display, OK and Enter.
#include "mapwindow/frmGW_ContourInfo.h"

#include <gtest/gtest.h>

#include "formats/surfergrid.h"
#include "mapfixture.h"
#include "scratch.h"

namespace korvane {
namespace {

// Builds an 11 by 11 grid over 0 to 100 both ways, so nodes lie 10 apart and z depends on x alone:
// z = offset + slope * x. Plane(2.0) thus runs from 0 to 200, and the slope can be told from ZMax.
// The zmin and zmax set at the end hold only for a slope that is not negative.
tovel::NodeGrid Plane(double slope, double offset = 0.0) {
  tovel::NodeGrid g;
  g.columns = 11;
  g.rows = 11;
  g.xmin = 0;
  g.xmax = 100;
  g.ymin = 0;
  g.ymax = 100;
  g.values.resize(g.nodes());
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 11; ++i) g.z(i, j) = offset + slope * 10.0 * i;
  g.zmin = offset;
  g.zmax = offset + slope * 100.0;
  return g;
}

// Wraps a copy of the grid in a record that counts as loaded, with contour bounds at the grid's
// own extremes. The spacing and count are fixed at 10 whatever the range, and the mode and time
// index keep the record's defaults, so a test that depends on those sets them afterwards.
GridRecord Loaded(const tovel::NodeGrid& values) {
  GridRecord g;
  g.grid = values;
  g.Loaded = true;
  g.ContourMin = values.zmin;
  g.ContourMax = values.zmax;
  g.Interval = 10;
  g.ContourCount = 10;
  return g;
}

// The dialog is the one the map owns, so ShowContourInfo and the direct calls on it act on the
// same object. The model directory points at the scratch folder, where WriteGrid puts the files
// the dialog is to load.
struct ContourInfo : testing::MapFixture {
  testing_support::ScratchFolder folder;
  frmGW_ContourInfo& dialog = map.ContourInfoDialog();
  ContourInfo() { st.workspace.ModelDirectory = folder.path(); }
  void WriteGrid(const char* name, const tovel::NodeGrid& g) {
    // A failed ASSERT leaves only this helper; the test is marked failed but runs on.
    ASSERT_TRUE(tovel::surfer::WriteAsciiGrid(folder.path() / name, g));
  }
};

TEST_F(ContourInfo, ASteadyHeadGridLoadedForAnotherTimeIsNotReadAgain) {
  st.grids.HeadGrids[0] = Loaded(Plane(1.0));
  // An index that does not match the view would call for a read in a transient model; here the
  // model is steady.
  st.grids.HeadGrids[0].TimeIndex = 3;
  WriteGrid("Head.grd", Plane(2.0));
  map.ShowContourInfo(ContourPlotType::Head);
  EXPECT_EQ(st.grids.HeadGrids[0].ZMax(), 100.0);  // the values held, not the file's
  EXPECT_EQ(dialog.frameCaption, "Head Contours");
  EXPECT_TRUE(dialog.keyPreview);

  // In a transient model the grid of the time on view is read.
  st.model.Solution.Transient = true;
  map.ViewTimeIndex = 1;
  WriteGrid("Head_1-2.grd", Plane(3.0));
  map.ShowContourInfo(ContourPlotType::Head);
  EXPECT_EQ(st.grids.HeadGrids[0].ZMax(), 300.0);
  EXPECT_EQ(st.grids.HeadGrids[0].TimeIndex, 1);
}

TEST_F(ContourInfo, ATransientLeakageGridIsReadAtEveryActivation) {
  st.model.Solution.Transient = true;
  WriteGrid("Leakage.grd", Plane(1.0));
  map.ShowContourInfo(ContourPlotType::Leakage);
  EXPECT_EQ(st.grids.LeakageGrids[0].ZMax(), 100.0);
  // Kind and time on view are unchanged, so only a fresh read of the file can bring the maximum
  // down from 100 to 50.
  WriteGrid("Leakage.grd", Plane(0.5));
  map.ShowContourInfo(ContourPlotType::Leakage);
  EXPECT_EQ(st.grids.LeakageGrids[0].ZMax(), 50.0);
}

TEST_F(ContourInfo, AGridThatCannotBeLoadedLeavesTheSettingsUnshown) {
  // Cleared first because a successful activation sets it, so a value still false shows that
  // activation stopped at the failed load.
  dialog.keyPreview = false;
  map.ShowContourInfo(ContourPlotType::StreamFunction);  // no Stream.grd
  EXPECT_FALSE(dialog.keyPreview);
  EXPECT_EQ(ts.dialogs.Messages().size(), 1u);  // the reader's own message
}

TEST_F(ContourInfo, TheModeDecidesWhichBoxesShowAndTakeInput) {
  // The reference is bound to the record inside the state, so what the dialog stores shows up in
  // g.
  GridRecord& g = st.grids.StreamGrid = Loaded(Plane(1.0));
  g.ContourMode = 0;
  g.ContourCount = 12;
  g.Interval = 7.5;
  map.ShowContourInfo(ContourPlotType::StreamFunction);
  EXPECT_EQ(dialog.option, 0);
  EXPECT_FALSE(dialog.txtCont[2].enabled);
  EXPECT_FALSE(dialog.txtCont[3].enabled);
  EXPECT_FALSE(dialog.txtNumContours.visible);
  EXPECT_FALSE(dialog.txtInterval.visible);

  // Button index and stored mode differ: button 1 stores mode 2 and button 2 stores mode 1.
  dialog.optContType_Click(1);  // "# of Contours"
  EXPECT_EQ(g.ContourMode, 2);
  EXPECT_TRUE(dialog.txtNumContours.visible);
  EXPECT_EQ(dialog.txtNumContours.text, std::to_string(g.ContourCount));
  EXPECT_TRUE(dialog.txtCont[2].enabled);
  dialog.optContType_Click(2);  // "Contour Spacing"
  EXPECT_EQ(g.ContourMode, 1);
  EXPECT_TRUE(dialog.txtInterval.visible);
  EXPECT_FALSE(dialog.txtNumContours.visible);
  EXPECT_EQ(dialog.txtInterval.text, GeneralNumberText(g.Interval));
}

TEST_F(ContourInfo, NumbersOfContoursAndSpacingsAreBoundedAndSigned) {
  GridRecord& g = st.grids.StreamGrid = Loaded(Plane(1.0));
  map.ShowContourInfo(ContourPlotType::StreamFunction);
  dialog.optContType_Click(1);
  struct Case {
    const char* typed;
    int count;
  };
  // Large counts are capped at 32000 and a small negative loses its sign, but -40000 becomes 0,
  // not the 32000 that dropping its sign before capping would give.
  for (const Case& c : {Case{"40000", 32000}, Case{"-7", 7}, Case{"25", 25}, Case{"-40000", 0}}) {
    dialog.txtNumContours_Change(c.typed);
    EXPECT_EQ(g.ContourCount, c.count) << c.typed;
  }
  dialog.optContType_Click(2);
  dialog.txtInterval_Change("-4");
  EXPECT_EQ(g.Interval, 4.0);
  EXPECT_EQ(g.ContourCount, 25);  // 0 to 100 by 4
  dialog.txtInterval_Change("0");
  EXPECT_EQ(g.Interval, 0.0);
  // A zero spacing cannot divide the range, so the count takes a fixed 30000, which is not the
  // 32000 cap on typed counts.
  EXPECT_EQ(g.ContourCount, 30000);
}

TEST_F(ContourInfo, FillingTheBoxesStoresNothingAndTypingStoresWhatIsTyped) {
  GridRecord& g = st.grids.StreamGrid = Loaded(Plane(1.0));
  g.ContourMode = 1;
  // Both bounds have more decimals than the three the boxes show, so storing the box text back
  // would visibly change the record.
  g.ContourMin = 1.23456;
  g.ContourMax = 87.65432;
  map.ShowContourInfo(ContourPlotType::StreamFunction);
  EXPECT_EQ(dialog.txtCont[2].text, "1.235");
  EXPECT_EQ(dialog.txtCont[3].text, "87.654");
  EXPECT_EQ(g.ContourMin, 1.23456);  // not the rounded text
  EXPECT_EQ(g.ContourMax, 87.65432);
  // Four decimals are kept here, since typed text is stored unrounded.
  dialog.txtCont_Change(2, "2.0625");
  EXPECT_EQ(g.ContourMin, 2.0625);
  dialog.txtCont_Change(3, "abc");  // not a number: 0
  EXPECT_EQ(g.ContourMax, 0.0);
  // Typing on: a text that gives the stored value leaves the box as typed.
  dialog.txtCont_Change(2, "2.0625");
  dialog.txtCont_Change(2, "2.06250");
  EXPECT_EQ(dialog.txtCont[2].text, "2.06250");
}

TEST_F(ContourInfo, AConstantGridShowsNotApplicableAndKeepsItsBounds) {
  GridRecord& g = st.grids.StreamGrid = Loaded(Plane(0.0, 5.0));
  g.ContourMode = 2;
  map.ShowContourInfo(ContourPlotType::StreamFunction);
  // Mode 2 normally shows the bounds, but this grid's minimum and maximum are both 5. The text
  // must not pass through the storing path, where a text that is no number becomes 0.
  EXPECT_EQ(dialog.txtCont[2].text, "N/A");
  EXPECT_EQ(dialog.txtCont[3].text, "N/A");
  EXPECT_EQ(g.ContourMin, 5.0);
  EXPECT_EQ(g.ContourMax, 5.0);
}

TEST_F(ContourInfo, RestoreToDefaultChangesOnlyTheBoxInAutomaticMode) {
  GridRecord& g = st.grids.StreamGrid = Loaded(Plane(1.0));
  g.ContourMode = 0;
  // Set away from the grid's minimum of 0, so that box and record can be told apart after the
  // restore.
  g.ContourMin = 20;
  map.ShowContourInfo(ContourPlotType::StreamFunction);
  dialog.picCalcMin_Click();
  EXPECT_EQ(dialog.txtCont[2].text, "0");
  EXPECT_EQ(g.ContourMin, 20.0);
  dialog.optContType_Click(2);
  // Outside automatic mode the restore also reaches the record: 40 goes back to the grid's maximum
  // of 100.
  g.ContourMax = 40;
  dialog.picCalcMax_Click();
  EXPECT_EQ(g.ContourMax, 100.0);
}

TEST_F(ContourInfo, EnterPlotsAndCloses) {
  st.grids.StreamGrid = Loaded(Plane(1.0));
  map.ShowContourInfo(ContourPlotType::StreamFunction);
  dialog.optContType_Click(2);
  dialog.txtInterval_Change("25");
  // Emptied just before the key, so the lines found below can only come from Enter.
  ts.map.ClearRecord();
  dialog.Form_KeyPress(13);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(ts.map.Lines().empty());  // 25, 50 and 75 traced
  EXPECT_EQ(st.grids.StreamGrid.Interval, 25.0);
}

TEST_F(ContourInfo, AnOpenerWithoutAKindKeepsTheLastAndTheFillBelongsToTheDEM) {
  map.ShowContourInfo(ContourPlotType::Topography);
  EXPECT_TRUE(dialog.fillVisible);
  dialog.chkFillContours_Click(true);
  EXPECT_TRUE(dialog.FillContours);
  dialog.cmdOK_Click();
  // Kind 0 names no grid, so the dialog stays with Topography.
  map.ShowContourInfo(0);
  EXPECT_EQ(dialog.PlotType, ContourPlotType::Topography);
  EXPECT_TRUE(dialog.fillChecked);  // kept between openings
  EXPECT_EQ(dialog.frameCaption, "Topography Contours");
  st.grids.StreamGrid = Loaded(Plane(1.0));
  map.ShowContourInfo(ContourPlotType::StreamFunction);
  EXPECT_FALSE(dialog.fillVisible);
  // With the stream function on view the click is ignored, and the fill chosen under Topography
  // stays on.
  dialog.chkFillContours_Click(false);  // only for the DEM
  EXPECT_TRUE(dialog.FillContours);
  dialog.chkContourLabels_Click(true);
  // Labels, unlike the fill, are a setting of the grid's own record.
  EXPECT_TRUE(st.grids.StreamGrid.ShowLabels);
}

TEST_F(ContourInfo, TheObservationKindsGoBackToTheObservationWindow) {
  st.grids.ObservedHeadGrid = Loaded(Plane(1.0));
  dialog.ShowBeside(ContourPlotType::ObservedHeads, {3000, 2000, 400, 300});
  EXPECT_EQ(dialog.place.top, 1650);
  EXPECT_EQ(dialog.place.left, 3600);
  dialog.cmdDisplay_Click();
  // Nothing is cleared before this, so the list holds every dialog call recorded since the test
  // began.
  EXPECT_EQ(ts.elementDialogs.calls, (std::vector<std::string>{"ShowDialog frmObservations modeless",
                                                               "ShowDialog frmObservations modeless"}));
  EXPECT_FALSE(dialog.Visible());
}

}  // namespace
}  // namespace korvane
