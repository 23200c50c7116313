// The georeferencing window's logic: the pixel corners of the rectangle, the corners dragged
// with the picture's proportions, and Finish writing the world file that GDAL reads as the
// rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../../engine/output/gdalsupport.h"
#include "fakecontrols.h"
#include "gis/frmGeoreference.h"
#include "gis/modGeoreference.h"
#include "headerimages.h"
#include "model/elementtypes.h"
#include "model/frmGeoreferenceCorners.h"
#include "model/modEditElementsNodes.h"
#include "common/modCommonFunctions.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

struct Georeferencing : ::testing::Test {
  Georeferencing() { st().platform.images = &images; }
  State& st() { return test.st; }
  std::vector<std::string> Messages() const { return test.dialogs.Messages(); }
  // A real 400 x 300 PNG when GDAL is there, else a file whose header says so.
  fs::path Picture() {
    const fs::path png = folder.path() / "scan.png";
    if (!testing_fakes::HaveGdal() || !testing_fakes::MakePng(png, 400, 300, 0, 0, 1, false)) {
      std::string bytes = "\x89PNG\r\n\x1a\n";
      bytes += std::string("\0\0\0\x0dIHDR\0\0\x01\x90\0\0\x01\x2c", 16);
      writeFile(png, bytes + std::string(5, '\0'));
    }
    st().model.GeorefPicture = png.string();
    return png;
  }
  void Corners(double x0, double y0, double x1, double y1) {
    SegmentRecord& p = st().model.GeorefPoints;
    p.x = {x0, x1};
    p.y = {y0, y1};
    p.nDefined = 2.0;
  }
  std::vector<std::string>& MapCalls() { return test.graphicsWindow.calls; }

  testing_support::ScratchFolder folder{false};
  doubles::TestState test;
  testing_fakes::HeaderImages images;
  frmGeoreference::GeoreferenceWindow window{test.st};
};

TEST_F(Georeferencing, TheAspectRatioIsHeightOverWidth) {
  Picture();
  EXPECT_DOUBLE_EQ(frmGeoreference::CalculatePicAspectRatio(st(), st().model.GeorefPicture), 0.75);
  EXPECT_DOUBLE_EQ(frmGeoreference::CalculatePicAspectRatio(st(), (folder.path() / "gone.png").string()), 1.0);
}

TEST_F(Georeferencing, ThePixelCornersFollowTheTurnOfTheRectangle) {
  struct Case {
    double dx, dy;
    std::array<int, 4> corners;
  };
  const Case cases[] = {
      {400, 300, {0, -300, 400, 0}},   // lower left to upper right
      {-400, 300, {400, -300, 0, 0}},  // lower right to upper left
      {400, -300, {0, 0, 400, -300}},  // upper left to lower right
      {-400, -300, {400, 0, 0, -300}},  // upper right to lower left
      {0, 300, {400, 0, 0, -300}},     // no width
  };
  for (const Case& c : cases) EXPECT_EQ(frmGeoreference::PixelCorners(c.dx, c.dy, 400, 300), c.corners);
}

TEST_F(Georeferencing, FinishWritesTheWorldFileOfTheRectangleWhicheverWayItWasDrawn) {
  const fs::path png = Picture();
  const fs::path world = folder.path() / "scan.tfw";
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    fs::remove(world);
    test.dialogs.shown.clear();
    MapCalls().clear();
    if (reversed)
      Corners(1400, 800, 1000, 500);
    else
      Corners(1000, 500, 1400, 800);
    window.Activate();
    EXPECT_TRUE(window.HasImage());
    EXPECT_EQ(window.PixelCaptions(), reversed ? (std::array<std::string, 4>{"400", "0", "0", "-300"})
                                               : (std::array<std::string, 4>{"0", "-300", "400", "0"}));
    EXPECT_EQ(window.MapTexts()[0], reversed ? "1400" : "1000");
    ASSERT_TRUE(window.Finish());
    EXPECT_EQ(readFile(world), "1\n0\n0\n-1\n1000.5\n799.5\n");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Georeferencing file created. You may now import this file as a basemap using the Import "
                              "Georeferenced Image File... menu command"});
    EXPECT_EQ(st().model.GeorefPoints.nDefined, 0.0);
    EXPECT_EQ(MapCalls().back(), "Redraw frmGeoref::OK");
  }
  if (!testing_fakes::HaveGdal()) GTEST_SKIP() << "GDAL is not installed";
  fs::copy_file(world, folder.path() / "scan.wld");
  const std::string info = gdalsupport::Run("gdalinfo '" + png.string() + "'");
  EXPECT_NE(info.find("Upper Left  (    1000.000,     800.000)"), std::string::npos) << info;
  EXPECT_NE(info.find("Lower Right (    1400.000,     500.000)"), std::string::npos) << info;
}

TEST_F(Georeferencing, FinishWritesTheWorldFileTheImportReads) {
  // Three- and four-letter extensions alike, trailing blanks of the path dropped.
  for (const char* name : {"scan.png", "photo.jpeg", "old.tif  "}) {
    SCOPED_TRACE(name);
    const fs::path picture = folder.path() / name;
    std::string trimmed = picture.string();
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    EXPECT_EQ(frmGeoreference::GeorefFileOf(picture.string()), modGeoreference::WorldFileOf(trimmed));
  }
  EXPECT_EQ(frmGeoreference::GeorefFileOf((folder.path() / "photo.jpeg").string()), folder.path() / "photo.tfw");
}

TEST_F(Georeferencing, AnExistingWorldFileIsOverwrittenOnlyAfterYes) {
  Picture();
  const fs::path world = folder.path() / "scan.tfw";
  writeFile(world, "earlier");
  Corners(0, 0, 400, 0);  // no height: a y scale of 0
  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Cancel}) {
    test.dialogs.QueueAnswer(answer);
    EXPECT_FALSE(window.Finish());
    EXPECT_EQ(readFile(world), "earlier");
    EXPECT_EQ(st().model.GeorefPoints.nDefined, 2.0);
  }
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(window.Finish());
  EXPECT_EQ(readFile(world), "1\n0\n0\n0\n0.5\n0\n");
  EXPECT_EQ(test.dialogs.shown[0].text,
            "This image already has a georeferencing information (.tfw) file associated with it. Do you wish to "
            "overwrite?");
  EXPECT_EQ(test.dialogs.shown[0].flags, platform::mb::YesNoCancel | platform::mb::DefaultButton2);
}

TEST_F(Georeferencing, AFailedWriteShowsItsErrorAndNoConfirmation) {
  Picture();
  fs::create_directory(folder.path() / "scan.tfw");  // a folder in the file's way
  Corners(0, 0, 400, 300);
  EXPECT_FALSE(window.Finish());
  EXPECT_EQ(Messages(), std::vector<std::string>{"An error has occured in module WriteTFWFile"});
  EXPECT_EQ(st().model.GeorefPoints.nDefined, 2.0);
  // A picture that cannot be read gives no file either.
  test.dialogs.shown.clear();
  st().model.GeorefPicture = (folder.path() / "gone.png").string();
  EXPECT_FALSE(window.Finish());
  EXPECT_FALSE(fs::exists(folder.path() / "gone.tfw"));
}

TEST_F(Georeferencing, DraggedCornersKeepThePicturesProportions) {
  Corners(100, 100, 500, 400);
  st().model.GeorefAspectRatio = 0.75;
  // Corner 1 to the left of corner 0 and above it goes below it: the sign of x - x0 holds.
  frmGeoreference::GeorefMoveCoords(st(), 1, 60, 150);
  EXPECT_EQ(st().model.GeorefPoints.x[1], 60.0);
  EXPECT_EQ(st().model.GeorefPoints.y[1], 70.0);
  // Corner 1 to the right and below: below by the ratio.
  frmGeoreference::GeorefMoveCoords(st(), 1, 500, 0);
  EXPECT_EQ(st().model.GeorefPoints.y[1], -200.0);
  // Corner 0 at or below corner 1 goes above by the ratio of its x offset.
  frmGeoreference::GeorefMoveCoords(st(), 0, 100, -500);
  EXPECT_EQ(st().model.GeorefPoints.y[0], -500.0);
  // Without the aspect the corner takes the point, cut to the coordinate format.
  window.AspectClicked(false);
  frmGeoreference::GeorefMoveCoords(st(), 0, 12.3456789, 45.6);
  EXPECT_NEAR(st().model.GeorefPoints.x[0], 12.3456789, 1e-2);
  EXPECT_EQ(st().model.GeorefPoints.y[0], modCommonFunctions::RoundToCoordFormat(st(), 45.6));
  EXPECT_FALSE(window.MaintainAspect());
  // Dragged on the map, as a node move of the rectangle.
  window.AspectClicked(true);
  const double x0 = st().model.GeorefPoints.x[0];
  const double y0 = st().model.GeorefPoints.y[0];
  modEditElements::MoveElementNode(st(), ElementType::GeorefPoints, 0, 1, 112.3456789, 1000);
  EXPECT_EQ(st().model.GeorefPoints.y[1], modCommonFunctions::RoundToCoordFormat(st(), y0 + (112.3456789 - x0) * 0.75));
}

TEST_F(Georeferencing, TypedCoordinatesMoveTheCornersAndEditingHandsTheRectangleToTheMap) {
  Corners(0, 0, 10, 10);
  doubles::ValueTextBox box("25");
  window.MapCoordChanged(3, box);
  EXPECT_EQ(st().model.GeorefPoints.y[1], 25.0);
  EXPECT_EQ(MapCalls().back(), "Redraw Georef::txtMapCoords");
  window.Cancel();
  EXPECT_EQ(st().model.GeorefPoints.nDefined, 0.0);
  EXPECT_EQ(MapCalls().back(), "Redraw frmGeoref::OK");
  MapCalls().clear();
  window.EditPointsManually();
  EXPECT_EQ(MapCalls(), (std::vector<std::string>{"SetScreenmode 2", "SetPickType 802"}));
  EXPECT_EQ(test.graphicsWindow.pickInds.back(), 0);
  // Without the picture the captions stay as they were.
  window.Activate();
  EXPECT_FALSE(window.HasImage());
  EXPECT_EQ(window.PixelCaptions()[0], "");
}

}  // namespace
}  // namespace korvane
