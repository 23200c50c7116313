// The engine built here solving models that the program repaired or tracks on: a repaired
// junction of two head rivers, and quick tracking on the grids of confined uniform flow, where
// paths are straight and t = k ds n b / Q0.
#include <cmath>
#include <string>

#include "../modelfile/enginerun.h"
#include "../modelfile/modelfilefixture.h"
#include "model/modElementRecords.h"
#include "modelfile/modCreateInput.h"
#include "runs/frmEngine_Tracking.h"
#include "runs/frmViewInconsistentHeads.h"

namespace korvane {
namespace {

using namespace modelfile_test;

constexpr double kB = 10.0, kN = 0.25, kQ0 = 2.0;

struct EngineModel {
  Model model;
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
    m.FarField.RefHead = 50.0;
    st.workspace.ActiveModel()->Name = "Tracking";
  }
  void Solve(const ExtentsRecord& window, int resolution) {
    st.model.Solution.GridWindow = window;
    st.model.Solution.GridResolution = resolution;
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
  lists.InconsistentHeads.push_back({ElementType::River, ElementType::River, 0, 1, 1, 0, 12.0, 14.0});
  st.view.ViewWindow = {500.0, 500.0, -500.0, -500.0};
  frmViewInconsistentHeads repair(st);
  repair.Open(lists, MapSurface{});
  repair.SelectOption(frmViewInconsistentHeads::Average);
  repair.Repair();
  ASSERT_EQ(st.model.Rivers[0].Heads[1], 13.0);
  ASSERT_EQ(st.model.Rivers[1].Heads[0], 13.0);
  em.Solve({100.0, 100.0, -100.0, -100.0}, 20);
  const SurferGrid heads = ReadSurferBinary(em.model.folder() / "head.grd");
  ASSERT_EQ(heads.nx, 21);
  // The engine meets the river heads at its control points, so the node holds 13 to within a
  // few hundredths; unrepaired it would stand near 12 or 14.
  EXPECT_NEAR(heads.at(10, 10), 13.0, 0.1);
}

TEST(TrackingEngineRun, QuickTrackInConfinedUniformFlow) {
  ASSERT_TRUE(std::filesystem::exists(EnginePath())) << EnginePath();
  EngineModel em;
  State& st = em.st;
  st.model.FarField.Mode = 1;
  st.model.FarField.Discharge = kQ0;
  st.model.FarField.FlowAngle = 0.0;
  em.Solve({1000.0, 1000.0, 0.0, 0.0}, 50);
  const double t = frmEngine_Tracking::QuickTrack(st, 105.0, 500.0, true, frmEngine_Tracking::kForward);
  const GridRecord& qx = st.grids.QxGrids[0];
  ASSERT_TRUE(qx.Loaded);
  ASSERT_TRUE(st.grids.HeadGrids[0].Loaded);
  EXPECT_NEAR(qx.Z(10, 10), kQ0, 1e-4);
  const double ds = (qx.XMax() - qx.XMin()) / (2.0 * qx.NX());
  const double steps = std::ceil((qx.XMax() - 105.0) / ds);
  EXPECT_NEAR(t, steps * ds * kN * kB / kQ0, 1e-3 * t);
  // Backwards the path runs to the western edge.
  const double back = frmEngine_Tracking::QuickTrack(st, 105.0, 500.0, true, 2);
  EXPECT_NEAR(back, std::ceil((105.0 - qx.XMin()) / ds) * ds * kN * kB / kQ0, 1e-3 * back);
}

}  // namespace
}  // namespace korvane
