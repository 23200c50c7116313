/*
 * Tests of editing, subdividing, thinning, picking and measuring a polyline held as coordinate
 * arrays with a node count. Lines are mostly built through AddPolylineNode, changed or queried by
 * one geometry function, then read back as a list of pairs for comparison. Each test makes its own
 * TestState, which also carries the dialog and graphics window doubles. Dialog answers must be
 * queued before the call that asks for them, and the window double records picks that are cleared
 * before each hit test.
 */
#include "geometry/modGeometryPolyline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/modGeometryExtents.h"
#include "geometrychecks.h"
#include "platform/vbruntime.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using platform::Answer;
using Path = std::vector<std::pair<double, double>>;

// Nodes go through AddPolylineNode, so coordinates arrive rounded to four decimals: 1.234567 is
// stored as 1.2346. A test that needs unrounded values has to fill the arrays itself.
PolylineRecord Line(const State& st, const Path& nodes) {
  PolylineRecord line;
  for (auto [x, y] : nodes) AddPolylineNode(st, line, x, y);
  return line;
}

// The loop is bounded by nNodes and not by the array size, so entries past the count never take
// part in a comparison.
Path Nodes(const PolylineRecord& line) {
  Path out;
  for (int i = 0; i < line.nNodes; ++i) out.emplace_back(line.x[i], line.y[i]);
  return out;
}

TEST(PolylineNodes, AddMoveGetRound) {
  doubles::TestState t;
  PolylineRecord line = Line(t.st, {{1.234567, -2.00004}, {5, 0}});
  EXPECT_EQ(Nodes(line), (Path{{1.2346, -2.0}, {5, 0}}));
  MovePolylineNode(t.st, line, 1, 7.77777, 8);
  double x = 0, y = 0;
  GetPolylineNode(line, 1, x, y);
  EXPECT_EQ(x, 7.7778);
  EXPECT_EQ(y, 8.0);
  // Two nodes have the indices 0 and 1, so 2 is the first index past the end.
  EXPECT_THROW(MovePolylineNode(t.st, line, 2, 0, 0), vb::VbError);
  EXPECT_THROW(GetPolylineNode(line, -1, x, y), vb::VbError);
}

TEST(PolylineNodes, Insert) {
  doubles::TestState t;
  struct Case {
    Path line;
    int after;
    double x, y;
    Path result;
  };
  // The new node goes between node `after` and the next one. An index of -1 leaves the line as it
  // was, while -2 throws, as checked after the loop.
  for (const Case& c : {
           // After the last node: between the last two, so the last node stays last.
           Case{{{0, 0}, {10, 0}, {20, 0}}, 2, 15, 5, {{0, 0}, {10, 0}, {15, 5}, {20, 0}}},
           Case{{{0, 0}, {10, 0}, {20, 0}}, 0, 3, 1, {{0, 0}, {3, 1}, {10, 0}, {20, 0}}},
           // (0, 0) stands for the middle of the receiving segment.
           Case{{{2, 2}, {4, 6}}, 0, 0, 0, {{2, 2}, {3, 4}, {4, 6}}},
           Case{{{2, 2}, {4, 6}}, 1, 0, 0, {{2, 2}, {3, 4}, {4, 6}}},
           Case{{{2, 2}, {4, 6}}, -1, 5, 5, {{2, 2}, {4, 6}}},
           Case{{{0, 0}, {1, 1}}, 0, 0.123456, 0, {{0, 0}, {0.1235, 0}, {1, 1}}},
       }) {
    PolylineRecord line = Line(t.st, c.line);
    InsertPolylineNode(t.st, line, c.after, c.x, c.y);
    EXPECT_EQ(Nodes(line), c.result) << c.after << ": " << c.x << ", " << c.y;
    EXPECT_EQ(line.nNodes, static_cast<int>(c.result.size()));
  }
  // A single node has no segment that could receive the new node, so even a valid node index
  // throws.
  PolylineRecord single = Line(t.st, {{1, 1}});
  EXPECT_THROW(InsertPolylineNode(t.st, single, 0, 2, 2), vb::VbError);
  PolylineRecord two = Line(t.st, {{0, 0}, {1, 1}});
  EXPECT_THROW(InsertPolylineNode(t.st, two, 3, 2, 2), vb::VbError);
  EXPECT_THROW(InsertPolylineNode(t.st, two, -2, 2, 2), vb::VbError);
}

TEST(PolylineNodes, Delete) {
  doubles::TestState t;
  // A line of two nodes refuses the deletion silently, so it cannot shrink to a single point.
  PolylineRecord two = Line(t.st, {{0, 0}, {1, 1}});
  DeletePolylineNode(t.st, two, 0);
  EXPECT_EQ(two.nNodes, 2);
  const Path four{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  PolylineRecord line = Line(t.st, four);
  DeletePolylineNode(t.st, line, 5);  // beyond the end: the last node goes
  EXPECT_EQ(Nodes(line), (Path{{0, 0}, {1, 0}, {2, 0}}));
  line = Line(t.st, four);
  DeletePolylineNode(t.st, line, 0);
  EXPECT_EQ(Nodes(line), (Path{{1, 0}, {2, 0}, {3, 0}}));
  line = Line(t.st, four);
  DeletePolylineNode(t.st, line, 2);
  EXPECT_EQ(Nodes(line), (Path{{0, 0}, {1, 0}, {3, 0}}));
  // Only an index that is too large falls back to the last node; a negative one throws.
  EXPECT_THROW(DeletePolylineNode(t.st, line, -1), vb::VbError);
}

TEST(PolylineDiscretize, PartitionsLengthsAndRefusals) {
  struct Case {
    Answer answer;
    const char* input;
    Path result;
    const char* message;
  };
  const Path line{{0, 0}, {10, 0}};
  for (const Case& c : {
           // No asks for a number of parts, Yes for a length. Four parts of a segment 10 long are
           // 2.5 each. A length of 4 goes 2.5 times into 10 and gives three equal parts of 3.3333,
           // so the parts may be shorter than the length entered. A length of 25 leaves the
           // segment whole.
           Case{Answer::No, "4", {{0, 0}, {2.5, 0}, {5, 0}, {7.5, 0}, {10, 0}}, nullptr},
           Case{Answer::Yes, "4", {{0, 0}, {3.3333, 0}, {6.6667, 0}, {10, 0}}, nullptr},
           Case{Answer::Yes, "25", line, nullptr},
           Case{Answer::No, "1", line,
                "Invalid number of partitions specified. Must be greater than one"},
           Case{Answer::Yes, "0", line, "Invalid length specified. Must be greater than zero"},
           Case{Answer::No, "abc", line,
                "An error has occurred in the polyline discretization routine"},
           Case{Answer::No, "", line, "An error has occurred in the polyline discretization routine"},
           Case{Answer::No, "40000", line,
                "An error has occurred in the polyline discretization routine"},
           Case{Answer::Cancel, "", line, nullptr},
       }) {
    // A new state for each case keeps queued answers and recorded dialogs from leaking into the
    // next one.
    doubles::TestState t;
    PolylineRecord l = Line(t.st, line);
    t.dialogs.QueueAnswer(c.answer);
    // Cancel ends the routine before the input prompt, so an input queued here would never be
    // used.
    if (c.answer != Answer::Cancel) t.dialogs.QueueInput(c.input);
    DiscretizePolyline(t.st, l);
    EXPECT_EQ(Nodes(l), c.result) << c.input;
    EXPECT_EQ(t.dialogs.UnusedAnswers(), 0u);
    const auto messages = t.dialogs.Messages();
    // Messages() holds the opening question and, on refusal, the error text. The input prompt
    // appears only in `shown`, which is why shown[1] can be read even when there is one message.
    ASSERT_EQ(messages.size(), c.message ? 2u : 1u) << c.input;
    EXPECT_EQ(t.dialogs.shown[0].title, "Discretize");
    if (c.answer != Answer::Cancel) {
      EXPECT_EQ(t.dialogs.shown[1].title, "Discretize Polyline");
    }
    if (c.message) {
      EXPECT_EQ(messages[1], c.message) << c.input;
    }
  }
}

// InsertPolylineNode reads (0, 0) as a request for the middle of the segment. Here the origin is a
// real division point: inserted that way between (-5, 0) and (10, 0), it would land at (2.5, 0).
// The count applies to each segment separately, giving steps of 5 on the first and 2 on the
// second.
TEST(PolylineDiscretize, SegmentsThroughTheOriginKeepTheirPoint) {
  doubles::TestState t;
  PolylineRecord line = Line(t.st, {{-10, 0}, {10, 0}, {10, 8}});
  t.dialogs.QueueAnswer(Answer::No);
  t.dialogs.QueueInput("4");
  DiscretizePolyline(t.st, line);
  EXPECT_EQ(Nodes(line), (Path{{-10, 0}, {-5, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 2}, {10, 4},
                               {10, 6}, {10, 8}}));
}

TEST(PolylineThinning, EndsAlwaysStay) {
  doubles::TestState t;
  const PolylineRecord line = Line(t.st, {{0, 0}, {1, 0.5}, {2, 0}, {3, 3}, {4, 0}, {5, -1}, {6, 0}});
  PolylineRecord result;
  // Starts at a value the call must overwrite, so the later check for 0 proves that it was
  // written.
  double misfit = -1;
  SimplifyPolyline(result, line, std::vector<bool>(7, false), 1e9, misfit);
  EXPECT_EQ(Nodes(result), (Path{{0, 0}, {6, 0}}));
  EXPECT_EQ(misfit, 0.0);
  // Node 3 is farthest from the chord between the ends, then nodes 2 and 4 lie 1.414 from the new
  // chords. Node 1 is only 0.5 off, and node 5 is exactly 1 off, which does not exceed the
  // tolerance.
  SimplifyPolyline(result, line, std::vector<bool>(7, false), 1, misfit);
  EXPECT_EQ(Nodes(result), (Path{{0, 0}, {2, 0}, {3, 3}, {4, 0}, {6, 0}}));
  // A flagged node stays, and so do both ends whatever their flags say.
  std::vector<bool> keep(7, false);
  keep[1] = true;
  SimplifyPolyline(result, line, keep, 1e9, misfit);
  EXPECT_EQ(Nodes(result), (Path{{0, 0}, {1, 0.5}, {6, 0}}));
  // Copied unrounded.
  PolylineRecord raw;
  // The arrays are filled directly because AddPolylineNode would round 1.234567. Node 1 lies 5
  // from the chord between the ends, so a tolerance of 1 keeps it.
  raw.x = {0, 1.234567, 2};
  raw.y = {0, 5, 0};
  raw.nNodes = 3;
  SimplifyPolyline(result, raw, std::vector<bool>(3, false), 1, misfit);
  EXPECT_EQ(result.x[1], 1.234567);
  // The result still holds three nodes from the call before, so a count of 0 shows that an empty
  // line replaces old content.
  SimplifyPolyline(result, PolylineRecord{}, {}, 1, misfit);
  EXPECT_EQ(result.nNodes, 0);
}

TEST(PolylineHitTest, NodesWinAndEverySegmentReports) {
  doubles::TestState t;
  const PolylineRecord line = Line(t.st, {{0, 0}, {10, 0}, {10, 10}});
  using Pick = doubles::PickCall;
  // Returns the node and snap flag of each recorded pick, in order; a node of -1 means that a
  // segment was hit.
  auto picks = [&](double x, double y, double tol, bool snap, bool& hit) {
    t.graphicsWindow.picks.clear();
    hit = HitTestPolyline(t.st, t.st.windows.graphicsWindow, line, x, y, tol, 1, 7, snap, false);
    std::vector<std::pair<int, bool>> out;
    for (const Pick& p : t.graphicsWindow.picks) {
      EXPECT_EQ(p.typeId, 1);
      EXPECT_EQ(p.index, 7);
      EXPECT_EQ(p.point, -1);
      out.emplace_back(p.node, p.snapOnly);
    }
    return out;
  };
  using Picks = std::vector<std::pair<int, bool>>;
  bool hit = false;
  // Node 0 is 0.0707 away and segment 0 only 0.05, yet the node alone is reported: a hit on a
  // segment's start node suppresses that segment.
  EXPECT_EQ(picks(0.05, 0.05, 0.1, false, hit), (Picks{{0, false}}));
  EXPECT_TRUE(hit);
  // Near segment 0 and then strictly nearer than tol to node 1: the segment first, then the node.
  EXPECT_EQ(picks(9.95, 0.05, 0.1, false, hit), (Picks{{-1, false}, {1, false}}));
  // Past the bend, segment 0 still counts through its end point, 0.0707 away. Segment 1 is nearer,
  // but stays silent because its start node was hit.
  EXPECT_EQ(picks(10.05, 0.05, 0.1, false, hit), (Picks{{-1, false}, {1, false}}));
  EXPECT_TRUE(hit);
  EXPECT_EQ(picks(5, 0.05, 0.1, false, hit), (Picks{{-1, false}}));
  EXPECT_TRUE(hit);
  // Near both segments at the bend, but no node within tol.
  EXPECT_EQ(picks(9.9, 0.1, 0.12, false, hit), (Picks{{-1, false}, {-1, false}}));
  // A snap search counts nodes only.
  EXPECT_EQ(picks(5, 0.05, 0.1, true, hit), Picks{});
  EXPECT_FALSE(hit);
  EXPECT_EQ(picks(10, 10.05, 0.1, true, hit), (Picks{{2, true}}));
  EXPECT_TRUE(hit);
  // Node distances are compared strictly; a segment at the tolerance counts.
  EXPECT_EQ(picks(0, 1, 1, false, hit), (Picks{{-1, false}}));
  EXPECT_EQ(picks(0, 1, 1, true, hit), Picks{});
  EXPECT_FALSE(hit);
  // An element that may not be picked reports nothing.
  t.st.snapPick.PickFlags[0] = false;
  EXPECT_EQ(picks(10, 0, 0.1, false, hit), Picks{});
  EXPECT_FALSE(hit);
  // The flag is switched back on so that it cannot cause the refusal below, which comes from the
  // last argument together with PickDisabled being false.
  t.st.snapPick.PickFlags[0] = true;
  t.st.snapPick.PickDisabled = false;
  EXPECT_FALSE(
      HitTestPolyline(t.st, t.st.windows.graphicsWindow, line, 10, 0, 0.1, 1, 7, false, true));
}

TEST(PolylineMeasures, LengthsAndContainment) {
  doubles::TestState t;
  const PolylineRecord line = Line(t.st, {{0, 0}, {3, 4}, {3, 10}});
  EXPECT_DOUBLE_EQ(CalcPolylineLength(line), 11.0);
  EXPECT_DOUBLE_EQ(CalcPolylineSegmentLength(line, 0), 5.0);
  EXPECT_DOUBLE_EQ(CalcPolylineSegmentLength(line, 1), 6.0);
  EXPECT_THROW(CalcPolylineSegmentLength(line, 2), vb::VbError);
  EXPECT_EQ(CalcPolylineLength(Line(t.st, {{1, 1}})), 0.0);

  const PolygonRecord sq = testrings::Square(t.st);
  // The midpoint (1, 5) is inside, although the first node is not.
  EXPECT_TRUE(PolylineInPolygon(Line(t.st, {{-4, 5}, {6, 5}}), sq));
  EXPECT_FALSE(PolylineInPolygon(Line(t.st, {{-5, 5}, {5, 5}}), sq));  // (0, 5): the left side
  // One midpoint inside is enough: (20.5, 0) is outside the square, but (9, 2) is inside.
  EXPECT_TRUE(PolylineInPolygon(Line(t.st, {{20, 0}, {21, 0}, {-3, 4}}), sq));
  // Only the midpoints count: this line crosses the ring with its midpoint outside.
  EXPECT_FALSE(PolylineInPolygon(Line(t.st, {{-20, 5}, {12, 5}}), sq));
  EXPECT_FALSE(PolylineInPolygon(Line(t.st, {{5, 5}}), sq));
}

TEST(PolylineArcLength, PointAtDistanceAndDistanceOfPoint) {
  doubles::TestState t;
  const PolylineRecord line = Line(t.st, {{0, 0}, {10, 0}, {10, 10}});
  struct At {
    double d, x, y;
  };
  // Distances are clamped to the line: -3 gives the first node, and 25 the last, since the line is
  // 20 long. Points between are rounded to four decimals.
  for (const At& c : {At{15, 10, 5}, At{0, 0, 0}, At{-3, 0, 0}, At{25, 10, 10}, At{20, 10, 10},
                      At{10, 10, 0}, At{3.333333, 3.3333, 0}}) {
    double x = -1, y = -1;
    GetPolylinePointAtDistance(t.st, line, c.d, x, y);
    EXPECT_EQ(x, c.x) << c.d;
    EXPECT_EQ(y, c.y) << c.d;
  }
  double x = -1, y = -1;
  // With no segment to walk, the result is (0, 0), neither the single node nor the values passed
  // in.
  GetPolylinePointAtDistance(t.st, Line(t.st, {{4, 4}}), 1, x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);

  EXPECT_EQ(GetDistanceAlongPolyline(line, 10, 5), 15.0);
  EXPECT_EQ(GetDistanceAlongPolyline(line, 0, 0), 0.0);  // node 0 itself
  EXPECT_EQ(GetDistanceAlongPolyline(line, 10, 10), 20.0);
  EXPECT_EQ(GetDistanceAlongPolyline(line, 4, 0), 4.0);
  // Slightly off the line: the straight distance from the segment's start.
  EXPECT_DOUBLE_EQ(*GetDistanceAlongPolyline(line, 3, 0.4), std::hypot(3, 0.4));
  // The full first segment counts 10, and the straight distance from the bend to the point, about
  // 3.03, is added.
  EXPECT_DOUBLE_EQ(*GetDistanceAlongPolyline(line, 10.4, 3), 10.0 + std::hypot(0.4, 3));
  // Off the line: no value, which a distance of 0 at node 0 is not.
  EXPECT_FALSE(GetDistanceAlongPolyline(line, 20, 20).has_value());
  EXPECT_FALSE(GetDistanceAlongPolyline(line, 5, 3).has_value());
  // A lone node has no segment, so there is no value even for a point exactly on it.
  EXPECT_FALSE(GetDistanceAlongPolyline(Line(t.st, {{0, 0}}), 0, 0).has_value());
}

TEST(PolylineExtents, RectangleAndWindows) {
  doubles::TestState t;
  const PolylineRecord line = Line(t.st, {{0, 0}, {100, 0}, {100, 50}});
  ExtentsRecord rect;
  GetPolylineExtents(line, rect);
  testchecks::ExpectRect(rect, 50, 100, 0, 0);
  PolylineRecord none;
  GetPolylineExtents(none, rect);
  EXPECT_TRUE(IsEmptyExtents(rect));
  EXPECT_FALSE(PolylineInExtents(none, {10, 10, 0, 0}));

  // The line's box grown by half its width (50) and height (25) on every side.
  struct Case {
    // The values are north, east, west and south, in that order.
    ExtentsRecord r;
    bool meets;
  };
  // The grown box runs from -50 to 150 across and from -25 to 75 upwards. A west side at 140
  // therefore meets it and one at 151 does not; likewise a north side at -20 meets it and one at
  // -26 does not. The last window meets the box although no segment passes through it.
  for (const Case& c : {Case{{10, 160, 140, 0}, true}, Case{{10, 160, 151, 0}, false},
                        Case{{-20, 10, 0, -25}, true}, Case{{-26, 10, 0, -40}, false},
                        Case{{60, 60, 40, 40}, true}}) {
    EXPECT_EQ(PolylineInExtents(line, c.r), c.meets) << c.r.west << " " << c.r.south;
    EXPECT_EQ(PolylineInSelectionWindow(t.st, line, c.r, 8, false), c.meets);
  }
  const ExtentsRecord window{60, 60, 40, 40};
  // Type 8 is governed by the flag one index lower, as these flags count from 0 and the types from
  // 1.
  t.st.snapPick.PickFlags[8 - 1] = false;
  EXPECT_FALSE(PolylineInSelectionWindow(t.st, line, window, 8, false));
  EXPECT_TRUE(PolylineInSelectionWindow(t.st, line, window, 450, false));  // not a flow type
  // With PickDisabled false, the last argument decides: true refuses the line and false lets it be
  // selected.
  t.st.snapPick.PickDisabled = false;
  EXPECT_FALSE(PolylineInSelectionWindow(t.st, line, window, 450, true));
  EXPECT_TRUE(PolylineInSelectionWindow(t.st, line, window, 450, false));
}

}  // namespace
}  // namespace korvane
