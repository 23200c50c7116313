// The engine built here solving models that the program repaired or tracks on: a repaired
// junction of two head rivers, and quick tracking on the grids of confined uniform flow, where
// paths are straight and t = k ds n b / Q0.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../modelfile/enginerun.h"
#include "../modelfile/modelfilefixture.h"
#include "model/modElementRecords.h"
#include "modelfile/modCreateInput.h"
#include "runs/frmEngine_Tracking.h"
#include "runs/frmViewInconsistentHeads.h"

namespace korvane {
namespace {

using namespace modelfile_test;

// Runs the real engine on small models whose answers can be worked out by hand, and compares its
// output with them. A test fills the state held by EngineModel, and Solve() then writes the input
// file, starts the engine in the model's folder and checks its status. Everything that should
// reach the engine must therefore be set before Solve(). Results come back as files in that
// folder, read directly or through QuickTrack. The engine's program has to exist at EnginePath().
constexpr double kB = 10.0, kN = 0.25, kQ0 = 2.0;

struct EngineModel {
  Model model;
  // Refers into model, which must therefore be declared before it.
  State& st = model.st();
  EngineModel() {
    ModelStore& m = st.model;
    m.Solution.Engine = Engine::Tovel;
    m.Run = {true, true, false, false};
    m.Aquifer.BaseElevation = 0.0;
    m.Aquifer.Thickness = kB;
    m.Aquifer.Conductivity = 10.0;
    m.Aquifer.Porosity = kN;
    m.FarField.PlaceFar = false;
    m.FarField.ReferenceMode = 0;
    m.FarField.RefX = 0.0;
    m.FarField.RefY = 5000.0;
    // High enough to keep the uniform flow confined: the gradient kQ0 / (10 * kB) = 0.02 lowers
    // the head by 20 over 1000 units, to 30, still above the aquifer's top at 10.
    m.FarField.RefHead = 50.0;
    st.workspace.ActiveModel()->Name = "Tracking";
  }
  // Uniform flow of Q0 along +x.
  void UniformFlow() {
    st.model.FarField.Mode = 1;
    st.model.FarField.Discharge = kQ0;
    st.model.FarField.FlowAngle = 0.0;
  }
  void Solve(const ExtentsRecord& window, int resolution) {
    st.model.Solution.GridWindow = window;
    st.model.Solution.GridResolution = resolution;
    // The counts and derived settings are brought up to date before the input file is written from
    // the state. The asserts below leave only this function, not the test that called it.
    CountFlowElements(st);
    modCreateInput::PrepareDerivedSettings(st);
    ASSERT_TRUE(modCreateInput::WriteToInputFile(st, true, false));
    const std::string written = testing_support::readFile(model.folder() / "tovel.dat");
    ASSERT_EQ(RunEngineOn(model.folder(), written), 0);
    ASSERT_EQ(StatusOfRun(model.folder()), 1) << testing_support::readFile(model.folder() / "debug.out");
  }
};

TEST(TrackingEngineRun, RepairedRiverJunctionSolvesToTheAverage) {
  ASSERT_TRUE(std::filesystem::exists(EnginePath())) << EnginePath();
  EngineModel em;
  State& st = em.st;
  // West runs from -400 to 0 and East from 0 to 400, so node 1 of river 0 and node 0 of river 1
  // share the origin with heads 12 and 14.
  for (const double x0 : {-400.0, 0.0}) {
    const int r = modElementRecords::AppendRecord(st, ElementType::River);
    RiverRecord& river = st.model.Rivers[r];
    river.Line.x = {x0, x0 + 400.0};
    river.Line.y = {0.0, 0.0};
    river.Line.nNodes = 2;
    river.Heads.assign(2, x0 < 0 ? 12.0 : 14.0);
    river.Depths.assign(2, 0.0);
    river.Extractions.assign(2, 0.0);
    river.Locks.assign(2, false);
    river.Width = 1.0;
    river.Name = x0 < 0 ? "West" : "East";
  }
  ModelCheckLists lists;
  // Entered by hand instead of by a model check: the river pair, the indices 0/1 and 1/0 of the
  // two nodes, and their heads.
  lists.InconsistentHeads.push_back({ElementType::River, ElementType::River, 0, 1, 1, 0, 12.0, 14.0});
  st.view.ViewWindow = {500.0, 500.0, -500.0, -500.0};
  frmViewInconsistentHeads repair(st);
  repair.Open(lists, MapSurface{});
  repair.SelectOption(frmViewInconsistentHeads::Average);
  repair.Repair();
  // Both sides of the junction take the average, (12 + 14) / 2 = 13.
  ASSERT_EQ(st.model.Rivers[0].Heads[1], 13.0);
  ASSERT_EQ(st.model.Rivers[1].Heads[0], 13.0);
  em.Solve({100.0, 100.0, -100.0, -100.0}, 20);
  const SurferGrid heads = ReadSurferBinary(em.model.folder() / "head.grd");
  // Resolution 20 gives 21 nodes 10 apart, so node (10, 10) lies at -100 + 10 * 10 = 0 in both
  // directions, on the junction.
  ASSERT_EQ(heads.nx, 21);
  // The engine meets the river heads at its control points, so the node holds 13 to within a
  // few hundredths; unrepaired it would stand near 12 or 14.
  EXPECT_NEAR(heads.at(10, 10), 13.0, 0.1);
}

TEST(TrackingEngineRun, QuickTrackInConfinedUniformFlow) {
  ASSERT_TRUE(std::filesystem::exists(EnginePath())) << EnginePath();
  EngineModel em;
  State& st = em.st;
  em.UniformFlow();
  em.Solve({1000.0, 1000.0, 0.0, 0.0}, 50);
  const double t = frmEngine_Tracking::QuickTrack(st, 105.0, 500.0, true, frmEngine_Tracking::kForward);
  const GridRecord& qx = st.grids.QxGrids[0];
  // Solve() only left files in the folder; the grids are expected in the state once QuickTrack has
  // run.
  ASSERT_TRUE(qx.Loaded);
  ASSERT_TRUE(st.grids.HeadGrids[0].Loaded);
  EXPECT_NEAR(qx.Z(10, 10), kQ0, 1e-4);
  const double ds = (qx.XMax() - qx.XMin()) / (2.0 * qx.NX());
  // The path advances in whole steps until it is off the grid, hence the rounding up. The speed is
  // kQ0 / (kN * kB) = 0.8, so the 895 units to x = 1000 take 1118.75 plus at most one step.
  const double steps = std::ceil((qx.XMax() - 105.0) / ds);
  EXPECT_NEAR(t, steps * ds * kN * kB / kQ0, 1e-3 * t);
  // Backwards the path runs to the western edge.
  const double back = frmEngine_Tracking::QuickTrack(st, 105.0, 500.0, true, 2);
  EXPECT_NEAR(back, std::ceil((105.0 - qx.XMin()) / ds) * ds * kN * kB / kQ0, 1e-3 * back);
}

TEST(TrackingEngineRun, ALineOfParticlesInUniformFlowMovesQ0TOverNB) {
  ASSERT_TRUE(std::filesystem::exists(EnginePath())) << EnginePath();
  EngineModel em;
  State& st = em.st;
  em.UniformFlow();
  st.model.Run = {true, true, true, false};
  st.model.Tracking.Duration = 100.0;
  st.model.Tracking.Steps = 20;
  const int line = modElementRecords::AppendRecord(st, ElementType::PartLine);
  PartLineRecord& group = st.model.PartLines[line];
  group.Ends.x = {400.0, 400.0};
  group.Ends.y = {300.0, 700.0};
  group.Ends.nDefined = 2.0;
  // Three particles spread evenly over y = 300 to 700, ends included, start at 300, 500 and 700.
  group.Count = 3;
  em.Solve({1000.0, 1000.0, 0.0, 0.0}, 20);
  // tracks.bna: a header per particle, then its points from the release on.
  std::vector<std::vector<std::pair<double, double>>> paths;
  for (const std::string& row : testing_support::readLines(em.model.folder() / "tracks.bna")) {
    if (row.empty()) continue;
    if (row.front() == '"') {
      paths.emplace_back();
      continue;
    }
    // A point before the first header has no path to join, and back() on an empty vector is
    // undefined.
    ASSERT_FALSE(paths.empty()) << row;
    std::istringstream in(row);
    double x = 0.0, y = 0.0;
    char comma = 0;
    in >> x >> comma >> y;
    paths.back().emplace_back(x, y);
  }
  ASSERT_EQ(paths.size(), 3u);
  // 2 * 100 / (0.25 * 10) = 80, so the particles stop at x = 480, well inside the window.
  const double length = kQ0 * 100.0 / (kN * kB);
  for (std::size_t p = 0; p < paths.size(); ++p) {
    // With a single point, front and back would be the same and the distance zero.
    ASSERT_GE(paths[p].size(), 2u);
    const auto [x0, y0] = paths[p].front();
    const auto [x1, y1] = paths[p].back();
    EXPECT_NEAR(x0, 400.0, 1e-3) << p;
    EXPECT_NEAR(y0, 300.0 + 200.0 * static_cast<double>(p), 1e-3) << p;
    EXPECT_NEAR(x1 - x0, length, 1e-3 * length) << p;
    EXPECT_NEAR(y1 - y0, 0.0, 1e-3 * length) << p;
  }
}

}  // namespace
}  // namespace korvane
