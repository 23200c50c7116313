/*
 * Exercises two-ended segments from the creation of their endpoints through drawing, hit testing
 * and window or ring selection. The Segment helper fills a SegmentRecord through AddSegmentNode;
 * the plot functions then leave primitives in the state's map, while a successful hit test leaves
 * a pick in its graphics window. Drawing depends on both endpoints having been counted in
 * nDefined, whereas the hit test does not look at that count. The drawing tests also check the pen
 * afterwards, since style and width are shared with whatever is drawn next.
 */
#include "geometry/modGeometrySegment.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "geometry/modGeometryPolygonTests.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using doubles::Primitive;

constexpr Colour kBlue = RGB(0, 0, 255);
constexpr int kHorizontalWell = 9, kPlaneSource = 610;

// Adding both endpoints brings nDefined to 2, without which the plot functions draw nothing.
SegmentRecord Segment(const State& st, double x0, double y0, double x1, double y1) {
  SegmentRecord s;
  AddSegmentNode(st, s, 0, x0, y0);
  AddSegmentNode(st, s, 1, x1, y1);
  return s;
}

TEST(SegmentNodes, CreationCountsTheEndpoints) {
  doubles::TestState t;
  SegmentRecord s;
  AddSegmentNode(t.st, s, 0, 1.234567, 2);
  EXPECT_EQ(s.nDefined, 1.0);
  // Coordinates are rounded to four decimals as they are stored, so 1.234567 becomes 1.2346.
  EXPECT_EQ(s.x[0], 1.2346);
  AddSegmentNode(t.st, s, 2, 9, 9);  // no such node: nothing, nDefined included
  EXPECT_EQ(s.nDefined, 1.0);
  EXPECT_EQ(s.x[1], 0.0);
  AddSegmentNode(t.st, s, 1, 5, 6);
  EXPECT_EQ(s.nDefined, 2.0);
  // Moving an endpoint changes its place but not the count; a move that counted would make a
  // half-built segment look complete.
  MoveSegmentNode(t.st, s, 0, 3, 4);
  EXPECT_EQ(s.nDefined, 2.0);
  double x = 0, y = 0;
  GetSegmentNode(s, 0, x, y);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 4.0);
  // The 7s are markers: an index that names no endpoint must leave the caller's variables as they
  // were.
  x = y = 7;
  GetSegmentNode(s, 5, x, y);
  EXPECT_EQ(x, 7.0);
}

TEST(SegmentDraw, NothingBeforeBothEndpoints) {
  doubles::TestState t;
  SegmentRecord s;
  AddSegmentNode(t.st, s, 0, 10, 10);
  PlotSegment(t.st, s, kBlue, false, false, false);
  PlotPlaneSource(t.st, s, kBlue, false, false, false);
  PlotSegmentNodes(t.st, s, 1.0, 0, false);
  EXPECT_TRUE(t.map.primitives.empty());
  // The hit test still tests endpoint 1 where it lies, (0, 0).
  EXPECT_TRUE(HitTestSegment(t.st, t.st.windows.graphicsWindow, s, 0.1, 0.1, 1.0, kHorizontalWell,
                             0, false, false));
  ASSERT_EQ(t.graphicsWindow.picks.size(), 1u);
  // The click at (0.1, 0.1) is about 0.14 from the unset endpoint 1 and about 14 from endpoint 0
  // at (10, 10), so with a tolerance of 1.0 only endpoint 1 can answer.
  EXPECT_EQ(t.graphicsWindow.picks[0].node, 1);
}

TEST(SegmentDraw, LineWithConventions) {
  // Thickness and the disabled style are independent: the second case has both, style 2 with width
  // 2, while the third shows HideDisabled turning style 2 into 5.
  struct Case {
    bool disabled, hide, thick;
    int style, width;
  };
  for (const Case& c : {Case{false, false, false, 0, 1}, Case{true, false, true, 2, 2},
                        Case{true, true, false, 5, 1}}) {
    doubles::TestState t;
    t.st.colours.HideDisabled = c.hide;
    PlotSegment(t.st, Segment(t.st, 1, 2, 3, 4), kBlue, c.disabled, c.thick, false);
    const auto lines = t.map.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, 1.0);
    EXPECT_EQ(lines[0].y2, 4.0);
    EXPECT_EQ(lines[0].style, c.style);
    EXPECT_EQ(lines[0].width, c.width);
    EXPECT_EQ(t.map.DrawStyle(), 0);
    EXPECT_EQ(t.map.DrawWidth(), 1);
  }
  // Another layer, hidden: nothing, the pen as it was.
  doubles::TestState t;
  t.st.colours.OtherLayerVisible = false;
  // Width 3 is a marker. A plot ends with width 1, so a 3 found afterwards means that both
  // functions returned before setting the pen.
  t.map.SetDrawWidth(3);
  t.map.ClearRecord();
  PlotSegment(t.st, Segment(t.st, 1, 2, 3, 4), kBlue, false, true, true);
  PlotPlaneSource(t.st, Segment(t.st, 1, 2, 3, 4), kBlue, false, true, true);
  EXPECT_TRUE(t.map.primitives.empty());
  EXPECT_EQ(t.map.DrawWidth(), 3);
}

// The coloured lines of a plane source: offset across the source and colour, in order.
struct Band {
  double offset;
  Colour colour;
};
// The offsets hold for a SymbolSize of 1.0. Colours come in pairs, one line on either side, and a
// positive sign means the side of the first line drawn, whichever side of the source that is.
const Band kBands[] = {{0.2, 0x2C8FFE},  {-0.2, 0x2C8FFE}, {0.4, 0x16F0F5}, {-0.4, 0x16F0F5},
                       {0.6, 0xFF00},    {-0.6, 0xFF00},   {0.8, 0xFF0000}, {-0.8, 0xFF0000}};

TEST(PlaneSource, BandOffsetsAcrossTheSource) {
  struct Case {
    double x0, y0, x1, y1;
  };
  // North-south, east-west, and oblique in all four directions.
  for (const Case& c : {Case{0, 0, 0, 10}, Case{0, 0, 10, 0}, Case{10, 0, 0, 0},
                        Case{20, 20, 26, 28}, Case{26, 28, 20, 20}, Case{20, 28, 26, 20}}) {
    doubles::TestState t;
    t.st.view.SymbolSize = 1.0;
    const SegmentRecord s = Segment(t.st, c.x0, c.y0, c.x1, c.y1);
    PlotPlaneSource(t.st, s, kBlue, false, false, false);
    const auto lines = t.map.Lines();
    // One centre line and four colours drawn twice: 1 + 4 * 2 = 9.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].colour, kRed);  // the centre line
    EXPECT_EQ(lines[0].x1, c.x0);
    EXPECT_EQ(lines[0].y2, c.y1);
    // Every band line is parallel to the source at its offset; the two of a colour lie on
    // either side.
    const double len = std::hypot(c.x1 - c.x0, c.y1 - c.y0);
    // (tx, ty) is the unit vector along the source and (-ty, tx) its left normal. For (20, 20) to
    // (26, 28) the length is 10, giving (0.6, 0.8) and (-0.8, 0.6).
    const double tx = (c.x1 - c.x0) / len, ty = (c.y1 - c.y0) / len;
    double firstSide = 0.0;
    for (int k = 0; k < 8; ++k) {
      const Primitive& line = lines[static_cast<std::size_t>(k) + 1];
      EXPECT_EQ(line.colour, kBands[k].colour);
      // Projecting onto the normal gives the signed distance from the source. Equal distances at
      // both ends mean a parallel line, and along0 = 0 means that it starts level with the
      // source's first endpoint.
      const double across0 = (line.x1 - c.x0) * -ty + (line.y1 - c.y0) * tx;
      const double across1 = (line.x2 - c.x1) * -ty + (line.y2 - c.y1) * tx;
      const double along0 = (line.x1 - c.x0) * tx + (line.y1 - c.y0) * ty;
      EXPECT_NEAR(std::fabs(across0), std::fabs(kBands[k].offset), 1e-12);
      EXPECT_NEAR(across1, across0, 1e-12);
      EXPECT_NEAR(along0, 0.0, 1e-12);
      if (k == 0) firstSide = across0;
      // Multiplying by the sign of the first line makes the check independent of which side comes
      // first. If the first line lay at -0.2, the second at 0.2 would turn into -0.2, as the table
      // expects.
      EXPECT_NEAR(across0 * firstSide / std::fabs(firstSide), kBands[k].offset, 1e-12);
    }
    // The two end targets of size 0.8: five circles at each end, the widest of radius 0.8.
    const auto circles = t.map.Circles();
    ASSERT_EQ(circles.size(), 10u);
    EXPECT_EQ(circles[0].x1, c.x0);
    EXPECT_EQ(circles[5].x1, c.x1);
    // Circles 0 to 4 belong to the first end and 5 to 9 to the second; the widest of an end is its
    // last.
    EXPECT_NEAR(circles[4].radius, 0.8, 1e-12);
    EXPECT_EQ(t.map.DrawStyle(), 0);
  }
  // The vertical source of the case: lines at x = -0.2 and 0.2, ..., from y = 0 to 10.
  doubles::TestState t;
  t.st.view.SymbolSize = 1.0;
  PlotPlaneSource(t.st, Segment(t.st, 0, 0, 0, 10), kBlue, false, false, false);
  const auto lines = t.map.Lines();
  EXPECT_NEAR(lines[1].x1, -0.2, 1e-12);
  EXPECT_NEAR(lines[2].x1, 0.2, 1e-12);
  EXPECT_NEAR(lines[8].x2, 0.8, 1e-12);
  EXPECT_EQ(lines[8].y2, 10.0);
}

TEST(PlaneSource, DisabledThickOrOtherLayerIsOneLine) {
  // Any one of the three flags replaces bands and end targets by a single line. That line takes
  // the colour passed in, not the red of the centre line, except on another layer, where it is
  // grey.
  struct Case {
    bool disabled, thick, otherLayer;
    int style, width;
    Colour colour;
  };
  for (const Case& c : {Case{true, false, false, 2, 1, kBlue}, Case{false, true, false, 0, 2, kBlue},
                        Case{false, false, true, 0, 1, RGB(125, 125, 125)}}) {
    doubles::TestState t;
    PlotPlaneSource(t.st, Segment(t.st, 0, 0, 5, 5), kBlue, c.disabled, c.thick, c.otherLayer);
    ASSERT_EQ(t.map.Lines().size(), 1u);
    EXPECT_TRUE(t.map.Circles().empty());
    EXPECT_EQ(t.map.Lines()[0].style, c.style);
    EXPECT_EQ(t.map.Lines()[0].width, c.width);
    EXPECT_EQ(t.map.Lines()[0].colour, c.colour);
    EXPECT_EQ(t.map.DrawWidth(), 1);
    EXPECT_EQ(t.map.DrawStyle(), 0);
  }
}

TEST(SegmentHitTest, EndpointsLineAndSnapping) {
  // Endpoints win over the line: (10, 0.9) is within tolerance of both and reports node 1. Node -1
  // means that the line itself was hit, which snapping rules out, so (5, 0.5) misses with snap.
  // The comparison is strict, as a distance of exactly 1.0 misses. At (-2, 0) the distance to the
  // endless line would be 0, but the segment stops at x = 0.
  struct Case {
    double x, y;
    bool snap, hit;
    int node;
  };
  const Case cases[] = {
      {0.5, 0, false, true, 0},  {10, 0.9, false, true, 1}, {5, 0.5, false, true, -1},
      {5, 0.5, true, false, 0},  {9.5, 0, true, true, 1},   {5, 2, false, false, 0},
      {1, 0, true, false, 0},    // exactly the tolerance from endpoint 0
      {-2, 0, false, false, 0},  // beyond an end
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    const bool hit = HitTestSegment(t.st, t.st.windows.graphicsWindow, Segment(t.st, 0, 0, 10, 0),
                                    c.x, c.y, 1.0, kPlaneSource, 2, c.snap, false);
    EXPECT_EQ(hit, c.hit) << c.x << "," << c.y << " snap " << c.snap;
    // One click gives at most one pick, even where an endpoint and the line are both in reach.
    ASSERT_EQ(t.graphicsWindow.picks.size(), c.hit ? 1u : 0u);
    if (c.hit) {
      EXPECT_EQ(t.graphicsWindow.picks[0].node, c.node);
      EXPECT_EQ(t.graphicsWindow.picks[0].index, 2);
      EXPECT_EQ(t.graphicsWindow.picks[0].point, -1);
    }
  }
  doubles::TestState t;
  // PickFlags is indexed by element type less one. With the flag off, even a click exactly on an
  // endpoint finds nothing.
  t.st.snapPick.PickFlags[kHorizontalWell - 1] = false;
  EXPECT_FALSE(HitTestSegment(t.st, t.st.windows.graphicsWindow, Segment(t.st, 0, 0, 10, 0), 0, 0,
                              1.0, kHorizontalWell, 0, false, false));
}

TEST(SegmentDraw, EditViewAndLabel) {
  doubles::TestState t;
  for (int selected : {-1, 0, 1, 2}) {
    t.map.ClearRecord();
    PlotSegmentNodes(t.st, Segment(t.st, 10, 20, 30, 40), 2.0, selected, true);
    ASSERT_EQ(t.map.Lines().size(), 1u);
    EXPECT_EQ(t.map.Lines()[0].colour, kRed);
    EXPECT_EQ(t.map.Lines()[0].width, 2);
    EXPECT_EQ(t.map.Lines()[0].style, 2);
    const auto circles = t.map.Circles();
    // Indices -1 and 2 name no endpoint, so just the two endpoint circles are drawn; a real
    // selection adds one ring centred on that endpoint.
    const bool ringed = selected == 0 || selected == 1;
    ASSERT_EQ(circles.size(), ringed ? 3u : 2u);
    EXPECT_EQ(circles[0].x1, 10.0);
    EXPECT_EQ(circles[1].x1, 30.0);
    if (ringed) {
      EXPECT_EQ(circles[2].x1, selected == 0 ? 10.0 : 30.0);
    }
  }
  t.map.ClearRecord();
  PlotSegmentLabel(t.st, Segment(t.st, 10, 20, 30, 40), "HW");
  ASSERT_EQ(t.map.Prints().size(), 1u);
  EXPECT_NEAR(t.map.Prints()[0].x1, 20.0, 1e-5);  // starts at the midpoint
}

TEST(SegmentExtents, RectanglesAndRings) {
  doubles::TestState t;
  ExtentsRecord r;
  // The endpoints are given neither west to east nor south to north, so the extents have to come
  // from comparing them, not from their order.
  GetSegmentExtents(Segment(t.st, 5, -1, -3, 4), r);
  EXPECT_EQ(r.north, 4.0);
  EXPECT_EQ(r.east, 5.0);
  EXPECT_EQ(r.west, -3.0);
  EXPECT_EQ(r.south, -1.0);
  // The members are north, east, west, south: the window covers x from 0 to 1 and y from -1 to 1.
  // A segment counts as in it when an endpoint lies strictly inside, so crossing the window or
  // ending on its sides is not enough.
  const ExtentsRecord window{1, 1, 0, -1};
  EXPECT_FALSE(SegmentInExtents(Segment(t.st, -5, 0, 5, 0), window));  // crosses, ends outside
  EXPECT_TRUE(SegmentInExtents(Segment(t.st, -5, 0, 0.5, 0), window));
  EXPECT_FALSE(SegmentInExtents(Segment(t.st, 0, 0, 1, 0), window));   // ends on the sides
  EXPECT_TRUE(SegmentInSelectionWindow(t.st, Segment(t.st, 0.5, 0, 5, 0), window, 202, false));
  t.st.snapPick.PickDisabled = false;
  // Endpoint (0.5, 0) is still inside the window; what refuses the segment is the last argument
  // together with PickDisabled being off.
  EXPECT_FALSE(SegmentInSelectionWindow(t.st, Segment(t.st, 0.5, 0, 5, 0), window, 202, true));

  // Inside a ring by the midpoint only.
  const PolygonRecord square = testrings::Square(t.st);
  // Both ends lie outside the ring, but the midpoint (5, 5) is inside. The next segment has its
  // midpoint at (2, 16), outside.
  EXPECT_TRUE(SegmentInPolygon(Segment(t.st, -5, 5, 15, 5), square));
  EXPECT_FALSE(SegmentInPolygon(Segment(t.st, 2, 2, 2, 30), square));
}

}  // namespace
}  // namespace korvane
