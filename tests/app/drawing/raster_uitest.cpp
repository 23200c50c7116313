// The raster operations on the Qt picture: a flood blended over the map, and the kept
// background stretched to a later view, checked pixel by pixel.
#include <gtest/gtest.h>

#include "drawing/modGraphicsOutputRaster.h"
#include "platform/ui/qtpicture.h"
#include "teststate.h"

namespace korvane {
namespace {

constexpr Colour kRed = RGB(255, 0, 0);

struct QtRaster : ::testing::Test {
  doubles::TestState ts;
  platform::QtPicture map{100, 100};
  QtRaster() {
    ts.st.graphics.targets[1] = &map;
    map.SetScale({0, 100, 100, -100});
    ts.st.view.ViewWindow = {100, 100, 0, 0};
  }
  // The map white, then a red flood over all of it.
  void Flood(int alpha) {
    map.Clear();
    const auto before = map.CopyImage();
    ASSERT_NE(before, nullptr);
    platform::FillBrush red;
    red.colour = kRed;
    ASSERT_TRUE(map.FillPolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, red));
    modGraphicsOutput::PlotAsTransparency(ts.st, *before, alpha);
  }
};

TEST_F(QtRaster, AnOpaqueBlendCoversAllButTwoPixelsAtTheRightAndBottom) {
  Flood(255);
  EXPECT_EQ(map.PixelColour(0, 0), kRed);
  EXPECT_EQ(map.PixelColour(97, 97), kRed);
  for (int edge : {98, 99}) {
    EXPECT_EQ(map.PixelColour(edge, 50), kWhite) << edge;
    EXPECT_EQ(map.PixelColour(50, edge), kWhite) << edge;
  }
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

TEST_F(QtRaster, ATransparentBlendLeavesTheMapAndAHalfOneMixes) {
  Flood(0);
  EXPECT_EQ(map.PixelColour(50, 50), kWhite);
  Flood(150);
  const Colour mixed = map.PixelColour(50, 50);
  EXPECT_EQ(RedOf(mixed), 255);
  EXPECT_NEAR(GreenOf(mixed), 255 - 150, 2);  // white under 150/255 of red
}

TEST_F(QtRaster, ABackgroundShownAfterAZoomInByTwoIsTwiceAsLargeAndCentred) {
  platform::QtPicture picture(400, 400);
  ts.st.graphics.targets[1] = &picture;
  picture.SetScale({0, 100, 100, -100});
  picture.Clear();
  // A black square over world 40..60 (pixels 160 to 239).
  platform::FillBrush black;
  black.colour = kBlack;
  ASSERT_TRUE(picture.FillPolygon({{160, 160}, {240, 160}, {240, 240}, {160, 240}}, black));
  modGraphicsOutput::BackgroundCache cache;
  modGraphicsOutput::SetBackgroundImageToDC(ts.st, cache);

  picture.Clear();
  const ExtentsRecord zoomed{75, 75, 25, 25};
  modGraphicsOutput::DrawBackgroundImage(picture, cache.stored, zoomed, cache.image.get());
  // World 40..60 now spans pixels 120 to 279.
  for (int p : {121, 200, 278}) EXPECT_EQ(picture.PixelColour(p, 200), kBlack) << p;
  for (int p : {118, 281}) EXPECT_EQ(picture.PixelColour(p, 200), kWhite) << p;
  EXPECT_EQ(picture.PixelColour(200, 118), kWhite);
  EXPECT_EQ(picture.PixelColour(200, 121), kBlack);
}

}  // namespace
}  // namespace korvane
