/*
 * Checks the drawing functions that take the program state and send lines, circles, text and
 * refreshes to the picture chosen by SetOutputTarget. Each test builds a fresh TestState whose map
 * and thumbnail record what reaches them, then compares the records. Target 1 is the map and is
 * current at the start, and target 2 is the thumbnail. Some calls depend on that choice and some
 * do not, so a test that switches target also checks the picture that should stay untouched.
 */
#include "common/modGraphicsOutput.h"

#include <gtest/gtest.h>

#include "platform/vbruntime.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGraphicsOutput;
using doubles::Primitive;

TEST(GraphicsOutput, PrimitivesGoToTheCurrentTargetOnly) {
  doubles::TestState t;
  DrawLine(t.st, 1, 2, 3, 4, kRed);
  SetOutputTarget(t.st, 2);
  DrawCircle(t.st, 5, 6, 7, kBlack);
  RefreshOutputTarget(t.st);
  SetOutputTarget(t.st, 3);  // no picture there
  DrawLine(t.st, 0, 0, 1, 1, kRed);
  SetOutputTarget(t.st, 9);
  DrawLine(t.st, 0, 0, 1, 1, kRed);
  // Drawing and refreshing on a target without a picture do nothing and raise no error, so the
  // counts below stay at one and two.
  RefreshOutputTarget(t.st);

  ASSERT_EQ(t.map.primitives.size(), 1u);
  EXPECT_EQ(t.map.primitives[0].kind, Primitive::Kind::Line);
  EXPECT_EQ(t.map.primitives[0].x2, 3.0);
  ASSERT_EQ(t.thumbnail.primitives.size(), 2u);
  EXPECT_EQ(t.thumbnail.primitives[0].kind, Primitive::Kind::Circle);
  EXPECT_EQ(t.thumbnail.primitives[0].radius, 7.0);
  EXPECT_EQ(t.thumbnail.primitives[1].kind, Primitive::Kind::Refresh);
}

TEST(GraphicsOutput, StyleAndWidthAlwaysActOnTheMap) {
  doubles::TestState t;
  SetOutputTarget(t.st, 2);
  SetDrawStyle(t.st, 2);
  SetDrawWidth(t.st, 3);
  // Target 2 is current here, yet the map changes and the thumbnail keeps its starting style 0 and
  // width 1.
  EXPECT_EQ(t.map.DrawStyle(), 2);
  EXPECT_EQ(t.map.DrawWidth(), 3);
  EXPECT_EQ(t.thumbnail.DrawStyle(), 0);
  EXPECT_EQ(t.thumbnail.DrawWidth(), 1);
}

TEST(GraphicsOutput, WorldToPixelUsesTheUserScale) {
  doubles::RecordingPicture picture(200, 100);
  // The scale is left, top, width, height: 200 / 40 = 5 pixels a unit across and 100 / -20 = -5
  // down. World (20, 35) gives (20 - 10) * 5 = 50 and (35 - 50) * -5 = 75.
  picture.SetScale({10.0, 50.0, 40.0, -20.0});  // x 10..50, y 50 down to 30
  double px = 0, py = 0;
  WorldToPixel(10.0, 50.0, px, py, picture);
  EXPECT_DOUBLE_EQ(px, 0.0);
  EXPECT_DOUBLE_EQ(py, 0.0);
  WorldToPixel(20.0, 35.0, px, py, picture);
  EXPECT_DOUBLE_EQ(px, 50.0);
  EXPECT_DOUBLE_EQ(py, 75.0);
}

TEST(GraphicsOutput, TextIsPlacedByItsAlignmentInsideTheView) {
  doubles::TestState t;
  // The double's text of 4 characters at size 8 is 16 pixels (4 world units) wide and
  // 10.67 pixels (-2.67 world units) high.
  struct Case {
    int alignment;
    double left;
  };
  // Alignment 0 centres the 4 units on x = 50, 1 ends them there, and 2 starts them there, as does
  // 7.
  for (const Case& c : {Case{0, 48.0}, {1, 46.0}, {2, 50.0}, {7, 50.0}}) {
    t.map.ClearRecord();
    DrawText(t.st, 50.0f, 40.0f, "Lake", 8, kRed, c.alignment);
    const auto prints = t.map.Prints();
    ASSERT_EQ(prints.size(), 1u) << c.alignment;
    EXPECT_NEAR(prints[0].x1, c.left, 1e-9) << c.alignment;
    EXPECT_NEAR(prints[0].y1, 40.0 + 8.0 * 4.0 / 3.0 / 4.0 / 2.0, 1e-6);
    EXPECT_EQ(prints[0].colour, kRed);
    EXPECT_EQ(prints[0].fontSize, 8.0);
  }
}

TEST(GraphicsOutput, TextOutsideTheViewOrOffTheMapIsNotDrawn) {
  doubles::TestState t;
  DrawText(t.st, 0.0f, 50.0f, "edge", 8, kRed, 0);     // on the west side
  DrawText(t.st, 50.0f, 100.0f, "edge", 8, kRed, 0);   // on the north side
  DrawText(t.st, 150.0f, 50.0f, "out", 8, kRed, 0);
  SetOutputTarget(t.st, 2);
  DrawText(t.st, 50.0f, 50.0f, "thumb", 8, kRed, 0);
  EXPECT_TRUE(t.map.Prints().empty());
  EXPECT_TRUE(t.thumbnail.Prints().empty());
}

TEST(GraphicsOutput, FillBrushes) {
  doubles::TestState t;
  const auto solid = CreateFillBrush(t.st, -1, kRed);
  EXPECT_EQ(solid.kind, platform::FillBrush::Kind::Solid);
  EXPECT_EQ(solid.colour, kRed);
  for (int style = 0; style <= 5; ++style) {
    const auto hatch = CreateFillBrush(t.st, style, RGB(0, 0, 255));
    EXPECT_EQ(hatch.kind, platform::FillBrush::Kind::Hatch);
    EXPECT_EQ(hatch.hatchStyle, style);
  }
  const auto pattern = CreateFillBrush(t.st, 6, RGB(0, 200, 0));
  EXPECT_EQ(pattern.kind, platform::FillBrush::Kind::Pattern);
  EXPECT_EQ(pattern.pattern, doubles::PatternColourSettings::Pattern(RGB(0, 200, 0)));
  // One recorded call shows that the solid and hatch brushes were made without asking the colour
  // settings.
  ASSERT_EQ(t.colourSettings.calls.size(), 1u);
  EXPECT_EQ(t.colourSettings.calls[0].style, 6);

  // Without the colour settings window a pattern is a run-time error for the caller.
  t.st.windows.colourSettings = nullptr;
  EXPECT_THROW(CreateFillBrush(t.st, 7, kRed), vb::VbError);
}

}  // namespace
}  // namespace korvane
