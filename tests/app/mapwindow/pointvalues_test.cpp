// The point value viewer: the rows at a point of the result grids, the missing values, the
// aquifer quantities against uniform flow, the lists, the pause and the coordinate entry.
#include "mapwindow/frmViewPointValues.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "mapfixture.h"
#include "platform/vbruntime.h"

namespace korvane {
namespace {

// Samples f at 21 by 21 nodes 5 apart over 0 to 100. Points such as (40, 60) or (50, 50) fall on
// nodes, so the tests can compare with f itself.
GridRecord Grid(const std::function<double(double, double)>& f) {
  GridRecord g;
  tovel::NodeGrid& n = g.grid;
  n.columns = 21;
  n.rows = 21;
  n.xmin = 0;
  n.xmax = 100;
  n.ymin = 0;
  n.ymax = 100;
  // The node count follows from columns and rows, so both must be set before the values are sized.
  n.values.resize(n.nodes());
  for (int j = 0; j < 21; ++j)
    for (int i = 0; i < 21; ++i) n.z(i, j) = f(5.0 * i, 5.0 * j);
  // The mark makes the grid count as one already read from its file.
  g.Loaded = true;
  return g;
}

// A confined aquifer 10 thick on a base at 0, K = 5, n = 0.25, in metres and days.
struct PointValues : testing::MapFixture {
  frmViewPointValues viewer{st, map};
  PointValues() {
    AquiferSettings& aq = st.model.Aquifer;
    aq.BaseElevation = 0;
    aq.Thickness = 10;
    aq.Conductivity = 5;
    aq.Porosity = 0.25;
    ModelRecord model;
    model.LengthUnit = 3;
    model.TimeUnit = 2;
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = 0;
    st.workspace.LengthUnit = 3;
    st.workspace.TimeUnit = 2;
    // The viewer closes at its next update when the map is in another mode, so mode 11 is set
    // before the form loads. Pausing is lifted last, because a paused viewer ignores MoveValues.
    map.SetScreenmode(11);
    viewer.Form_Load();
    viewer.Pause(false);
  }
  // Uniform flow of discharge q0 in the direction theta: the head falls by q0 / (K b) along it.
  void UniformFlow(double q0, double theta, double h0 = 50.0, double b = 10.0) {
    const double k = st.model.Aquifer.Conductivity;
    // The parameter b shapes only the head grid and leaves the aquifer's thickness alone. With q0
    // = 5, K = 5 and b = 10 the head falls by 0.1 per metre; from 50 it stays far above the
    // aquifer's top at 10, so the flow is confined.
    const double gradient = q0 / (k * b);
    st.grids.HeadGrids[0] = Grid([&](double x, double y) {
      return h0 - gradient * (x * std::cos(theta) + y * std::sin(theta));
    });
    st.grids.QxGrids[0] = Grid([&](double, double) { return q0 * std::cos(theta); });
    st.grids.QyGrids[0] = Grid([&](double, double) { return q0 * std::sin(theta); });
  }
  std::string Item(int item, double x = 40, double y = 60) {
    viewer.cmbSelect1_Click(item);
    // Choosing an item while the viewer follows the cursor pauses it. Without this line the move
    // below would be ignored and the text could belong to another point.
    viewer.Pause(false);
    viewer.MoveValues(x, y);
    return viewer.txtInfo[5];
  }
  // Val reads a leading number and gives 0 for text without one, so a test that needs the exact
  // wording has to use Item instead.
  double Value(int item, double x = 40, double y = 60) { return vb::Val(Item(item, x, y)); }
};

TEST_F(PointValues, OffTheGridsHeadIsUndefinedAndLeakageNone) {
  viewer.MoveValues(150, 150);
  EXPECT_EQ(viewer.txtInfo[0], "150.0");
  EXPECT_EQ(viewer.txtInfo[2], "[undefined]");
  EXPECT_EQ(viewer.txtInfo[3], "[none]");
  EXPECT_EQ(viewer.txtInfo[4], "N/A");  // no DEM
  EXPECT_EQ(viewer.lineX2, viewer.lineX1);  // no discharge: the line is a dot
  EXPECT_EQ(viewer.lineY2, viewer.lineY1);
}

TEST_F(PointValues, ActivationReadsTheGridsThatExistAndReportsNoMissingOne) {
  // A single-layer run writes heads and discharges but no leakage grid.
  namespace fs = std::filesystem;
  // The process number keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("korvane-pointvalues-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const char* name : {"head.grd", "qx.grd", "qy.grd"}) {
    // These are Surfer text grids: the node counts, the ranges of x, y and z, then the rows from
    // the lowest y upwards. The first value, 50, is therefore the one at (0, 0).
    std::ofstream(folder / name) << "DSAA\n2 2\n0 100\n0 100\n40 50\n50 45\n45 40\n";
  }
  st.workspace.ModelDirectory = folder;
  // The second activation starts with the grids already loaded and must stay just as quiet about
  // the leakage grid.
  for (int activation = 0; activation < 2; ++activation) viewer.Form_Activate();
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(ts.dialogs.Messages().empty()) << ts.dialogs.Messages().front();
  EXPECT_TRUE(st.grids.HeadGrids[0].Loaded);
  EXPECT_TRUE(st.grids.QxGrids[0].Loaded);
  EXPECT_FALSE(st.grids.LeakageGrids[0].Loaded);
  viewer.MoveValues(0, 0);
  EXPECT_EQ(viewer.txtInfo[2], "50.0");
  EXPECT_EQ(viewer.txtInfo[3], "[none]");
  fs::remove_all(folder);
}

TEST_F(PointValues, MissingValuesHaveTheirWords) {
  // The head equals the base elevation, 0, so a head exactly at the bottom already counts as dry.
  st.grids.HeadGrids[0] = Grid([](double, double) { return 0.0; });  // at the layer bottom
  st.grids.LeakageGrids[0] = Grid([](double, double) { return 0.0; });
  // The model now claims a DEM but no topography grid has been loaded, which reads differently
  // from the "N/A" of a model without one.
  st.workspace.Models[0].HasDEM = true;
  viewer.MoveValues(50, 50);
  EXPECT_EQ(viewer.txtInfo[2], "[dry]");
  EXPECT_EQ(viewer.txtInfo[3], "[none]");
  EXPECT_EQ(viewer.txtInfo[4], "not loaded");
  st.grids.LeakageGrids[0] = Grid([](double, double) { return -0.002; });
  st.grids.TopographyGrid = Grid([](double, double) { return 112.345; });
  st.grids.HeadGrids[0] = Grid([](double, double) { return 7.25; });
  viewer.MoveValues(50, 50);
  EXPECT_EQ(viewer.txtInfo[2], "7.25");
  EXPECT_EQ(viewer.txtInfo[3], "-0.002");
  EXPECT_EQ(viewer.txtInfo[4], "112.35");
}

TEST_F(PointValues, UniformFlowGivesDischargeSpeedAndGradientThatAgree) {
  const double q0 = 5.0, theta = std::atan2(3.0, 4.0);  // Qx 4, Qy 3
  UniformFlow(q0, theta);
  EXPECT_NEAR(Value(3), 4.0, 1e-4);
  EXPECT_NEAR(Value(4), 3.0, 1e-4);
  EXPECT_NEAR(Value(5), q0, 1e-3);
  const double n = 0.25, b = 10.0, k = 5.0;
  // The expected speed is 5 / (0.25 x 10) = 2, with components 1.6 and 1.2. Discharge is per unit
  // width over the whole thickness, hence the division by both n and b.
  const double speed = Value(2);
  EXPECT_NEAR(speed * n * b, q0, 1e-2);                     // speed x n x b = discharge
  EXPECT_NEAR(Value(0), 4.0 / (n * b), 1e-3);
  EXPECT_NEAR(Value(1), 3.0 / (n * b), 1e-3);
  EXPECT_NEAR(Value(6), q0 / (b * k), 1e-4);                // gradient = discharge / (b K)
  // The line points down the discharge, 170 twips long, north up.
  EXPECT_EQ(viewer.lineX2 - viewer.lineX1, 136);
  // The line keeps its length and takes only the direction: 170 x 0.8 = 136 across and 170 x 0.6 =
  // 102 upwards, negative because screen positions grow downwards.
  EXPECT_EQ(viewer.lineY2 - viewer.lineY1, -102);
  // Items 8 to 11 give back the aquifer's settings: conductivity, base, thickness and porosity.
  EXPECT_EQ(Item(8), "5.0");
  EXPECT_EQ(Item(9), "0.0");
  EXPECT_EQ(Item(10), "10.0");
  EXPECT_EQ(Item(11), "0.25");
  EXPECT_EQ(Item(12), "0.0000e0");
  // The list has 13 items counted from 0, so 13 is one past the end.
  EXPECT_EQ(Item(13), "N/A");
}

TEST_F(PointValues, AnUnconfinedPointTakesTheSaturatedThickness) {
  UniformFlow(2.0, 0.0, 8.0, 8.0);  // heads about 8, below the top at 10
  // The slope is 2 / (5 x 8) = 0.05, so b is 6 at x = 40 and the velocity 2 / (6 x 0.25) = 1.33.
  // The full thickness of 10 would give 0.8.
  const double b = 8.0 - 0.05 * 40;  // the head at x = 40
  EXPECT_NEAR(Value(0, 40, 50), 2.0 / (b * 0.25), 1e-3);
}

TEST_F(PointValues, DryOrEmptyAquifersGiveNoVelocity) {
  UniformFlow(5.0, 0.0, -20.0);  // heads below the base: dry everywhere
  // A head of -24 on a base at 0 makes the saturated thickness negative. Dividing by it would turn
  // the velocity round, so such a point has to give 0.
  EXPECT_EQ(Value(0), 0.0);      // not of the opposite sign
  EXPECT_EQ(Value(2), 0.0);
  EXPECT_EQ(Value(6), 0.0);
  EXPECT_NEAR(Value(5), 5.0, 1e-4);  // the discharge itself stays
  UniformFlow(5.0, 0.0);
  // Porosity, thickness and conductivity are each a divisor in one of these rows. They are set to
  // 0 one at a time and restored in between, so each check depends on a single zero.
  st.model.Aquifer.Porosity = 0;
  EXPECT_EQ(Value(0), 0.0);
  EXPECT_EQ(Value(2), 0.0);
  st.model.Aquifer.Porosity = 0.25;
  st.model.Aquifer.Thickness = 0;
  EXPECT_EQ(Value(1), 0.0);
  st.model.Aquifer.Thickness = 10;
  st.model.Aquifer.Conductivity = 0;
  EXPECT_EQ(Value(6), 0.0);
}

TEST_F(PointValues, ZeroDischargeShrinksTheLineAndZeroesTheRows) {
  UniformFlow(0.0, 0.0);
  for (int item : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(Value(item), 0.0) << item;
  EXPECT_EQ(viewer.lineX2, viewer.lineX1);
}

TEST_F(PointValues, TheListsHoldTheThirteenItemsPaddedAndTheUnitsOfTheModel) {
  ASSERT_EQ(frmViewPointValues::Items().size(), 13u);
  for (const char* item : frmViewPointValues::Items()) EXPECT_EQ(std::string(item).size(), 12u) << item;
  EXPECT_EQ(std::string(frmViewPointValues::Items()[0]), "vx          ");
  EXPECT_EQ(viewer.lblUnits[3], "[m/d] ");
  EXPECT_EQ(viewer.lblUnits[0], "[m] ");
  // Only the side effect matters here: choosing an item also renews the unit label of its row.
  Item(0);
  EXPECT_EQ(viewer.lblUnits[5], "[m/d] ");
  Item(3);
  // Discharge is per unit width of aquifer, so its unit is an area per time and not a speed.
  EXPECT_EQ(viewer.lblUnits[5], "[m\u00B2/d] ");
  Item(6);
  EXPECT_EQ(viewer.lblUnits[5], "[-] ");
}

TEST_F(PointValues, ChoosingAnItemWhileFollowingShowsItAndPauses) {
  UniformFlow(5.0, 0.0);
  viewer.MoveValues(40, 60);
  EXPECT_FALSE(viewer.IsPaused());
  // The second list writes to row 6 and uses the last point shown, (40, 60), since no move follows
  // the click.
  viewer.cmbSelect2_Click(5);
  EXPECT_TRUE(viewer.IsPaused());
  EXPECT_EQ(viewer.txtInfo[6], "5.0");
  viewer.MoveValues(10, 10);  // paused: nothing follows
  EXPECT_EQ(viewer.txtInfo[0], "40.0");
  viewer.Form_MouseDown(1);  // a left click follows again
  viewer.MoveValues(10, 10);
  EXPECT_EQ(viewer.txtInfo[0], "10.0");
}

TEST_F(PointValues, EnterXYCentresTheMapAndCancelLeavesViewAndViewer) {
  st.view.ViewWindow = {100, 100, 0, 0};
  viewer.MoveValues(40, 60);
  // A single answer is queued because cancelling the X question ends the entry; Y is not asked
  // for.
  ts.dialogs.QueueInput("");  // Cancel
  viewer.cmdSpecifyLocation_Click();
  EXPECT_EQ(st.view.ViewWindow.west, 0.0);
  EXPECT_EQ(viewer.txtInfo[0], "40.0");
  EXPECT_EQ(ts.dialogs.shown[0].text, "Please enter X Coordinate:");
  EXPECT_EQ(ts.dialogs.shown[0].title, "Point Value Viewer");
  // The default is the plain coordinate, while the row shows the same value formatted as 40.0.
  EXPECT_EQ(ts.dialogs.shown[0].defaultText, "40");

  ts.dialogs.QueueInput("200");
  ts.dialogs.QueueInput("300");
  viewer.cmdSpecifyLocation_Click();
  EXPECT_NEAR((st.view.ViewWindow.west + st.view.ViewWindow.east) / 2, 200, 1e-9);
  EXPECT_NEAR((st.view.ViewWindow.north + st.view.ViewWindow.south) / 2, 300, 1e-9);
  EXPECT_EQ(viewer.txtInfo[0], "200.0");
  EXPECT_TRUE(viewer.IsPaused());
}

TEST_F(PointValues, AnotherToolClosesTheViewerAtItsNextUpdate) {
  // The change of mode does not reach the viewer by itself. It finds out when the click below
  // makes it update, and then unloads.
  map.SetScreenmode(2);
  viewer.cmbSelect1_Click(1);
  EXPECT_FALSE(viewer.Loaded());
  map.SetScreenmode(11);
  viewer.Form_MouseDown(2);  // the right button: mode 0 and hidden
  EXPECT_EQ(map.ScreenMode, 0);
  EXPECT_FALSE(viewer.Shown());
}

}  // namespace
}  // namespace korvane
