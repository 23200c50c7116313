// The result plots of a run of the engine built here on the river example, drawn on the Qt
// picture over a georeferenced picture of the area: every plot reaches the picture in its
// colour without a message. With KORVANE_PICTURES naming a folder, the picture is saved there.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "../modelfile/enginerun.h"
#include "drawing/modGeoreferenceDraw.h"
#include "drawing/modGraphicsOutputPosts.h"
#include "drawing/modGraphicsOutputResults.h"
#include "geometry/modGeometryExtents.h"
#include "platform/ui/qtimages.h"
#include "platform/ui/qtpicture.h"
#include "qt/pixelcount.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using window_test::PixelsOf;

TEST(ResultPlotsOnQt, HeadsStreamFunctionVectorsAndPathlinesOfARun) {
  // The river example solved, gridded and tracked in a folder of its own (a fraction of a second).
  testing_support::ScratchFolder run(false);
  const std::string folder = run.path().string();
  ASSERT_EQ(modelfile_test::RunEngineOn(
                run.path(), testing_support::readFile(std::filesystem::path(KORVANE_EXAMPLES_DIR) / "river" / "tovel.dat")),
            0);
  ASSERT_EQ(modelfile_test::StatusOfRun(run.path()), 1) << testing_support::readFile(run.path() / "debug.out");
  doubles::TestState t;
  State& st = t.st;
  st.workspace.ModelDirectory = folder;
  platform::QtPicture picture(800, 800);
  modGeometry::MakeSquareExtents(st.view.ViewWindow, {500.0, 600.0, -200.0, -500.0});
  const ExtentsRecord& v = st.view.ViewWindow;
  picture.SetScale({v.west, v.north, v.east - v.west, v.south - v.north});
  st.graphics.targets[1] = &picture;
  st.view.SymbolSize = (v.north - v.south) / 200.0;
  picture.Clear();
  // A picture of the area, 1600 x 2000 map units at 4 units a pixel, blended under the results.
  platform::QtImages images;
  st.platform.images = &images;
  QImage area(400, 500, QImage::Format_RGB32);
  area.fill(QColor(214, 230, 196));
  {
    QPainter painter(&area);
    painter.setPen(QPen(QColor(120, 170, 230), 10));
    for (int y = 0; y < 500; y += 5)  // the river's bend near x = 0
      painter.drawPoint(200 + static_cast<int>(30.0 / 4.0 * std::sin((1000.0 - 4.0 * y) / 1000.0 * 3.14159)), y);
    painter.setPen(QPen(QColor(190, 160, 120), 3));
    painter.drawLine(0, 400, 400, 380);
  }
  const std::filesystem::path image = std::filesystem::path(folder) / "area.png";
  area.save(QString::fromStdString(image.string()));
  GeorefImageRecord& record = st.model.GeorefImage;
  record.ImagePath = image.string();
  record.XScale = record.YScale = 4.0;
  record.XTopLeft = -800.0;
  record.YTopLeft = 1000.0;
  record.Valid = true;
  modGeoreference::ComputeGeorefExtents(st, record);
  modGraphicsOutput::DrawGeoreferencedImage(st);
  st.grids.HeadGrids[0].ContourColor = kBlack;
  modGraphicsOutput::PlotHeadContours(st);
  st.grids.StreamGrid.ContourColor = RGB(0, 150, 255);
  modGraphicsOutput::PlotStreamFunction(st);
  modGraphicsOutput::PlotFlowVectors(st);
  // The run's two wells, so that their capture zones take their colours.
  for (const auto& [x, y] : {std::pair{150.0, 100.0}, std::pair{250.0, -200.0}}) {
    WellRecord& well = st.model.Wells[st.model.Wells.Append()];
    well.X = x;
    well.Y = y;
    well.Radius = 0.3;
  }
  st.colours.CaptureZoneColors = true;
  modGraphicsOutput::PlotPathlines(st);
  modGraphicsOutput::PlotHeadErrors(st);
  modGraphicsOutput::PlotExtraction(st);
  modGraphicsOutput::PlotCumulativeExtraction(st);
  picture.Refresh();
  EXPECT_TRUE(t.dialogs.Messages().empty()) << ::testing::PrintToString(t.dialogs.Messages());
  // Each plot on the picture: the head contours in black, the stream function in blue, the
  // tracks of the particles in the pathline colour; the picture of the area shows beneath.
  const QImage& shown = picture.image();
  EXPECT_GT(PixelsOf(shown, kBlack), 2000);
  EXPECT_GT(PixelsOf(shown, RGB(0, 150, 255)), 2000);
  EXPECT_GT(PixelsOf(shown, st.colours.ParticleColor), 200);
  int meadow = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      meadow += c.green() > c.red() + 8 && c.green() > c.blue() + 20;  // the meadow's green, blended
    }
  EXPECT_GT(meadow, 50000);
  if (const char* out = std::getenv("KORVANE_PICTURES"))
    picture.image().save(QString::fromLocal8Bit((std::filesystem::path(out) / "mapinteract-river-results.png").c_str()));
}

}  // namespace
}  // namespace korvane
