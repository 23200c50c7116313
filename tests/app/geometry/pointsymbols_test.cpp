#include <gtest/gtest.h>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryPoint.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using doubles::Primitive;
using Kind = Primitive::Kind;

constexpr Colour kBlue = RGB(0, 0, 255);
constexpr Colour kOrange = 0x2C8FFE, kYellow = 0x16F0F5, kGreen = 0xFF00, kDeepBlue = 0xFF0000;

// One line (x1, y1)-(x2, y2) or one circle about (x1, y1) of the radius.
struct Shape {
  Kind kind;
  double x1, y1, x2, y2, radius;
  Colour colour;
};
Shape L(double x1, double y1, double x2, double y2, Colour c = kBlue) {
  return {Kind::Line, x1, y1, x2, y2, 0, c};
}
Shape C(double r, Colour c = kBlue) { return {Kind::Circle, 10, 10, 0, 0, r, c}; }

// The lines and circles drawn, in order.
std::vector<Primitive> Drawn(const doubles::RecordingPicture& p) {
  std::vector<Primitive> out;
  for (const auto& q : p.primitives)
    if (q.kind == Kind::Line || q.kind == Kind::Circle) out.push_back(q);
  return out;
}

TEST(PointSymbols, LineAndCircleSymbolsAtTheirGeometry) {
  // The point (10, 10), size 1 (size 2 for symbol 9, so that its ticks are distinct).
  struct Case {
    int symbol;
    double size;
    std::vector<Shape> shapes;
  };
  const std::vector<Case> cases = {
      {1, 1, {L(11, 10, 9, 10), L(10, 11, 10, 9)}},
      {2, 1, {C(1)}},
      {3, 1, {L(11.2, 11.2, 8.8, 8.8), L(8.8, 11.2, 11.2, 8.8), C(1.4)}},
      {4, 1, {C(0.5), C(0.25)}},
      {5, 1, {L(12, 12, 8, 8), C(1)}},
      {7, 1, {C(0.2, kRed), C(0.4, kOrange), C(0.6, kYellow), C(0.8, kGreen), C(1, kDeepBlue)}},
      {8, 1, {L(11, 10, 9, 10), L(10, 11, 10, 9), C(1)}},
      {9, 2, {C(1), L(12, 10, 11, 10), L(8, 10, 9, 10), L(10, 12, 10, 11), L(10, 8, 10, 9)}},
      {12, 1, {L(9.3, 10, 10, 9.3), L(10, 9.3, 10.7, 10), L(10.7, 10, 10, 10.7), L(10, 10.7, 9.3, 10)}},
      {13, 1, {L(11.2, 10, 8.8, 10), L(10, 11.2, 10, 8.8), C(1.2)}},
      {0, 1, {}},
      {14, 1, {}},
      {22, 1, {}},
      {-1, 1, {}},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    PlotPointSymbol(t.st, {10, 10}, kBlue, c.symbol, c.size, false, false);
    const auto drawn = Drawn(t.map);
    ASSERT_EQ(drawn.size(), c.shapes.size()) << "symbol " << c.symbol;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Shape& e = c.shapes[i];
      EXPECT_EQ(drawn[i].kind, e.kind) << "symbol " << c.symbol << " #" << i;
      EXPECT_NEAR(drawn[i].x1, e.x1, 1e-12) << "symbol " << c.symbol << " #" << i;
      EXPECT_NEAR(drawn[i].y1, e.y1, 1e-12) << "symbol " << c.symbol << " #" << i;
      if (e.kind == Kind::Line) {
        EXPECT_NEAR(drawn[i].x2, e.x2, 1e-12) << "symbol " << c.symbol << " #" << i;
        EXPECT_NEAR(drawn[i].y2, e.y2, 1e-12) << "symbol " << c.symbol << " #" << i;
      } else {
        EXPECT_NEAR(drawn[i].radius, e.radius, 1e-12) << "symbol " << c.symbol << " #" << i;
      }
      EXPECT_EQ(drawn[i].colour, e.colour) << "symbol " << c.symbol << " #" << i;
      EXPECT_EQ(drawn[i].style, 0);
    }
    EXPECT_TRUE(t.map.Fills().empty()) << c.symbol;
    EXPECT_EQ(t.map.DrawStyle(), 0) << c.symbol;
  }
}

TEST(PointSymbols, FilledShapesByTheirCorners) {
  // With the fill refused the polygon falls back to its outline, which shows the corners.
  struct Case {
    int symbol;
    std::vector<std::pair<double, double>> corners;
  };
  const Case cases[] = {
      {6, {{9.3, 9.3}, {10.7, 9.3}, {10.7, 10.7}, {9.3, 10.7}}},
      {11, {{9.3, 10}, {10, 9.3}, {10.7, 10}, {10, 10.7}}},
      {21, {{9.3, 10.45}, {10.7, 10.45}, {10, 9.05}}},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    t.map.fillSucceeds = false;
    PlotPointSymbol(t.st, {10, 10}, kBlue, c.symbol, 1.0, false, false);
    const auto fills = t.map.Fills();
    ASSERT_EQ(fills.size(), 1u) << c.symbol;
    EXPECT_EQ(fills[0].brush.kind, platform::FillBrush::Kind::Solid);
    EXPECT_EQ(fills[0].brush.colour, kBlue);
    EXPECT_EQ(fills[0].points.size(), c.corners.size());
    const auto lines = t.map.Lines();
    ASSERT_EQ(lines.size(), c.corners.size()) << c.symbol;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto& from = c.corners[i];
      const auto& to = c.corners[(i + 1) % c.corners.size()];
      EXPECT_NEAR(lines[i].x1, from.first, 1e-12) << c.symbol;
      EXPECT_NEAR(lines[i].y1, from.second, 1e-12) << c.symbol;
      EXPECT_NEAR(lines[i].x2, to.first, 1e-12) << c.symbol;
      EXPECT_NEAR(lines[i].y2, to.second, 1e-12) << c.symbol;
    }
  }
  // Filled, the shape has no outline.
  doubles::TestState t;
  PlotPointSymbol(t.st, {10, 10}, kBlue, 21, 1.0, false, false);
  EXPECT_EQ(t.map.Fills().size(), 1u);
  EXPECT_TRUE(t.map.Lines().empty());
}

TEST(PointSymbols, DisabledAndOtherLayers) {
  doubles::TestState t;
  // Disabled and hidden: symbol 2 draws in the invisible style ...
  t.st.colours.HideDisabled = true;
  PlotPointSymbol(t.st, {10, 10}, kBlue, 2, 1.0, true, false);
  ASSERT_EQ(t.map.Circles().size(), 1u);
  EXPECT_EQ(t.map.Circles()[0].style, 5);
  // ... and symbol 6 is still a solid square; the outline 12 keeps the invisible style.
  t.map.ClearRecord();
  PlotPointSymbol(t.st, {10, 10}, kBlue, 6, 1.0, true, false);
  ASSERT_EQ(t.map.Fills().size(), 1u);
  EXPECT_EQ(t.map.Fills()[0].brush.colour, kBlue);
  t.map.ClearRecord();
  PlotPointSymbol(t.st, {10, 10}, kBlue, 12, 1.0, true, false);
  ASSERT_EQ(t.map.Lines().size(), 4u);
  for (const auto& line : t.map.Lines()) EXPECT_EQ(line.style, 5);
  EXPECT_EQ(t.map.DrawStyle(), 0);
  // Disabled, shown: dotted.
  t.st.colours.HideDisabled = false;
  t.map.ClearRecord();
  PlotPointSymbol(t.st, {10, 10}, kBlue, 1, 1.0, true, false);
  EXPECT_EQ(t.map.Lines()[0].style, 2);

  // Another layer shown grey: grey, but symbol 7 keeps its colours.
  t.map.ClearRecord();
  PlotPointSymbol(t.st, {10, 10}, kBlue, 2, 1.0, false, true);
  EXPECT_EQ(t.map.Circles()[0].colour, RGB(125, 125, 125));
  t.map.ClearRecord();
  PlotPointSymbol(t.st, {10, 10}, kBlue, 7, 1.0, false, true);
  EXPECT_EQ(t.map.Circles()[0].colour, kRed);
  EXPECT_EQ(t.map.Circles()[4].colour, kDeepBlue);
  // Hidden: nothing, the pen untouched.
  t.st.colours.OtherLayerVisible = false;
  t.map.SetDrawStyle(3);
  t.map.ClearRecord();
  PlotPointSymbol(t.st, {10, 10}, kBlue, 2, 1.0, false, true);
  EXPECT_TRUE(t.map.primitives.empty());
  EXPECT_EQ(t.map.DrawStyle(), 3);
}

TEST(PointSymbols, FlagIsOneSolidShapeOnTheMapAboveThePoint) {
  doubles::TestState t;
  modGraphicsOutput::SetOutputTarget(t.st, 2);  // the flag goes to the map all the same
  t.st.colours.HideDisabled = true;
  PlotPointSymbol(t.st, {50, 50}, kBlue, 10, 1.0, true, false);
  EXPECT_TRUE(t.thumbnail.primitives.empty());
  const auto fills = t.map.Fills();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].brush.kind, platform::FillBrush::Kind::Solid);
  EXPECT_EQ(fills[0].brush.colour, kBlue);
  EXPECT_TRUE(t.map.Lines().empty());
  // The point is pixel (200, 200). The letter "H" at size 9 is 4.5 x 12 pixels on the
  // recording picture: the flag lies in the glyph's box, from a fifth of the letter width left
  // of the point, its top 0.7 of the letter height above it.
  int minX = 1 << 30, maxX = -minX, minY = minX, maxY = -minX;
  for (const auto& p : fills[0].points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_GE(minX, 199);
  EXPECT_LE(minX, 200);
  EXPECT_GT(maxX, 203);
  EXPECT_LE(maxY, 203);
  EXPECT_GT(maxY, 200);  // the pole's foot just below the point
  EXPECT_GE(minY, 191);  // the top within 0.7 letter heights above
  EXPECT_LT(minY, 194);
  // The glyph leaves the text colour and the font size 14 behind.
  EXPECT_EQ(t.map.ForeColour(), kBlue);
  EXPECT_EQ(t.map.FontSize(), 14.0);
  EXPECT_EQ(t.map.DrawStyle(), 0);
}

TEST(PointSymbols, FlagFarOutsideThePictureDrawsNothing) {
  doubles::TestState t;
  PlotPointSymbol(t.st, {5e12, 50}, kBlue, 10, 1.0, false, false);
  EXPECT_TRUE(t.map.Fills().empty());
  EXPECT_EQ(t.map.FontSize(), 14.0);
}

}  // namespace
}  // namespace korvane
