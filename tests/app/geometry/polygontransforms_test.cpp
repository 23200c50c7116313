#include "geometry/modGeometryPolygonTransforms.h"

#include <gtest/gtest.h>

#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "platform/vbruntime.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using testrings::Nodes;
using testrings::Ring;
using testrings::Square;
using Path = std::vector<std::pair<double, double>>;

TEST(RingReversal, ReversesInPlaceAndKeepsTheArea) {
  doubles::TestState t;
  PolygonRecord sq = Square(t.st);
  ReversePolygonNodes(sq);
  EXPECT_EQ(Nodes(sq), (Path{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
  EXPECT_EQ(sq.area, 100.0);
  EXPECT_TRUE(IsPolygonClockwise(sq));
  PolygonRecord tri = Ring(t.st, {{0, 0}, {6, 0}, {0, 3}, {0, 0}});
  ReversePolygonNodes(tri);
  EXPECT_EQ(Nodes(tri), (Path{{0, 0}, {0, 3}, {6, 0}, {0, 0}}));
}

TEST(RingOffset, SquaresMovedInAndOut) {
  doubles::TestState t;
  PolygonRecord result;
  EXPECT_TRUE(OffsetPolygon(t.st, Square(t.st), result, 1));
  EXPECT_EQ(Nodes(result), (Path{{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}));
  EXPECT_DOUBLE_EQ(result.area, 64.0);
  EXPECT_TRUE(OffsetPolygon(t.st, Square(t.st), result, -1));
  EXPECT_EQ(Nodes(result), (Path{{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}));
  EXPECT_DOUBLE_EQ(result.area, 144.0);
  // A clockwise ring shrinks too and keeps its orientation.
  const PolygonRecord cw = Ring(t.st, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
  EXPECT_TRUE(OffsetPolygon(t.st, cw, result, 1));
  EXPECT_EQ(Nodes(result), (Path{{1, 1}, {1, 9}, {9, 9}, {9, 1}, {1, 1}}));
  EXPECT_TRUE(IsPolygonClockwise(result));
  // The offset replaces what the result held.
  EXPECT_TRUE(OffsetPolygon(t.st, Ring(t.st, {{0, 0}, {4, 0}, {0, 4}, {0, 0}}), result, -1));
  EXPECT_EQ(result.nNodes, 4);
}

TEST(RingOffset, RepeatedNodesShareTheirMovedCorner) {
  doubles::TestState t;
  const PolygonRecord ring = Ring(t.st, {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  PolygonRecord result;
  EXPECT_TRUE(OffsetPolygon(t.st, ring, result, 1));
  EXPECT_EQ(Nodes(result), (Path{{1, 1}, {9, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}));
  // A ring repeated at its start as well.
  const PolygonRecord start = Ring(t.st, {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_TRUE(OffsetPolygon(t.st, start, result, 1));
  EXPECT_EQ(Nodes(result), (Path{{1, 1}, {1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}));
  // Nothing to move: the nodes as they are.
  EXPECT_TRUE(OffsetPolygon(t.st, Ring(t.st, {{3, 4}}), result, 1));
  EXPECT_EQ(Nodes(result), (Path{{3, 4}}));
}

TEST(RingOffset, ANodeInsideAnEdgeMovesWithTheEdge) {
  doubles::TestState t;
  // Nodes in the middle of two edges, as a subdivision of the edges leaves them.
  const PolygonRecord ring = Ring(t.st, {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {0, 0}});
  PolygonRecord result;
  EXPECT_TRUE(OffsetPolygon(t.st, ring, result, 1));
  EXPECT_EQ(Nodes(result), (Path{{1, 1}, {5, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 5}, {1, 1}}));
}

TEST(RingDuplicates, RepeatsRemovedDownToATriangle) {
  doubles::TestState t;
  PolygonRecord ring = Ring(t.st, {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  RemoveDuplicatePolygonNodes(ring);
  EXPECT_EQ(Nodes(ring), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_DOUBLE_EQ(ring.area, 100.0);

  // A repeat of the closing corner before the closing node.
  ring = Ring(t.st, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 0}});
  RemoveDuplicatePolygonNodes(ring);
  EXPECT_EQ(Nodes(ring), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));

  // Runs of repeats.
  ring = Ring(t.st, {{0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}});
  RemoveDuplicatePolygonNodes(ring);
  EXPECT_EQ(Nodes(ring), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));

  // A repeat that is not next to its twin.
  ring = Ring(t.st, {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}, {0, 0}});
  RemoveDuplicatePolygonNodes(ring);
  EXPECT_EQ(ring.nNodes, 6);
  for (int i = 0; i + 1 < ring.nNodes; ++i)
    for (int j = i + 1; j + 1 < ring.nNodes; ++j)
      EXPECT_FALSE(ring.x[i] == ring.x[j] && ring.y[i] == ring.y[j]) << i << " " << j;
  EXPECT_EQ(ring.x[5], ring.x[0]);
  EXPECT_EQ(ring.y[5], ring.y[0]);

  // Never below 4 stored nodes, even when repeats remain.
  ring = Ring(t.st, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  RemoveDuplicatePolygonNodes(ring);
  EXPECT_EQ(ring.nNodes, 4);
}

TEST(RingThinning, DouglasPeuckerCasesOfTheSquare) {
  doubles::TestState t;
  const PolygonRecord sq = Square(t.st);
  std::vector<bool> keep{true, false, false, false, false};
  PolygonRecord result;
  double misfit = -1;
  // The chord from node 0 to node 4 is the point (0, 0); (10, 10) lies 14.142 from it.
  SimplifyPolygon(t.st, result, sq, keep, 20, misfit);
  EXPECT_EQ(Nodes(result), (Path{{0, 0}, {0, 0}}));
  EXPECT_EQ(result.area, 0.0);
  EXPECT_EQ(misfit, 0.0);
  SimplifyPolygon(t.st, result, sq, keep, 1, misfit);
  EXPECT_EQ(Nodes(result), Nodes(sq));
  EXPECT_DOUBLE_EQ(result.area, 100.0);
  // 7.071 from the chords through (10, 10): kept below that tolerance, dropped above it.
  SimplifyPolygon(t.st, result, sq, keep, 7.08, misfit);
  EXPECT_EQ(Nodes(result), (Path{{0, 0}, {10, 10}, {0, 0}}));
  // A flagged closing node gives node 0 twice at the end.
  SimplifyPolygon(t.st, result, sq, std::vector<bool>(5, true), 1, misfit);
  EXPECT_EQ(Nodes(result), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 0}}));
  // A flag for every node is needed.
  EXPECT_THROW(SimplifyPolygon(t.st, result, sq, std::vector<bool>(3, true), 1, misfit),
               vb::VbError);
}

TEST(RingThinning, MarkingRules) {
  const std::vector<double> x{0, 1, 2, 3, 4, 5, 6};
  const std::vector<double> y{0, 0.5, 0, 3, 0, -1, 0};
  std::vector<bool> keep(7, false);
  DouglasPeucker(1, x, y, keep, 5, 6);  // no node between
  EXPECT_EQ(keep, std::vector<bool>(7, false));
  // Node 3 first (3 from the chord 0-6); node 2 (1.414 from the chord 0-3); node 4 (1.414
  // from the chord 3-6, as far as node 5: the first wins). Node 1 lies 0.5 from the chord 0-2
  // and node 5 exactly 1 from the chord 4-6, which is not more than the tolerance.
  DouglasPeucker(1, x, y, keep, 0, 6);
  EXPECT_EQ(keep, (std::vector<bool>{false, false, true, true, true, false, false}));
  // Flags set before stay set, and the end nodes are never marked.
  std::vector<bool> preset{false, true, false, false, false, false, false};
  DouglasPeucker(100, x, y, preset, 0, 6);
  EXPECT_EQ(preset, (std::vector<bool>{false, true, false, false, false, false, false}));
  // Two nodes equally far: the first wins, and the rest lies within 1.109 of its chords.
  std::vector<bool> tie(5, false);
  DouglasPeucker(1.5, {0, 1, 2, 3, 4}, {0, 2, 0, 2, 0}, tie, 0, 4);
  EXPECT_EQ(tie, (std::vector<bool>{false, true, false, false, false}));
  EXPECT_THROW(DouglasPeucker(1, x, y, keep, 0, 7), vb::VbError);
}

// Overlap of two rings, as the rings of nodes of the result.
struct Overlap {
  bool usable;
  Path nodes;
};
Overlap Intersect(const State& st, const PolygonRecord& a, const PolygonRecord& b) {
  PolygonRecord c;
  const bool usable = IntersectPolygons(st, a, b, c);
  return {usable, Nodes(c)};
}

TEST(RingIntersection, SquareWithItselfIsTheSquareClockwise) {
  doubles::TestState t;
  const Overlap o = Intersect(t.st, Square(t.st), Square(t.st));
  EXPECT_TRUE(o.usable);
  EXPECT_EQ(o.nodes, (Path{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
}

TEST(RingIntersection, CrossingsOfTheBoundariesAreCorners) {
  doubles::TestState t;
  const PolygonRecord moved = Ring(t.st, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}});
  const Overlap o = Intersect(t.st, Square(t.st), moved);
  EXPECT_TRUE(o.usable);
  EXPECT_EQ(o.nodes, (Path{{10, 5}, {5, 5}, {5, 10}, {10, 10}, {10, 5}}));
  // Either ring in either orientation gives the same area.
  PolygonRecord cw = moved;
  ReversePolygonNodes(cw);
  for (const auto& [a, b] : {std::pair{Square(t.st), cw}, std::pair{cw, Square(t.st)}}) {
    PolygonRecord c;
    EXPECT_TRUE(IntersectPolygons(t.st, a, b, c));
    EXPECT_DOUBLE_EQ(c.area, 25.0);
    EXPECT_TRUE(IsPolygonClockwise(c));
  }
  // A triangle across a corner: crossings on two sides, rounded to the coordinate format.
  const PolygonRecord tri = Ring(t.st, {{8, -3}, {13, 2}, {8, 2}, {8, -3}});
  const Overlap corner = Intersect(t.st, Square(t.st), tri);
  EXPECT_TRUE(corner.usable);
  EXPECT_EQ(corner.nodes, (Path{{8, 0}, {8, 2}, {10, 2}, {10, 0}, {8, 0}}));
  // Crossings that the coordinate format rounds.
  const PolygonRecord slanted = Ring(t.st, {{3, -1}, {12, 2}, {3, 2}, {3, -1}});
  PolygonRecord c;
  EXPECT_TRUE(IntersectPolygons(t.st, Square(t.st), slanted, c));
  EXPECT_EQ(Nodes(c), (Path{{3, 0}, {3, 2}, {10, 2}, {10, 1.3333}, {6, 0}, {3, 0}}));
}

TEST(RingIntersection, ContainedApartAndTouching) {
  doubles::TestState t;
  const PolygonRecord inner = Ring(t.st, {{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}});
  for (const auto& [a, b] : {std::pair{Square(t.st), inner}, std::pair{inner, Square(t.st)}}) {
    const Overlap o = Intersect(t.st, a, b);
    EXPECT_TRUE(o.usable);
    EXPECT_EQ(o.nodes, (Path{{2, 2}, {2, 8}, {8, 8}, {8, 2}, {2, 2}}));
  }
  // An inner ring touching the outline keeps its own nodes; the ring starts where the first
  // part of a's outline on it does.
  const PolygonRecord touching = Ring(t.st, {{0, 2}, {5, 2}, {5, 8}, {0, 8}, {0, 2}});
  EXPECT_EQ(Intersect(t.st, Square(t.st), touching).nodes,
            (Path{{0, 8}, {5, 8}, {5, 2}, {0, 2}, {0, 8}}));
  struct Case {
    const char* what;
    PolygonRecord b;
  };
  for (const Case& c : {
           Case{"apart", Ring(t.st, {{20, 20}, {30, 20}, {30, 30}, {20, 20}})},
           Case{"sharing an edge", Ring(t.st, {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}})},
           Case{"sharing a corner", Ring(t.st, {{10, 10}, {20, 10}, {20, 20}, {10, 10}})},
           Case{"too few nodes", Ring(t.st, {{1, 1}, {5, 5}, {1, 1}})},
       }) {
    PolygonRecord res;
    EXPECT_FALSE(IntersectPolygons(t.st, Square(t.st), c.b, res)) << c.what;
    EXPECT_EQ(res.area, 0.0) << c.what;
  }
}

TEST(RingIntersection, ConcaveRingsAndSharedEdges) {
  doubles::TestState t;
  // A U with its notch between x = 2 and 6 and a bar across it: two pieces; the larger is kept.
  const PolygonRecord u =
      Ring(t.st, {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 3}, {2, 3}, {2, 10}, {0, 10}, {0, 0}});
  const PolygonRecord bar = Ring(t.st, {{-1, 5}, {12, 5}, {12, 7}, {-1, 7}, {-1, 5}});
  const Overlap pieces = Intersect(t.st, u, bar);
  EXPECT_TRUE(pieces.usable);
  EXPECT_EQ(pieces.nodes, (Path{{10, 5}, {6, 5}, {6, 7}, {10, 7}, {10, 5}}));
  // The lower half of the square, sharing three half sides with it.
  const PolygonRecord lower = Ring(t.st, {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
  EXPECT_EQ(Intersect(t.st, Square(t.st), lower).nodes,
            (Path{{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}}));
  // A U and a square that covers its base and its notch: the U's outline below y = 8.
  const PolygonRecord low = Ring(t.st, {{-1, -1}, {11, -1}, {11, 8}, {-1, 8}, {-1, -1}});
  PolygonRecord c;
  EXPECT_TRUE(IntersectPolygons(t.st, u, low, c));
  EXPECT_DOUBLE_EQ(c.area, 80.0 - 4.0 * 5.0);
  EXPECT_EQ(c.nNodes, 9);
}

}  // namespace
}  // namespace korvane
