// Tracking inside the program on discharge grids of closed-form flows written into the model
// folder: uniform flow (straight paths at speed Q0 / (n b)) and radial flow to a well.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formats/surfergrid.h"
#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "runs/frmEngine_Tracking.h"
#include "runs/modGraphicsOutputTravelTime.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace qt = frmEngine_Tracking;
using doubles::Primitive;
constexpr double kPi = 3.14159265358979323846;
constexpr double kB = 10.0;     // aquifer thickness (confined: heads above the top)
constexpr double kN = 0.25;     // porosity
constexpr double kQ0 = 2.0;     // uniform discharge per width, along +x
constexpr int kNodes = 50;      // nodes a side of the discharge grids over 0..1000
constexpr double kDs = 1000.0 / (2 * kNodes);  // the step: 10

struct QuickTracking : ::testing::Test {
  testing_support::ScratchFolder folder{false};
  doubles::TestState ts;
  State& st = ts.st;

  QuickTracking() {
    st.workspace.ModelDirectory = folder.path();
    st.model.Aquifer.BaseElevation = 0.0;
    st.model.Aquifer.Thickness = kB;
    st.model.Aquifer.Porosity = kN;
    st.view.SymbolSize = 4.0;
  }

  void Write(const std::string& name, const std::function<double(double, double)>& f) {
    tovel::NodeGrid g;
    g.columns = g.rows = kNodes;
    g.xmax = g.ymax = 1000.0;
    g.zmin = 1e300;
    g.zmax = -1e300;
    for (int j = 0; j < kNodes; ++j)
      for (int i = 0; i < kNodes; ++i) {
        const double v = f(1000.0 * i / (kNodes - 1), 1000.0 * j / (kNodes - 1));
        g.values.push_back(v);
        g.zmin = std::min(g.zmin, v);
        g.zmax = std::max(g.zmax, v);
      }
    ASSERT_TRUE(tovel::surfer::WriteAsciiGrid(folder.path() / name, g));
  }
  void UniformFlow(const std::string& suffix = "") {
    Write("Head" + suffix + ".grd", [](double x, double) { return 50.0 - x / 1000.0; });
    Write("Qx" + suffix + ".grd", [](double, double) { return kQ0; });
    Write("Qy" + suffix + ".grd", [](double, double) { return 0.0; });
  }
  int AddWell(double x, double y) {
    const int w = modElementRecords::AppendRecord(st, ElementType::Well);
    st.model.Wells[w].X = x;
    st.model.Wells[w].Y = y;
    return w;
  }
};

constexpr double kSpeed = kQ0 / (kN * kB);

TEST_F(QuickTracking, UniformFlowGivesAStraightPathToTheEdge) {
  UniformFlow();
  const double t = qt::QuickTrack(st, 105, 500, false, qt::kForward);
  const int steps = static_cast<int>(std::ceil((1000.0 - 105) / kDs));
  EXPECT_NEAR(t, steps * kDs / kSpeed, 1e-9 * t);
  EXPECT_NEAR(t, steps * kDs * kN * kB / kQ0, 1e-9 * t);
  // Every segment red, on y = 500, each one step long and heading east.
  int red = 0;
  for (const Primitive& p : ts.map.Lines()) {
    if (p.colour != 0xFF || p.y1 != p.y2) continue;  // the start marker's strokes are diagonal
    ++red;
    EXPECT_NEAR(p.y1, 500, 1e-9);
    EXPECT_NEAR(p.y2, 500, 1e-9);
    EXPECT_NEAR(p.x2 - p.x1, kDs, 1e-9);
  }
  EXPECT_EQ(red, steps);
  EXPECT_TRUE(ts.mainWindow.hints.empty());  // leaving the grid is no capture
  // A right click walks against the flow, in green.
  const double back = qt::QuickTrack(st, 105, 500, false, 2);
  const int backSteps = static_cast<int>(std::ceil(105 / kDs));
  EXPECT_NEAR(back, backSteps * kDs / kSpeed, 1e-9 * back);
  int green = 0;
  for (const Primitive& p : ts.map.Lines())
    if (p.colour == 0xFF00 && p.y1 == p.y2) {
      ++green;
      EXPECT_NEAR(p.x2 - p.x1, -kDs, 1e-9);
    }
  EXPECT_EQ(green, backSteps);
}

TEST_F(QuickTracking, AWellNearTheReleaseCapturesAfterOneStep) {
  UniformFlow();
  AddWell(500, 500);
  const double t = qt::QuickTrack(st, 500 - 1.5 * kDs, 500, false, qt::kForward);
  EXPECT_NEAR(t, kDs / kSpeed, 1e-12);
  ASSERT_EQ(ts.mainWindow.hints.size(), 1u);
  EXPECT_EQ(ts.mainWindow.hints[0].rfind("[QuickTrack]: Particle captured at time t=12.5 ", 0), 0u)
      << ts.mainWindow.hints[0];
  EXPECT_EQ(ts.mainWindow.hints[0].substr(ts.mainWindow.hints[0].size() - 13), " from release");
  qt::QuickTrack(st, 500 + 1.5 * kDs, 500, true, 2);
  EXPECT_EQ(ts.mainWindow.hints.back().substr(ts.mainWindow.hints.back().size() - 34),
            " from release (backwards tracking)");
  // A disabled well captures nothing.
  st.model.Wells[0].Disabled = true;
  EXPECT_GT(qt::QuickTrack(st, 500 - 1.5 * kDs, 500, true, qt::kForward), 40 * kDs / kSpeed);
}

TEST_F(QuickTracking, RadialInflowToAWell) {
  const double q = 1000.0, xc = 500.0, yc = 500.0;
  const auto radial = [&](bool xComponent) {
    return [=](double x, double y) {
      const double dx = x - xc, dy = y - yc, r2 = dx * dx + dy * dy;
      if (r2 == 0.0) return 0.0;
      return -q / (2 * kPi) * (xComponent ? dx : dy) / r2;
    };
  };
  Write("Head.grd", [](double, double) { return 50.0; });
  Write("Qx.grd", radial(true));
  Write("Qy.grd", radial(false));
  AddWell(xc, yc);
  for (const double r0 : {150.0, 250.0}) {
    const double t = qt::QuickTrack(st, xc + r0 * std::cos(0.3), yc + r0 * std::sin(0.3), true, qt::kForward);
    // The closed form t = pi b n (r0^2 - rc^2) / Q, captured at rc between one and two steps
    // from the well; each step takes the speed where it starts, the slowest on the step, so the
    // walk is slower by up to pi b n ds r0 / Q and its last step. On the ray the walk's time is
    // the sum of ds / v(r) over the radii it starts its steps at, down to the first below 2 ds.
    const double closedLow = kPi * kB * kN * (r0 * r0 - 4 * kDs * kDs) / q;
    const double closedHigh = kPi * kB * kN * (r0 * r0 + 2 * kDs * r0) / q;
    EXPECT_GT(t, closedLow) << r0;
    EXPECT_LT(t, closedHigh) << r0;
    double euler = 0.0;
    for (double r = r0;; r -= kDs) {
      euler += kDs * 2 * kPi * kB * kN * r / q;
      if (r < 2 * kDs - 1e-9) break;
    }
    EXPECT_NEAR(t, euler, 0.02 * euler) << r0;
  }
}

TEST_F(QuickTracking, InALowerLayerOnlyWellsCapture) {
  st.model.Aquifer.LayerCount = 2;
  st.model.Aquifer.LayerThickness = {kB, kB};
  st.model.Aquifer.LayerPorosity = {kN, kN};
  st.model.Aquifer.AquitardThickness = {1};
  UniformFlow("_2");
  ts.graphicsWindow.viewLayer = 1;
  const int river = modElementRecords::AppendRecord(st, ElementType::River);
  st.model.Rivers[river].Line.x = {300, 300};
  st.model.Rivers[river].Line.y = {0, 1000};
  st.model.Rivers[river].Line.nNodes = 2;
  const int free = static_cast<int>(std::ceil((1000.0 - 105) / kDs));
  EXPECT_NEAR(qt::QuickTrack(st, 105, 500, true, qt::kForward), free * kDs / kSpeed, 1e-6);
  AddWell(600, 500);
  const double t = qt::QuickTrack(st, 105, 500, true, qt::kForward);
  EXPECT_LT(t, free * kDs / kSpeed);
  EXPECT_GT(t, (600.0 - 2 * kDs - 105) / kSpeed);
}

TEST_F(QuickTracking, NothingWithoutGridsOrOutsideThem) {
  EXPECT_EQ(qt::QuickTrack(st, 500, 500, false, qt::kForward), 0.0);
  UniformFlow();
  EXPECT_EQ(qt::QuickTrack(st, 1000, 500, false, qt::kForward), 0.0);
  EXPECT_EQ(qt::QuickTrack(st, -5, 500, false, qt::kForward), 0.0);
  EXPECT_TRUE(ts.map.Lines().empty());
}

TEST_F(QuickTracking, TravelTimeGridInUniformFlow) {
  UniformFlow();
  st.model.Solution.GridWindow = {1000.0, 1000.0, 0.0, 0.0};
  st.model.Solution.GridResolution = 20;
  ts.dialogs.QueueAnswer(platform::Answer::No);
  // The grids must have been plotted first.
  qt::CreateTravelTimeGrid(st);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Need to plot discharge vector plot and head plot first"});
  ts.dialogs.shown.clear();
  qt::QuickTrack(st, 500, 500, true, qt::kForward);  // loads them
  qt::CreateTravelTimeGrid(st);
  const GridRecord& tt = st.grids.TravelTimeGrid;
  ASSERT_TRUE(tt.Loaded);
  ASSERT_EQ(tt.NX(), 21);
  ASSERT_EQ(tt.NY(), 21);
  for (int j = 0; j < 21; ++j)
    for (int i = 0; i < 21; ++i) {
      const bool border = i == 0 || j == 0 || i == 20 || j == 20;
      const double x = 50.0 * i;
      const double expected = kN * kB * std::ceil((1000.0 - x) / kDs) * kDs / kQ0;
      if (border)
        EXPECT_EQ(tt.Z(i, j), kGridBlank) << i << "," << j;
      else
        EXPECT_NEAR(tt.Z(i, j), expected, 1e-9 * expected) << i << "," << j;
    }
  EXPECT_EQ(tt.ZMin(), 0.0);
  EXPECT_NEAR(tt.ZMax(), kN * kB * 950 / kQ0, 1e-9);
  EXPECT_EQ(tt.ContourCount, 10);
  EXPECT_EQ(tt.ContourMode, 2);
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>{"Would you like to export the travel time grid as a Surfer *.grd file?"});
  EXPECT_EQ(ts.progressBar.calls.front(), "setup Creating Travel Time Plot 0 100 0");
  EXPECT_EQ(ts.progressBar.calls.back(), "done");
}

TEST_F(QuickTracking, TheTravelTimePlotBuildsItsGridOnceAndFloodsIt) {
  UniformFlow();
  st.model.Solution.GridWindow = {1000.0, 1000.0, 0.0, 0.0};
  st.model.Solution.GridResolution = 20;
  qt::QuickTrack(st, 500, 500, true, qt::kForward);
  st.view.ViewWindow = {1000.0, 1000.0, 0.0, 0.0};
  ts.map.SetScale({0.0, 1000.0, 1000.0, -1000.0});
  ts.map.ClearRecord();
  ts.dialogs.QueueAnswer(platform::Answer::No);
  modGraphicsOutput::PlotTravelTime(st);
  ASSERT_TRUE(st.grids.TravelTimeGrid.Loaded);
  EXPECT_EQ(ts.progressBar.calls.front(), "setup Creating Travel Time Plot 0 100 0");
  EXPECT_GT(ts.map.Fills().size(), 100u);
  // Built: the next plot only floods it, cell by cell, without contours.
  ts.progressBar.calls.clear();
  ts.map.ClearRecord();
  modGraphicsOutput::PlotTravelTime(st);
  EXPECT_GT(ts.map.Fills().size(), 100u);
  EXPECT_TRUE(ts.map.Lines().empty());
  for (const std::string& call : ts.progressBar.calls) EXPECT_EQ(call.find("Creating Travel Time Plot"), std::string::npos);
  EXPECT_EQ(ts.dialogs.UnusedAnswers(), 0u);
}

TEST_F(QuickTracking, NoTravelTimeGridForAWindowWithoutWidthOrOneNodeASide) {
  UniformFlow();
  qt::QuickTrack(st, 500, 500, true, qt::kForward);
  const ExtentsRecord windows[] = {{1000.0, 0.0, 0.0, 0.0}, {1000.0, 1.0, 0.0, 0.0}};
  for (const ExtentsRecord& w : windows) {
    st.model.Solution.GridWindow = w;
    st.grids.TravelTimeGrid.Loaded = false;
    ts.progressBar.calls.clear();
    qt::CreateTravelTimeGrid(st);
    EXPECT_FALSE(st.grids.TravelTimeGrid.Loaded);
    ASSERT_FALSE(ts.progressBar.calls.empty());
    EXPECT_EQ(ts.progressBar.calls.back(), "done");
    EXPECT_TRUE(ts.dialogs.Messages().empty());
  }
}

}  // namespace
}  // namespace korvane
