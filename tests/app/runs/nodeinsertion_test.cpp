// Node insertion at the recorded crossings: the positions follow the earlier insertions into
// the same element, crossings on one segment keep their order along it, both elements share
// the crossing point, and a second check finds only the crossings that need a hand.
#include <cmath>

#include "checkfixture.h"

namespace korvane::checktests {
namespace {

using modCheckInput::InsertIntersectionNodes;

class NodeInsertion : public CheckTest {};

TEST_F(NodeInsertion, ShiftsFollowTheEarlierInsertionsIntoTheElement) {
  AddRiver({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}}, {10, 9, 8, 7, 6, 5});
  AddNoFlow({{35, -5}, {35, 5}});
  AddNoFlow({{45, -5}, {45, 5}});
  AddNoFlow({{15, -5}, {15, 5}});
  // Recorded in this order: search segments 3, 4 and 1 of the river.
  lists.Intersections = {{River, NoFlow, 0, 0, 3, 0, 35, 0},
                         {River, NoFlow, 0, 1, 4, 0, 45, 0},
                         {River, NoFlow, 0, 2, 1, 0, 15, 0}};
  st.model.EditingExistingElement = false;

  InsertIntersectionNodes(st, lists);

  const RiverRecord& r = st.model.Rivers[0];
  EXPECT_EQ(r.Line.x, (std::vector<double>{0, 10, 15, 20, 30, 35, 40, 45, 50}));
  EXPECT_EQ(std::vector<double>(r.Heads.begin(), r.Heads.begin() + 9),
            (std::vector<double>{10, 9, 8.5, 8, 7, 6.5, 6, 5.5, 5}));
  for (int b = 0; b < 3; ++b) {
    const PolylineRecord& line = st.model.NoFlowBoundaries[b].Line;
    ASSERT_EQ(line.nNodes, 3);
    EXPECT_EQ(line.y[1], 0.0);
    EXPECT_EQ(line.x[1], line.x[0]);
  }
  EXPECT_FALSE(st.model.EditingExistingElement);
  // Two redraws per record and one at the end.
  EXPECT_EQ(std::count(t.graphicsWindow.calls.begin(), t.graphicsWindow.calls.end(), "Redraw misc"), 7);
  // Three highlight rings at each crossing, twice per record.
  EXPECT_EQ(t.map.Circles().size(), 18u);
}

TEST_F(NodeInsertion, ARiverCrossingItselfGetsANodeInEachSegment) {
  AddRiver({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  lists.Intersections = {{River, River, 0, 0, 0, 2, 5, 5}};
  InsertIntersectionNodes(st, lists);
  const PolylineRecord& line = st.model.Rivers[0].Line;
  EXPECT_EQ(line.x, (std::vector<double>{0, 5, 10, 10, 5, 0}));
  EXPECT_EQ(line.y, (std::vector<double>{0, 5, 10, 0, 5, 10}));
}

TEST_F(NodeInsertion, CircularElementsGetNoNodeAndCircularInhomogeneitiesAreSkipped) {
  AddLake({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  AddCirInhom(10, 0, 3);
  AddCirLake(20, 10, 3);
  lists.Intersections = {{Lake, CirInhom, 0, 0, 0, 0, 13, 0}};
  const LakeRecord before = st.model.Lakes[0];
  InsertIntersectionNodes(st, lists);
  EXPECT_EQ(st.model.Lakes[0], before);
  EXPECT_TRUE(t.map.Circles().empty());

  lists.Intersections = {{Lake, CirLake, 0, 0, 1, 0, 20, 13}};
  InsertIntersectionNodes(st, lists);
  EXPECT_EQ(st.model.Lakes[0].Outline.nNodes, 6);
  EXPECT_EQ(st.model.Lakes[0].Outline.y[2], 13);
  EXPECT_EQ(st.model.CirLakes[0].Circle, (CircleRecord{20, 10, 3}));
}

TEST_F(NodeInsertion, ASecondCheckFindsOnlyTheCrossingsWithCirclesAndEllipses) {
  AddRiver({{-10, 5}, {30, 5}, {30, 40}}, {12, 11, 10});
  AddLake({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  AddPolyInhom({{25, 30}, {40, 30}, {40, 50}, {25, 50}});
  AddNoFlow({{10, -5}, {10, 30}, {50, 30}});
  AddCirLake(30, 60, 12);
  AddEllInhom({60, 5, 0, 10, 4});
  AddNoFlow({{55, -10}, {55, 20}});

  EXPECT_TRUE(Check());  // Yes to the insertion, the default
  ASSERT_GT(lists.IntersectionCount() - lists.CurvedIntersectionCount, 3);

  t.dialogs.shown.clear();
  EXPECT_TRUE(Check());
  EXPECT_GT(lists.CurvedIntersectionCount, 0);
  EXPECT_EQ(lists.IntersectionCount(), lists.CurvedIntersectionCount);
  for (const Box& b : Transcript()) EXPECT_EQ(b.text.find("Do you wish to insert nodes"), std::string::npos) << b.text;
  // Several crossings on one segment keep their order along it.
  EXPECT_EQ(st.model.Rivers[0].Line.x, (std::vector<double>{-10, 0, 10, 20, 30, 30, 30}));
}

// A ring turns away a point that lies on none of its edges up to the position asked for (in
// practice a crossing rounded off a very short edge far from the origin): the later insertions
// into the ring stay where their crossings are.
TEST_F(NodeInsertion, APointTheRingTurnsAwayMovesNoLaterInsertion) {
  AddLake({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  AddHorWell(-1, -1, -2, -2);  // takes no node itself
  lists.Intersections = {{Lake, HorWell, 0, 0, 0, 0, 5, 3},  // off the first edge, turned away
                         {Lake, HorWell, 0, 0, 0, 0, 6, 3},
                         {Lake, HorWell, 0, 0, 3, 0, 0, 5},
                         {Lake, HorWell, 0, 0, 2, 0, 4, 10}};
  InsertIntersectionNodes(st, lists);
  const PolygonRecord& ring = st.model.Lakes[0].Outline;
  EXPECT_EQ(ring.x, (std::vector<double>{0, 10, 10, 4, 0, 0, 0}));
  EXPECT_EQ(ring.y, (std::vector<double>{0, 0, 10, 10, 10, 5, 0}));
}

// The lake of 0.01 by 0.01 at x, y = 1e7 that fifty-one boundaries cross within a few rounding
// steps of each other: the insertion ends with every node of the lake on its outline.
TEST_F(NodeInsertion, ATinyLakeFarFromTheOriginTakesTheCrossingsOfManyBoundaries) {
  const double x0 = 1e7, y0 = 1e7;
  const Points outline{{x0 + 0.005, y0}, {x0 + 0.01, y0 + 0.0051}, {x0 + 0.0049, y0 + 0.01}, {x0, y0 + 0.0048}};
  AddLake(outline);
  const auto spread = [](double v) { return -0.005 + 0.02 * (v - std::floor(v)); };
  for (int i = 0; i < 51; ++i)
    AddNoFlow({{x0 + spread(i * 0.6180339887), y0 + spread(i * 0.7320508075)},
               {x0 + spread(i * 0.4142135623 + 0.37), y0 + spread(i * 0.2360679774)}});

  ASSERT_NO_THROW(Check());  // Yes to the insertion, the default
  const PolygonRecord& ring = st.model.Lakes[0].Outline;
  ASSERT_GT(ring.nNodes, 5);
  EXPECT_EQ(ring.x[0], ring.x[static_cast<std::size_t>(ring.nNodes - 1)]);
  EXPECT_EQ(ring.y[0], ring.y[static_cast<std::size_t>(ring.nNodes - 1)]);
  // Each node within a rounding step of an edge of the outline.
  for (int k = 0; k < ring.nNodes; ++k) {
    const double x = ring.x[static_cast<std::size_t>(k)], y = ring.y[static_cast<std::size_t>(k)];
    double nearest = HUGE_VAL;
    for (std::size_t e = 0; e < outline.size(); ++e) {
      const auto [ax, ay] = outline[e];
      const auto [bx, by] = outline[(e + 1) % outline.size()];
      const double t = std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)), 0.0, 1.0);
      nearest = std::min(nearest, std::hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)));
    }
    EXPECT_LT(nearest, 1e-4) << k;
  }
}

}  // namespace
}  // namespace korvane::checktests
