// The markers of the model check on the Qt picture of the map: a model with a crossing, a
// zero-length segment, differing heads at a shared node and a node below the aquifer base,
// drawn and then checked. With KORVANE_PICTURES set the picture is saved there.
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>

#include "checkfixture.h"
#include "drawing/modEditElementsDraw.h"
#include "platform/ui/qtpicture.h"

namespace korvane::checktests {
namespace {

class Markers : public CheckTest {};

int PixelsOf(const QImage& image, Colour colour) {
  const QColor wanted = platform::ToQColor(colour);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == wanted) ++n;
  return n;
}

TEST_F(Markers, ShowInTheirColoursOnTheMap) {
  platform::QtPicture picture(400, 400);
  picture.SetScale({0.0, 100.0, 100.0, -100.0});
  picture.Clear();
  st.graphics.targets[1] = &picture;

  AddRiver({{10, 50}, {90, 50}}, {12, 11});                         // crossed by the boundary
  AddNoFlow({{50, 20}, {50, 80}});
  AddRiver({{20, 85}, {20, 85}, {60, 85}}, {12, 12, 11});           // a zero-length segment
  AddRiver({{70, 20}, {80, 10}, {90, 15}}, {10, 9, 8});             // its first node on the lake's
  AddLake({{70, 20}, {60, 20}, {60, 30}, {70, 30}}, 10.5);
  AddRiver({{15, 15}, {30, 25}, {40, 20}}, {-1, 5, 4});             // its first node below the base
  for (int i = 0; i < 6; ++i) t.dialogs.QueueAnswer(platform::Answer::No);
  for (int type : {River, NoFlow, Lake})
    ForElementArray(st.model, type, [&](auto& array) {
      for (int i = 0; i < array.Count(); ++i) modEditElements::DrawElement(st, type, i);
    });

  Check();

  const QImage& image = picture.image();
  EXPECT_GT(PixelsOf(image, RGB(125, 0, 0)), 10);
  EXPECT_GT(PixelsOf(image, RGB(0, 200, 0)), 10);
  EXPECT_GT(PixelsOf(image, RGB(0, 0, 200)), 10);
  EXPECT_GT(PixelsOf(image, RGB(255, 0, 255)), 10);
  if (const char* folder = std::getenv("KORVANE_PICTURES")) image.save(QString(folder) + "/modelcheck-markers.png");
}

}  // namespace
}  // namespace korvane::checktests
