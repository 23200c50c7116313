// The georeferenced image: the world file read and written in the order every GIS uses, the
// import with its checks (nothing replaced before the picture is accepted) and the picture's
// blend into the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../../engine/output/gdalsupport.h"
#include "drawing/modEditElementsDraw.h"
#include "drawing/modGeoreferenceDraw.h"
#include "gis/frmBasemap.h"
#include "gis/modGeoreference.h"
#include "headerimages.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// The corners gdalinfo reports for a picture with its world file.
struct Corners {
  double west = 0, north = 0, east = 0, south = 0;
};
// Runs gdalinfo and picks the two opposite corners out of its text, so a test that calls this
// first skips itself when GDAL is absent. The quotes in the command keep a file name with a blank,
// such as "air photo.png", in one piece. The checks are EXPECT and not ASSERT because an ASSERT
// can only return from a void function.
Corners GdalCorners(const fs::path& file) {
  const std::string text = gdalsupport::Run("gdalinfo '" + file.string() + "'");
  Corners c;
  std::smatch m;
  // One captured number with sign and exponent allowed. The blanks stay outside the group because
  // gdalinfo pads its columns.
  const std::string num = "\\s*([-+0-9.eE]+)";
  EXPECT_TRUE(std::regex_search(text, m, std::regex("Upper Left\\s*\\(" + num + "," + num + "\\)"))) << text;
  c.west = std::stod(m[1]);
  c.north = std::stod(m[2]);
  EXPECT_TRUE(std::regex_search(text, m, std::regex("Lower Right\\s*\\(" + num + "," + num + "\\)"))) << text;
  c.east = std::stod(m[1]);
  c.south = std::stod(m[2]);
  return c;
}

// A file of PNG bytes whose header gives its size (the images double reads only that).
std::string PngHeader(int width, int height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length 8 is given because the literal starts with zero bytes, at which a plain C string
  // would end. The four bytes before IHDR are the chunk's length, 13.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (int v : {width, height}) {
    // PNG stores its sizes with the high byte first: 300 is written as 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  }
  // Five more bytes fill the chunk's 13 after the 8 of width and height.
  return bytes + std::string(5, '\0');
}

// The fixture keeps two scratch folders apart: pictures holds what the user would choose, model
// receives the copies that an import makes. A test can thus tell a source from its copy, or choose
// the copy itself as the source.
struct Georeference : ::testing::Test {
  Georeference() {
    st().workspace.ModelDirectory = model.path();
    st().workspace.DefaultModelDirectory = pictures.path();
    st().platform.images = &images;
    // Model() refers to element 0, so the list needs its one entry before a test calls it.
    st().workspace.Models.resize(1);
    st().workspace.CurrentModelIndex = 0;
  }
  State& st() { return test.st; }
  ModelRecord& Model() { return st().workspace.Models[0]; }
  std::vector<std::string> Messages() const { return test.dialogs.Messages(); }
  void Import(const fs::path& picture) {
    // The choice is queued before the import runs, since the import takes it from the dialog
    // double while it is running. Questions that come before the file dialog need their answers
    // queued by the test itself.
    test.dialogs.QueueChoice(picture.string());
    modGeoreference::ImportGeorefImage(st());
  }
  // A picture of w x h pixels with a world file of the given lines beside it.
  fs::path Picture(const std::string& name, int w, int h, const std::string& world) {
    const fs::path file = pictures.path() / name;
    writeFile(file, PngHeader(w, h));
    // An empty text writes nothing and removes nothing, so a world file already beside the picture
    // stays in force.
    if (!world.empty()) writeFile(modGeoreference::WorldFileOf(file), world);
    return file;
  }

  testing_support::ScratchFolder model{false};
  testing_support::ScratchFolder pictures{false};
  doubles::TestState test;
  testing_fakes::HeaderImages images;
};

TEST_F(Georeference, APictureWithGdalsWorldFileImportsWithTheCornersGdalReports) {
  if (!testing_fakes::HaveGdal()) GTEST_SKIP() << "GDAL is not installed";
  const fs::path png = pictures.path() / "air photo.png";
  // 40 x 30 pixels of 2.5 units with the lower left corner at 1000, 500.
  ASSERT_TRUE(testing_fakes::MakePng(png, 40, 30, 1000.0, 500.0, 2.5, true));
  // Asked before the rename, because GDAL finds the placement of a PNG in the .wld file that the
  // rename takes away.
  const Corners gdal = GdalCorners(png);
  fs::rename(pictures.path() / "air photo.wld", pictures.path() / "air photo.tfw");

  Import(png);
  const GeorefImageRecord& image = st().model.GeorefImage;
  ASSERT_TRUE(image.Valid) << ::testing::PrintToString(Messages());
  EXPECT_DOUBLE_EQ(image.Extents.west, gdal.west);
  EXPECT_DOUBLE_EQ(image.Extents.north, gdal.north);
  EXPECT_DOUBLE_EQ(image.Extents.east, gdal.east);
  EXPECT_DOUBLE_EQ(image.Extents.south, gdal.south);
  // The record's order is north, east, west, south: 500 + 30 * 2.5 = 575 and 1000 + 40 * 2.5 =
  // 1100.
  EXPECT_EQ(image.Extents, (ExtentsRecord{575.0, 1100.0, 1000.0, 500.0}));
  EXPECT_EQ(image.Transparency, 20);
  // The copies in the model folder, the picture's record and the model's.
  EXPECT_EQ(image.ImagePath, (model.path() / "rastermap.png").string());
  EXPECT_EQ(readFile(model.path() / "rastermap.png"), readFile(png));
  EXPECT_EQ(readFile(model.path() / "rastermap.tfw"), readFile(pictures.path() / "air photo.tfw"));
  EXPECT_TRUE(Model().HasRaster);
  // The model's record keeps the path of the chosen picture, while ImagePath above names the copy
  // in the model folder.
  EXPECT_EQ(Model().RasterFile, png.string());
  EXPECT_EQ(Model().RasterExtents, image.Extents);
  // The properties, then the map zoomed to the picture and redrawn from its background.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(test.dialogs.shown.back().title, "Georferenced Image Properties");
  // The whole text is compared, so a changed label, order or number format in the properties fails
  // here.
  EXPECT_EQ(Messages()[0], "Filename: " + image.ImagePath +
                               "\nExtension: png\nGeoreferenced Image Extents:\n     N: 575\n     S: 500\n"
                               "     E: 1100\n     W: 1000\nX scale factor: 2.5\nY-scale factor: 2.5\n");
  // Only containment is asked for, which leaves the zoom free to add a margin or fit the window's
  // proportions.
  EXPECT_LE(st().view.ViewWindow.west, 1000.0);
  EXPECT_GE(st().view.ViewWindow.east, 1100.0);
  EXPECT_EQ(st().model.Solution.GridWindow, st().view.ViewWindow);
  const auto& calls = test.graphicsWindow.calls;
  // The redraw may stand anywhere in the list; only the button reset has a fixed place, at the
  // end.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Redraw ImportRasterMap"), calls.end());
  EXPECT_EQ(calls.back(), "ResetButtons");
}

TEST_F(Georeference, WithoutAWorldFileTheInstructionsComeAndADefaultFileIsMadeBesideThePicture) {
  // The whole extension gives way to "tfw"; the copy keeps the last three characters.
  const fs::path picture = Picture("photo.jpeg", 200, 100, "");
  // No answer is queued besides the file choice: the missing world file leads to a message, and
  // the import goes on with the default file.
  Import(picture);
  const fs::path world = pictures.path() / "photo.tfw";
  ASSERT_FALSE(Messages().empty());
  // The instructions have to be the first message, ahead of whatever the completed import shows.
  // The text names the file by its full path, so it is built from world.
  EXPECT_EQ(Messages()[0],
            "A Georeferencing (*.tfw) file does not exist for this image.\r\nPlease create a file named " +
                world.string() +
                " in the following format:\r\n   x_scale   \r\n   0         \r\n   0         \r\n   -y_scale  \r\n"
                "   x_centre  \r\n   y_centre  \r\nx_scale and y_scale are the size of a pixel in map units along x "
                "and y (the fourth line is negative for an image with north up); x_centre and y_centre are the map "
                "coordinates of the centre of the top-left pixel, not of its corner.\r\nPlease see the Korvane manual "
                "for details.\r\nIn the meantime, native image coordinates will be used");
  // The file made follows the lines the instructions show: x scale, the two rotation terms,
  // the negated y scale, then the top-left pixel.
  EXPECT_EQ(readFile(world), "1\n0\n0\n-1\n0.5\n-0.5\n");
  // One map unit a pixel, the top-left corner at the origin.
  EXPECT_TRUE(st().model.GeorefImage.Valid);
  // The centre of the first pixel at 0.5, -0.5 puts the corner at 0, 0; 200 x 100 pixels then
  // reach east to 200 and south to -100.
  EXPECT_EQ(st().model.GeorefImage.Extents, (ExtentsRecord{0.0, 200.0, 0.0, -100.0}));
  EXPECT_TRUE(fs::exists(model.path() / "rastermap.peg"));
  EXPECT_EQ(st().model.GeorefImage.Extension, "peg");
}

TEST_F(Georeference, MalformedWorldFilesAreRefusedWithTheirMessages) {
  struct Case {
    const char* name;
    std::string world;
    std::vector<std::string> messages;
    bool valid;
  };
  // ReadGeorefImageFiles takes the path without its extension and the extension apart, and the
  // messages are built on the same stem.
  const std::string base = (pictures.path() / "scan").string();
  const std::string format = base + ".tfw not in correct format";
  // A wrong shape or sign gives the bare format message, while a value that is no finite number is
  // quoted with its line. Rotation terms only warn and zero scales pass in silence, so both of
  // these leave a valid record. Lines after the sixth do not count.
  const std::vector<Case> cases = {
      {"blank first line", "\n0\n0\n-1\n0.5\n-0.5\n", {format}, false},
      {"two words on a line", "1\n0 0\n0\n-1\n0.5\n-0.5\n", {format}, false},
      {"fewer than six lines", "1\n0\n0\n-1\n", {format}, false},
      {"negative x scale", "-1\n0\n0\n-1\n0.5\n-0.5\n", {format}, false},
      {"south-up picture (a negative y scale)", "1\n0\n0\n1\n0.5\n-0.5\n", {format}, false},
      {"not a number", "1\n0\n0\nminusone\n0.5\n-0.5\n",
       {format + ": line 4 holds \"minusone\", which is not a number."}, false},
      {"a NaN scale", "nan\n0\n0\n-1\n0.5\n-0.5\n", {format + ": line 1 holds \"nan\", which is not a finite number."},
       false},
      {"a scale beyond the doubles", "1\n0\n0\n-1e999\n0.5\n-0.5\n",
       {format + ": line 4 holds \"-1e999\", which is not a finite number."}, false},
      {"a decimal comma", "0,5\n0\n0\n-1\n0.5\n-0.5\n", {format + ": line 1 holds \"0,5\", which is not a number."},
       false},
      {"rotation", "1\n2\n0\n-1\n0.5\n-0.5\nlater lines are ignored\n",
       {"Korvane Cannot currently rotate georeferenced images. Only translation and scaling will be applied"},
       true},
      {"zero scales", "0\n0\n0\n0\n10\n20\n", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog double collects messages over the whole test, so the list is emptied before each
    // case for the exact comparison below.
    test.dialogs.shown.clear();
    // Each case overwrites the same two files, so none of them may have an empty world text, or
    // the case before it would be read again.
    Picture("scan.png", 20, 10, c.world);
    // A new record for each case, so that Valid cannot be left over from an accepted one.
    GeorefImageRecord record;
    EXPECT_EQ(modGeoreference::ReadGeorefImageFiles(st(), record, base, "png"), c.valid);
    EXPECT_EQ(record.Valid, c.valid);
    EXPECT_EQ(Messages(), c.messages);
  }
  // The rotated file is placed as if its terms were 0; zero scales collapse it to its corner.
  GeorefImageRecord record;
  Picture("scan.png", 20, 10, "1\n2\n3\n-1\n0.5\n-0.5\n");
  ASSERT_TRUE(modGeoreference::ReadGeorefImageFiles(st(), record, base, "png"));
  // With both rotation terms dropped, 20 x 10 pixels of one unit run from 0, 0 to 20, -10.
  EXPECT_EQ(record.Extents, (ExtentsRecord{0.0, 20.0, 0.0, -10.0}));
  Picture("scan.png", 20, 10, "0\n0\n0\n0\n10\n20\n");
  ASSERT_TRUE(modGeoreference::ReadGeorefImageFiles(st(), record, base, "png"));
  // A scale of 0 makes the half-pixel shift and the size 0 as well, so west and east are both 10
  // and north and south both 20.
  EXPECT_EQ(record.Extents, (ExtentsRecord{20.0, 10.0, 10.0, 20.0}));
  // A missing picture or world file.
  test.dialogs.shown.clear();
  // Only the world file goes and the picture stays; the message names both files and does not say
  // which one is absent.
  fs::remove(base + ".tfw");
  EXPECT_FALSE(modGeoreference::ReadGeorefImageFiles(st(), record, base, "png"));
  EXPECT_EQ(Messages(), std::vector<std::string>{base + ".tfw or " + base + ".png does not exist"});
}

TEST_F(Georeference, WrittenWorldFilesAreReadBackAndByGdal) {
  const fs::path world = pictures.path() / "site.tfw";
  // The function is given the corner of the top-left pixel and writes its centre: 1000 + 2 / 2 =
  // 1001 and 800 - 0.5 / 2 = 799.75. The y scale goes in positive and is written negated.
  ASSERT_TRUE(modGeoreference::WriteTFWFile(st(), world, 2.0, 0.5, 1000.0, 800.0, 0.0, 0.0));
  EXPECT_EQ(readFile(world), "2\n0\n0\n-0.5\n1001\n799.75\n");
  // The empty text leaves the site.tfw just written in place, so the read below goes through the
  // function's own output.
  Picture("site.png", 40, 30, "");
  GeorefImageRecord record;
  ASSERT_TRUE(modGeoreference::ReadGeorefImageFiles(st(), record, (pictures.path() / "site").string(), "png"));
  // East is 1000 + 40 * 2 = 1080 and south 800 - 30 * 0.5 = 785; reading takes the half pixel off
  // again and returns to the corner that was written.
  EXPECT_EQ(record.Extents, (ExtentsRecord{800.0, 1080.0, 1000.0, 785.0}));
  EXPECT_DOUBLE_EQ(record.XTopLeft, 1000.0);
  EXPECT_DOUBLE_EQ(record.YTopLeft, 800.0);
  // A folder that is not there: the message, and false.
  EXPECT_FALSE(modGeoreference::WriteTFWFile(st(), pictures.path() / "none" / "x.tfw", 1, 1, 0, 0, 0, 0));
  EXPECT_EQ(Messages(), std::vector<std::string>{"An error has occured in module WriteTFWFile"});
  // The skip comes this late so that the round trip above is checked on machines without GDAL too.
  if (!testing_fakes::HaveGdal()) GTEST_SKIP() << "GDAL is not installed";
  const fs::path png = pictures.path() / "real.png";
  // Made without a world file, so the copy under the .wld name is the only placement that GDAL can
  // find. The pixel counts equal those of site.png, which lets the same corners be expected.
  ASSERT_TRUE(testing_fakes::MakePng(png, 40, 30, 0.0, 0.0, 1.0, false));
  fs::copy_file(world, pictures.path() / "real.wld");
  const Corners gdal = GdalCorners(png);
  EXPECT_DOUBLE_EQ(gdal.west, 1000.0);
  EXPECT_DOUBLE_EQ(gdal.north, 800.0);
  EXPECT_DOUBLE_EQ(gdal.east, 1080.0);
  EXPECT_DOUBLE_EQ(gdal.south, 785.0);
}

// Sets up two independent reasons to refuse one picture and then checks that the files, the record
// and the model's entry are all still those of the earlier import.
TEST_F(Georeference, APictureThatDoesNotFitIsRefusedAndTheEarlierImageStays) {
  // The model's image of an earlier import, and a DEM over 0..1000.
  writeFile(model.path() / "rastermap.png", "earlier picture");
  writeFile(model.path() / "rastermap.tfw", "earlier world file");
  GeorefImageRecord earlier;
  earlier.ImagePath = (model.path() / "rastermap.png").string();
  earlier.Valid = true;
  // In the record's order this is north 1000, east 1000, west 0, south 0, the same square as the
  // DEM below.
  earlier.Extents = {1000.0, 1000.0, 0.0, 0.0};
  st().model.GeorefImage = earlier;
  Model().HasRaster = true;
  Model().RasterFile = "earlier.png";
  Model().HasDEM = true;
  Model().DEMExtents = {1000.0, 1000.0, 0.0, 0.0};
  // A basemap never drawn far to the north; it is read for the check.
  const int b = st().model.Basemaps.Append();
  // Leaves the basemap without loaded data, so the import has to read the file itself; the Loaded
  // flag at the end of this part shows that it did.
  modEditElements::ClearMapData(st().model.Basemaps[b].MapData);
  // A two-point line from 0,90000 to 100,90100, which lies some 88000 units north of the new
  // picture.
  writeFile(frmBasemap::BasemapFile(st(), b), "\"far\",\"1\",-2\n0,90000\n100,90100\n");

  // 100 x 100 at 2000..2100: 1.5 widths of the picture away from the DEM; the picture is the
  // rectangle widened, so the DEM must come within 50.
  test.dialogs.QueueAnswer(platform::Answer::Yes);  // replace the earlier image
  // The half pixel turns 2000.5 into a west edge of 2000 and 2099.5 into a north edge of 2100.
  Import(Picture("new.png", 100, 100, "1\n0\n0\n-1\n2000.5\n2099.5\n"));
  // Both refusals are expected after the question: a basemap that does not fit must not keep the
  // DEM from being checked and reported.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "This model is already associated with a georeferenced image. Do you wish to replace?",
                "Georeferenced Image not in agreement with vector basemap extents. This may be due to a difference "
                "in coordinate systems. Will not import image. Import new vector basemap or start new model.",
                "Georeferenced Image not in agreement with DEM extents. This may be due to a difference in "
                "coordinate systems. Will not import image. Import new DEM or start new model."}));
  // The copies carry fixed names, so copying before the checks were done would have overwritten
  // these two files.
  EXPECT_EQ(readFile(model.path() / "rastermap.png"), "earlier picture");
  EXPECT_EQ(readFile(model.path() / "rastermap.tfw"), "earlier world file");
  EXPECT_TRUE(st().model.GeorefImage.Valid);
  EXPECT_EQ(st().model.GeorefImage.Extents, earlier.Extents);
  EXPECT_TRUE(Model().HasRaster);
  EXPECT_EQ(Model().RasterFile, "earlier.png");
  EXPECT_TRUE(st().model.Basemaps[0].MapData.Loaded);

  // No to the question changes nothing and asks for no file.
  test.dialogs.shown.clear();
  test.dialogs.QueueAnswer(platform::Answer::No);
  // Called directly and not through Import, which would queue a file choice that this path must
  // not ask for.
  modGeoreference::ImportGeorefImage(st());
  EXPECT_EQ(Messages().size(), 1u);
  // The queued No has been taken, so the one message above was the question itself.
  EXPECT_EQ(test.dialogs.UnusedAnswers(), 0u);
}

TEST_F(Georeference, ThePicturesOwnCopyIsReadAgainWithoutCopying) {
  // No basemap, DEM or element: no check at all, and the copy is its own source.
  writeFile(model.path() / "rastermap.png", PngHeader(10, 10));
  // The first pixel's centre lies half a unit inside the corner: west is -50001 and north 90001,
  // and ten pixels lead to -49991 and 89991.
  writeFile(model.path() / "rastermap.tfw", "1\n0\n0\n-1\n-50000.5\n90000.5\n");
  // Noted before the import; an unchanged time afterwards shows that the world file was not
  // written over itself.
  const auto before = fs::last_write_time(model.path() / "rastermap.tfw");
  Import(model.path() / "rastermap.png");
  EXPECT_TRUE(st().model.GeorefImage.Valid);
  EXPECT_EQ(st().model.GeorefImage.Extents, (ExtentsRecord{90001.0, -49991.0, -50001.0, 89991.0}));
  EXPECT_EQ(fs::last_write_time(model.path() / "rastermap.tfw"), before);
  const auto& progress = test.progressBar.calls;
  // The copying step announces itself on the progress bar, so the absence of its caption shows
  // that the step was passed over.
  EXPECT_EQ(std::count(progress.begin(), progress.end(), "show Copying Image files 0 100"), 0);
}

// The record is filled by hand, with no import and no world file on disk, so only the drawing is
// under test.
TEST_F(Georeference, TheMapBlendsThePictureAtItsPlaceAndOutlinesIt) {
  GeorefImageRecord& image = st().model.GeorefImage;
  writeFile(model.path() / "rastermap.png", PngHeader(50, 25));
  image.ImagePath = (model.path() / "rastermap.png").string();
  image.XScale = 2.0;
  image.YScale = 2.0;
  image.XTopLeft = 10.0;
  image.YTopLeft = 90.0;
  // Has to agree with the scales and the corner above: 10 + 50 * 2 = 110 and 90 - 25 * 2 = 40.
  image.Extents = {90.0, 110.0, 10.0, 40.0};
  image.Valid = true;
  modGraphicsOutput::DrawGeoreferencedImage(st());
  ASSERT_EQ(test.map.images.size(), 1u);
  const doubles::ImageDraw& drawn = test.map.images[0];
  EXPECT_EQ(drawn.file, image.ImagePath);
  // 204 is 80 percent of 255, the opacity left by a transparency of 20.
  EXPECT_EQ(drawn.alpha, 204);
  EXPECT_EQ(drawn.west, 10.0);
  EXPECT_EQ(drawn.north, 90.0);
  EXPECT_EQ(drawn.east, 110.0);
  EXPECT_EQ(drawn.south, 40.0);
  const auto lines = test.map.Lines();
  // One line for each side of the rectangle, all in the outline colour.
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& l : lines) EXPECT_EQ(l.colour, RGB(210, 0, 210));
  EXPECT_EQ(test.progressBar.calls, (std::vector<std::string>{"show Plotting Georeferenced Image 0 100",
                                                               "update 20", "hide"}));
  EXPECT_TRUE(Messages().empty());
  // A blend that fails, and a record not read, are reported.
  test.map.imageSucceeds = false;
  modGraphicsOutput::DrawGeoreferencedImage(st());
  image.Valid = false;
  modGraphicsOutput::DrawGeoreferencedImage(st());
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Unable to alphablend georeferenced base map: the map picture could not blend " +
                                image.ImagePath,
                            "Unable to alphablend georeferenced base map: the image and its world file have not "
                            "been read"}));
  EXPECT_EQ(test.map.images.size(), 2u);
}

TEST_F(Georeference, TheRectangleBeingEditedShowsThePictureInIt) {
  st().model.GeorefPicture = Picture("scan.png", 40, 30, "").string();
  SegmentRecord& corners = st().model.GeorefPoints;
  // Corner 0 is the lower right one and corner 1 the upper left, so the drawing has to sort them:
  // west is the smaller x, 20, and north the larger y, 50.
  corners.x = {70.0, 20.0};
  corners.y = {10.0, 50.0};
  corners.nDefined = 2.0;
  modEditElements::DrawElement(st(), ElementType::GeorefPoints, 0);
  EXPECT_TRUE(test.map.images.empty());  // not the picked object
  // These two calls make rectangle 0 the picked object, after which the same draw call blends the
  // picture.
  test.graphicsWindow.SetPickType(ElementType::GeorefPoints);
  test.graphicsWindow.SetPickInd(0);
  modEditElements::DrawElement(st(), ElementType::GeorefPoints, 0);
  ASSERT_EQ(test.map.images.size(), 1u);
  const doubles::ImageDraw& drawn = test.map.images[0];
  // Fainter than the 204 of an imported image, and not taken from an image record, as none is set
  // here.
  EXPECT_EQ(drawn.alpha, 100);
  EXPECT_EQ(drawn.west, 20.0);
  EXPECT_EQ(drawn.east, 70.0);
  EXPECT_EQ(drawn.north, 50.0);
  EXPECT_EQ(drawn.south, 10.0);
}

TEST_F(Georeference, APictureWithTheWorldFileOfItsOwnExtensionIsPlacedTheTfwComesFirst) {
  if (!testing_fakes::HaveGdal()) GTEST_SKIP() << "GDAL is not installed";
  const fs::path png = pictures.path() / "air photo.png";
  ASSERT_TRUE(testing_fakes::MakePng(png, 40, 30, 1000.0, 500.0, 2.5, true));
  // Taken while the .wld is still there, as the reference for the same placement under the other
  // name.
  const Corners gdal = GdalCorners(png);
  // The PNG world file as GIS programs name it.
  fs::rename(pictures.path() / "air photo.wld", pictures.path() / "air photo.pgw");
  // No .tfw exists at this point, so the search has to go on to the next name, made of the
  // extension's first and last letters and a w.
  EXPECT_EQ(modGeoreference::FindWorldFile(png), pictures.path() / "air photo.pgw");
  Import(png);
  const GeorefImageRecord& image = st().model.GeorefImage;
  ASSERT_TRUE(image.Valid) << ::testing::PrintToString(Messages());
  EXPECT_DOUBLE_EQ(image.Extents.west, gdal.west);
  EXPECT_DOUBLE_EQ(image.Extents.north, gdal.north);
  EXPECT_DOUBLE_EQ(image.Extents.east, gdal.east);
  EXPECT_DOUBLE_EQ(image.Extents.south, gdal.south);
  // The model keeps it under the name it reads again.
  EXPECT_EQ(readFile(model.path() / "rastermap.tfw"), readFile(pictures.path() / "air photo.pgw"));
  EXPECT_FALSE(fs::exists(pictures.path() / "air photo.tfw"));  // no default file made beside it

  // With a .tfw beside it as well, the .tfw places it.
  writeFile(pictures.path() / "air photo.tfw", "1\n0\n0\n-1\n0.5\n-0.5\n");
  // Both world files are present now, so this checks the order of the search and not just that
  // something is found.
  EXPECT_EQ(modGeoreference::FindWorldFile(png), pictures.path() / "air photo.tfw");
  // The first import left the model with a picture, so the second one asks before it replaces it.
  test.dialogs.QueueAnswer(platform::Answer::Yes);  // replace the model's picture
  Import(png);
  // The values are those of the .tfw: 40 x 30 pixels of one unit from the origin. The .pgw would
  // have given north 575 and east 1100.
  EXPECT_EQ(st().model.GeorefImage.Extents, (ExtentsRecord{0.0, 40.0, 0.0, -30.0}));
}

TEST_F(Georeference, TheWorldFileNamesOfAPictureInTheirOrder) {
  struct Case {
    const char* picture;
    std::vector<const char*> worlds;
  };
  // The order is tfw, then the first and last letters of the extension with a w, then the whole
  // extension with a w. For tif the second name is tfw again and is listed once. The letters keep
  // their case, so BMP gives BPw.
  const Case cases[] = {
      {"scan.png", {"scan.tfw", "scan.pgw", "scan.pngw"}},
      {"photo.jpeg", {"photo.tfw", "photo.jgw", "photo.jpegw"}},
      {"map.jpg", {"map.tfw", "map.jgw", "map.jpgw"}},
      {"map.tif", {"map.tfw", "map.tifw"}},
      {"old.BMP", {"old.tfw", "old.BPw", "old.BMPw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    std::vector<fs::path> expected;
    for (const char* w : c.worlds) expected.push_back(pictures.path() / w);
    EXPECT_EQ(modGeoreference::WorldFileNamesOf(pictures.path() / c.picture), expected);
  }
  // Found whatever the case of the world file's name.
  const fs::path picture = Picture("upper.png", 10, 10, "");
  // The picture is upper.png, so both the stem and the extension differ from it in case. The check
  // asks only that a file is found, not in which spelling its path comes back.
  writeFile(pictures.path() / "UPPER.PGW", "1\n0\n0\n-1\n0.5\n-0.5\n");
  EXPECT_FALSE(modGeoreference::FindWorldFile(picture).empty());
}

TEST_F(Georeference, APictureThatCannotBeBlendedSaysWhy) {
  GeorefImageRecord& image = st().model.GeorefImage;
  const fs::path png = model.path() / "rastermap.png";
  struct Case {
    const char* name;
    std::string bytes;
    double scale;
    bool valid;
    std::string reason;
  };
  // Each case spoils one thing and keeps the rest usable, so the reason shown can come from that
  // alone. With 1e308 the scale is itself a valid double, but 50 pixels of it go past the largest
  // one, about 1.8e308.
  const Case cases[] = {
      {"a zero pixel size", PngHeader(50, 25), 0.0, true, "its world file gives a pixel size of 0"},
      {"a pixel size of 1e308", PngHeader(50, 25), 1e308, true,
       "its world file gives a pixel size beyond the range of map coordinates"},
      {"not an image", "no picture here", 2.0, true, png.string() + " is not an image that can be read"},
      {"a record not read", PngHeader(50, 25), 2.0, false, "the image and its world file have not been read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test.dialogs.shown.clear();
    writeFile(png, c.bytes);
    // Set on the same record in each round, so all the fields that a case depends on are written
    // again.
    image.ImagePath = png.string();
    image.XScale = image.YScale = c.scale;
    image.XTopLeft = 10.0;
    image.YTopLeft = 90.0;
    image.Valid = c.valid;
    modGraphicsOutput::DrawGeoreferencedImage(st());
    // Exactly one message for each case: the first reason found ends the drawing.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Unable to alphablend georeferenced base map: " + c.reason});
  }
  // Checked once after the loop, since the map double keeps its draws from all the cases.
  EXPECT_TRUE(test.map.images.empty());  // nothing was blended
}

}  // namespace
}  // namespace korvane
