// Point symbols on the Qt drawing target; symbol 10, a flag glyph, is our own vector shape.
#include <cmath>

#include <QImage>

#include <gtest/gtest.h>

#include "geometry/modGeometryPoint.h"
#include "platform/ui/qtpicture.h"
#include "state/state.h"

namespace korvane {
namespace {

using platform::QtPicture;

constexpr Colour kBlue = RGB(0, 0, 255);

// A 200 x 200 picture of the world square 0..100, north up, on white.
struct FlagScene {
  QtPicture picture{200, 200};
  State st;
  FlagScene() {
    picture.SetScale({0.0, 100.0, 100.0, -100.0});
    st.graphics.targets[1] = &picture;
    st.graphics.OutputTarget = 1;
    st.view.ViewWindow = {100, 100, 0, 0};
  }
  bool Painted(int px, int py) const {
    const QColor c = picture.image().pixelColor(px, py);
    return c != QColor(255, 255, 255);
  }
};

TEST(FlagSymbol, LooksLikeAFlagOnAPole) {
  FlagScene scene;
  // The glyph's measures: the letter "H" at size 9, in pixels.
  scene.picture.SetFontSize(9);
  const double w = std::fabs(scene.picture.TextWidth("H")) * 2.0;
  const double h = std::fabs(scene.picture.TextHeight("H")) * 2.0;
  ASSERT_GT(w, 4.0);
  ASSERT_GT(h, 8.0);

  modGeometry::PlotPointSymbol(scene.st, {50, 50}, kBlue, 10, 1.0, false, false);
  // Pixel of a point of the glyph box (fractions of the letter's width and height from the
  // box's top-left corner, a fifth of a width left of the point and 0.7 of a height above it).
  const auto at = [&](double fx, double fy) {
    return scene.Painted(static_cast<int>(std::floor(100.0 + (fx - 0.2) * w)),
                         static_cast<int>(std::floor(100.0 + (fy - 0.7) * h)));
  };
  EXPECT_TRUE(at(0.75, 0.3));   // the cloth
  EXPECT_TRUE(at(1.1, 0.3));
  EXPECT_TRUE(at(0.22, 0.7));   // the pole at the point
  EXPECT_TRUE(at(0.22, 0.3));
  EXPECT_FALSE(at(0.8, 0.75));  // below the cloth, right of the pole
  EXPECT_FALSE(at(1.0, 0.85));
  EXPECT_FALSE(at(-0.1, 0.5));  // left of the pole
  EXPECT_FALSE(at(0.5, -0.15)); // above the cloth

  // The painted pixels: all blue, a box wider than the pole and taller than the cloth, and
  // about half of it filled (the cloth's top half and the pole below it).
  int count = 0, minX = 200, maxX = -1, minY = 200, maxY = -1;
  for (int py = 0; py < 200; ++py) {
    for (int px = 0; px < 200; ++px) {
      if (!scene.Painted(px, py)) continue;
      EXPECT_EQ(scene.picture.image().pixelColor(px, py), QColor(0, 0, 255));
      ++count;
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
    }
  }
  const int boxW = maxX - minX + 1, boxH = maxY - minY + 1;
  EXPECT_NEAR(boxW, 1.13 * w, 2.0);
  EXPECT_NEAR(boxH, 0.88 * h, 2.0);
  EXPECT_GT(count, boxW * boxH * 3 / 10);
  EXPECT_LT(count, boxW * boxH * 7 / 10);
  // The pole runs unbroken from the cloth to its foot (0.18 of a height below the point; the
  // row the foot's edge rounds into may or may not be filled, whatever the font's size).
  const int poleX = static_cast<int>(std::floor(100.0 + (0.22 - 0.2) * w));
  const int lastRow = static_cast<int>(std::floor(100.0 + 0.18 * h)) - 1;
  for (int py = static_cast<int>(100.0 + (0.55 - 0.7) * h); py <= lastRow; ++py)
    EXPECT_TRUE(scene.Painted(poleX, py)) << py;
}

}  // namespace
}  // namespace korvane
