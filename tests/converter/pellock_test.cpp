/*
 * Runs whole conversions from a shapefile to a BNA basemap and checks the output text, the
 * messages and the files left on disk. Most input comes from ogr2ogr, and the program's own BNA
 * reader must get back the coordinates that ogrinfo lists; broken input is made by hand or by
 * changing bytes. A refused or failed conversion must leave an earlier output untouched. The last
 * tests cover the start of the program, its output path and its tokenizer, of which the path and
 * tokenizer tests need no GDAL.
 */
#include "pellock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drawing/modGraphicsOutputBasemap.h"
#include "formats/shapefile.h"
#include "handmade.h"
#include "ogrfixtures.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "teststate.h"

namespace pellock {
namespace {

namespace fs = std::filesystem;
using testing::OgrCoordinates;
using testing::Ogr2Ogr;
using XYList = std::vector<std::pair<double, double>>;

// The values exercise the number format: very small and very large ones need an exponent, and
// 0.001 loses its leading zero. The third feature has no geometry and becomes a null record.
const char* const kLines = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"id":1},"geometry":{"type":"LineString","coordinates":[[0,0],[10.5,-3.25],[20,4],[1e-7,123456.789012345]]}},
{"type":"Feature","properties":{"id":2},"geometry":{"type":"MultiLineString","coordinates":[[[1,1],[2,2]],[[3,3],[-4.5e21,4],[5,0.001]]]}},
{"type":"Feature","properties":{"id":3},"geometry":null}
]})";

// The outer ring has 5 vertices and the hole 4, closing vertices included, so the two can be told
// apart by their counts.
const char* const kPolygonWithHole = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"id":1},"geometry":{"type":"Polygon","coordinates":[
 [[0,0],[100,0],[100,80],[0,80],[0,0]],[[20,20],[20,40],[45.125,40],[20,20]]]}}
]})";

const char* const kMultiPoint = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"id":1},"geometry":{"type":"MultiPoint","coordinates":[[1,2],[3.75,-4],[-5,6e-6]]}}
]})";

const char* const kPoints = "x,y,name\n1,2,a\n-0.5,1234567.125,b\n250,-12.5,c\n";

// The output name contains a blank on purpose, and output is declared after scratch because its
// initial value uses the scratch path.
struct Conversion : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  testing::ScriptedDialogs dialogs;
  fs::path output = scratch.path() / "converted basemap.bna";

  // Skipping in SetUp keeps the test body from running. It applies to every test of this fixture,
  // also to those that only use files made by hand.
  void SetUp() override {
    if (!testing::HaveCommand("ogr2ogr") || !testing::HaveCommand("ogrinfo")) GTEST_SKIP() << "GDAL's tools not installed";
  }
  // EXPECT is used because ASSERT needs a function that returns void; after a failure the caller
  // goes on with an empty path.
  fs::path Make(const std::string& name, const std::string& source, const std::string& text,
                const std::string& options = "") {
    const fs::path shp = Ogr2Ogr(scratch.path(), name, source, text, options);
    EXPECT_FALSE(shp.empty()) << "ogr2ogr failed for " << name;
    return shp;
  }
  // The messages are cleared for each conversion, but the output file is not removed. What comes
  // back may therefore be the text of an earlier run: tests that expect "(no file)" need the
  // output gone, and those about a surviving basemap rely on it staying.
  std::string Convert(const fs::path& shp) {
    dialogs.messages.clear();
    Pellock::ConvertShapefile(shp.string(), output.string(), dialogs);
    return fs::exists(output) ? testing_support::readFile(output) : std::string("(no file)");
  }
  // Built at the time of the call, because some tests change output.
  std::string Created() const { return "Shapefile " + output.string() + " created"; }
  // Nothing but the shapefiles' own files and the output: no temporary file left behind.
  void ExpectNoStrayFiles() const {
    // Looks at the top level of the scratch folder, where the output is written too.
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
      EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
    }
  }
};

TEST_F(Conversion, PointsGiveAPointRecordEach) {
  // A number that is not negative has a blank in the place of its sign, hence " 1, 2" but "-.5,
  // 1234567.125". A fraction below 1 is written without its leading zero.
  EXPECT_EQ(Convert(Make("points", "points.csv", kPoints, "-oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y")),
            "\"point\" ,\" 1\", 1\r\n 1, 2\r\n"
            "\"point\" ,\" 2\", 1\r\n-.5, 1234567.125\r\n"
            "\"point\" ,\" 3\", 1\r\n 250,-12.5\r\n");
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{Created()});
  ExpectNoStrayFiles();
}

TEST_F(Conversion, LinesGiveAPolyRecordPerPartAndSkipNullRecords) {
  // Lines carry a negative vertex count, which sets them apart from rings. Feature 2 gives two
  // records that share the number 2, one of 2 and one of 3 vertices, and the null record 3 leaves
  // no trace in the output.
  EXPECT_EQ(Convert(Make("lines", "lines.geojson", kLines)),
            "\"poly\" ,\" 1\" ,-4\r\n 0, 0\r\n 10.5,-3.25\r\n 20, 4\r\n 1E-07, 123456.789012345\r\n"
            "\"poly\" ,\" 2\" ,-2\r\n 1, 1\r\n 2, 2\r\n"
            "\"poly\" ,\" 2\" ,-3\r\n 3, 3\r\n-4.5E+21, 4\r\n 5, .001\r\n");
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{Created()});
}

TEST_F(Conversion, APolygonWithAHoleGivesTwoRingsOfOneRecord) {
  const std::string bna = Convert(Make("lake", "lake.geojson", kPolygonWithHole));
  // Only the header lines are compared. The count is positive for a ring, and the vertices are
  // left to the test that reads the basemap back.
  EXPECT_EQ(bna.substr(0, bna.find("\r\n")), "\"poly\" ,\" 1\" , 5");
  // The search starts at 1 to step over the word that opens the file at position 0. The second
  // ring repeats record number 1.
  const std::size_t second = bna.find("\"poly\"", 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(bna.substr(second, bna.find("\r\n", second) - second), "\"poly\" ,\" 1\" , 4");
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{Created()});
}

TEST_F(Conversion, AMultipointGivesAPointRecordPerPointWithItsRecordNumber) {
  EXPECT_EQ(Convert(Make("wells", "wells.geojson", kMultiPoint)),
            "\"point\" ,\" 1\", 1\r\n 1, 2\r\n"
            "\"point\" ,\" 1\", 1\r\n 3.75,-4\r\n"
            "\"point\" ,\" 1\", 1\r\n-5, 6E-06\r\n");
}

// The coordinates of the program's BNA reader, in file order, for files of one kind. The
// reader rounds the vertices of lines and rings to the program's coordinate format, here set
// to the 15 digits that the fixtures hold.
XYList ReadBack(const fs::path& bna) {
  // A state of its own for each call, so neither messages nor the coordinate format carry over
  // from one file to the next.
  korvane::doubles::TestState ts;
  ts.st.formats.CoordinateFormat = "0.0##############";
  korvane::MapDataRecord data;
  korvane::modGraphicsOutput::ReadBNAFile(ts.st, bna, data, "converted");
  // The reader reports trouble through its dialogs, so an empty list and the Loaded flag together
  // show that the whole file was accepted.
  EXPECT_TRUE(ts.dialogs.Messages().empty()) << bna;
  EXPECT_TRUE(data.Loaded);
  XYList xy;
  for (int i = 0; i < data.PointCount; ++i) xy.emplace_back(data.Points[i].x, data.Points[i].y);
  for (int k = 0; k < data.PolylineCount; ++k) {
    const auto& line = data.Polylines[k];
    for (int i = 0; i < line.nNodes; ++i) xy.emplace_back(line.x[i], line.y[i]);
  }
  for (int k = 0; k < data.PolygonCount; ++k) {
    const auto& ring = data.Polygons[k];
    for (int i = 0; i < ring.nNodes; ++i) xy.emplace_back(ring.x[i], ring.y[i]);
  }
  return xy;
}

// The same shapefile is read along two independent ways: by the converter and the BNA reader, and
// by ogrinfo. The numbers are compared exactly, so any digit lost on the way to the text would
// show.
TEST_F(Conversion, TheProgramsReaderGetsBackWhatOgrinfoReports) {
  const struct {
    const char* name;
    const char* source;
    const char* text;
    const char* options;
  } cases[] = {
      {"points", "points.csv", kPoints, "-oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y"},
      {"lines", "lines.geojson", kLines, ""},
      {"lake", "lake.geojson", kPolygonWithHole, ""},
      {"wells", "wells.geojson", kMultiPoint, ""},
  };
  for (const auto& c : cases) {
    const fs::path shp = Make(c.name, c.source, c.text, c.options);
    // Each case has its own output, so a basemap from the case before cannot be read by mistake.
    output = scratch.path() / (std::string(c.name) + ".bna");
    Convert(shp);
    const XYList expected = OgrCoordinates(shp);
    // Without this check, a failed ogrinfo would give an empty list, which an equally empty result
    // would match.
    ASSERT_FALSE(expected.empty()) << c.name;
    EXPECT_EQ(ReadBack(output), expected) << c.name;
  }
}

TEST_F(Conversion, MessagesOfShapefilesThatAreNotConverted) {
  const fs::path lines = Make("lines", "lines.geojson", kLines);
  const std::string out = "Shapefile " + output.string();

  // The filter matches no feature, so the shapefile has a header but no records. That still counts
  // as a conversion: an empty output file is made and both messages appear.
  EXPECT_EQ(Convert(Make("empty", "lines.geojson", kLines, "-where \"id > 100\"")), "");
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"No shapes found in shapefile", Created()}));
  // The checks below expect "(no file)", which this empty output would spoil.
  fs::remove(output);

  const struct {
    const char* options;
    const char* text;
  } refused[] = {
      {"-dim XYZ", " not created : shapefile cannot be of Polyline Z type "},
      {"-dim XYM", " not created : shapefile cannot be of Polyline M type "},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(Convert(Make("measured", "lines.geojson", kLines, c.options)), "(no file)");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{out + c.text});
  }

  // Header shape types: Point M is 21, and 7 is no shape type at all.
  const struct {
    std::int32_t type;
    std::string message;
  } types[] = {
      {21, out + " not created : shapefile cannot be of Point M type "},
      {31, out + " not created : shapefile cannot be of Multipatch type "},
      {7, out + " not created : shapefile was in incorrect format 7"},
      {-3, out + " not created : shapefile was in incorrect format-3"},
  };
  for (const auto& c : types) {
    // Only the four bytes of the shape type at offset 32 of a sound file are changed, and the
    // index is copied as it is, so the type is the only thing that can be refused. In the message
    // an unknown type is written like a coordinate, with a blank or a minus in front: "format 7"
    // but "format-3".
    auto bytes = testing_support::readFile(lines);
    unsigned char type[4];
    tovel::shapefile::WriteLittle32(type, c.type);
    bytes.replace(32, 4, reinterpret_cast<const char*>(type), 4);
    testing_support::writeFile(scratch.path() / "typed.shp", bytes);
    fs::copy_file(scratch.path() / "lines.shx", scratch.path() / "typed.shx", fs::copy_options::overwrite_existing);
    EXPECT_EQ(Convert(scratch.path() / "typed.shp"), "(no file)");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
  }

  // Files that are no shapefile say what is wrong, not that the shapes are of the Null type.
  const fs::path index = scratch.path() / "lines.shx";
  // Kept before the file is deleted, as it later serves as the sound index beside a broken main
  // file.
  const std::string indexBytes = testing_support::readFile(index);
  fs::remove(index);
  EXPECT_EQ(Convert(lines), "(no file)");
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{out + " not created : the shapefile's index " + index.string() + " does not exist"});
  const fs::path main = scratch.path() / "odd.shp";
  testing_support::writeFile(scratch.path() / "odd.shx", indexBytes);
  std::string random(700, '\0');
  // The bytes look random but are the same in each run. Byte 1 becomes 187, while the file code
  // 9994, stored with its high byte first, has 0 there, so the text can never pass for a
  // shapefile.
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } files[] = {
      {"empty", "", " is empty"},
      {"cut in its header", random.substr(0, 60), " ends within its header (60 bytes)"},
      {"random", random, " is not a shapefile (its file code is not 9994)"},
  };
  for (const auto& c : files) {
    SCOPED_TRACE(c.name);
    testing_support::writeFile(main, c.bytes);
    EXPECT_EQ(Convert(main), "(no file)");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{out + " not created : the shapefile " + main.string() + c.text});
  }
  // Now the other way round: a sound main file beside a broken index, so the message must name the
  // index.
  testing_support::writeFile(main, testing_support::readFile(lines));
  testing_support::writeFile(scratch.path() / "odd.shx", random);
  EXPECT_EQ(Convert(main), "(no file)");
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{out + " not created : the shapefile's index " +
                                                       (scratch.path() / "odd.shx").string() +
                                                       " is not a shapefile (its file code is not 9994)"});
  ExpectNoStrayFiles();
}

// Coordinates that are NaN or infinite would be written as words the program's BNA reader
// refuses: the conversion is refused and names the record; an earlier basemap stays.
TEST_F(Conversion, CoordinatesThatAreNoFiniteNumbersAreRefused) {
  // Stands in for the result of an earlier run; each case below expects to read it back unchanged.
  testing_support::writeFile(output, "earlier basemap");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::int32_t type;
    testing::Bytes second;
  } cases[] = {
      {"a NaN point", tovel::shapefile::kPoint, testing::PointContent(nan, 5)},
      {"an infinite point", tovel::shapefile::kPoint, testing::PointContent(1, -inf)},
      {"a NaN vertex of a line", tovel::shapefile::kPolyLine,
       testing::PartsContent(tovel::shapefile::kPolyLine, {0}, {{0, 0}, {nan, 1}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HandMadeShapefile file;
    file.type = c.type;
    // The first record is sound, so the conversion has already met good data when it reaches the
    // bad one, and the message has to name record 2.
    file.Add(c.type == tovel::shapefile::kPoint ? testing::PointContent(1, 2)
                                                 : testing::PartsContent(c.type, {0}, {{0, 0}, {1, 1}}));
    file.Add(c.second);
    const fs::path shp = file.Write(scratch.path() / "odd");
    EXPECT_EQ(Convert(shp), "earlier basemap");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Shapefile " + output.string() + " not created : record 2 of " +
                                                         shp.string() +
                                                         " holds a coordinate that is not a finite number (NaN or "
                                                         "infinite)"});
  }
  ExpectNoStrayFiles();
}

TEST_F(Conversion, AnEarlierBasemapSurvivesAConversionThatFails) {
  testing_support::writeFile(output, "earlier basemap");
  // The refusal comes from the type in the header, before any record matters.
  EXPECT_EQ(Convert(Make("measured", "lines.geojson", kLines, "-dim XYM")), "earlier basemap");

  // A record of another type inside a polygon file: the reader's message, then the failure.
  testing::HandMadeShapefile file;
  file.type = tovel::shapefile::kPolygon;
  file.Add(testing::PartsContent(file.type, {0}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
  // The file's header says polygon, so the reader answers this point with a message and no shape.
  // The converter takes the missing shape as a failure, which explains the two messages in this
  // order.
  file.Add(testing::PointContent(5, 5));
  const fs::path mixed = file.Write(scratch.path() / "mixed");
  EXPECT_EQ(Convert(mixed), "earlier basemap");
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Error: Shape type does not match header type.",
                                                        "Unknown Shapefile Convert error occured\nRecord 2 of " +
                                                            mixed.string() + " could not be read"}));
  ExpectNoStrayFiles();

  // A conversion that ends with "created" replaces it.
  EXPECT_EQ(Convert(Make("wells", "wells.geojson", kMultiPoint)).substr(0, 7), "\"point\"");
}

TEST_F(Conversion, AnOutputThatCannotBeWrittenIsReported) {
  const fs::path shp = Make("wells", "wells.geojson", kMultiPoint);
  // The folder does not exist and is not created by the converter, so the output cannot be opened.
  output = scratch.path() / "no folder" / "out.bna";
  EXPECT_EQ(Convert(shp), "(no file)");
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Unknown Shapefile Convert error occured\nCannot write " + output.string()});
}

TEST_F(Conversion, TheProgramAsksForTheShapefileAndWritesToItsCommandLine) {
  const fs::path shp = Make("wells", "wells.geojson", kMultiPoint);
  const std::string folder = scratch.path().string();

  // Scripted answers are handed out when the program asks for a file; each entry here stands for
  // one choice of the user.
  dialogs.answers.push_back(shp.string());
  // A path with blanks arrives split into several arguments and is put together again. The
  // program's folder is only needed without arguments, so a folder that does not exist does no
  // harm here.
  frmPellock::Load({folder + "/my", "converted", "basemap.bna"}, "/nowhere", dialogs);
  EXPECT_EQ(dialogs.requests,
            (std::vector<std::string>{"Select a shapefile to convert", "ShapeFiles (*.shp)|*.shp"}));
  EXPECT_TRUE(fs::exists(scratch.path() / "my converted basemap.bna"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Shapefile " + folder + "/my converted basemap.bna created"});

  // Without arguments: basemap.bna in the program's folder.
  dialogs.messages.clear();
  dialogs.answers.push_back(shp.string());
  frmPellock::Load({}, folder, dialogs);
  EXPECT_TRUE(fs::exists(scratch.path() / "basemap.bna"));

  // A name that is no file, and a cancelled dialog.
  dialogs.messages.clear();
  const std::string missing = folder + "/missing.shp";
  dialogs.answers.push_back(missing);
  frmPellock::Load({folder + "/other.bna"}, folder, dialogs);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Shapefile " + missing + " does not exist"});
  dialogs.messages.clear();
  // No answer is queued this time, which stands for a cancelled dialog: the program ends without a
  // message and without an output file.
  frmPellock::Load({folder + "/other.bna"}, folder, dialogs);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(fs::exists(scratch.path() / "other.bna"));
}

// The arguments are neither checked nor unquoted, so quotation marks that reach the program stay
// part of the path.
TEST(OutputPath, TheArgumentsJoinedByBlanksAsTheyStand) {
  EXPECT_EQ(frmPellock::OutputPath({"/models/river", "one/converted", "basemap.bna"}, "/opt"),
            "/models/river one/converted basemap.bna");
  EXPECT_EQ(frmPellock::OutputPath({"\"/models/a b.bna\""}, "/opt"), "\"/models/a b.bna\"");
  EXPECT_EQ(frmPellock::OutputPath({}, "/opt/pellock"), "/opt/pellock/basemap.bna");
}

// Empty tokens between delimiters are dropped and blanks around the line are cut, also when the
// delimiter is a comma: "  a,b,,c  " gives a, b and c. Two empty entries follow the tokens, so a
// caller can look at the next two fields of a short line without leaving the vector.
TEST(Tokenize, NonEmptyTokensAndTheTwoEntriesAfterThem) {
  const struct {
    const char* line;
    char delimiter;
    std::vector<std::string> tokens;
  } cases[] = {
      {"  a,b,,c  ", ',', {"a", "b", "c", "", ""}},
      {"one two", ' ', {"one", "two", "", ""}},
      {"a,b,", ',', {"a", "b", "", ""}},
      {"", ',', {"", ""}},
      {"   ", ' ', {"", ""}},
      {",,x", ',', {"x", "", ""}},
  };
  for (const auto& c : cases) {
    // The old entry shows that the vector is replaced and not appended to.
    std::vector<std::string> tokens{"old"};
    // The result counts only the real tokens: for "a,b," it is 2, although the vector holds 4
    // entries.
    EXPECT_EQ(frmPellock::Tokenize(c.line, c.delimiter, tokens), static_cast<int>(c.tokens.size()) - 2) << c.line;
    EXPECT_EQ(tokens, c.tokens) << c.line;
  }
}

}  // namespace
}  // namespace pellock
