/*
 * Plots polylines into the recording map of a TestState and compares the recorded lines, circles
 * and prints with coordinates worked out by hand. A test builds its PolylineRecord through Line,
 * calls one of the PlotPolyline functions and reads the result back from t.map. The record keeps
 * growing from plot to plot, so a test that plots again on the same state calls ClearRecord first.
 * Pen style and width also live in the map, which is why several tests look at what a plot leaves
 * behind as well as at what it drew.
 */
#include <gtest/gtest.h>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryPolyline.h"
#include "geometrychecks.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using doubles::Primitive;

const Colour kBlue = RGB(0, 0, 255);

// The order of the list is the direction of the line, and ticks and barbs take their side from
// that direction.
PolylineRecord Line(const State& st, std::vector<std::pair<double, double>> nodes) {
  PolylineRecord line;
  for (auto [x, y] : nodes) AddPolylineNode(st, line, x, y);
  return line;
}

struct Segment {
  double x1, y1, x2, y2;
};
// Lines are matched by index, so the drawing order counts too. The sizes are asserted first
// because the loop indexes both lists by lines.size(); a mismatch returns from this helper, not
// from the calling test.
void ExpectLines(const std::vector<Primitive>& lines, const std::vector<Segment>& expected) {
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i].x1, expected[i].x1, 1e-12) << "line " << i;
    EXPECT_NEAR(lines[i].y1, expected[i].y1, 1e-12) << "line " << i;
    EXPECT_NEAR(lines[i].x2, expected[i].x2, 1e-12) << "line " << i;
    EXPECT_NEAR(lines[i].y2, expected[i].y2, 1e-12) << "line " << i;
  }
}

TEST(PolylineDraw, SegmentsInTheColourWithSolidLines) {
  doubles::TestState t;
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}, {10, 10}}), kBlue, kNoDecoration, false, false,
               false);
  ExpectLines(t.map.Lines(), {{0, 0, 10, 0}, {10, 0, 10, 10}});
  for (const auto& line : t.map.Lines()) {
    EXPECT_EQ(line.colour, kBlue);
    EXPECT_EQ(line.style, 0);
    EXPECT_EQ(line.width, 1);
  }
  // Decorations other than ticks and barbs draw nothing more.
  t.map.ClearRecord();
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}}), kBlue, 3, false, false, false);
  EXPECT_EQ(t.map.Lines().size(), 1u);
}

TEST(PolylineDraw, TicksPointLeftOfTheDirection) {
  // The tick starts at the segment's midpoint and ends one unit along the left normal. For (0, 0)
  // to (6, 8) the direction is (0.6, 0.8) and the left normal (-0.8, 0.6), so the tick runs from
  // (3, 4) to (2.2, 4.6). Reversing a segment flips its tick to the other side.
  struct Case {
    double x1, y1, x2, y2;
    Segment tick;
  };
  // The test state's symbol size is 0.5: ticks are 1 long.
  for (const Case& c : {Case{0, 0, 10, 0, {5, 0, 5, 1}}, Case{10, 0, 0, 0, {5, 0, 5, -1}},
                        Case{0, 0, 0, 10, {0, 5, -1, 5}}, Case{0, 10, 0, 0, {0, 5, 1, 5}},
                        Case{0, 0, 6, 8, {3, 4, 2.2, 4.6}}}) {
    doubles::TestState t;
    PlotPolyline(t.st, Line(t.st, {{c.x1, c.y1}, {c.x2, c.y2}}), kBlue, kTicks, false, false,
                 false);
    // The segment is recorded before its tick, so index 1 below is the tick.
    ExpectLines(t.map.Lines(), {{c.x1, c.y1, c.x2, c.y2}, c.tick});
    EXPECT_EQ(t.map.Lines()[1].colour, kBlue);
  }
}

TEST(PolylineDraw, BarbsEveryTwoSymbolsLeaningBack) {
  doubles::TestState t;
  t.st.view.SymbolSize = 1.0;
  // The sixth argument asks for the thick line. At (2, 0) the direction is (1, 0) and the left
  // normal (0, 1), so the barb ends at (2 - 1, 0 + 1.5) = (1, 1.5).
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}}), kBlue, kBarbs, false, true, false);
  // P + S (1.5 left normal - direction) from 2, 4, 6, 8 and 10 along the segment.
  ExpectLines(t.map.Lines(), {{0, 0, 10, 0}, {2, 0, 1, 1.5}, {4, 0, 3, 1.5}, {6, 0, 5, 1.5},
                              {8, 0, 7, 1.5}, {10, 0, 9, 1.5}});
  for (const auto& line : t.map.Lines()) EXPECT_EQ(line.width, 2);  // the line's pen
  // The width has to be back at 1, or whatever is drawn next would come out thick.
  EXPECT_EQ(t.map.DrawWidth(), 1);

  // Upwards: the barbs point west and lean south.
  t.map.ClearRecord();
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {0, 4}}), kBlue, kBarbs, false, false, false);
  // Here the left normal is (-1, 0): from (0, 2) the barb ends at (0 - 1.5, 2 - 1) = (-1.5, 1).
  ExpectLines(t.map.Lines(), {{0, 0, 0, 4}, {0, 2, -1.5, 1}, {0, 4, -1.5, 3}});

  // With S = 1, length 5 gives 2.5 and so 2 barbs, 7 gives 3.5 and so 4, 3 gives 1.5 and so 2, and
  // 1.2 gives 0.6 and so 1. Rounding halves upwards would give 3 barbs for length 5.
  struct Count {
    double length;
    std::size_t barbs;
  };
  // Length / (2 S) rounded, halves to even; a segment no longer than S gets none.
  for (const Count& c : {Count{5, 2}, Count{7, 4}, Count{1, 0}, Count{1.2, 1}, Count{3, 2}}) {
    t.map.ClearRecord();
    PlotPolyline(t.st, Line(t.st, {{0, 0}, {c.length, 0}}), kBlue, kBarbs, false, false, false);
    // The added 1 is the segment itself.
    EXPECT_EQ(t.map.Lines().size(), 1 + c.barbs) << c.length;
  }
  // Without a symbol size, no barbs.
  t.st.view.SymbolSize = 0.0;
  t.map.ClearRecord();
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}}), kBlue, kBarbs, false, false, false);
  EXPECT_EQ(t.map.Lines().size(), 1u);
}

TEST(PolylineDraw, DisabledOtherLayersAndTheStyleLeftBehind) {
  // Style 2 marks a disabled element and style 5 a disabled one while HideDisabled is set;
  // HideDisabled alone leaves an enabled line solid.
  struct Case {
    bool disabled, hide;
    int style;
  };
  for (const Case& c : {Case{true, false, 2}, Case{true, true, 5}, Case{false, true, 0}}) {
    doubles::TestState t;
    t.st.colours.HideDisabled = c.hide;
    PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}}), kBlue, kTicks, c.disabled, false, false);
    ASSERT_EQ(t.map.Lines().size(), 2u);
    for (const auto& line : t.map.Lines()) EXPECT_EQ(line.style, c.style);
    // The next caller draws solid, as after the polygon family.
    EXPECT_EQ(t.map.DrawStyle(), 0);
    modGraphicsOutput::DrawLine(t.st, 0, 0, 1, 1, kBlue);
    EXPECT_EQ(t.map.Lines().back().style, 0);
  }

  doubles::TestState t;
  // Style 3 is a marker: a plot leaves 0 behind, so finding 3 afterwards shows that a hidden layer
  // returns before the pen is touched.
  t.map.SetDrawStyle(3);
  t.map.ClearRecord();
  t.st.colours.OtherLayerVisible = false;
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}}), kBlue, kTicks, false, true, true);
  EXPECT_TRUE(t.map.primitives.empty());
  EXPECT_EQ(t.map.DrawStyle(), 3);
  t.st.colours.OtherLayerVisible = true;
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}}), kBlue, kTicks, false, false, true);
  // The grey replaces the colour passed in, for the tick as well as for the segment.
  for (const auto& line : t.map.Lines()) EXPECT_EQ(line.colour, RGB(125, 125, 125));
  // Lines go to the current target.
  modGraphicsOutput::SetOutputTarget(t.st, 2);
  t.map.ClearRecord();
  PlotPolyline(t.st, Line(t.st, {{0, 0}, {10, 0}}), kBlue, kNoDecoration, false, false, false);
  EXPECT_EQ(t.thumbnail.Lines().size(), 1u);
  EXPECT_TRUE(t.map.Lines().empty());
}

TEST(PolylineDraw, EditView) {
  doubles::TestState t;
  t.st.colours.LabelColor = kBlue;
  const PolylineRecord line = Line(t.st, {{0, 0}, {10, 0}, {10, 10}});
  PlotPolylineNodes(t.st, line, 2.0, 2, false);
  ASSERT_EQ(t.map.Lines().size(), 2u);
  EXPECT_EQ(t.map.Lines()[0].colour, kRed);
  EXPECT_EQ(t.map.Lines()[0].width, 2);
  const auto circles = t.map.Circles();
  // Three node circles come first, in node order, then two rings around the selected node, index 2
  // at (10, 10). A node's radius is half the size passed, 2.0 / 2 = 1.0.
  ASSERT_EQ(circles.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(circles[i].x1, line.x[i]);
    EXPECT_EQ(circles[i].radius, 1.0);
    EXPECT_EQ(circles[i].colour, kBlue);
  }
  testchecks::ExpectSelectedNodeRings(circles, 3, 10, 10, 2.0, t.st.view.PickTolerance);
  // The nearest indices outside 0 to 2 select nothing and so add no rings.
  for (int selected : {-1, 3}) {
    t.map.ClearRecord();
    PlotPolylineNodes(t.st, line, 2.0, selected, true);
    EXPECT_EQ(t.map.Circles().size(), 3u) << selected;
    EXPECT_EQ(t.map.Lines()[0].style, 2);
  }
}

TEST(PolylineDraw, LabelEndsHalfwayBetweenTheMiddleNodes) {
  doubles::TestState t;
  struct Case {
    // An odd count has one middle node, here (30, 10). With four nodes the anchor is halfway
    // between the second and third: (30, 10) and (50, 30) give (40, 20).
    std::vector<std::pair<double, double>> nodes;
    double x, y;
  };
  // "River" is 5 characters of the double's metrics: 20 pixels = 5 world units wide.
  for (const Case& c : {Case{{{10, 10}, {30, 10}, {50, 30}}, 30, 10},
                        Case{{{10, 10}, {30, 10}, {50, 30}, {70, 30}}, 40, 20},
                        Case{{{60, 60}}, 60, 60}}) {
    t.map.ClearRecord();
    PlotPolylineLabel(t.st, Line(t.st, c.nodes), "River");
    const auto prints = t.map.Prints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "River");
    EXPECT_EQ(prints[0].fontSize, 8.0);
    EXPECT_EQ(prints[0].colour, t.st.colours.LabelColor);
    // The text ends at the anchor, so it starts one text width to the left: 40 - 5 = 35 for the
    // four nodes.
    EXPECT_NEAR(prints[0].x1, c.x - 5.0, 1e-5);
  }
  t.map.ClearRecord();
  // A record without nodes has no middle, so nothing is printed.
  PlotPolylineLabel(t.st, PolylineRecord{}, "none");
  EXPECT_TRUE(t.map.Prints().empty());
}

}  // namespace
}  // namespace korvane
