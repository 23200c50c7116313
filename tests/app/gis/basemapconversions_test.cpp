// The basemap conversions: BNA lines into the shapefile ConvertedBNA, read back by GDAL's
// ogrinfo, and BBM binary basemaps into BNA text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../../converter/ogrfixtures.h"
#include "gis/modGraphicsOutputConvert.h"
#include "scratch.h"
#include "teststate.h"

namespace {

using namespace korvane;
namespace fs = std::filesystem;
namespace go = modGraphicsOutput;
using pellock::testing::HaveCommand;
using pellock::testing::Quoted;

// Gives each test its own program and data folders and points the state at them. Conversions go to
// the program folder first, so Base() lies there; the data folder is the fallback. The folders are
// declared before the state and so exist when the constructor body reads their paths.
struct Conversion : ::testing::Test {
  Conversion() {
    st().workspace.ProgramFolder = program.path();
    st().workspace.UserDataFolder = data.path();
    st().workspace.ModelDirectory = program.path();
  }
  State& st() { return test.st; }
  std::vector<std::string> Messages() const { return test.dialogs.Messages(); }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = program.path() / name;
    testing_support::writeFile(file, text);
    return file;
  }
  // The path has no extension. It is returned by value, so the tests can append .shp, .shx or .dbf
  // with concat without changing anything shared.
  fs::path Base() const { return program.path() / "ConvertedBNA"; }

  testing_support::ScratchFolder program{false};
  testing_support::ScratchFolder data{false};
  doubles::TestState test;
};

// What ogrinfo lists of the shapefile: its feature count, the KRVN_ID of every feature and
// the coordinates of every line.
struct OgrListing {
  // The -1 stays when ogrinfo fails or prints no count, which keeps an unreadable shapefile apart
  // from a readable one with 0 features.
  int features = -1;
  std::vector<int> ids;
  std::vector<std::pair<double, double>> xy;
};

// Runs ogrinfo with its output sent to listing.txt beside the shapefile, then picks the count and
// the ids out of the text line by line. The coordinates come from the shared OGR helper.
OgrListing ReadWithOgrinfo(const fs::path& shp) {
  OgrListing listing;
  const fs::path text = shp.parent_path() / "listing.txt";
  const std::string command = "ogrinfo -al " + Quoted(shp.string()) + " > " + Quoted(text.string()) + " 2>&1";
  // A non-zero exit returns the untouched listing, so the caller's check of the feature count
  // fails with -1.
  if (std::system(command.c_str()) != 0) return listing;
  for (const std::string& line : testing_support::readLines(text)) {
    // rfind with position 0 matches at the start of the line only. The prefix is 15 characters
    // long, so the number begins at 15.
    if (line.rfind("Feature Count: ", 0) == 0) listing.features = std::stoi(line.substr(15));
    // The id is searched for anywhere in the line because ogrinfo indents attributes; its value
    // starts 20 characters after the match, the length of the search text.
    const std::size_t id = line.find("KRVN_ID (Integer) = ");
    if (id != std::string::npos) listing.ids.push_back(std::stoi(line.substr(id + 20)));
  }
  listing.xy = pellock::testing::OgrCoordinates(shp);
  return listing;
}

TEST_F(Conversion, EachSegmentOfALineIsARecordFromItsEndVertex) {
  // The written shapefile is judged through ogrinfo, so without that tool there is nothing to
  // compare.
  if (!HaveCommand("ogrinfo")) GTEST_SKIP() << "GDAL's tools not installed";
  // A first line of two vertices gives segment 0; the four vertices of the second, cut at
  // commas and at blanks in one file, give segments 1, 2 and 3.
  const fs::path bna = Write("map.bna",
                             "\"first\",\"\",-2\n0,0\n1,0\n"
                             "\"second\",\"\",-4\n10,10\n20 10\n20,30.5\n  40   30.5  \n"
                             "\"site\",\"\",1\n5,5\n");
  go::ConvertBNAToShapefile(st(), bna);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Conversion complete. The BNA file has been converted into " +
                                                 (Base().string() + ".shp")});
  const OgrListing listing = ReadWithOgrinfo(fs::path(Base()).concat(".shp"));
  EXPECT_EQ(listing.features, 4);
  // The ids run on from one BNA line to the next instead of starting again at 0.
  EXPECT_EQ(listing.ids, (std::vector<int>{0, 1, 2, 3}));
  // Two coordinates per record, the end vertex first: the segment from (0, 0) to (1, 0) reads back
  // as (1, 0), (0, 0). A line of n vertices gives n - 1 records, so 2 and 4 vertices make 1 + 3 =
  // 4, and the point "site" adds none.
  const std::vector<std::pair<double, double>> expected = {{1, 0},     {0, 0},     {20, 10}, {10, 10},
                                                           {20, 30.5}, {20, 10}, {40, 30.5}, {20, 30.5}};
  EXPECT_EQ(listing.xy, expected);
  EXPECT_TRUE(fs::exists(fs::path(Base()).concat(".shx")));
}

TEST_F(Conversion, PointsAndEllipsesGiveNoRecords) {
  if (!HaveCommand("ogrinfo")) GTEST_SKIP() << "GDAL's tools not installed";
  // A header code of 1 starts points and a code of 2 an ellipse, its centre followed by its radii.
  // Only negative codes, which start lines, lead to records. The last file has no text at all.
  const char* const files[] = {
      "\"a\",\"\",1\n1,2\n3,4\n",
      "\"e\",\"\",2\n10,20\n5,3\n\"f\",\"\",2\n1,1\n2 2\n",
      "",
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    test.dialogs.shown.clear();
    const fs::path bna = Write("points.bna", text);
    go::ConvertBNAToShapefile(st(), bna);
    const OgrListing listing = ReadWithOgrinfo(fs::path(Base()).concat(".shp"));
    // A count of 0 and not -1 shows that a valid shapefile was written although it holds nothing.
    EXPECT_EQ(listing.features, 0);
    EXPECT_EQ(listing.ids, std::vector<int>{});
    EXPECT_EQ(Messages().back(), "Conversion complete. The BNA file has been converted into " + Base().string() + ".shp");
    // An empty file is reported first and the conversion still runs to its closing message, so
    // this case shows two messages.
    if (*text == '\0') {
      EXPECT_EQ(Messages().front(), bna.string() + " is empty");
    }
  }
}

TEST_F(Conversion, ALineOfAnotherFormStopsTheConversionWithoutATable) {
  // One fault per file. In the second and fourth files good vertices come before the bad line, so
  // the fault is met after the conversion has begun.
  const char* const files[] = {
      "\"c\",\"\",2\n10,20\n5\n",               // a circle with a one-word radius
      "\"l\",\"\",-3\n1,2\n3,4\n5,6,7\n",       // three words
      "\"l\",\"\",x\n1,2\n",                    // a code that is not a number
      "\"l\",\"\",-2\n1,2\nx,4\n",              // a coordinate that is not a number
      "1,2\n3,4\n",                             // vertices before any header
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    test.dialogs.shown.clear();
    // Removing the table first means that a .dbf found below could only come from this conversion.
    fs::remove(fs::path(Base()).concat(".dbf"));
    const fs::path bna = Write("bad.bna", text);
    go::ConvertBNAToShapefile(st(), bna);
    // The whole list is compared, so a closing "Conversion complete" after the fault would fail
    // here.
    EXPECT_EQ(Messages(), std::vector<std::string>{bna.string() + " is not in the proper format"});
    // A stopped conversion leaves its .shp behind; the missing .dbf is what tells it from a
    // finished one.
    EXPECT_TRUE(fs::exists(fs::path(Base()).concat(".shp")));
    EXPECT_FALSE(fs::exists(fs::path(Base()).concat(".dbf")));
  }
  test.dialogs.shown.clear();
  go::ConvertBNAToShapefile(st(), program.path() / "gone.bna");
  EXPECT_EQ(Messages(), std::vector<std::string>{(program.path() / "gone.bna").string() + " does not exist"});
}

TEST_F(Conversion, AProgramFolderThatCannotBeWrittenSendsTheShapefileToTheDataFolder) {
  // Permission bits do not hold root back, so under root the write would succeed and the fallback
  // would not be reached.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  const fs::path bna = Write("map.bna", "\"l\",\"\",-2\n0,0\n1,1\n");
  // Read and search rights stay, so map.bna can still be opened; what fails is creating a new file
  // in the folder.
  fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec);
  go::ConvertBNAToShapefile(st(), bna);
  // The rights come back before any check, so a failing expectation cannot leave the folder
  // locked.
  fs::permissions(program.path(), fs::perms::owner_all);
  const fs::path base = data.path() / "ConvertedBNA";
  EXPECT_EQ(Messages(), std::vector<std::string>{"Conversion complete. The BNA file has been converted into " +
                                                 base.string() + ".shp"});
  EXPECT_TRUE(fs::exists(fs::path(base).concat(".dbf")));
  EXPECT_FALSE(fs::exists(fs::path(Base()).concat(".shp")));
}

// ---- BBM ----

// A BBM file built entity by entity.
class Bbm {
 public:
  // Writes the fixed header: 4 bytes of magic, 3 version numbers, 3 texts of 80 bytes and 10 more
  // numbers, 4 + 12 + 240 + 40 = 296 bytes. The entity counts are written as given and not
  // compared with the entities added later, which lets a test claim more or fewer than the file
  // holds.
  Bbm(int multiplier, int points, int lines, int areas) {
    bytes_ = {'*', 'B', 'B', 'M'};
    for (int v : {2, 1, 7}) Long(v);
    Text("Lake district", 80);
    Text("Survey", 80);
    Text("Shore lines", 80);
    // After the multiplier and the three counts comes the bounding box, in the order north, east,
    // west, south, as the header message shows.
    for (int v : {1, 4, multiplier, points, lines, areas, 5000, 6000, 1000, 2000}) Long(v);
  }
  // The fillers follow the counts: the 7 belongs to a = 1 and the pair of 8s to b = 1. A reader
  // that skipped a different number of values would take a filler for x.
  Bbm& Point(int x, int y) {
    for (int v : {0x7F00, 0, 1, 1, 9, 9, 9, 9, 7, 8, 8, x, y}) Long(v);  // a = 1, b = 1
    return *this;
  }
  // With a = 0 there is no 7 here, just the pair of 8s for b = 1. The vertex count stands before
  // the four 9s and the vertices come last.
  Bbm& Line(const std::vector<std::pair<int, int>>& xy) {
    for (int v : {0x7F01, 0, 0, 1, static_cast<int>(xy.size()), 9, 9, 9, 9, 8, 8}) Long(v);  // a = 0, b = 1
    for (const auto& [x, y] : xy) {
      Long(x);
      Long(y);
    }
    return *this;
  }
  // Appends the low byte first, so 0x7F01 becomes 01 7F 00 00. The cast to unsigned makes the
  // shift well defined for negative values: -50 is written as CE FF FF FF.
  Bbm& Long(std::int32_t v) {
    for (int b = 0; b < 4; ++b) bytes_.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * b)));
    return *this;
  }
  std::string Bytes() const { return bytes_; }

 private:
  // Pads the text with zero bytes to its fixed width; a longer text would be cut, so the fields
  // after it keep their positions.
  void Text(const std::string& text, std::size_t width) {
    std::string field = text;
    field.resize(width, '\0');
    bytes_ += field;
  }
  std::string bytes_;
};

// The numbers are those of a file built with Bbm(100, 3, 2, 1); other arguments would need another
// message.
const std::string kHeaderMessage =
    "BBM Version:2.1.7\r\nFile Title: Lake district\r\nData Source: Survey\r\nDescription: Shore lines\r\n"
    "FileType:1\r\nProjection:4\r\nMultiplier: 100(should be 100)\r\nQuantities- Numpoints:3 NumLines:2 "
    "NumAreas:1\r\nBounding box: N:5000 E:6000 W:1000 S:2000";

const std::string kPointsQuestion =
    "Do you wish to import point shapes into the same basemap? (answering no will create a separate basemap)";

TEST_F(Conversion, BbmPointsGoIntoTheBasemapOrIntoAFileOfTheirOwn) {
  // Points and lines are mixed on purpose, to show that output follows file order. The closing
  // 0x7F02 is the area entity at which reading ends.
  const fs::path bbm = Write("map.bbm", Bbm(100, 3, 2, 1)
                                            .Point(100, 200)
                                            .Line({{12345, 12345}, {12345, 12345}, {12345, 12345}})
                                            .Point(-50, 0)
                                            .Point(1, 2)
                                            .Line({{0, 0}, {250, -250}})
                                            .Long(0x7F02)
                                            .Bytes());
  const fs::path bna = program.path() / "out.bna";
  const fs::path points = program.path() / "points.bna";
  // The second field is the entity's place in the file, counting all kinds, so this line is 2 and
  // the other one 5. The third is the vertex count, negative for a line. Coordinates are divided
  // by the multiplier: 12345 / 100 = 123.45.
  const std::vector<std::string> lines = {"\"poly\" ,\"2\" ,-3", "123.45,123.45", "123.45,123.45", "123.45,123.45"};
  const std::vector<std::string> second = {"\"poly\" ,\"5\" ,-2", "0,0", "2.5,-2.5"};

  // The header's box takes the first answer, the question the second.
  test.dialogs.QueueAnswer(platform::Answer::OK);
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(go::ReadBBMFile(st(), bbm, bna, points));
  // The first point, (100, 200), divided by 100 gives 1,2.
  std::vector<std::string> together = {"\"point\" ,\"1\", 1", "1,2"};
  together.insert(together.end(), lines.begin(), lines.end());
  for (const char* line : {"\"point\" ,\"3\", 1", "-0.5,0", "\"point\" ,\"4\", 1", "0.01,0.02"}) together.push_back(line);
  together.insert(together.end(), second.begin(), second.end());
  EXPECT_EQ(testing_support::readLines(bna), together);
  // Answering Yes must not leave an empty points file behind.
  EXPECT_FALSE(fs::exists(points));
  EXPECT_EQ(Messages(), (std::vector<std::string>{kHeaderMessage, kPointsQuestion,
                                                  "Conversion complete. The BBM file has been converted into " +
                                                      bna.string()}));

  test.dialogs.QueueAnswer(platform::Answer::OK);
  test.dialogs.QueueAnswer(platform::Answer::No);
  EXPECT_TRUE(go::ReadBBMFile(st(), bbm, bna, points));
  // Splitting does not renumber: the lines keep 2 and 5, and the points in their own file keep 1,
  // 3 and 4. The second run also replaces the text of the first in out.bna.
  std::vector<std::string> apart = lines;
  apart.insert(apart.end(), second.begin(), second.end());
  EXPECT_EQ(testing_support::readLines(bna), apart);
  EXPECT_EQ(testing_support::readLines(points),
            (std::vector<std::string>{"\"point\" ,\"1\", 1", "1,2", "\"point\" ,\"3\", 1", "-0.5,0",
                                      "\"point\" ,\"4\", 1", "0.01,0.02"}));
}

TEST_F(Conversion, BbmFilesItRefuses) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;  // the last message; "%" stands for the file's path
  };
  const std::string malformed = "% not properly formatted";
  const std::string unknown = "Unrecognized entity type in BBM file. Aborting Translation.";
  // A file that ends where the next entity type is due gets the unrecognized-entity message, while
  // one that ends inside an entity or breaks a header rule is malformed. The counts of 1000 and
  // 2000000000 are both larger than what is left of the file. The cut at 200 bytes falls in the
  // third header text, which covers bytes 176 to 255.
  const Case cases[] = {
      {"no area entity at the end", Bbm(100, 0, 1, 1).Line({{1, 1}}).Bytes(), unknown},
      {"an unknown entity", Bbm(100, 0, 1, 1).Long(0x7F05).Bytes(), unknown},
      {"a multiplier of 0", Bbm(0, 0, 1, 1).Line({{1, 1}}).Long(0x7F02).Bytes(), malformed},
      {"a vertex count past the end", Bbm(100, 0, 1, 1).Long(0x7F01).Long(0).Long(0).Long(0).Long(1000).Bytes(),
       malformed},
      {"a skipped count past the end", Bbm(100, 0, 1, 1).Long(0x7F00).Long(0).Long(2000000000).Bytes(), malformed},
      {"a negative count", Bbm(100, 0, 1, 1).Long(0x7F01).Long(0).Long(-1).Long(0).Long(1).Bytes(), malformed},
      {"another magic", "*BBX" + Bbm(100, 0, 0, 0).Bytes().substr(4), malformed},
      {"a header cut short", Bbm(100, 0, 0, 0).Bytes().substr(0, 200), malformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test.dialogs.shown.clear();
    const fs::path bbm = Write("bad.bbm", c.bytes);
    EXPECT_FALSE(go::ReadBBMFile(st(), bbm, program.path() / "out.bna", program.path() / "p.bna"));
    std::string message = c.message;
    if (message[0] == '%') message = bbm.string() + message.substr(1);
    // Only the last message is compared, because the header's box may have been shown before the
    // fault was met.
    EXPECT_EQ(Messages().back(), message);
  }
  test.dialogs.shown.clear();
  EXPECT_FALSE(go::ReadBBMFile(st(), program.path() / "gone.bbm", program.path() / "out.bna", program.path() / "p.bna"));
  EXPECT_EQ(Messages(), std::vector<std::string>{(program.path() / "gone.bbm").string() + " does not exist"});

  test.dialogs.shown.clear();
  // With counts of -1 and nothing but the area entity, the read still succeeds; the notice about
  // missing features comes second, right after the header's box.
  const fs::path empty = Write("empty.bbm", Bbm(100, -1, -1, -1).Long(0x7F02).Bytes());
  EXPECT_TRUE(go::ReadBBMFile(st(), empty, program.path() / "out.bna", program.path() / "p.bna"));
  EXPECT_EQ(Messages()[1], "This BBM file has no features in it, or is in an unsupported format");
}

}  // namespace
