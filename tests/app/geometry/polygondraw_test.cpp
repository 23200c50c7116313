#include <gtest/gtest.h>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryPolygon.h"
#include "geometrychecks.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using doubles::Primitive;
using Kind = Primitive::Kind;
using testrings::Ring;
using testrings::Square;

const Colour kBlue = RGB(0, 0, 255);

std::vector<Kind> KindsOf(const doubles::RecordingPicture& p) {
  std::vector<Kind> out;
  for (const auto& q : p.primitives) out.push_back(q.kind);
  return out;
}

TEST(PolygonDraw, OutlineInTheColourWithSolidLines) {
  doubles::TestState t;
  PlotPolygon(t.st, Square(t.st), kBlue, -1, false, false, false, false);
  const auto lines = t.map.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const double ends[4][4] = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].x1, ends[i][0]);
    EXPECT_EQ(lines[i].y1, ends[i][1]);
    EXPECT_EQ(lines[i].x2, ends[i][2]);
    EXPECT_EQ(lines[i].y2, ends[i][3]);
    EXPECT_EQ(lines[i].colour, kBlue);
    EXPECT_EQ(lines[i].style, 0);
    EXPECT_EQ(lines[i].width, 1);
  }
  EXPECT_EQ(t.map.DrawStyle(), 0);
  EXPECT_EQ(t.map.DrawWidth(), 1);
}

TEST(PolygonDraw, ThickDisabledAndHidden) {
  struct Case {
    bool disabled, hide, thick;
    int style, width;
  };
  for (const Case& c : {Case{false, false, true, 0, 2}, Case{true, false, false, 2, 1},
                        Case{true, true, true, 5, 2}, Case{true, false, true, 2, 2}}) {
    doubles::TestState t;
    t.st.colours.HideDisabled = c.hide;
    // A disabled ring is never filled, though asked to be.
    PlotPolygon(t.st, Square(t.st), kBlue, 3, c.disabled, c.disabled, c.thick, false);
    EXPECT_TRUE(t.map.Fills().empty());
    const auto lines = t.map.Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) {
      EXPECT_EQ(line.style, c.style);
      EXPECT_EQ(line.width, c.width);
    }
    EXPECT_EQ(t.map.DrawStyle(), 0);
    EXPECT_EQ(t.map.DrawWidth(), 1);
  }
}

TEST(PolygonDraw, OtherLayers) {
  doubles::TestState t;
  // Hidden: nothing drawn and the line style left as it was.
  t.map.SetDrawStyle(3);
  t.map.ClearRecord();
  t.st.colours.OtherLayerVisible = false;
  PlotPolygon(t.st, Square(t.st), kBlue, -1, true, false, true, true);
  EXPECT_TRUE(t.map.primitives.empty());
  EXPECT_EQ(t.map.DrawStyle(), 3);

  // Grey: the grey colour, and never filled.
  t.st.colours.OtherLayerVisible = true;
  t.st.colours.OtherLayerGray = true;
  PlotPolygon(t.st, Square(t.st), kBlue, -1, true, false, false, true);
  EXPECT_TRUE(t.map.Fills().empty());
  ASSERT_EQ(t.map.Lines().size(), 4u);
  EXPECT_EQ(t.map.Lines()[0].colour, RGB(125, 125, 125));

  // Visible in its own colour.
  t.map.ClearRecord();
  t.st.colours.OtherLayerGray = false;
  PlotPolygon(t.st, Square(t.st), kBlue, -1, false, false, false, true);
  EXPECT_EQ(t.map.Lines()[0].colour, kBlue);
}

TEST(PolygonDraw, FilledRingHasNoOutline) {
  doubles::TestState t;
  PlotPolygon(t.st, Square(t.st), kBlue, 4, true, false, true, false);
  EXPECT_EQ(KindsOf(t.map), (std::vector<Kind>{Kind::Style, Kind::Fill, Kind::Style}));
  const auto fill = t.map.Fills().at(0);
  // The corners in device pixels of the 400-pixel picture of 0..100, north up; the closing
  // node left out.
  EXPECT_EQ(fill.points, (std::vector<platform::PixelPoint>{{0, 400}, {40, 400}, {40, 360}, {0, 360}}));
  EXPECT_EQ(fill.brush.kind, platform::FillBrush::Kind::Hatch);
  EXPECT_EQ(fill.brush.hatchStyle, 4);
  EXPECT_EQ(fill.brush.colour, kBlue);
}

TEST(PolygonDraw, FillBrushesByStyle) {
  doubles::TestState t;
  PlotPolygon(t.st, Square(t.st), kBlue, -1, true, false, false, false);
  PlotPolygon(t.st, Square(t.st), kBlue, 6, true, false, false, false);
  const auto fills = t.map.Fills();
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].brush.kind, platform::FillBrush::Kind::Solid);
  EXPECT_EQ(fills[1].brush.kind, platform::FillBrush::Kind::Pattern);
  EXPECT_EQ(fills[1].brush.pattern, doubles::PatternColourSettings::Pattern(kBlue));
  EXPECT_TRUE(t.map.Lines().empty());
}

TEST(PolygonDraw, FailedFillFallsBackToTheOutline) {
  doubles::TestState t;
  t.map.fillSucceeds = false;
  PlotPolygon(t.st, Square(t.st), kBlue, -1, true, false, false, false);
  EXPECT_EQ(t.map.Fills().size(), 1u);
  EXPECT_EQ(t.map.Lines().size(), 4u);

  // A ring of three stored nodes cannot be filled.
  doubles::TestState u;
  PlotPolygon(u.st, Ring(u.st, {{0, 0}, {10, 0}, {0, 0}}), kBlue, -1, true, false, false, false);
  EXPECT_TRUE(u.map.Fills().empty());
  EXPECT_EQ(u.map.Lines().size(), 2u);

  // A pattern without the colour settings window: the outline.
  doubles::TestState v;
  v.st.windows.colourSettings = nullptr;
  PlotPolygon(v.st, Square(v.st), kBlue, 6, true, false, false, false);
  EXPECT_TRUE(v.map.Fills().empty());
  EXPECT_EQ(v.map.Lines().size(), 4u);
}

TEST(PolygonDraw, FillAlwaysGoesToTheMap) {
  doubles::TestState t;
  modGraphicsOutput::SetOutputTarget(t.st, 2);
  PlotPolygon(t.st, Square(t.st), kBlue, -1, true, false, false, false);
  EXPECT_EQ(t.map.Fills().size(), 1u);
  EXPECT_TRUE(t.thumbnail.primitives.empty());
  // The outline of a failed fill goes to the current target.
  t.map.fillSucceeds = false;
  PlotPolygon(t.st, Square(t.st), kBlue, -1, true, false, false, false);
  EXPECT_EQ(t.thumbnail.Lines().size(), 4u);
  EXPECT_TRUE(t.map.Lines().empty());
}

TEST(PolygonDraw, EditView) {
  doubles::TestState t;
  t.st.colours.LabelColor = kBlue;
  PlotPolygonNodes(t.st, Square(t.st), 2.0, 1, false);
  const auto lines = t.map.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].colour, kRed);
  EXPECT_EQ(lines[0].width, 2);
  const auto circles = t.map.Circles();
  ASSERT_EQ(circles.size(), 7u);  // five nodes (the first twice) and two rings
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(circles[i].radius, 1.0);
    EXPECT_EQ(circles[i].colour, kBlue);
  }
  testchecks::ExpectSelectedNodeRings(circles, 5, 10, 0, 2.0, t.st.view.PickTolerance);

  // No rings without a selected node or with one beyond the ring; dotted when disabled.
  for (int selected : {-1, 5, -2}) {
    t.map.ClearRecord();
    PlotPolygonNodes(t.st, Square(t.st), 2.0, selected, true);
    EXPECT_EQ(t.map.Circles().size(), 5u) << selected;
    EXPECT_EQ(t.map.Lines()[0].style, 2);
  }
}

TEST(PolygonDraw, LabelOnTheCentroid) {
  doubles::TestState t;
  PlotPolygonLabel(t.st, Ring(t.st, {{20, 20}, {80, 20}, {80, 60}, {20, 60}, {20, 20}}), "Lake 1");
  const auto prints = t.map.Prints();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].text, "Lake 1");
  EXPECT_EQ(prints[0].fontSize, 8.0);
  EXPECT_EQ(prints[0].colour, t.st.colours.LabelColor);
  // Centred: 6 characters of the double's metrics are 24 pixels = 6 world units wide.
  EXPECT_NEAR(prints[0].x1, 50.0 - 3.0, 1e-5);

  // A ring of zero area is labelled at (0, 0): inside a view about the origin.
  t.st.view.ViewWindow = {50, 50, -50, -50};
  t.map.ClearRecord();
  PlotPolygonLabel(t.st, Ring(t.st, {{20, 20}, {30, 20}, {20, 20}}), "flat");
  ASSERT_EQ(t.map.Prints().size(), 1u);
  EXPECT_NEAR(t.map.Prints()[0].x1, -2.0, 1e-6);
}

}  // namespace
}  // namespace korvane
