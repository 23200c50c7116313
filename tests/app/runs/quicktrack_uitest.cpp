// Quick tracking drawn on the Qt picture of the map: paths to a well in uniform flow plus the
// well's radial inflow, forward in red and backward in green. With KORVANE_PICTURES set the
// picture is saved there.
#include <QColor>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdlib>

#include "checkfixture.h"
#include "drawing/modEditElementsDraw.h"
#include "formats/surfergrid.h"
#include "platform/ui/qtpicture.h"
#include "runs/frmEngine_Tracking.h"

namespace korvane::checktests {
namespace {

int PixelsOf(const QImage& image, Colour colour) {
  const QColor wanted = platform::ToQColor(colour);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == wanted) ++n;
  return n;
}

TEST_F(CheckTest, QuickTrackPathsOnTheMap) {
  platform::QtPicture picture(500, 500);
  picture.SetScale({0.0, 1000.0, 1000.0, -1000.0});
  picture.Clear();
  st.graphics.targets[1] = &picture;
  st.view.SymbolSize = 5.0;
  st.model.Aquifer.Thickness = 10.0;
  // Uniform flow of 1 along x and a well of 2000 at (600, 500).
  const auto q = [](bool xComponent) {
    return [=](double x, double y) {
      const double dx = x - 600, dy = y - 500, r2 = dx * dx + dy * dy;
      const double radial = r2 == 0.0 ? 0.0 : -2000.0 / (2 * 3.14159265358979) * (xComponent ? dx : dy) / r2;
      return (xComponent ? 1.0 : 0.0) + radial;
    };
  };
  for (const auto& [name, f] : {std::pair{"Qx.grd", q(true)}, std::pair{"Qy.grd", q(false)}}) {
    tovel::NodeGrid g;
    g.columns = g.rows = 101;
    g.xmax = g.ymax = 1000.0;
    for (int j = 0; j < 101; ++j)
      for (int i = 0; i < 101; ++i) g.values.push_back(f(10.0 * i, 10.0 * j));
    g.zmin = -100;
    g.zmax = 100;
    ASSERT_TRUE(tovel::surfer::WriteAsciiGrid(folder.path() / name, g));
  }
  tovel::NodeGrid head;
  head.columns = head.rows = 2;
  head.xmax = head.ymax = 1000.0;
  head.values.assign(4, 50.0);
  ASSERT_TRUE(tovel::surfer::WriteAsciiGrid(folder.path() / "Head.grd", head));
  const int w = modElementRecords::AppendRecord(st, Well);
  st.model.Wells[w].X = 600;
  st.model.Wells[w].Y = 500;
  modEditElements::DrawElement(st, Well, w);
  for (int k = 0; k < 9; ++k) frmEngine_Tracking::QuickTrack(st, 100, 100 + 100 * k, false, frmEngine_Tracking::kForward);
  frmEngine_Tracking::QuickTrack(st, 590, 560, false, 2);
  const QImage& image = picture.image();
  EXPECT_GT(PixelsOf(image, 0xFF), 200);
  EXPECT_GT(PixelsOf(image, 0xFF00), 20);
  if (const char* folder = std::getenv("KORVANE_PICTURES")) image.save(QString(folder) + "/quicktrack-paths.png");
}

}  // namespace
}  // namespace korvane::checktests
