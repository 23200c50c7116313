// The zero-length cleanup: coincident consecutive nodes deleted, zero-size circles and
// ellipses deleted, the finds that cannot be deleted kept and marked, each circled in green.
#include "checkfixture.h"

namespace korvane::checktests {
namespace {

using modCheckInput::RemoveZeroLengthSegments;

// Gives RemoveZeroLengthSegments elements with coincident nodes or without size, and checks the
// repaired store, the returned flags and the green circles together. Nodes are deleted where
// enough of the element remains; otherwise it stays unchanged but still gets its circle. The
// expected circles are listed in the order in which the element types are scanned, not in the
// order the test added them.
constexpr Colour kGreen = RGB(0, 200, 0);
constexpr double kRadius = 100.0 / 150.0;  // the test map shows 100 units

class ZeroLength : public CheckTest {};

TEST_F(ZeroLength, ARunOfCoincidentNodesCollapsesToItsFirst) {
  AddRiver({{5, 5}, {5, 5}, {5, 5}, {20, 5}, {30, 8}}, {10, 9, 8, 7, 6});
  AddRiver({{0, 50}, {40, 50}});  // clean, untouched
  const RiverRecord untouched = st.model.Rivers[1];

  const auto finds = RemoveZeroLengthSegments(st);

  EXPECT_TRUE(finds.found);
  EXPECT_TRUE(finds.deleted);
  EXPECT_FALSE(finds.kept);
  const RiverRecord& r = st.model.Rivers[0];
  EXPECT_EQ(r.Line.nNodes, 3);
  EXPECT_EQ(r.Line.x, (std::vector<double>{5, 20, 30}));
  EXPECT_EQ(r.Line.y, (std::vector<double>{5, 5, 8}));
  // Only the first nNodes heads count. The kept node keeps its own head, 10, while 9 and 8 go with
  // the deleted nodes.
  EXPECT_EQ(std::vector<double>(r.Heads.begin(), r.Heads.begin() + 3), (std::vector<double>{10, 7, 6}));
  EXPECT_EQ(st.model.Rivers[1], untouched);
  using Circle = std::tuple<double, double, double>;
  // One circle for each deleted node, so two at the same place.
  EXPECT_EQ(CirclesOf(kGreen), (std::vector<Circle>{{5, 5, kRadius}, {5, 5, kRadius}}));
}

TEST_F(ZeroLength, ALakeWhoseLastNodeRepeatsTheClosingNodeStaysClosed) {
  AddLake({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});  // the ring stores (0, 0) three times

  EXPECT_TRUE(RemoveZeroLengthSegments(st).found);

  const PolygonRecord& ring = st.model.Lakes[0].Outline;
  // Six nodes are stored, the five given and the closing one; one of the two repeats at the end
  // goes, and the ring still ends where it starts.
  EXPECT_EQ(ring.nNodes, 5);
  EXPECT_EQ(ring.x.front(), ring.x.back());
  EXPECT_EQ(ring.y.front(), ring.y.back());
  EXPECT_EQ(ring.x, (std::vector<double>{0, 10, 10, 0, 0}));
}

TEST_F(ZeroLength, ATriangleATwoNodeLineAndAHorizontalWellAreMarkedAndKept) {
  // Deleting the repeat would leave the polygon only two distinct corners; the river below would
  // be left with a single node.
  AddPolyInhom({{0, 0}, {0, 0}, {10, 5}});  // four stored nodes
  AddRiver({{40, 40}, {40, 40}});
  AddHorWell(60, 60, 60, 60);
  const ModelStore before = st.model;

  const auto finds = RemoveZeroLengthSegments(st);

  EXPECT_TRUE(finds.found);
  EXPECT_TRUE(finds.kept);
  EXPECT_FALSE(finds.deleted);
  EXPECT_EQ(st.model.PolyInhoms[0], before.PolyInhoms[0]);
  EXPECT_EQ(st.model.Rivers[0], before.Rivers[0]);
  EXPECT_EQ(st.model.HorWells[0], before.HorWells[0]);
  using Circle = std::tuple<double, double, double>;
  // The river comes before the polygon although it was added after it.
  EXPECT_EQ(CirclesOf(kGreen), (std::vector<Circle>{{40, 40, kRadius}, {0, 0, kRadius}, {60, 60, kRadius}}));
}

TEST_F(ZeroLength, CirclesAndEllipsesWithoutSizeAreDeletedWhole) {
  AddCirInhom(10, 10, 0);
  // A negative radius counts as no size, just like zero.
  AddCirInhom(20, 20, -1);
  AddCirInhom(30, 30, 4);
  AddCirLake(40, 40, 0);
  // Two finds in a row: a scan that skipped the record following a deletion would leave this one
  // behind.
  AddCirLake(45, 45, 0);
  AddEllLake({50, 50, 0, 5, 0});
  // Unlike the lake above, this ellipse has 2 instead of 0 as its last value, and it stays.
  AddEllInhom({70, 70, 0, 5, 2});
  const int counter = st.model.ElementCounter;

  const auto finds = RemoveZeroLengthSegments(st);

  EXPECT_TRUE(finds.deleted);
  ASSERT_EQ(st.model.CirInhoms.Count(), 1);
  EXPECT_EQ(st.model.CirInhoms[0].Circle, (CircleRecord{30, 30, 4}));
  EXPECT_EQ(st.model.CirLakes.Count(), 0);
  EXPECT_EQ(st.model.EllLakes.Count(), 0);
  EXPECT_EQ(st.model.EllInhoms.Count(), 1);
  // Two circular inhomogeneities, two circular lakes and one elliptical lake are gone, and each
  // lowers the counter by one.
  EXPECT_EQ(st.model.ElementCounter, counter - 5);
  // Scanned as elliptical lakes, circular lakes, then circular inhomogeneities.
  using Circle = std::tuple<double, double, double>;
  EXPECT_EQ(CirclesOf(kGreen), (std::vector<Circle>{{50, 50, kRadius}, {40, 40, kRadius}, {45, 45, kRadius},
                                                    {10, 10, kRadius}, {20, 20, kRadius}}));
}

TEST_F(ZeroLength, ACleanModelIsLeftAloneAndDisabledElementsAreRepairedToo) {
  AddRiver({{0, 0}, {10, 0}, {10, 10}});
  AddCirLake(50, 50, 3);
  EXPECT_FALSE(RemoveZeroLengthSegments(st).found);
  EXPECT_TRUE(t.map.Circles().empty());

  AddNoFlow({{0, 20}, {0, 20}, {5, 20}});  // no-flow boundaries are not examined
  const int thin = modElementRecords::AppendRecord(st, ThinInhom);
  st.model.ThinInhoms[thin].Line = Line({{0, 30}, {5, 30}, {5, 30}});
  st.model.ThinInhoms[thin].Disabled = true;
  // The no-flow line is not examined, so this find can only come from the disabled inhomogeneity.
  EXPECT_TRUE(RemoveZeroLengthSegments(st).found);
  EXPECT_EQ(st.model.ThinInhoms[thin].Line.nNodes, 2);
  EXPECT_EQ(st.model.NoFlowBoundaries[0].Line.nNodes, 3);
}

TEST_F(ZeroLength, TheMarkerFollowsTheZoom) {
  // The map is now 1500 units wide, and the radius is 1/150 of the width: 1500 / 150 = 10.
  t.map.SetScale({0.0, 1500.0, 1500.0, -1500.0});
  AddHorWell(3, 4, 3, 4);
  RemoveZeroLengthSegments(st);
  ASSERT_EQ(t.map.Circles().size(), 1u);
  EXPECT_DOUBLE_EQ(t.map.Circles()[0].radius, 10.0);
}

}  // namespace
}  // namespace korvane::checktests
