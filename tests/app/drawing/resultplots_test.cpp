// The result grid plots on hand-made grid files: the file of each layer, time and species, the
// reload rules and the warnings of grids that cannot show contours.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/modGraphicsOutputResults.h"
#include "drawing/modGridOutput.h"
#include "gridfixture.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGraphicsOutput;

using drawing_test::Grid;

// The aquifer base is pinned at 0, so the all-zero heads of the dry case lie exactly on it while a
// constant 12 lies above. Lines() counts what the map recorded since its last ClearRecord, so a
// test that plots twice clears the record in between.
struct ResultPlots : drawing_test::GridFolder {
  ResultPlots() { st.model.Aquifer.BaseElevation = 0.0; }
  std::size_t Lines() const { return ts.map.Lines().size(); }
};

TEST_F(ResultPlots, FileNamesFollowLayerTimeAndSpecies) {
  struct Case {
    const char* stem;
    int layer, time;
    const char* file;
  };
  // Layer and time count from 0 but the names count from 1: layer 2 gives Head_3 and time 4 gives
  // the ending 1-5. Past the first time the layer drops out of the name, so layers 0 and 7 share
  // Head_1-5.grd.
  const Case cases[] = {{"Head", 0, 0, "Head.grd"},          {"Head", 2, 0, "Head_3.grd"},
                        {"Head", 0, 4, "Head_1-5.grd"},      {"Head", 7, 4, "Head_1-5.grd"},
                        {"Leakage", 1, 0, "Leakage_2.grd"},  {"Qx", 0, 1, "Qx_1-2.grd"}};
  for (const Case& c : cases) EXPECT_EQ(LayerGridFileName(c.stem, c.layer, c.time), c.file);
  EXPECT_EQ(ConcentrationGridFileName(0, 0), "Conc-1-0.grd");
  // The species comes first in the call but last in the name. Only the time is raised by one:
  // species 3 at time 5 gives Conc-6-3.
  EXPECT_EQ(ConcentrationGridFileName(3, 5), "Conc-6-3.grd");
  st.model.Solution.Engine = Engine::Tovel;
  // With this engine the recharge is taken from the leakage file and the time index leaves no
  // trace in the name; the other engine has a file of its own with a time ending.
  EXPECT_EQ(RechargeGridFileName(st, 3), "Leakage.grd");
  st.model.Solution.Engine = Engine::Ferrow;
  EXPECT_EQ(RechargeGridFileName(st, 0), "Recharge.grd");
  EXPECT_EQ(RechargeGridFileName(st, 3), "Recharge_1-4.grd");

  // The loads read those files into the layer's record, found whatever their case.
  Write("head_3.grd", Grid([](double x, double) { return x; }));
  EXPECT_TRUE(LoadHeadGrid(st, 2, 0, true));
  EXPECT_TRUE(st.grids.HeadGrids[2].Loaded);
  EXPECT_FALSE(LoadHeadGrid(st, 1, 0, false));
  EXPECT_TRUE(ts.dialogs.shown.empty());  // a pure existence test says nothing
  Write("Conc-1-0.grd", Grid([](double, double y) { return y; }));
  EXPECT_TRUE(LoadConcentrationGrid(st, 0, 0, true));
  // The load returned true although the record is not marked Loaded, so a caller must not take the
  // result as proof that the values are there.
  EXPECT_FALSE(st.grids.ConcentrationGrid.Loaded);  // a header only
  EXPECT_FALSE(LoadConcentrationGrid(st, 1, 0, false));
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

TEST_F(ResultPlots, IndexesOutsideTheirRangesLoadAndPlotNothing) {
  Write("Head.grd", Grid([](double x, double) { return x; }));
  // Index 11 must already be refused, so the last usable layer is at most 10. The loads are called
  // with true and still no dialog is expected, so an index out of range is dropped in silence,
  // unlike a missing file.
  for (int layer : {-1, 11, 40}) {
    EXPECT_FALSE(LoadHeadGrid(st, layer, 0, true));
    EXPECT_FALSE(LoadLeakageGrid(st, layer, 0, true));
    EXPECT_FALSE(LoadDischargeGrids(st, layer, 0, true));
    ts.graphicsWindow.viewLayer = layer;
    PlotHeadContours(st);
    PlotLeakageContours(st);
    PlotFlowVectors(st);
  }
  for (int species : {-1, 7}) EXPECT_FALSE(LoadConcentrationGrid(st, species, 0, false));
  EXPECT_EQ(Lines(), 0u);
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

TEST_F(ResultPlots, HeadWarningsTellWhyNoContoursShow) {
  struct Case {
    const char* name;
    std::string grid;
    std::vector<std::string> messages;
  };
  // The last grid runs in x from 5 to 5, so it has no width. Its heads are all 3, yet the message
  // about a constant head must not appear for it.
  const std::vector<Case> cases = {
      {"dry", Grid([](double, double) { return 0.0; }),
       {"Head contours will not appear because the aquifer has gone dry in the plotting area"}},
      {"constant", Grid([](double, double) { return 12.0; }),
       {"Head contours will not appear because the head is constant"}},
      {"sloping", Grid([](double x, double) { return 10.0 + x / 10.0; }), {}},
      {"no extent", "DSAA\n2 2\n5 5\n0 10\n3 3\n3 3\n3 3\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("Head.grd", c.grid);
    // A steady model contours a loaded record again without reading. Without this reset, each
    // later case would be judged on the dry grid of the first.
    st.grids.HeadGrids[0].Loaded = false;
    ts.dialogs.shown.clear();
    PlotHeadContours(st);
    EXPECT_EQ(ts.dialogs.Messages(), c.messages);
  }
}

TEST_F(ResultPlots, AStreamFunctionOfZerosIsExplained) {
  Write("Stream.grd", Grid([](double, double) { return 0.0; }));
  PlotStreamFunction(st);
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>{"Stream function contours will not appear because there is recharge or leakage in "
                                     "the plotting area"});
}

TEST_F(ResultPlots, TheHeadIsReloadedForANewTimeOnlyInATransientModel) {
  // The largest value tells which file was read: x reaches 100 in Head.grd, and 2y reaches 200 in
  // Head_1-2.grd.
  Write("Head.grd", Grid([](double x, double) { return x; }));
  Write("Head_1-2.grd", Grid([](double, double y) { return 2.0 * y; }));
  PlotHeadContours(st);
  EXPECT_DOUBLE_EQ(st.grids.HeadGrids[0].ZMax(), 100.0);
  // Steady: the loaded record is contoured again without reading, even with its file gone.
  std::filesystem::remove(scratch.path() / "Head.grd");
  ts.map.ClearRecord();
  PlotHeadContours(st);
  EXPECT_GT(Lines(), 0u);
  EXPECT_TRUE(ts.dialogs.shown.empty());
  // Transient: another time reloads.
  st.model.Solution.Transient = true;
  ts.graphicsWindow.viewTimeIndex = 1;
  PlotHeadContours(st);
  EXPECT_DOUBLE_EQ(st.grids.HeadGrids[0].ZMax(), 200.0);
  EXPECT_EQ(st.grids.HeadGrids[0].TimeIndex, 1);
  // A failed load keeps the record's old time, so its values never pass for the new one.
  ts.graphicsWindow.viewTimeIndex = 2;
  // Time index 2 asks for Head_1-3.grd, which was never written. The record stays at time 1, which
  // still differs from the shown time, and that difference makes the next plot try the file again.
  PlotHeadContours(st);
  EXPECT_EQ(st.grids.HeadGrids[0].TimeIndex, 1);
  ASSERT_FALSE(ts.dialogs.Messages().empty());
  // Emptied so that the message expected below can only come from the second attempt.
  ts.dialogs.shown.clear();
  PlotHeadContours(st);
  EXPECT_FALSE(ts.dialogs.Messages().empty());  // tried again, not drawn as time 2
}

TEST_F(ResultPlots, TransientLeakageFollowsTheShownTime) {
  st.model.Solution.Transient = true;
  Write("Leakage.grd", Grid([](double x, double) { return x; }));
  Write("Leakage_1-2.grd", Grid([](double x, double) { return 3.0 * x; }));
  PlotLeakageContours(st);
  EXPECT_DOUBLE_EQ(st.grids.LeakageGrids[0].ZMax(), 100.0);
  ts.graphicsWindow.viewTimeIndex = 1;
  // Layer 0 is already loaded here, so only the changed time index can cause the read. The new
  // maximum is 3 * 100 = 300.
  PlotLeakageContours(st);
  EXPECT_DOUBLE_EQ(st.grids.LeakageGrids[0].ZMax(), 300.0);
}

TEST_F(ResultPlots, TheDepthSubtractsTheHeadOfTheShownTime) {
  st.model.Solution.Transient = true;
  st.grids.TopographyGrid.Name = "Topography";
  Write("topo.grd", Grid([](double, double) { return 50.0; }));
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(st, scratch.path() / "topo.grd", st.grids.TopographyGrid, false));
  Write("Head.grd", Grid([](double, double) { return 40.0; }));
  Write("Head_1-2.grd", Grid([](double, double) { return 30.0; }));
  ts.graphicsWindow.viewTimeIndex = 1;
  // The depth is topography less head: 50 - 30 = 20 at time index 1. Going back to index 0 below
  // must fetch the earlier head again and give 50 - 40 = 10, not keep the 20.
  PlotDepthGrid(st);
  ASSERT_TRUE(st.grids.DepthGrid.HasValues());
  EXPECT_DOUBLE_EQ(st.grids.DepthGrid.Z(5, 5), 20.0);
  ts.graphicsWindow.viewTimeIndex = 0;
  PlotDepthGrid(st);
  EXPECT_DOUBLE_EQ(st.grids.DepthGrid.Z(5, 5), 10.0);
}

TEST_F(ResultPlots, TopographyIsPlainAfterItsReadThenGreen) {
  st.workspace.Models.resize(1);
  st.workspace.CurrentModelIndex = 0;
  PlotTopography(st, false);
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>{"There is no DEM file available. Please import a Digital Elevation Model"});
  st.workspace.Models[0].HasDEM = true;
  // An unusual colour, so that lines drawn in the record's own contour colour cannot be mistaken
  // for the fixed green of the next plot.
  st.grids.TopographyGrid.ContourColor = RGB(1, 2, 3);
  Write("topo.grd", Grid([](double x, double y) { return x + y; }));
  ts.map.ClearRecord();
  PlotTopography(st, false);
  ASSERT_GT(Lines(), 0u);
  for (const auto& l : ts.map.Lines()) EXPECT_EQ(l.colour, RGB(1, 2, 3));
  // The plot that reads the file also stores the grid's extents in the model; x ends at 100.
  EXPECT_DOUBLE_EQ(st.workspace.Models[0].DEMExtents.east, 100.0);
  ts.map.ClearRecord();
  PlotTopography(st, false);
  ASSERT_GT(Lines(), 0u);
  for (const auto& l : ts.map.Lines()) EXPECT_EQ(l.colour, 0x54A331u);
  EXPECT_TRUE(ts.map.Fills().empty());
  ts.map.ClearRecord();
  PlotTopography(st, true);
  ASSERT_FALSE(ts.map.Fills().empty());
  for (const auto& f : ts.map.Fills()) {
    EXPECT_EQ(RedOf(f.brush.colour), 0);
    EXPECT_EQ(BlueOf(f.brush.colour), 0);
    // The flood varies in green alone and never falls below 50, which keeps even its darkest shade
    // apart from the black contours.
    EXPECT_GE(GreenOf(f.brush.colour), 50);
  }
  // The contours come after the flood, in black.
  const auto& all = ts.map.primitives;
  std::size_t lastFill = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].kind == doubles::Primitive::Kind::Fill) lastFill = i;
  // Without this check the loop below would pass on a map with no contours at all.
  ASSERT_GT(Lines(), 0u);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].kind == doubles::Primitive::Kind::Line) {
      EXPECT_GT(i, lastFill);
      EXPECT_EQ(all[i].colour, kBlack);
    }
}

TEST_F(ResultPlots, PathlinesNeedTheirFile) {
  PlotPathlines(st);
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>{"There is no pathline file available. Solve the model and/or track particles"});
  Write("tracks.bna", "\"p\" -2\n10 10\n20 20\n");
  ts.dialogs.shown.clear();
  PlotPathlines(st);
  // Two vertices make one segment. The colour 0xFF is pure red, since red is the lowest byte.
  ASSERT_EQ(Lines(), 1u);
  EXPECT_EQ(ts.map.Lines()[0].colour, 0xFFu);
}

TEST_F(ResultPlots, TheColourLegendLabelsItsEndsAndQuarters) {
  doubles::RecordingPicture strip(200, 20);
  std::array<std::string, 5> labels{"a", "b", "c", "d", "e"};
  GridRecord grid;
  grid.ContourMin = 0.0;
  grid.ContourMax = 100.0;
  // With true the labels are natural logarithms. The minimum of 0 has none, so 1e-6 stands in:
  // -13.8 shows as -14, and ln 100 = 4.6 as 5. The middle label is the logarithm of the middle
  // value, ln 50 = 3.9, not the middle of the two end labels.
  DrawColorScale(st, grid, true, strip, labels);
  EXPECT_EQ(labels[0], "-14");  // ln of 1e-6
  EXPECT_EQ(labels[4], "5");
  EXPECT_EQ(labels[2], "3.9");  // ln 50
  // A band a hundredth wide from red at the minimum towards blue.
  ASSERT_GE(strip.Fills().size(), 100u);
  EXPECT_EQ(strip.Fills().front().brush.colour, RGB(255, 0, 0));
  // Band 50 lies halfway, where red and blue are each 255 * 0.5 = 127.5; the tolerance accepts
  // rounding either way.
  EXPECT_NEAR(RedOf(strip.Fills()[50].brush.colour), 127.5, 0.5);
  EXPECT_NEAR(BlueOf(strip.Fills()[50].brush.colour), 127.5, 0.5);
  EXPECT_GT(BlueOf(strip.Fills().back().brush.colour), 250);
  // Ticks: the tallest at the ends and the middle.
  const auto ticks = strip.Lines();
  // Each band has one tick, so index 50 is the middle for both.
  ASSERT_EQ(ticks.size(), strip.Fills().size());
  EXPECT_DOUBLE_EQ(ticks[0].y1, 0.3);
  EXPECT_DOUBLE_EQ(ticks[1].y1, 0.1);
  EXPECT_DOUBLE_EQ(ticks[50].y1, 0.3);
  grid.ContourMin = 1234.0;
  grid.ContourMax = 5678.0;
  // With false the values themselves are shown, to three significant digits: 1234 becomes 1.23E+3.
  DrawColorScale(st, grid, false, strip, labels);
  EXPECT_EQ(labels[0], "1.23E+3");
  EXPECT_EQ(labels[4], "5.68E+3");
  // An empty range leaves the strip blank and the labels as they were.
  strip.ClearRecord();
  grid.ContourMax = grid.ContourMin;
  DrawColorScale(st, grid, false, strip, labels);
  EXPECT_TRUE(strip.Fills().empty());
  // The label is left over from the previous call, so after an empty range the labels do not
  // describe the grid just passed.
  EXPECT_EQ(labels[0], "1.23E+3");
}

}  // namespace
}  // namespace korvane
