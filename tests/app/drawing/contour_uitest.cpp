// Contours and labels on the Qt picture: what the tracer draws lands on the right pixels.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/modGridOutputContours.h"
#include "gridfixture.h"
#include "platform/ui/qtpicture.h"
#include "teststate.h"

namespace korvane {
namespace {

// A Thiem well h = ln(r / 100) at (0.2, 0.3), 401 x 401 nodes over -100 .. 100, contoured on an
// 800 x 800 picture of the same square.
TEST(ContourOnQt, ThiemContourPixelsLieOnTheCircles) {
  doubles::TestState t;
  platform::QtPicture picture(800, 800);
  picture.SetScale({-100.0, 100.0, 200.0, -200.0});
  t.st.graphics.targets[1] = &picture;
  t.st.view.ViewWindow = {100.0, 100.0, -100.0, -100.0};
  const double xc = 0.2, yc = 0.3;
  GridRecord g = drawing_test::MakeGrid(401, 401, -100.0, 100.0, -100.0, 100.0,
                                        [&](double x, double y) { return std::log(std::hypot(x - xc, y - yc) / 100.0); });
  const std::vector<double> radii{10.0, 20.0, 40.0, 70.0};
  g.ContourMode = 2;
  g.ContourColor = RGB(0, 0, 255);
  // Levels at the logarithms of the radii: mode 2 spreads them evenly, so trace them through a
  // plot of one level each.
  for (const double r : radii) {
    g.ContourMin = std::log(r / 100.0);
    g.ContourMax = g.ContourMin + 1.0;
    g.ContourCount = 1;
    modGridOutput::PlotContours(t.st, g, 1);
  }
  const QImage& image = picture.image();
  int coloured = 0;
  double worst = 0.0;
  for (int py = 0; py < 800; ++py) {
    for (int px = 0; px < 800; ++px) {
      if (image.pixelColor(px, py) != QColor(0, 0, 255)) continue;
      ++coloured;
      // The pixel's centre in world units, and its distance in pixels from the nearest circle.
      const double x = -100.0 + (px + 0.5) / 4.0, y = 100.0 - (py + 0.5) / 4.0;
      const double r = std::hypot(x - xc, y - yc);
      double nearest = 1e9;
      for (const double radius : radii) nearest = std::min(nearest, std::fabs(r - radius) * 4.0);
      worst = std::max(worst, nearest);
    }
  }
  // Each circle is about 2 pi r 4 pixels round.
  EXPECT_GT(coloured, static_cast<int>(2.0 * std::numbers::pi * 140.0 * 4.0 * 0.9));
  EXPECT_LE(worst, 1.5);
}

// A labelled plot: the label shows in its colour over a blanked patch of the line.
TEST(ContourOnQt, LabelsBlankTheLineUnderThem) {
  doubles::TestState t;
  platform::QtPicture picture(400, 400);
  picture.SetScale({0.0, 100.0, 100.0, -100.0});
  t.st.graphics.targets[1] = &picture;
  GridRecord g = drawing_test::MakeGrid(101, 101, 0, 100, 0, 100, [](double, double y) { return y; });
  g.ContourMode = 1;
  g.ContourMin = 0.0;
  g.ContourMax = 100.0;
  g.Interval = 10.0;
  g.ShowLabels = true;
  g.ContourColor = RGB(200, 0, 0);
  modGridOutput::PlotContours(t.st, g, 1);
  const QImage& image = picture.image();
  // Along the line y = 10 (pixel row 360): red line pixels, and gaps where the six labels of
  // the level sit, each blanked over about 1.3 times the text's width.
  int red = 0, white = 0;
  for (int px = 0; px < 400; ++px) {
    const QColor c = image.pixelColor(px, 360);
    red += c == QColor(200, 0, 0);
    white += c == QColor(255, 255, 255);
  }
  EXPECT_GT(red, 150);
  EXPECT_GT(white, 30);
  // Between the labels the line is whole: from x 0 to 3 (pixels 0 .. 11).
  for (int px = 1; px < 12; ++px) EXPECT_EQ(image.pixelColor(px, 360), QColor(200, 0, 0)) << px;
}

}  // namespace
}  // namespace korvane
