// The map of a model with basemaps as a modeller sees it: after a resize, zoomed out, with
// labelled head contours, and saved and opened again. With KORVANE_PICTURES set the map window
// is saved at each step.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "drawing/modGraphicsOutputLabels.h"
#include "common/modGraphicsOutput.h"
#include "mapwindow/modZoom.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "programrun.h"
#include "qt/pixelcount.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using program_tests::ProgramRun;

constexpr Colour kFieldColour = RGB(40, 160, 40);
constexpr Colour kFieldEdgeColour = RGB(0, 90, 0);
constexpr Colour kRoadColour = RGB(200, 60, 0);

using window_test::PixelsOf;

// Pixels of a colour whose eight neighbours have it too: none on lines a pixel wide and where
// they cross, many on a patch of it.
int PatchPixelsOf(const QImage& image, Colour c) {
  const QRgb wanted = qRgb(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                           static_cast<int>((c >> 16) & 0xff)) & 0xffffff;
  const auto is = [&](int x, int y) { return (image.pixel(x, y) & 0xffffff) == wanted; };
  int count = 0;
  for (int y = 1; y + 1 < image.height(); ++y)
    for (int x = 1; x + 1 < image.width(); ++x)
      count += is(x - 1, y - 1) && is(x, y - 1) && is(x + 1, y - 1) && is(x - 1, y) && is(x, y) && is(x + 1, y) &&
               is(x - 1, y + 1) && is(x, y + 1) && is(x + 1, y + 1);
  return count;
}

// The Valley example with two basemaps: a filled one of small fields south of the river's
// valley and an open one of a road along its east side.
struct BasemapRun : ProgramRun {
  fs::path folder = models / "Valley";

  void Open() {
    fs::create_directories(folder);
    fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / "Valley.brl", folder / "Valley.brl");
    std::ifstream in(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / "Valley.fwl", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string model = text.str();
    const std::string engineTag = "* KRVN engine_: Tovel\n";
    const std::size_t at = model.find(engineTag);
    ASSERT_NE(at, std::string::npos);
    const std::string fill = std::to_string(kFieldColour), edge = std::to_string(kFieldEdgeColour),
                      road = std::to_string(kRoadColour);
    model.insert(at + engineTag.size(), "* KRVN Mapfile: fields.bna\n* KRVN Mapcolr: " + fill + " " + edge +
                                             " -1\n* KRVN Mapfile: road.bna\n* KRVN Mapcolr: " + road + " " + road +
                                             " 0\n");
    std::ofstream(folder / "Valley.fwl", std::ios::binary) << model;
    std::ofstream fields(folder / "basemap 1.bna", std::ios::binary);
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 3; ++j) {
        const double x = 303 + 90 * i, y = 117 + 90 * j;
        fields << "\"field\",\"" << i << "-" << j << "\",5\n"
               << x << "," << y << "\n" << x + 60 << "," << y << "\n" << x + 60 << "," << y + 60 << "\n"
               << x << "," << y + 60 << "\n" << x << "," << y << "\n";
      }
    }
    fields.close();
    std::ofstream(folder / "basemap 2.bna", std::ios::binary)
        << "\"road\",\"east\",-4\n850,50\n880,400\n860,700\n900,950\n";
    korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
    ASSERT_EQ(st().model.Basemaps.Count(), 2);
    main().show();
    korvane->mapWindow()->show();
    // Maps > Base Maps ticked, as a modeller shows them.
    auto* shown = korvane->mapWindow()->findChild<QAbstractButton*>("chkBaseMaps");
    ASSERT_NE(shown, nullptr);
    if (!shown->isChecked()) shown->click();
    QTest::qWait(50);
  }
  frm_GraphicsWindow& window() { return *korvane->mapWindow(); }
  const QImage& image() { return map().picture().image(); }
  void Save(const char* name) {
    if (const char* dir = std::getenv("KORVANE_PICTURES")) {
      QTest::qWait(50);
      window().grab().save(QString::fromStdString((fs::path(dir) / name).string()));
      if (std::getenv("DISPLAY") != nullptr) {
        const std::string root = "import -window root '" + (fs::path(dir) / (std::string("screen-") + name)).string() + "'";
        if (std::system(root.c_str()) != 0) ADD_FAILURE() << root;
      }
    }
  }
  // Points along a diagonal of a basemap's extents that have a pixel of colour c beside them:
  // a crossed extent box leaves every one of them.
  int DiagonalHits(int basemap, Colour c) {
    const ExtentsRecord e = st().model.Basemaps[basemap].MapData.Extents;
    const QRgb wanted = qRgb(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                             static_cast<int>((c >> 16) & 0xff)) & 0xffffff;
    int hits = 0;
    for (int k = 1; k < 40; ++k) {
      const double f = k / 40.0;
      const QPoint p = Pixel(e.west + f * (e.east - e.west), e.north + f * (e.south - e.north));
      bool hit = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const QPoint q = p + QPoint(dx, dy);
          if (image().rect().contains(q) && (image().pixel(q) & 0xffffff) == wanted) hit = true;
        }
      hits += hit;
    }
    return hits;
  }
};

TEST_F(BasemapRun, AfterAResizeTheMoveOverTheMapDrawsTheBasemapsWithoutBoxes) {
  Open();
  Save("map-opened.png");
  const int fields = PixelsOf(image(), kFieldColour);
  EXPECT_GT(fields, 100);
  EXPECT_GT(PixelsOf(image(), kRoadColour), 20);

  // The map window made larger: until the mouse moves over it the basemaps are boxes.
  QWidget* frame = window().parentWidget() != nullptr ? window().parentWidget() : &window();
  frame->resize(frame->width() + 160, frame->height() + 160);
  QTest::qWait(50);
  EXPECT_EQ(window().ScreenMode, 8);
  Save("map-resized.png");
  EXPECT_GT(DiagonalHits(0, kFieldEdgeColour), 30);  // the boxes stand in for the basemaps
  QTest::mouseMove(&map(), Pixel(500, 500));
  QTest::mouseMove(&map(), Pixel(510, 510));
  QTest::qWait(50);
  EXPECT_NE(window().ScreenMode, 8);
  Save("map-resized-moved.png");
  EXPECT_GT(PixelsOf(image(), kFieldColour), fields / 2);
  EXPECT_LT(DiagonalHits(0, kFieldEdgeColour), 15);  // no crossed box of the fields' extents

  // Zoom Out pressed until the model is a small part of the map: at every step the fields are
  // still the fields, not boxes of their extents, and show through the contouring grid's
  // lattice, which covers at most 60 percent of its window (at every cell it went solid grey).
  auto* zoomOut = window().findChild<QAbstractButton*>("cmdZoomOut");
  ASSERT_NE(zoomOut, nullptr);
  const ExtentsRecord grid = st().model.Solution.GridWindow;
  ASSERT_TRUE(window().ShowContourGrid);
  for (int k = 0; k < 8; ++k) {
    zoomOut->click();
    QTest::qWait(20);
    const double fieldSide = Pixel(60, 0).x() - Pixel(0, 0).x();
    const int fieldPixels = PixelsOf(image(), kFieldColour) + PixelsOf(image(), kFieldEdgeColour);
    EXPECT_GT(fieldPixels, 0) << "zoomed out " << k + 1;
    if (fieldSide >= 6) {
      EXPECT_GE(fieldPixels, 0.4 * 18 * fieldSide * fieldSide) << "zoomed out " << k + 1;
    }
    const QRect box(Pixel(grid.west, grid.north), Pixel(grid.east, grid.south));
    EXPECT_LE(PixelsOf(image().copy(box), st().colours.GridLineColor), 0.6 * box.width() * box.height())
        << "zoomed out " << k + 1;
  }
  Save("map-zoomed-out.png");

  // Back in, solved and contoured: the labels of the head contours, blanked in the colour they
  // cover, so that none stands on a patch of the fields' dark edge or of the lattice's grey,
  // which are lines a pixel wide.
  modZoom::ZoomToRectangle(st(), ExtentsRecord{1000, 1000, 0, 0}, true);
  ASSERT_EQ(SolveGridTrack(), "Simulation Complete");
  Menu("mnuPlotHead");
  QTest::qWait(50);
  Save("map-contours.png");
  EXPECT_GT(ContourPixels(), 100);
  EXPECT_LE(PatchPixelsOf(image(), kFieldEdgeColour), 4);
  EXPECT_LE(PatchPixelsOf(image(), st().colours.GridLineColor), 4);
}

// A head label beside a field's dark edge on the program's map: the pixel 2 to the right of and
// below its point is on the edge, and the label is still blanked in the colour most of it
// covers, never in the edge's (which made a dark patch of it).
TEST_F(BasemapRun, ALabelBesideAFieldsEdgeIsBlankedInTheColourItCovers) {
  Open();
  // A pixel of the west edge of the south-west field (x 303, y 117 to 177).
  QPoint edge = Pixel(298, 147);
  const QRgb dark = qRgb(0, 90, 0) & 0xffffff;
  while (edge.x() < Pixel(308, 147).x() && (image().pixel(edge) & 0xffffff) != dark) edge.rx()++;
  ASSERT_EQ(image().pixel(edge) & 0xffffff, dark) << "the edge's pixel";
  const platform::QtPicture& picture = map().picture();
  const platform::PictureScale s = picture.Scale();
  const double x = s.left + (edge.x() - 2) * s.width / picture.PixelWidth();
  const double y = s.top + (edge.y() - 2) * s.height / picture.PixelHeight();
  const int patchBefore = PatchPixelsOf(image(), kFieldEdgeColour);
  modGraphicsOutput::SetOutputTarget(st(), 1);
  modGraphicsOutput::DrawContourLabel(st(), map().picture(), "28.0", static_cast<float>(x), static_cast<float>(y),
                                      "Arial", 13, 400, 90, st().grids.HeadGrids[0].ContourColor);
  map().picture().Refresh();
  Save("map-label-beside-edge.png");
  EXPECT_LE(PatchPixelsOf(image(), kFieldEdgeColour), patchBefore + 4);
}

// Saved with the basemaps shown and opened again the next day: the basemaps are the same records
// (shown in the basemap list, their colours, fill and shapes), and ticking Maps > Base Maps,
// which a new or opened model starts with unticked, shows them as before.
TEST_F(BasemapRun, TheBasemapsShownSurviveASaveAndAReopen) {
  Open();
  const int fieldsShown = PixelsOf(image(), kFieldColour);
  ASSERT_GT(fieldsShown, 100);
  std::vector<BasemapRecord> saved;
  for (int i = 0; i < st().model.Basemaps.Count(); ++i) saved.push_back(st().model.Basemaps[i]);
  Menu("mnuFileControl", 2);  // File > Save Model

  korvane.reset();
  korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
  korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
  main().show();
  korvane->mapWindow()->show();
  QTest::qWait(50);
  ASSERT_EQ(st().model.Basemaps.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const BasemapRecord& b = st().model.Basemaps[i];
    EXPECT_TRUE(b.Visible) << i;
    EXPECT_EQ(b.FillColor, saved[static_cast<std::size_t>(i)].FillColor) << i;
    EXPECT_EQ(b.LineColor, saved[static_cast<std::size_t>(i)].LineColor) << i;
    EXPECT_EQ(b.Filled, saved[static_cast<std::size_t>(i)].Filled) << i;
    EXPECT_EQ(b.MapData.Polygons, saved[static_cast<std::size_t>(i)].MapData.Polygons) << i;
    EXPECT_EQ(b.MapData.Polylines, saved[static_cast<std::size_t>(i)].MapData.Polylines) << i;
  }
  auto* shown = window().findChild<QAbstractButton*>("chkBaseMaps");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->isChecked());
  EXPECT_EQ(PixelsOf(image(), kFieldColour), 0);
  shown->click();
  QTest::qWait(50);
  EXPECT_EQ(PixelsOf(image(), kFieldColour), fieldsShown);
  EXPECT_GT(PixelsOf(image(), kRoadColour), 20);
}

}  // namespace
}  // namespace korvane
