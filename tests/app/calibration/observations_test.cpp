// The observations as list entries and map objects: appending, snapping, finding lakes,
// deleting, transects and the gradient observation's arrow.
#include <cmath>

#include <gtest/gtest.h>

#include "../mapwindow/mapfixture.h"
#include "calibration/modObservations.h"
#include "model/modEditElementsDelete.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace frmObservations;
using namespace ElementType;
// Differs from pi by about 2e-13, far less than the 1e-9 allowed where directions are compared.
constexpr double kPi = 3.14159265359;

class Observations : public ::testing::Test {
 protected:
  doubles::TestState t;
  State& st = t.st;

  // nNodes is stored beside the coordinate vectors and is not derived from them, so it has to be
  // set to their length here.
  void AddRiver(std::vector<std::pair<double, double>> nodes) {
    RiverRecord& r = st.model.Rivers[st.model.Rivers.Append()];
    for (auto [x, y] : nodes) {
      r.Line.x.push_back(x);
      r.Line.y.push_back(y);
    }
    r.Line.nNodes = static_cast<int>(nodes.size());
  }
  // The outline is closed: the fifth node repeats the first. The corners run counter-clockwise
  // from the south-west one.
  void AddSquareLake(double west, double south, double side) {
    LakeRecord& lake = st.model.Lakes[st.model.Lakes.Append()];
    lake.Outline.x = {west, west + side, west + side, west, west};
    lake.Outline.y = {south, south, south + side, south + side, south};
    lake.Outline.nNodes = 5;
  }
};

TEST_F(Observations, NamesCountFromTheCount) {
  st.grids.ObservedHeadGrid.Loaded = true;
  EXPECT_EQ(NewHeadObs(st, 1.234567, 2.0), 0);
  EXPECT_EQ(st.model.HeadObservations[0].Name, "ObsPoint #1");
  // The rounded coordinate is what the record holds, not just what is displayed: 1.234567 is
  // stored as 1.2346.
  EXPECT_EQ(st.model.HeadObservations[0].X, 1.2346);  // the coordinate format's four decimals
  EXPECT_FALSE(st.grids.ObservedHeadGrid.Loaded);
  NewHeadObs(st, 3.0, 4.0);
  NewHeadObs(st, 5.0, 6.0);
  // Loaded is set again before the deletion, because the additions above have already cleared it
  // and would hide whether deleting clears it too.
  st.grids.ObservedHeadGrid.Loaded = true;
  DeleteHeadObs(st, 0);
  EXPECT_FALSE(st.grids.ObservedHeadGrid.Loaded);
  NewHeadObs(st, 7.0, 8.0);
  std::vector<std::string> names;
  for (const ObservationRecord& r : st.model.HeadObservations) names.push_back(r.Name);
  // A name is the count plus one at the time of adding. After the deletion two records remain, so
  // the next is called #3 although a #3 exists already: names are not unique and cannot serve as
  // keys.
  EXPECT_EQ(names, (std::vector<std::string>{"ObsPoint #2", "ObsPoint #3", "ObsPoint #3"}));
  EXPECT_EQ(st.model.HeadObservations.Slots(), 4u);  // one spare
  // A negative index, as when nothing is selected, deletes nothing.
  DeleteHeadObs(st, -1);
  EXPECT_EQ(st.model.HeadObservations.Count(), 3);

  const struct {
    int type;
    const char* first;
  } kinds[] = {{BaseFlowObs, "Base Flow Obs #1"}, {GradientObs, "Gradient Obs #1"}, {LakeObs, "Lake Obs #1"}};
  for (const auto& k : kinds) {
    st.grids.ObservedHeadGrid.Loaded = true;
    ASSERT_EQ(NewObservation(st, k.type, 1.0, 1.0), 0);
    EXPECT_EQ(ObservationName(st, k.type, 0), k.first);
    EXPECT_EQ(ObservedValue(st, k.type, 0), 0.0);
    EXPECT_TRUE(st.grids.ObservedHeadGrid.Loaded) << k.type;  // only heads feed the grid
  }
}

// River 0 is one long segment at y = 50; river 1 has two segments at y = 0 that share the node
// (10, 0).
TEST_F(Observations, BaseFlowSnapsToTheLastSegmentInReach) {
  AddRiver({{0, 50}, {100, 50}});
  AddRiver({{0, 0}, {10, 0}, {20, 0}});
  NewBaseFlowObs(st, 0.0, 0.0);
  BaseFlowObservationRecord& r = st.model.BaseFlowObservations[0];
  // The cases build on each other, as they all move the same observation. The last one expects
  // river 0, segment 0 only because the case before it left that reference behind.
  const struct {
    const char* what;
    double x, y;
    double endX, endY;
    int river, segment;
  } cases[] = {
      // The shared node of two segments: the later segment's reference.
      {"on the node", 10.0, 0.0, 10.0, 0.0, 1, 1},
      // Off the line within the tolerance (0.83): on the segment, dividing it as the distances do.
      {"beside segment 0", 4.0, 0.5, 4.0 * 1.0, 0.0, 1, 0},
      {"on river 0", 30.0, 50.4, 30.0, 50.0, 0, 0},
      // Far from every river: the drop point, the old reference kept.
      {"far away", 60.123456, 25.0, 60.1235, 25.0, 0, 0},
  };
  for (const auto& c : cases) {
    // MoveBFObs takes the position by reference and writes the snapped point back, so each case
    // needs its own variables.
    double x = c.x, y = c.y;
    MoveBFObs(st, 0, x, y);
    // X has the wider tolerance because the snapped point is not exactly below the drop point: for
    // (4, 0.5) it comes out near 4.01. Y has no such deviation, as the rivers are horizontal.
    EXPECT_NEAR(r.X, c.endX, 0.05) << c.what;
    EXPECT_NEAR(r.Y, c.endY, 1e-9) << c.what;
    EXPECT_EQ(r.RiverIndex, c.river) << c.what;
    EXPECT_EQ(r.SegmentIndex, c.segment) << c.what;
  }
  // The distance-ratio point, not the perpendicular foot: d1 / (d1 + d2) of the segment.
  double x = 4.0, y = 0.5;
  MoveBFObs(st, 0, x, y);
  // The distances to the segment's ends are about 4.031 and 6.021, so the share is 4.031 / 10.052
  // = 0.401 and x is about 4.010, where a perpendicular foot would give 4.
  const double d1 = std::hypot(4.0, 0.5), d2 = std::hypot(6.0, 0.5);
  EXPECT_NEAR(x, 10.0 * d1 / (d1 + d2), 1e-12);
}

// The lakes cover 0..10 and 5..15 both ways, so (7, 7) lies in both and the higher index wins,
// while (2, 2) lies in lake 0 alone.
TEST_F(Observations, LakeFluxFindsTheHighestLakeThatHoldsIt) {
  AddSquareLake(0, 0, 10);
  AddSquareLake(5, 5, 10);
  NewLakeObs(st, 0, 0);
  MoveLakeObs(st, 0, 7, 7);
  EXPECT_EQ(st.model.LakeObservations[0].LakeIndex, 1);
  EXPECT_EQ(st.colours.LakeObsColor, st.colours.RiverColor);
  MoveLakeObs(st, 0, 2, 2);
  EXPECT_EQ(st.model.LakeObservations[0].LakeIndex, 0);
  MoveLakeObs(st, 0, 50, 50);
  // Outside every lake the index is -1, so code that uses LakeIndex has to check it first. The
  // colour turns red at the same time; it belongs to the shared colour table, not to the single
  // observation.
  EXPECT_EQ(st.model.LakeObservations[0].LakeIndex, -1);
  EXPECT_EQ(st.colours.LakeObsColor, RGB(255, 0, 0));
}

TEST_F(Observations, TransectsKeepOneSpareAndTheirNodes) {
  CreateTransect(st);
  EXPECT_EQ(st.model.Transects.Count(), 1);
  EXPECT_EQ(t.graphicsWindow.pickInds, std::vector<int>{0});
  EXPECT_EQ(st.model.Transects.Spare().Line.nNodes, 0);
  for (int k = 1; k < 3; ++k) CreateTransect(st);
  for (int k = 0; k < 3; ++k) {
    PolylineRecord& line = st.model.Transects[k].Line;
    // The x values carry the transect's original index k, so the checks after a deletion can tell
    // which records moved down.
    line.x = {double(k), k + 1.0};
    line.y = {0, 0};
    line.nNodes = 2;
  }
  DeleteTransect(st, 0);
  ASSERT_EQ(st.model.Transects.Count(), 2);
  EXPECT_EQ(st.model.Transects[0].Line.x, (std::vector<double>{1, 2}));
  EXPECT_EQ(st.model.Transects[1].Line.x, (std::vector<double>{2, 3}));
  EXPECT_EQ(st.model.Transects.Spare().Line.nNodes, 0);
  DeleteTransect(st, 1);
  EXPECT_EQ(st.model.Transects.Count(), 1);
  // The whole record is compared with a fresh one: nothing of the deleted transect may stay in the
  // spare, or the next transect created would start with its nodes.
  EXPECT_EQ(st.model.Transects.Spare(), TransectRecord{});
}

TEST_F(Observations, GradientArrowDrawsMovesAndSnaps) {
  NewGradientObs(st, 100, 200);
  st.view.SymbolSize = 2.0;
  double tx = 0, ty = 0;
  // The tip is nine symbol sizes from the point. A new observation has direction 0, along positive
  // x, so with size 2 the tip is at 100 + 18 = 118.
  GradObsTip(st, 0, tx, ty);
  EXPECT_DOUBLE_EQ(tx, 118.0);
  EXPECT_DOUBLE_EQ(ty, 200.0);
  t.map.primitives.clear();
  GradObsDraw(st, 0);
  const auto circles = t.map.Circles();
  ASSERT_FALSE(circles.empty());
  EXPECT_EQ(circles[0].x1, 100.0);
  EXPECT_EQ(circles[0].radius, 2.0);
  EXPECT_EQ(circles[0].colour, RGB(100, 100, 100));
  bool shaft = false;
  for (const auto& line : t.map.Lines()) shaft |= line.x1 == 100.0 && line.x2 == 118.0 && line.y2 == 200.0;
  EXPECT_TRUE(shaft);

  ObservationRecord& r = st.model.GradientObservations[0];
  // Directions run counter-clockwise from positive x within 0..2 pi, so a drag to the lower right
  // gives 7 pi / 4 and not -pi / 4. The fourth drag ends on the point itself, where no angle is
  // defined: the direction of the drag before it stays, which makes the order of the rows matter.
  const struct {
    double x, y, direction;
  } drags[] = {{100, 250, kPi / 2}, {40, 200, kPi}, {100, 150, 3 * kPi / 2}, {100, 200, 3 * kPi / 2},
               {150, 250, kPi / 4}, {150, 150, 7 * kPi / 4}};
  for (const auto& d : drags) {
    // Node 1 is the tip: dragging it turns the arrow and leaves the point where it is. Its length
    // is not stored, so only the angle of the drag counts.
    GradObsMoveNode(st, 0, 1, d.x, d.y);
    EXPECT_NEAR(r.Direction, d.direction, 1e-9) << d.x << ", " << d.y;
    EXPECT_EQ(r.X, 100.0);
  }
  // Node 0 is the point: moving it stores rounded coordinates and keeps the last direction.
  GradObsMoveNode(st, 0, 0, 10.123456, 20.0);
  EXPECT_EQ(r.X, 10.1235);
  EXPECT_NEAR(r.Direction, 7 * kPi / 4, 1e-9);

  // Snapping: near both nodes the point wins; a distance equal to the tolerance misses.
  r.X = 0.0;
  r.Y = 0.0;
  r.Direction = 0.0;
  st.view.SymbolSize = 0.1;  // the tip at (0.9, 0)
  // 0.45 is equally far from the point and the tip. At 1.8 only the tip, 0.9 away, is in reach; at
  // 1.9 the tip is 1.0 away, equal to the tolerance. The miss records no pick, so two picks
  // remain.
  EXPECT_TRUE(GradObsSnap(st, 0, false, 0.45, 0.0, 1.0));
  EXPECT_TRUE(GradObsSnap(st, 0, false, 1.8, 0.0, 1.0));
  EXPECT_FALSE(GradObsSnap(st, 0, false, 1.9, 0.0, 1.0));
  ASSERT_EQ(t.graphicsWindow.picks.size(), 2u);
  EXPECT_EQ(t.graphicsWindow.picks[0].node, 0);
  EXPECT_EQ(t.graphicsWindow.picks[1].node, 1);
  EXPECT_EQ(t.graphicsWindow.picks[1].typeId, GradientObs);
}

TEST_F(Observations, ConcentrationPointsAreNamedFromTheCount) {
  EXPECT_EQ(NewObsPoint(st, 1, 2), 0);
  EXPECT_EQ(st.model.ConcObsPoints[0].Name, "ObsPoint #1");
  // The count is back at 0, so the next point is #1 again.
  DeleteObs(st, 0);
  NewObsPoint(st, 1, 2);
  EXPECT_EQ(st.model.ConcObsPoints[0].Name, "ObsPoint #1");
  NewObsPoint(st, 3, 4);
  NewObsPoint(st, 5, 6);
  // A head observation is added to show that DeleteObs touches the concentration points alone,
  // although both kinds use the same names.
  NewHeadObs(st, 9, 9);
  DeleteObs(st, 1);
  ASSERT_EQ(st.model.ConcObsPoints.Count(), 2);
  EXPECT_EQ(st.model.ConcObsPoints[1].X, 5.0);
  EXPECT_EQ(st.model.HeadObservations.Count(), 1);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

using GradientOnTheMap = testing::MapFixture;

TEST_F(GradientOnTheMap, AClickAtThePointOrTheTipPicksThatNode) {
  frmObservations::ObservationsCore core(st);
  // The map reaches the observations through this pointer. The core is a local of the test while
  // st belongs to the fixture, so the pointer is cleared at the end before it can dangle.
  st.windows.observations = &core;
  map.Redraw("misc", 0);  // the symbol size and the pick tolerance of the view
  const int g = frmObservations::NewGradientObs(st, 50, 50);
  st.model.GradientObservations[g].Direction = kPi / 2;
  double tx = 0.0, ty = 0.0;
  frmObservations::GradObsTip(st, g, tx, ty);
  EXPECT_NEAR(ty, 50 + 9 * st.view.SymbolSize, 1e-9);
  map.SetScreenmode(2);
  // Half a tolerance below the tip is still a hit on node 1, and two tolerances beside it, further
  // down, is a miss. The offsets are in tolerances so that they hold for any scale of the view.
  EXPECT_TRUE(map.SelectElement(tx, ty - 0.5 * st.view.PickTolerance, false));
  EXPECT_EQ(map.PickType, ElementType::GradientObs);
  EXPECT_EQ(map.PickIndex, g);
  EXPECT_EQ(map.PickNode, 1);
  EXPECT_TRUE(map.SelectElement(50.1, 50, false));
  EXPECT_EQ(map.PickNode, 0);
  EXPECT_FALSE(map.SelectElement(tx + 2 * st.view.PickTolerance, ty, false));
  // A click that hits nothing does not keep the previous pick: the type falls back to the aquifer.
  EXPECT_EQ(map.PickType, ElementType::Aquifer);
  st.windows.observations = nullptr;
}

}  // namespace
}  // namespace korvane
