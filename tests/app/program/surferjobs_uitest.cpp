// The program's Surfer jobs on this platform, as a modeller starts them from the menus of the
// program that main starts: a DXF drawing becomes a basemap drawn on the map, a USGS DEM the
// model's topography, and the layout of a solved model and of a section's results a page of
// PDF opened with the viewer; each model survives save and reopen.
#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../../converter/ogrfixtures.h"
#include "../gis/standinfixture.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "gis/frmBasemap.h"
#include "mapwindow/ui/frmGW_ContourInfoWindow.h"
#include "programrun.h"
#include "qt/windowtests.h"
#include "xsection/ui/frmViewXSectionWindow.h"
#include "xsection/ui/xsectionwindows.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using pellock::testing::HaveCommand;
using pellock::testing::Quoted;
using standin_tests::SortedVertices;
using namespace std::string_literals;


struct SurferJobs : program_tests::ProgramRun {
  void SetUp() override {
    for (const char* tool : {"ogr2ogr", "ogrinfo", "gdal_translate", "pdfinfo", "pdftoppm"})
      if (!HaveCommand(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  // The river example as the model River, in metres and days with its view, solved by Tovel,
  // opened from the command line.
  void OpenRiver() {
    fs::create_directories(folder);
    testing_support::writeFile(folder / "River.fwl",
                               "* The river example\n* KRVN unittim: 2\n* KRVN unitspc: 3\n* KRVN viewwin: 1100 700 -700 -1100\n* KRVN engine_: Tovel\n" +
                                   testing_support::readFile(fs::path(KORVANE_EXAMPLES_DIR) / "river" / "tovel.dat"));
    korvane->Start("\"" + (folder / "River.fwl").string() + "\"");
    ASSERT_EQ(st().workspace.ModelDirectory, folder);
    main().show();
    dialogs.shown.clear();
  }
  // The program started again on the saved model, as a user opens it the next day.
  void Reopen() {
    Menu("mnuFileControl", 2);
    korvane.reset();
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
    korvane->Start("\"" + (folder / "River.fwl").string() + "\"");
    main().show();
  }
  std::string Tool(const std::string& command) {
    const fs::path out = scratch.path() / "tool.txt";
    const int status = std::system((command + " > " + Quoted(out.string()) + " 2>&1").c_str());
    const std::string text = testing_support::readFile(out);
    EXPECT_EQ(status, 0) << command << "\n" << text;
    return text;
  }
  // Pixels of the colour on the map picture.
  int MapPixels(Colour c) {
    const QImage& image = map().picture().image();
    const QRgb wanted = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff);
    return count;
  }
  // File > Import DEM File... of a valley floor around the river, 100 m cells in UTM
  // coordinates, made a USGS DEM.
  void ImportValleyDem() {
    std::string asc = "ncols 12\nnrows 22\nxllcorner -600\nyllcorner -1100\ncellsize 100\nNODATA_value -9999\n";
    for (int row = 0; row < 22; ++row)
      for (int column = 0; column < 12; ++column)
        asc += std::to_string(20 + std::abs(column - 6) * 2 + row / 4) + (column < 11 ? " " : "\n");
    testing_support::writeFile(folder / "valley.asc", asc);
    Tool("gdal_translate -q -a_srs EPSG:32615 " + Quoted((folder / "valley.asc").string()) + " " +
         Quoted((folder / "valley.tif").string()));
    Tool("gdal_translate -q -of USGSDEM " + Quoted((folder / "valley.tif").string()) + " " +
         Quoted((folder / "valley.dem").string()));
    dialogs.QueueChoice((folder / "valley.dem").string());
    Menu("mnuImportDEM");
  }
  // The page of a PDF as an image, at 100 dots per inch.
  QImage Page(const fs::path& pdf) {
    const fs::path png = pdf.parent_path() / (pdf.stem().string() + "-page");
    Tool("pdftoppm -r 100 -png -singlefile " + Quoted(pdf.string()) + " " + Quoted(png.string()));
    return QImage(QString::fromStdString(png.string() + ".png"));
  }
  int Pages(const fs::path& pdf) {
    const std::string info = Tool("pdfinfo " + Quoted(pdf.string()));
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
  fs::path folder = models / "River";
};

TEST_F(SurferJobs, ADxfDrawingFromTheMenuIsABasemapOnTheMapThatSurvivesReopening) {
  OpenRiver();
  // Roads and fields beside the river.
  const fs::path geojson = folder / "plan.geojson", dxf = folder / "plan.dxf";
  testing_support::writeFile(geojson, R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-400,-900],[-150,-300.5],[-180,250],[-350,880]]}},
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-400,40],[450.25,60],[620,-20]]}},
{"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[200,300],[500,300],[500,650],[200,650],[200,300]]]}},
{"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[180,-700],[420,-640],[380,-380],[150,-420],[180,-700]]]}}
]})");
  Tool("ogr2ogr -f DXF " + Quoted(dxf.string()) + " " + Quoted(geojson.string()));

  // The stand-in converts the drawing in the program: no question whether Surfer is installed
  // and no warning that it may shut the program down, and the layouts stay on.
  dialogs.QueueChoice(dxf.string());
  dialogs.QueueInput("Roads and fields");
  Menu("mnuImportBaseMap");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  EXPECT_TRUE(main().menuAction("mnuSurferLayout")->isEnabled());
  ASSERT_EQ(st().model.Basemaps.Count(), 1);
  const BasemapRecord& basemap = st().model.Basemaps[0];
  EXPECT_EQ(basemap.Nickname, "Roads and fields");

  // The basemap holds the vertices that ogrinfo lists, and the map draws them.
  std::vector<std::pair<double, double>> listed = pellock::testing::OgrCoordinates(dxf);
  std::sort(listed.begin(), listed.end());
  ASSERT_EQ(listed.size(), 17u);
  EXPECT_EQ(SortedVertices(basemap.MapData), listed);
  EXPECT_GT(MapPixels(basemap.LineColor), 200);
  window_test::SavePicture(main(), "dxf-basemap-offscreen");

  Reopen();
  ASSERT_EQ(st().model.Basemaps.Count(), 1);
  // The nickname and the imported file come back as they were.
  EXPECT_EQ(st().model.Basemaps[0].Nickname, "Roads and fields");
  EXPECT_EQ(st().model.Basemaps[0].SourceFile, dxf.string());
  EXPECT_EQ(SortedVertices(st().model.Basemaps[0].MapData), listed);
  if (!korvane->mapWindow()->Checked("chkBaseMaps")) {
    auto* basemaps = qobject_cast<QAbstractButton*>(korvane->mapWindow()->controlWidget("chkBaseMaps"));
    ASSERT_NE(basemaps, nullptr);
    basemaps->click();
  }
  EXPECT_GT(MapPixels(st().model.Basemaps[0].LineColor), 200);
  // For a look at it in the program under a window manager.
  if (const char* pictures = std::getenv("KORVANE_PICTURES"))
    fs::copy(folder, fs::path(pictures) / "River", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TEST_F(SurferJobs, AUsgsDemFromTheMenuBecomesTheModelsTopography) {
  OpenRiver();
  ImportValleyDem();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});  // the stand-in converts it: no question
  ASSERT_NE(st().workspace.ActiveModel(), nullptr);
  EXPECT_TRUE(st().workspace.ActiveModel()->HasDEM);
  ASSERT_TRUE(st().grids.TopographyGrid.Loaded);
  EXPECT_GE(st().grids.TopographyGrid.NX(), 12);
  EXPECT_GE(st().grids.TopographyGrid.ZMin(), 20.0);
  EXPECT_LE(st().grids.TopographyGrid.ZMax(), 37.0);
  EXPECT_TRUE(korvane->mapWindow()->Checked("chkTopo"));

  Reopen();
  ASSERT_NE(st().workspace.ActiveModel(), nullptr);
  EXPECT_TRUE(st().workspace.ActiveModel()->HasDEM);
  // The imported file comes back as it was.
  EXPECT_EQ(st().workspace.ActiveModel()->DEMFile, (folder / "valley.dem").string());
  EXPECT_TRUE(st().grids.TopographyGrid.Loaded);
}

// A file that the stand-in refuses is reported with the reason after the Surfer error: the file
// and what is wrong with it. The model keeps no basemap or DEM of it.
TEST_F(SurferJobs, AFileTheStandInRefusesIsReportedWithTheReason) {
  OpenRiver();
  const std::string header = "ncols 1000000\nnrows 1000000\nxllcorner 500000\nyllcorner 4100000\ncellsize 30\n";
  const struct {
    const char* menu;
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"mnuImportBaseMap", "odd.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\nnan\n20\n2.0\n11\n3.0\n21\n4.0\n0\nENDSEC\n0\nEOF\n",
       "feature 0 of layer entities has a vertex that is not a finite number"},
      // GDAL's DXF reader would loop for ever on it.
      {"mnuImportBaseMap", "loop.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\r\0\n10\n0.0\n0\nENDSEC\n0\nEOF\n"s,
       "it is damaged at line 8: a carriage return without a line feed after it"},
      {"mnuImportDEM", "claims.dem", header + std::string(81 - header.size() - 4, ' ') + "1 2\n",
       "its header gives 1000000 by 1000000 nodes, more than the file can hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / c.name;
    testing_support::writeFile(file, c.bytes);
    dialogs.shown.clear();
    dialogs.QueueChoice(file.string());
    Menu(c.menu);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"An Error (Error 440) occured during communication with "
                                                           "Surfer\r\n" + file.string() + ": " + c.reason});
  }
  EXPECT_EQ(st().model.Basemaps.Count(), 0);
  ASSERT_NE(st().workspace.ActiveModel(), nullptr);
  EXPECT_FALSE(st().workspace.ActiveModel()->HasDEM);
  EXPECT_FALSE(fs::exists(folder / "basemap 1.bna"));
  EXPECT_FALSE(fs::exists(folder / "topo.grd"));
}

TEST_F(SurferJobs, TheLayoutOfTheSolvedRiverIsAPdfPageOpenedWithTheViewer) {
  // The example solved by the engine as it stands (its upper-case commands are the engine's),
  // then opened in the program.
  fs::create_directories(folder);
  fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "river" / "tovel.dat", folder / "tovel.dat");
  const std::string run = "cd " + Quoted(folder.string()) + " && " + Quoted(program_tests::EngineProgram()) +
                          " > console.txt 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0);
  ASSERT_EQ(program_tests::StatusOf(folder), "1");
  OpenRiver();
  // The heads contoured, and the heads and pathlines ticked on the map's list of results.
  Menu("mnuPlotHead");
  auto* results = qobject_cast<QListWidget*>(korvane->mapWindow()->controlWidget("lstResults"));
  ASSERT_NE(results, nullptr);
  results->item(0)->setCheckState(Qt::Checked);
  results->item(3)->setCheckState(Qt::Checked);
  dialogs.shown.clear();
  Menu("mnuSurferLayout");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});  // the stand-in lays it out: no question
  const fs::path pdf = folder / "Korvane Model Results.pdf";
  ASSERT_EQ(shell.opened, std::vector<fs::path>{pdf});
  EXPECT_EQ(Pages(pdf), 1);
  window_test::SaveCopy(pdf, "river-layout.pdf");
  // The page shows the head contours in their colour and the pathlines in theirs.
  const QImage page = Page(pdf);
  const auto pixels = [&](Colour c) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor p = page.pixelColor(x, y);
        count += std::abs(p.red() - RedOf(c)) + std::abs(p.green() - GreenOf(c)) + std::abs(p.blue() - BlueOf(c)) < 90;
      }
    return count;
  };
  EXPECT_GT(pixels(st().grids.HeadGrids[0].ContourColor), 300);
  EXPECT_GT(pixels(st().colours.ParticleColor), 100);

  // The section's results, exported from the cross-section viewer: its head grid never shown
  // there gives the message and keeps Surfer's own levels. Its layout is a page of its own
  // beside the plan's, which stays as it was.
  const std::string plan = testing_support::readFile(pdf);
  fs::copy_file(folder / "head.grd", folder / "XSectHead.grd");
  auto* exportButton = korvane->xsectionWindows().viewer.findChild<QPushButton*>("cmdExport");
  ASSERT_NE(exportButton, nullptr);
  dialogs.shown.clear();
  exportButton->click();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Head grid will not be imported to Surfer. Must display in Korvane first"});
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[1], folder / "Korvane Model Results (2).pdf");
  EXPECT_EQ(Pages(shell.opened[1]), 1);
  EXPECT_EQ(testing_support::readFile(pdf), plan);
}

// The topography drawn as a colour flood (Fill in its contour settings): the map floods the
// DEM's area in the greens of its ramp, and so does the layout in Surfer.
TEST_F(SurferJobs, ATopographyFloodOnTheMapIsFilledInTheLayout) {
  OpenRiver();
  ImportValleyDem();
  ASSERT_TRUE(korvane->mapWindow()->Checked("chkTopo"));
  const auto green = [](const QColor& p) { return p.green() > p.red() + 40 && p.green() > p.blue() + 40; };
  const auto greenShare = [&](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += green(image.pixelColor(x, y));
    return static_cast<double>(count) / (image.width() * image.height());
  };
  const double contoured = greenShare(map().picture().image());
  ASSERT_GT(contoured, 0.0);
  auto* settings = qobject_cast<QAbstractButton*>(korvane->mapWindow()->controlWidget("cmdTopoCont"));
  ASSERT_NE(settings, nullptr);
  settings->click();
  frmGW_ContourInfoWindow& dialog = korvane->mapWindow()->contourInfo();
  ASSERT_TRUE(dialog.chkFillContoursBox()->isVisible());
  dialog.chkFillContoursBox()->click();
  dialog.cmdDisplayButton()->click();
  // The DEM covers about a third of the square view (1100 m by 2100 m).
  const double flooded = greenShare(map().picture().image());
  EXPECT_GT(flooded, 0.25);
  EXPECT_GT(flooded, 10 * contoured);

  dialogs.shown.clear();
  Menu("mnuSurferLayout");
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(Pages(shell.opened[0]), 1);
  // The page's map holds the DEM's area filled with the bands' greens.
  EXPECT_GT(greenShare(Page(shell.opened[0])), 0.05);
  window_test::SaveCopy(shell.opened[0], "topography-flood-layout.pdf");
}

}  // namespace
}  // namespace korvane
