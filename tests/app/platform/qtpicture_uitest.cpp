/*
 * Paints polygons, lines, circles and text on an in-memory Qt picture and then reads pixels back
 * to check them. QtScene ties a picture of 200 x 200 pixels to a State, so the drawing routines
 * under test reach it as output target 1, or a test calls the picture directly. Expected positions
 * of map coordinates follow from one rule: x becomes column 2x and y becomes row 200 - 2y. The
 * last test draws the same scene directly and through a recording, then compares the images.
 */
#include "platform/ui/qtpicture.h"

#include <functional>

#include <QImage>

#include <gtest/gtest.h>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPolygon.h"
#include "recordingpicture.h"
#include "recordingwindows.h"
#include "state/state.h"

namespace korvane {
namespace {

using platform::QtPicture;

// Grey rather than white, so that white painted between hatch lines shows up as an error.
const Colour kGrey = RGB(200, 200, 200);
const Colour kBlue = RGB(0, 0, 255);

// A state whose map is the given picture: 200 x 200 pixels showing 0..100 north up, on a grey
// background.
struct QtScene {
  QtPicture picture{200, 200};
  doubles::PatternColourSettings colourSettings;
  State st;
  QtScene() {
    picture.SetBackColour(kGrey);
    picture.Clear();
    // The height is negative because y grows upwards: y 100 is row 0 and y 80 is row 40.
    picture.SetScale({0.0, 100.0, 100.0, -100.0});
    // The state keeps the address of this scene's own picture, so a scene must not be copied or
    // moved.
    st.graphics.targets[1] = &picture;
    st.graphics.OutputTarget = 1;
    st.windows.colourSettings = &colourSettings;
    st.view.ViewWindow = {100, 100, 0, 0};
    st.view.PickTolerance = 1.0;
  }
  Colour At(int px, int py) const {
    const QColor c = picture.image().pixelColor(px, py);
    return RGB(c.red(), c.green(), c.blue());
  }
};

// The square 10..90 with the hole 35..65, as one ring that goes round the hole through a
// bridge edge: filled by the even-odd rule the hole stays open.
PolygonRecord RingWithHole(const State& st) {
  PolygonRecord ring;
  // The bridge from (10, 10) to (35, 35) is walked both ways and so encloses nothing.
  for (auto [x, y] : {std::pair{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}, {35, 35}, {35, 65},
                      {65, 65}, {65, 35}, {35, 35}, {10, 10}})
    modGeometry::AddPolygonNode(st, ring, x, y);
  return ring;
}

// Pixel regions of the ring on the 200-pixel picture, two pixels clear of every edge.
bool InBand(int px, int py) {
  // The outer edges 10 and 90 lie at pixels 20 and 180, the hole's 35 and 65 at 70 and 130. Pixels
  // close to an edge belong to none of the three regions, so edge rounding can't fail a test.
  const bool inOuter = px > 22 && px < 178 && py > 22 && py < 178;
  const bool nearHole = px >= 68 && px <= 132 && py >= 68 && py <= 132;
  return inOuter && !nearHole;
}
bool InHole(int px, int py) { return px > 72 && px < 128 && py > 72 && py < 128; }
bool Outside(int px, int py) { return px < 18 || px > 182 || py < 18 || py > 182; }

// A return, or an ASSERT that fails, inside f leaves that pixel only; the scan goes on.
void ForEachPixel(const std::function<void(int, int)>& f) {
  for (int py = 0; py < 200; ++py)
    for (int px = 0; px < 200; ++px) f(px, py);
}

TEST(QtPicture, HatchedRingWithAHoleLeavesTheBackgroundShowing) {
  for (int style = 0; style <= 5; ++style) {
    // A new scene for each style, so hatches don't pile up on one another.
    QtScene scene;
    modGeometry::PlotPolygon(scene.st, RingWithHole(scene.st), kBlue, style, true, false, false,
                             false);
    int band = 0, hatched = 0;
    ForEachPixel([&](int px, int py) {
      const Colour c = scene.At(px, py);
      ASSERT_NE(c, kWhite) << "style " << style << " at " << px << "," << py;
      if (InHole(px, py) || Outside(px, py)) {
        ASSERT_EQ(c, kGrey) << "style " << style << " at " << px << "," << py;
      } else if (InBand(px, py)) {
        ASSERT_TRUE(c == kGrey || c == kBlue) << "style " << style << " at " << px << "," << py;
        ++band;
        hatched += c == kBlue;
      }
    });
    // Some lines must be there, but not a nearly solid fill: blue has to cover more than a
    // twentieth and less than six tenths of the band.
    EXPECT_GT(hatched, band / 20) << "style " << style;
    EXPECT_LT(hatched, band * 6 / 10) << "style " << style;

    // The lines run as their style says, through the whole band.
    auto blue = [&](int px, int py) { return scene.At(px, py) == kBlue; };
    // Scans the part of the band left of the hole. For styles 0 to 3 each blue pixel must have a
    // blue neighbour in the direction of its line; where that neighbour would lie in a row outside
    // the scan, the pixel is let off.
    for (int py = 24; py < 176; ++py) {
      for (int px = 24; px < 66; ++px) {
        if (!blue(px, py)) continue;
        switch (style) {
          case 0: EXPECT_TRUE(blue(px + 1, py)) << px << "," << py; break;
          case 1: EXPECT_TRUE(blue(px, py + 1) || py == 175) << px << "," << py; break;
          case 2: EXPECT_TRUE(blue(px + 1, py + 1) || py == 175) << px << "," << py; break;
          case 3: EXPECT_TRUE(blue(px + 1, py - 1) || py == 24) << px << "," << py; break;
          // Styles 4 and 5 get the colour and density checks only.
          default: break;
        }
      }
    }
  }
}

TEST(QtPicture, SolidAndPatternFills) {
  QtScene solid;
  modGeometry::PlotPolygon(solid.st, RingWithHole(solid.st), kBlue, -1, true, false, false, false);
  ForEachPixel([&](int px, int py) {
    if (InBand(px, py)) {
      ASSERT_EQ(solid.At(px, py), kBlue) << px << "," << py;
    }
    if (InHole(px, py) || Outside(px, py)) {
      ASSERT_EQ(solid.At(px, py), kGrey) << px << "," << py;
    }
  });

  // The custom pattern: its coloured pixels tile the device from its origin; its white ones
  // leave the background.
  QtScene pattern;
  modGeometry::PlotPolygon(pattern.st, RingWithHole(pattern.st), kBlue, 6, true, false, false, false);
  const platform::FillPattern tile = doubles::PatternColourSettings::Pattern(kBlue);
  ForEachPixel([&](int px, int py) {
    if (InBand(px, py)) {
      // The tile is 16 x 16 and starts at the device's corner, not the polygon's: pixel (35, 50)
      // takes cell (3, 2).
      const Colour expected = tile.at(px % 16, py % 16) == kWhite ? kGrey : kBlue;
      ASSERT_EQ(pattern.At(px, py), expected) << px << "," << py;
    }
    if (InHole(px, py) || Outside(px, py)) {
      ASSERT_EQ(pattern.At(px, py), kGrey);
    }
  });
}

TEST(QtPicture, LineStylesWidthsAndCircles) {
  QtScene scene;
  auto& p = scene.picture;
  auto rowCount = [&](int py, Colour c) {
    int n = 0;
    // Counts 140 columns, well inside lines that run from pixel 20 to 180, so their ends play no
    // part.
    for (int px = 30; px < 170; ++px) n += scene.At(px, py) == c;
    return n;
  };
  p.SetDrawStyle(platform::kSolid);
  p.Line(10, 80, 90, 80, kBlue);  // pixel row 40
  EXPECT_EQ(rowCount(40, kBlue), 140);
  p.SetDrawStyle(platform::kDot);
  p.Line(10, 60, 90, 60, kBlue);  // row 80
  EXPECT_GT(rowCount(80, kBlue), 30);
  EXPECT_LT(rowCount(80, kBlue), 110);
  p.SetDrawStyle(platform::kInvisible);
  p.Line(10, 40, 90, 40, kBlue);  // row 120
  EXPECT_EQ(rowCount(120, kBlue), 0);
  p.SetDrawStyle(platform::kSolid);
  p.SetDrawWidth(2);
  p.Line(10, 20, 90, 20, kRed);  // rows 159..161
  // Two full rows of 140 make 280; which two of the three are painted is left open.
  EXPECT_EQ(rowCount(159, kRed) + rowCount(160, kRed) + rowCount(161, kRed), 280);
  p.SetDrawWidth(1);

  QtScene round;
  round.picture.Circle(50, 50, 20, kRed);  // 40 pixels round (100, 100)
  EXPECT_EQ(round.At(140, 100), kRed);
  EXPECT_EQ(round.At(60, 100), kRed);
  EXPECT_EQ(round.At(100, 60), kRed);
  EXPECT_EQ(round.At(100, 100), kGrey);
  // Inside the radius of 40, so the circle is an outline and not filled.
  EXPECT_EQ(round.At(130, 100), kGrey);
}

TEST(QtPicture, TextIsCentredOnItsPoint) {
  QtScene scene;
  EXPECT_GT(scene.picture.TextWidth("Lake"), 0.0);
  EXPECT_LT(scene.picture.TextHeight("Lake"), 0.0);  // north up
  modGraphicsOutput::DrawText(scene.st, 50.0f, 50.0f, "Lake 12", 10, kRed, 0);
  // Starts outside the picture, so the first text pixel replaces all four; right stays -1 when
  // nothing was drawn.
  int left = 200, right = -1, top = 200, bottom = -1;
  ForEachPixel([&](int px, int py) {
    if (scene.At(px, py) == kGrey) return;
    left = std::min(left, px);
    right = std::max(right, px);
    top = std::min(top, py);
    bottom = std::max(bottom, py);
  });
  ASSERT_GE(right, 0) << "no text drawn";
  EXPECT_NEAR((left + right) / 2.0, 100.0, 4.0);
  EXPECT_NEAR((top + bottom) / 2.0, 100.0, 5.0);
  EXPECT_GT(right - left, 20);
}

// The box of the pixels that are not the background.
struct Box {
  // A right of -1 means that nothing was drawn; callers check it before using the box.
  int left = 1000, right = -1, top = 1000, bottom = -1;
};
Box Drawn(const QtScene& scene) {
  Box b;
  ForEachPixel([&](int px, int py) {
    if (scene.At(px, py) == kGrey) return;
    b.left = std::min(b.left, px);
    b.right = std::max(b.right, px);
    b.top = std::min(b.top, py);
    b.bottom = std::max(b.bottom, py);
  });
  return b;
}

TEST(QtPicture, RotatedTextTurnsAboutItsTopLeftCorner) {
  const platform::FontSpec font{"Arial", 13, 400};
  QtScene level;
  level.picture.SetForeColour(kRed);
  level.picture.PrintRotated(20.0, 60.0, "Head 12.5", font, 0.0);  // top left at pixel (40, 80)
  const Box a = Drawn(level);
  ASSERT_GE(a.right, 0);
  EXPECT_GE(a.left, 40);
  EXPECT_GE(a.top, 80);
  EXPECT_GT(a.right - a.left, 2 * (a.bottom - a.top)) << "a line of text is wide";
  EXPECT_LE(a.bottom - a.top, 13) << "a cell 13 pixels high";
  // The glyphs in the fore colour (their edges smoothed towards the background).
  int reddish = 0;
  for (int py = a.top; py <= a.bottom; ++py)
    for (int px = a.left; px <= a.right; ++px) {
      const Colour c = level.picture.PixelColour(px, py);
      // The background has equal red and green, so it never counts; smoothed edges count once red
      // leads by more than 40.
      reddish += RedOf(c) > GreenOf(c) + 40;
    }
  EXPECT_GT(reddish, 20);

  // Turned a quarter counter-clockwise the text reads upwards, its lines to the right of the point.
  QtScene up;
  up.picture.SetForeColour(kRed);
  up.picture.PrintRotated(20.0, 60.0, "Head 12.5", font, 90.0);
  const Box b = Drawn(up);
  ASSERT_GE(b.right, 0);
  // The point is now the lower left corner of the text, so nothing may lie below row 80 or left of
  // column 40, give or take a pixel.
  EXPECT_LE(b.bottom, 81);
  EXPECT_GE(b.left, 39);
  EXPECT_GT(b.bottom - b.top, 2 * (b.right - b.left));
  EXPECT_NEAR(b.bottom - b.top, a.right - a.left, 2);
}

TEST(QtPicture, PixelColoursOfTheImage) {
  QtScene scene;
  scene.picture.Line(0.0, 50.0, 100.0, 50.0, kBlue);  // pixel row 100
  EXPECT_EQ(scene.picture.PixelColour(50, 100), kBlue);
  EXPECT_EQ(scene.picture.PixelColour(50, 90), kGrey);
  scene.picture.Line(0.0, 40.0, 100.0, 40.0, kRed);  // drawing goes on after a read
  EXPECT_EQ(scene.picture.PixelColour(50, 120), kRed);
  // One step outside each side in turn; 0 to 199 are the valid pixels.
  for (const auto& [px, py] : {std::pair{-1, 5}, {5, -1}, {200, 5}, {5, 200}})
    EXPECT_EQ(scene.picture.PixelColour(px, py), -1) << px << "," << py;
}

TEST(QtPicture, RectangleFillsCoverThePixelsOfTheirPolygon) {
  const platform::FillBrush solid{platform::FillBrush::Kind::Solid, 0, kBlue, {}};
  QtScene rectangle, polygon;
  // These corners are pixels, not map units. The second rectangle is listed the other way round,
  // so the direction must not matter.
  rectangle.picture.FillPolygon({{20, 30}, {120, 30}, {120, 90}, {20, 90}}, solid);
  rectangle.picture.FillPolygon({{150, 150}, {150, 190}, {190, 190}, {190, 150}}, solid);
  // The same rectangles with a corner more on a side: filled as polygons.
  polygon.picture.FillPolygon({{20, 30}, {70, 30}, {120, 30}, {120, 90}, {20, 90}}, solid);
  polygon.picture.FillPolygon({{150, 150}, {150, 170}, {150, 190}, {190, 190}, {190, 150}}, solid);
  EXPECT_TRUE(rectangle.picture.image() == polygon.picture.image());
  EXPECT_EQ(rectangle.At(20, 30), kBlue);
  EXPECT_EQ(rectangle.At(119, 89), kBlue);
  // The right edge is left out: 20 to 120 fills columns 20 to 119.
  EXPECT_EQ(rectangle.At(120, 60), kGrey);
}

// Drawing through the recording picture and replaying what it kept paints the same image as
// drawing on the Qt picture directly: the recording keeps every primitive.
void Replay(const std::vector<doubles::Primitive>& primitives, platform::Picture& picture) {
  using Kind = doubles::Primitive::Kind;
  // The order must be kept, because a style or width applies to the lines that follow it.
  for (const auto& p : primitives) {
    switch (p.kind) {
      case Kind::Line: picture.Line(p.x1, p.y1, p.x2, p.y2, p.colour); break;
      case Kind::Circle: picture.Circle(p.x1, p.y1, p.radius, p.colour); break;
      case Kind::Fill: picture.FillPolygon(p.points, p.brush); break;
      case Kind::Style: picture.SetDrawStyle(p.style); break;
      case Kind::Width: picture.SetDrawWidth(p.width); break;
      case Kind::Clear: picture.Clear(); break;
      case Kind::Refresh: picture.Refresh(); break;
      case Kind::Image: break;  // a recording picture's copies draw only on a recording picture
      case Kind::Print:
        picture.SetFontSize(p.fontSize);
        picture.SetForeColour(p.colour);
        // An empty face marks text that was printed plainly, without font and angle.
        if (p.font.face.empty()) {
          picture.Print(p.x1, p.y1, p.text);
        } else {
          picture.PrintRotated(p.x1, p.y1, p.text, p.font, p.angle);
        }
        break;
    }
  }
}

void DrawScene(const State& st) {
  const PolygonRecord ring = RingWithHole(st);
  modGeometry::PlotPolygon(st, ring, kBlue, 5, true, false, false, false);
  PolygonRecord other;
  for (auto [x, y] : {std::pair{5, 5}, {95, 20}, {60, 95}, {5, 5}})
    modGeometry::AddPolygonNode(st, other, x, y);
  modGeometry::PlotPolygon(st, other, RGB(0, 150, 0), -1, false, true, true, false);
  modGeometry::PlotPolygonNodes(st, other, 3.0, 1, false);
  modGeometry::PlotExtents(st, {97, 97, 3, 3}, RGB(255, 0, 255));
}

TEST(QtPicture, RecordingGivesTheSamePrimitives) {
  QtScene direct;
  DrawScene(direct.st);

  QtScene recorded;
  doubles::RecordingPicture recording(200, 200);
  // The same scale on both, so that the recorded coordinates fit the picture they are replayed on.
  recording.SetScale(recorded.picture.Scale());
  recorded.st.graphics.targets[1] = &recording;
  DrawScene(recorded.st);
  ASSERT_EQ(recording.Fills().size(), 1u);
  Replay(recording.primitives, recorded.picture);

  EXPECT_TRUE(direct.picture.image() == recorded.picture.image());
  int drawn = 0;
  ForEachPixel([&](int px, int py) { drawn += direct.At(px, py) != kGrey; });
  // Guards against two empty images passing as equal.
  EXPECT_GT(drawn, 1000);
}

}  // namespace
}  // namespace korvane
