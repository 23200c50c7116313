// The drawing primitives beyond lines and circles: the colour ramp and colour components, arcs,
// ticked lines, arrows and contour labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/modGraphicsOutputColours.h"
#include "common/modGraphicsOutputShapes.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputArrows.h"
#include "drawing/modGraphicsOutputLabels.h"
#include "drawing/modGraphicsOutputTargets.h"
#include "model/modEditElementsExtents.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGraphicsOutput;
using doubles::Primitive;

TEST(TargetWindow, TheWorldRectangleOfEachTarget) {
  doubles::TestState t;
  t.st.view.ViewWindow = {80.0, 90.0, 10.0, 20.0};
  // Before any SetOutputTarget call the window is the map's view.
  EXPECT_EQ(GetOutputTargetWindow(t.st), (ExtentsRecord{80.0, 90.0, 10.0, 20.0}));
  SetOutputTarget(t.st, 2);
  ExtentsRecord model;
  modEditElements::ModelExtent(t.st, model);
  EXPECT_EQ(GetOutputTargetWindow(t.st), model);
  // The basemap preview: the picked basemap's extents, or nothing when no basemap is picked.
  SetOutputTarget(t.st, 3);
  // This zero rectangle stands for no window: it is expected for target 3 without a pick and for
  // the unknown target 7.
  const ExtentsRecord none{0.0, 0.0, 0.0, 0.0};
  EXPECT_EQ(GetOutputTargetWindow(t.st), none);
  t.st.model.Basemaps.Append();
  t.st.model.Basemaps[0].MapData.Extents = {5.0, 6.0, 1.0, 2.0};
  t.graphicsWindow.SetPickType(801);
  t.graphicsWindow.SetPickInd(0);
  EXPECT_EQ(GetOutputTargetWindow(t.st), (ExtentsRecord{5.0, 6.0, 1.0, 2.0}));
  // The cross-section picture's scale, north up.
  doubles::RecordingPicture section(200, 100);
  section.SetScale({-50.0, 30.0, 400.0, -60.0});
  // The target slot holds a pointer to the picture, so the picture must exist for as long as the
  // target is used.
  t.st.graphics.targets[4] = &section;
  SetOutputTarget(t.st, 4);
  // The scale is left, top, width and height, the extents are top, right, left and bottom. From
  // -50 and 30 with width 400 and height -60, the right edge is -50 + 400 = 350 and the bottom 30
  // - 60 = -30.
  EXPECT_EQ(GetOutputTargetWindow(t.st), (ExtentsRecord{30.0, 350.0, -50.0, -30.0}));
  SetOutputTarget(t.st, 7);
  EXPECT_EQ(GetOutputTargetWindow(t.st), none);
}

TEST(ColourRamp, ControlColoursAndTheirMixes) {
  const ColorRampTable ramp = DefaultRamp();
  struct Case {
    double value;
    Colour colour;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Control colours sit at 0, 0.25, 0.5, 0.75 and 1, and values between them are mixed linearly
  // and rounded. At 0.125 green and blue are both 127.5, giving 128; at 0.625 red is (180 + 255) /
  // 2 = 217.5, giving 218. Below the range the first colour holds, just above it the result is
  // white, and NaN takes the first colour too.
  for (const Case& c : {Case{0.0, RGB(0, 0, 255)}, {0.125, RGB(0, 128, 128)}, {0.25, RGB(0, 255, 0)},
                        {0.5, RGB(180, 180, 0)}, {0.625, RGB(218, 90, 0)}, {0.75, RGB(255, 0, 0)},
                        {1.0, RGB(155, 0, 0)}, {-0.1, RGB(0, 0, 255)}, {1.0000001, kWhite}, {nan, RGB(0, 0, 255)}}) {
    EXPECT_EQ(ColorRamp(c.value, ramp), c.colour) << c.value;
  }
}

TEST(ColourRamp, ComponentsOfAColour) {
  // Component 1 is the lowest byte, which holds red, 2 is green and 3 is blue.
  EXPECT_EQ(GetColorComponent(0x123456, 1), 0x56);
  EXPECT_EQ(GetColorComponent(0x123456, 2), 0x34);
  EXPECT_EQ(GetColorComponent(0x123456, 3), 0x12);
  EXPECT_EQ(GetColorComponent(0xFFFFFF, 3), 255);
  // A colour above 0xFFFFFF or below zero, or a component outside 1 to 3, gives 254 instead of a
  // byte of the colour.
  for (const auto& [colour, n] : {std::pair{0x1000000, 1}, {0x123456, 0}, {0x123456, 4}, {-1, 2}})
    EXPECT_EQ(GetColorComponent(colour, n), 254) << colour << " " << n;
}

// The chord ends of an arc, from the map's recording.
struct Chords {
  std::vector<Primitive> lines;
  explicit Chords(const doubles::RecordingPicture& map) : lines(map.Lines()) {}
};

TEST(Arc, HalfCirclesOnEitherSideOfTheChord) {
  for (const double radius : {1.0, -1.0}) {
    doubles::TestState t;
    DrawArc(t.st, 0.0, 0.0, 2.0, 0.0, radius, kRed);
    const auto lines = t.map.Lines();
    // A full turn has 90 chords of 4 degrees, so a half circle has 45.
    ASSERT_EQ(lines.size(), 45u) << radius << ": 90 chords a full turn";
    EXPECT_NEAR(lines.front().x1, 2.0, 1e-12);  // from the second point back to the first
    EXPECT_NEAR(lines.back().x2, 0.0, 1e-9);
    EXPECT_NEAR(lines.back().y2, 0.0, 1e-9);
    for (const Primitive& l : lines) {
      EXPECT_NEAR(std::hypot(l.x1 - 1.0, l.y1), 1.0, 1e-12);
      EXPECT_NEAR(std::hypot(l.x2 - 1.0, l.y2), 1.0, 1e-12);
      // Multiplying by the radius, which is 1 or -1, lets one check serve both halves.
      EXPECT_GE(l.y1 * radius, -1e-12) << "radius 1 is the upper half, -1 the lower";
      EXPECT_EQ(l.colour, kRed);
    }
  }
}

TEST(Arc, CentreLiesRightOfTheDirectionForAPositiveRadius) {
  doubles::TestState t;
  DrawArc(t.st, 0.0, 0.0, 0.0, 2.0, 2.0, kBlack);  // upwards: right is +x
  // The chord is 2 long, so its middle is (0, 1) and the centre lies sqrt(2 * 2 - 1 * 1) = sqrt(3)
  // away from it, at right angles to the chord.
  const double xc = std::sqrt(3.0), yc = 1.0;
  const auto lines = t.map.Lines();
  ASSERT_FALSE(lines.empty());
  for (const Primitive& l : lines) {
    EXPECT_NEAR(std::hypot(l.x1 - xc, l.y1 - yc), 2.0, 1e-12);
    EXPECT_LE(l.x1, 1e-12) << "the short arc bulges to the left, away from the centre";
  }
}

TEST(Arc, DegenerateArcs) {
  doubles::TestState t;
  DrawArc(t.st, 0.0, 0.0, 2.0, 0.0, 0.0, kRed);
  EXPECT_TRUE(t.map.Lines().empty()) << "radius 0 draws nothing";
  // No circle of radius 0.5 joins points 2 apart, and none is fixed by one point: the line.
  DrawArc(t.st, 0.0, 0.0, 2.0, 0.0, 0.5, kRed);
  DrawArc(t.st, 3.0, 3.0, 3.0, 3.0, 1.0, kRed);
  // The whole record is compared, so it also shows that the radius 0 call added nothing. The
  // substitute line runs from the first point to the second, whereas a true arc is drawn from the
  // second back to the first.
  EXPECT_EQ(t.map.Descriptions(), (std::vector<std::string>{"Line style 0 width 1 0,0 2,0 colour 255",
                                                            "Line style 0 width 1 3,3 3,3 colour 255"}));
}

TEST(TickedLine, EvenTicksAcrossTheLine) {
  doubles::TestState t;  // symbol size 0.5: ticks 0.75 long
  DrawTickedLine(t.st, 0.0, 0.0, 10.0, 0.0, 1.0, 1.0, kRed);
  const auto lines = t.map.Lines();
  // Neither end of the line carries a tick, which makes nine ticks plus the line itself. The line
  // is recorded first, so the loop over the ticks starts at 1.
  ASSERT_EQ(lines.size(), 10u);  // the line and the ticks at 1 .. 9
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_NEAR(lines[k].x1, static_cast<double>(k), 1e-12);
    EXPECT_NEAR(lines[k].x2, static_cast<double>(k), 1e-12);
    EXPECT_NEAR(lines[k].y1, -0.375, 1e-12);
    EXPECT_NEAR(lines[k].y2, 0.375, 1e-12);
  }
}

TEST(TickedLine, SpacingGrowsAlongTheLineAndEndsOnIt) {
  doubles::TestState t;
  DrawTickedLine(t.st, 0.0, 0.0, 0.0, 20.0, 1.0, 3.0, kRed);
  const auto lines = t.map.Lines();
  ASSERT_GT(lines.size(), 4u);
  // Positions are measured from the start of the line, so the first spacing is compared with 0 and
  // each later one with the spacing before it. The small tolerance in the check lets equal
  // spacings pass.
  double last = 0.0, gap = 0.0;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const double y = lines[k].y1;
    EXPECT_NEAR(lines[k].y2, y, 1e-12) << "a tick across a vertical line is horizontal";
    EXPECT_NEAR(std::fabs(lines[k].x2 - lines[k].x1), 0.75, 1e-12);
    EXPECT_GT(y - last, gap - 1e-12) << "the spacing grows";
    EXPECT_LT(y, 20.0);
    gap = y - last;
    last = y;
  }
}

TEST(TickedLine, PlainWithoutSpacingsOrBeyondAThousandTicks) {
  // A zero or negative spacing at either end leaves the plain line. The last pair would need 10 /
  // 0.005 = 2000 ticks, above the limit of a thousand.
  for (const auto& [t1, t2] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {-1.0, 1.0}, {0.005, 0.005}}) {
    doubles::TestState t;
    DrawTickedLine(t.st, 0.0, 0.0, 10.0, 0.0, t1, t2, kRed);
    EXPECT_EQ(t.map.Lines().size(), 1u) << t1 << " " << t2;
  }
}

TEST(Arrow, HeadStyles) {
  struct Case {
    int style;
    std::size_t lines;
    std::vector<std::size_t> fillCorners;
  };
  // Every style draws the shaft as a line. Only the open head adds further lines; the others add
  // filled shapes, whose corner counts are listed in drawing order: 3 or 4 for a head, 50 for a
  // dot. The unknown style 9 leaves just the shaft.
  const Case cases[] = {
      {kArrowOpenHead, 4, {}},        {kArrowFilledHead, 1, {3}},        {kArrowNotchedHead, 1, {4}},
      {kArrowDotAtTip, 1, {50}},      {kArrowNotchedAndTail, 1, {4, 50}}, {9, 1, {}},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    DrawArrow(t.st, 10.0, 10.0, 50.0, 10.0, 3.14159265359 / 12.0, kRed, c.style);
    EXPECT_EQ(t.map.Lines().size(), c.lines) << c.style;
    const auto fills = t.map.Fills();
    ASSERT_EQ(fills.size(), c.fillCorners.size()) << c.style;
    for (std::size_t k = 0; k < fills.size(); ++k) {
      EXPECT_EQ(fills[k].points.size(), c.fillCorners[k]) << c.style;
      EXPECT_EQ(fills[k].brush.kind, platform::FillBrush::Kind::Solid);
      EXPECT_EQ(fills[k].brush.colour, kRed);
    }
    if (c.style == kArrowFilledHead || c.style == kArrowNotchedHead) {
      // The map has 4 pixels per unit and pixel rows count downwards from y = 100, so the tip (50,
      // 10) falls on pixel (50 * 4, 90 * 4) = (200, 360).
      EXPECT_EQ(fills[0].points[0], (platform::PixelPoint{200, 360})) << "the ring starts at the tip";
    }
  }
}

TEST(Arrow, HeadOpensBackFromTheTipWhateverTheDirection) {
  const double half = 3.14159265359 / 12.0;
  for (const auto& [x2, y2] : {std::pair{0.0, 10.0}, {10.0, 0.0}, {-7.0, -7.0}, {0.0, -10.0}}) {
    doubles::TestState t;
    DrawArrow(t.st, 0.0, 0.0, x2, y2, half, kBlack, kArrowOpenHead);
    const auto lines = t.map.Lines();
    ASSERT_EQ(lines.size(), 4u);
    const double length = std::hypot(x2, y2);
    // The shaft is recorded first, then the two sides of the head, each starting at the tip.
    for (const Primitive& side : {lines[1], lines[2]}) {
      EXPECT_DOUBLE_EQ(side.x1, x2);
      // A side is 0.3 of the shaft's length. For the arrow up to (0, 10) it is 3 long and, at 15
      // degrees, ends near (0.78, 7.10) or (-0.78, 7.10).
      EXPECT_NEAR(std::hypot(side.x2 - x2, side.y2 - y2), 0.3 * length, 1e-9);
      // The side turns from the shaft, pointing back to the tail, by the half-opening.
      const double cosine = ((side.x2 - x2) * -x2 + (side.y2 - y2) * -y2) / (0.3 * length * length);
      EXPECT_NEAR(cosine, std::cos(half), 1e-9);
    }
    // The cosine is the same for both sides of the shaft, so it would not notice two sides lying
    // on each other. For the upward arrow the signs of x settle that.
    if (x2 == 0.0 && y2 == 10.0) {
      EXPECT_LT(lines[1].y2, 10.0) << "an upward arrow's head lies below its tip";
      EXPECT_LT(lines[1].x2 * lines[2].x2, 0.0) << "one side on each side of the shaft";
    }
  }
}

TEST(Arrow, WithoutLengthTheHeadCollapsesOntoTheTip) {
  doubles::TestState t;
  DrawArrow(t.st, 5.0, 5.0, 5.0, 5.0, 0.3, kBlack, kArrowOpenHead);
  for (const Primitive& l : t.map.Lines()) {
    // A NaN from dividing by the zero length would fail these comparisons.
    EXPECT_DOUBLE_EQ(l.x1, 5.0);
    EXPECT_DOUBLE_EQ(l.y2, 5.0);
  }
}

TEST(ContourLabel, PrintedCentredAlongItsAngleOverABlankingEllipse) {
  doubles::TestState t;
  // The double's default font: "12.5" is 16.5 pixels (4.125 units) wide, 11 pixels (2.75) high.
  const double hw = 2.0625, hh = 1.375;
  struct Case {
    int angle;
    double x, y;
  };
  // The print position is the top left corner of the text as it is turned. At angle 0 that is half
  // a width left of the label point and half a height above it; at 90 the text runs upwards, so
  // its top faces left and its start lies half a width below.
  for (const Case& c : {Case{0, 50.0 - hw, 40.0 + hh}, {90, 50.0 - hh, 40.0 - hw}}) {
    t.map.ClearRecord();
    // Both angles share one map, so the reads are emptied too; otherwise the first read checked
    // below could belong to the angle before.
    t.map.pixelReads.clear();
    DrawContourLabel(t.st, t.map, "12.5", 50.0f, 40.0f, "Arial", 13, 400, c.angle, kRed);
    // The picture under the label (about the pixel (200, 240)) is white: an ellipse of white
    // blanks. The pixels read lie in the ellipse's box, the label point's own first.
    ASSERT_FALSE(t.map.pixelReads.empty());
    EXPECT_EQ(t.map.pixelReads[0], (platform::PixelPoint{200, 240}));
    for (const auto& p : t.map.pixelReads) {
      // Measures each pixel in the text's own directions, which swap between the two angles. Pixel
      // rows grow downwards, hence 240 - p.y for distances upwards.
      const double along = c.angle == 0 ? p.x - 200.0 : 240.0 - p.y, across = c.angle == 0 ? 240.0 - p.y : p.x - 200.0;
      // With 4 pixels per unit the ellipse reaches 1.3 * 2.0625 * 4 = 10.7 pixels along the text
      // and 1.1 * 1.375 * 4 = 6.05 across; the extra pixel allows for rounding.
      EXPECT_LE(std::fabs(along), 1.3 * hw * 4 + 1.0) << p.x << " " << p.y;
      EXPECT_LE(std::fabs(across), 1.1 * hh * 4 + 1.0) << p.x << " " << p.y;
    }
    const auto fills = t.map.Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.colour, kWhite);
    EXPECT_EQ(fills[0].points.size(), 50u);
    const auto prints = t.map.Prints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "12.5");
    EXPECT_EQ(prints[0].colour, kRed);
    EXPECT_EQ(prints[0].font, (platform::FontSpec{"Arial", 13, 400}));
    EXPECT_EQ(prints[0].angle, c.angle);
    EXPECT_NEAR(prints[0].x1, c.x, 1e-5);
    EXPECT_NEAR(prints[0].y1, c.y, 1e-5);
  }
  // The ellipse of angle 0 reaches 1.3 half widths along the text and 1.1 half heights across.
  t.map.ClearRecord();
  DrawContourLabel(t.st, t.map, "12.5", 50.0f, 40.0f, "Arial", 13, 400, 0, kRed);
  // The starting values lie outside the 400-pixel picture, so the first corner replaces all four.
  int left = 1000, right = -1000, top = 1000, bottom = -1000;
  const auto blanking = t.map.Fills();
  ASSERT_EQ(blanking.size(), 1u);
  for (const auto& p : blanking[0].points) {
    left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  // The full box is about 21.5 by 12.1 pixels. The tolerance covers corners rounded to whole
  // pixels and an outline of only 50 corners.
  EXPECT_NEAR(right - left, 2 * 1.3 * hw * 4, 1.5);
  EXPECT_NEAR(bottom - top, 2 * 1.1 * hh * 4, 1.5);
}

// The blanking takes the colour that most of the label covers: over a field crossed by its
// dark edge and a lattice line the field's colour, whatever lies at the label point or just
// beside it; a label over the label's own colour is not blanked.
TEST(ContourLabel, TheBlankingTakesTheColourMostOfTheLabelCovers) {
  // The ellipse covers roughly rows 234 to 246 about the label point's row 240. A field from row
  // 236 therefore fills most of it, while one from row 243 fills only the lower rim and leaves
  // white in the majority.
  constexpr Colour kField = RGB(40, 160, 40), kEdge = RGB(0, 90, 0), kLattice = RGB(192, 192, 192);
  const struct {
    const char* what;
    int fieldFromRow;  // the field below this pixel row (the rest white)
    bool edgeAtPoint;  // the field's edge a row through the label point, 2 pixels below too
    Colour expected;   // -1: no blanking
  } cases[] = {
      {"inside a field, on its edge", 200, true, kField},
      {"mostly over the field", 236, true, kField},
      {"mostly over white", 243, true, kWhite},
      {"over the label's own colour", -1, false, -1},
  };
  for (const auto& c : cases) {
    doubles::TestState t;
    // The painted patch is larger than the ellipse on every side, so the pixels beyond it do not
    // affect the result.
    for (int px = 170; px < 230; ++px)
      for (int py = 220; py < 260; ++py) {
        if (c.fieldFromRow < 0)
          t.map.pixels[{px, py}] = kRed;
        else if (py >= c.fieldFromRow)
          t.map.pixels[{px, py}] = kField;
        // Later writes win: the edge overwrites the field, and the lattice column overwrites both.
        // The label point itself then has the edge colour, so taking the colour found there would
        // fail the first three cases.
        if (c.edgeAtPoint && (py == 240 || py == 242)) t.map.pixels[{px, py}] = kEdge;
        if (px == 202) t.map.pixels[{px, py}] = kLattice;
      }
    DrawContourLabel(t.st, t.map, "28.0", 50.0f, 40.0f, "Arial", 13, 400, 0, kRed);
    const auto fills = t.map.Fills();
    if (c.expected < 0) {
      EXPECT_TRUE(fills.empty()) << c.what;
    } else {
      ASSERT_EQ(fills.size(), 1u) << c.what;
      EXPECT_EQ(fills[0].brush.colour, c.expected) << c.what;
    }
    // The text is printed in every case, with or without a blank under it.
    EXPECT_EQ(t.map.Prints().size(), 1u) << c.what;
  }
}

TEST(ContourLabel, NoBlankingOffThePicture) {
  doubles::TestState t;
  // The point maps to pixel (600, 480), outside the picture, so there is no colour to take for a
  // blank; the text is still sent to the picture.
  DrawContourLabel(t.st, t.map, "3.0", 150.0f, -20.0f, "Arial", 13, 400, 0, kRed);  // beyond the picture
  EXPECT_TRUE(t.map.Fills().empty());
  EXPECT_EQ(t.map.Prints().size(), 1u);
}

TEST(ContourLabel, BlanksThePictureDrawnOnNotTheMap) {
  doubles::TestState t;
  doubles::RecordingPicture section(200, 100);
  section.SetScale({0.0, 10.0, 100.0, -50.0});
  // The section's background differs from the map's white, so a blank coloured from the wrong
  // picture would show.
  section.background = kBlack;
  t.st.graphics.targets[4] = &section;
  SetOutputTarget(t.st, 4);
  DrawContourLabel(t.st, section, "7.5", 50.0f, 0.0f, "Arial", 13, 400, 0, kWhite);
  EXPECT_TRUE(t.map.pixelReads.empty());
  EXPECT_TRUE(t.map.primitives.empty());
  ASSERT_FALSE(section.pixelReads.empty());
  // The section has 2 pixels per unit and its top at 10, so (50, 0) falls on pixel (50 * 2, 10 *
  // 2) = (100, 20). The map's scale would give (200, 400).
  EXPECT_EQ(section.pixelReads[0], (platform::PixelPoint{100, 20}));
  ASSERT_EQ(section.Fills().size(), 1u);
  EXPECT_EQ(section.Fills()[0].brush.colour, kBlack);
}

}  // namespace
}  // namespace korvane
