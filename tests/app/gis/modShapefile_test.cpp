// The shapefile and dBASE writer: the bytes of the main file, the index and the table, and the
// groups read back by GDAL's ogrinfo, the field's reference reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../converter/ogrfixtures.h"
#include "formats/shapefile.h"
#include "gis/modShapefile.h"
#include "scratch.h"
#include "teststate.h"

namespace {

using namespace korvane;
using namespace korvane::modShapefile;
namespace fs = std::filesystem;
namespace sf = tovel::shapefile;
using pellock::testing::HaveCommand;
using pellock::testing::Quoted;

// Writes shapefiles and tables through the module under test and checks them at three levels: raw
// bytes at fixed offsets, the text of single fields, and whole groups as an outside program lists
// them. A file is opened, given its records and closed before its bytes are read. Offsets and
// lengths in the main file and index count 16-bit words, while the tests' buffers count bytes,
// hence the factors of two. The byte reader returns an empty vector for a file that cannot be
// opened, so the size checks then fail first.
std::vector<unsigned char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The node count is taken before x is moved into the record; afterwards x could no longer be
// relied on for its size.
PolylineRecord Line(std::vector<double> x, std::vector<double> y) {
  PolylineRecord line;
  line.nNodes = static_cast<std::int32_t>(x.size());
  line.x = std::move(x);
  line.y = std::move(y);
  return line;
}

// Adds no closing node: the caller must repeat the first point at the end, and the count includes
// it.
PolygonRecord Ring(std::vector<double> x, std::vector<double> y) {
  PolygonRecord ring;
  ring.nNodes = static_cast<std::int32_t>(x.size());
  ring.x = std::move(x);
  ring.y = std::move(y);
  return ring;
}

struct Writer : ::testing::Test {
  // Gives the path without an extension, because one base name serves the several files of a
  // shapefile.
  fs::path Base(const std::string& name) const { return folder.path() / name; }
  testing_support::ScratchFolder folder{false};
  doubles::TestState test;
};

// What a shapefile written with some records holds in its two headers and its index.
struct ShapeCase {
  const char* name;
  std::int32_t type;
  std::vector<PointRecord> points;
  std::vector<PolylineRecord> lines;
  std::vector<PolygonRecord> rings;
  // Both sizes are in bytes, whereas the index entries below are in 16-bit words.
  std::size_t shpBytes;
  std::size_t shxBytes;
  std::vector<sf::IndexEntry> index;
  sf::Box box;
};

TEST_F(Writer, MainFileAndIndexHoldTheRecordsWithLengthsOffsetsAndTheBoxOfAll) {
  // The header takes 100 bytes, so the first record starts at word 50. A point's content is a
  // 4-byte type and two 8-byte coordinates, 20 bytes or 10 words; with its 8-byte record header
  // the main file has 100 + 8 + 20 = 128 bytes. The index has 8 bytes per record after its own
  // header, so 108 for one record and 116 for two.
  const std::vector<ShapeCase> cases = {
      // Without records: the header alone, and a box of zeros rather than the infinite reset box.
      {"empty", sf::kPolyLine, {}, {}, {}, 100, 100, {}, {0, 0, 0, 0}},
      {"point", sf::kPoint, {{12.5, -3.25}}, {}, {}, 128, 108, {{50, 10}}, {12.5, -3.25, 12.5, -3.25}},
      // Five nodes: 8 x (5 + 3) = 64 words; the next record starts 4 + 64 words further on.
      {"lines",
       sf::kPolyLine,
       {},
       {Line({0, 4, 2, 1, 3}, {0, 1, -2, 5, 2}), Line({10, 11}, {1, 1})},
       {},
       100 + 8 + 128 + 8 + 16 * 5,
       116,
       {{50, 64}, {118, 40}},
       {0, -2, 11, 5}},
      // A ring inside the box of the first changes nothing; its stored closing node is written.
      {"rings",
       sf::kPolygon,
       {},
       {},
       {Ring({0, 0, 10, 10, 0}, {0, 10, 10, 0, 0}), Ring({2, 2, 10, 2}, {2, 4, 4, 2})},
       100 + 8 + 16 * 8 + 8 + 16 * 7,
       116,
       {{50, 64}, {118, 56}},
       {0, 0, 10, 10}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Shapefile file;
    ASSERT_TRUE(file.OpenShapefile(Base(c.name), c.type));
    // Only the list that fits the case's type is filled, so at most one of these three loops does
    // anything.
    for (const PointRecord& p : c.points) ASSERT_TRUE(file.PutPoints(p));
    for (const PolylineRecord& l : c.lines) ASSERT_TRUE(file.PutPolyLine(l));
    for (const PolygonRecord& r : c.rings) ASSERT_TRUE(file.PutPolygon(r));
    // The total length and the common box are settled only after the last record, so the files are
    // read after closing.
    ASSERT_TRUE(file.CloseShapefile());
    const std::vector<unsigned char> shp = Bytes(fs::path(Base(c.name)).concat(".shp"));
    const std::vector<unsigned char> shx = Bytes(fs::path(Base(c.name)).concat(".shx"));
    ASSERT_EQ(shp.size(), c.shpBytes);
    ASSERT_EQ(shx.size(), c.shxBytes);
    // Main file and index share the same header layout, type and box; only the length differs,
    // each giving its own.
    for (const auto* bytes : {&shp, &shx}) {
      const sf::FileHeader header = sf::ReadFileHeader(bytes->data());
      EXPECT_EQ(header.fileCode, 9994);
      EXPECT_EQ(header.version, 1000);
      EXPECT_EQ(header.shapeType, c.type);
      EXPECT_EQ(header.fileWords * 2, static_cast<std::int32_t>(bytes->size()));
      EXPECT_EQ(header.box.xmin, c.box.xmin);
      EXPECT_EQ(header.box.ymin, c.box.ymin);
      EXPECT_EQ(header.box.xmax, c.box.xmax);
      EXPECT_EQ(header.box.ymax, c.box.ymax);
    }
    for (std::size_t r = 0; r < c.index.size(); ++r) {
      // Entry r lies behind the 100-byte header and r entries of 8 bytes.
      const sf::IndexEntry entry = sf::ReadIndexEntry(shx.data() + 100 + 8 * r);
      EXPECT_EQ(entry.offsetWords, c.index[r].offsetWords);
      EXPECT_EQ(entry.contentWords, c.index[r].contentWords);
      // Following the index into the main file proves that the offsets really land on record
      // headers, not just that the numbers match.
      const unsigned char* record = shp.data() + 2 * entry.offsetWords;
      const sf::RecordHeader header = sf::ReadRecordHeader(record);
      // Record numbers start at 1, while the loop counts from 0.
      EXPECT_EQ(header.number, static_cast<std::int32_t>(r + 1));
      EXPECT_EQ(header.contentWords, entry.contentWords);
      // The content begins after the 8-byte record header, and each record repeats the file's
      // shape type.
      EXPECT_EQ(sf::ReadLittle32(record + 8), c.type);
    }
  }
}

TEST_F(Writer, PolylineContentIsItsBoxOnePartAndThePointsInNodeOrder) {
  Shapefile file;
  ASSERT_TRUE(file.OpenShapefile(Base("one"), sf::kPolyLine));
  // Entries beyond the node count are not written.
  PolylineRecord line = Line({3, -1, 7, 99}, {2, 8, 5, 99});
  // The vectors hold four entries but only three count. The 99s must reach neither the points nor
  // the box, whose upper corner stays at 7 and 8.
  line.nNodes = 3;
  ASSERT_TRUE(file.PutPolyLine(line));
  ASSERT_TRUE(file.CloseShapefile());
  const std::vector<unsigned char> shp = Bytes(fs::path(Base("one")).concat(".shp"));
  // The content has 48 bytes ahead of the points (type 4, box 32, two counts 8, one part start 4)
  // and 3 x 16 bytes of points, together 16 x 6.
  ASSERT_EQ(shp.size(), 100u + 8u + 16u * 6u);
  // Skips the file header of 100 bytes and the record header of 8.
  const unsigned char* content = shp.data() + 108;
  const sf::Box box = sf::ReadBox(content + 4);
  EXPECT_EQ(box.xmin, -1);
  EXPECT_EQ(box.ymin, 2);
  EXPECT_EQ(box.xmax, 7);
  EXPECT_EQ(box.ymax, 8);
  // One part, three points, and the part starting at point 0.
  EXPECT_EQ(sf::ReadLittle32(content + 36), 1);
  EXPECT_EQ(sf::ReadLittle32(content + 40), 3);
  EXPECT_EQ(sf::ReadLittle32(content + 44), 0);
  // The x and y values are stored in pairs, point by point, not as two separate arrays.
  const double expected[] = {3, 2, -1, 8, 7, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sf::ReadLittleDouble(content + 48 + 8 * i), expected[i]);
}

TEST_F(Writer, TableHeaderDescriptorsAndRecordLengthFollowTheFieldKinds) {
  const std::vector<DbfField> fields = {
      DbfField::OfKind("KRVN_ID", kDbfInteger),     DbfField::OfKind("NameOfTwelve", kDbfText),
      DbfField::OfKind("Thickness", kDbfNumber8),   DbfField::OfKind("K", kDbfNumber8),
      DbfField::OfKind("Disabled", kDbfLogical),    DbfField::OfKind("Cap_Zone", kDbfLogical)};
  const std::vector<DbfRow> rows = {{0.0, std::string("a"), 1.5, 2.0, true, false},
                                    {1.0, std::string("b"), 0.25, 3.0, false, true}};
  const std::vector<unsigned char> bytes = DbfBytes(fields, rows, {2026, 12, 16});
  // The header has 32 bytes, six descriptors of 32 and one closing byte: 225. A row has one flag
  // byte and the widths 8 + 40 + 16 + 16 + 1 + 1 = 82, so 83. The last byte is the end mark.
  ASSERT_EQ(bytes.size(), 225u + 2u * 83u + 1u);
  EXPECT_EQ(bytes[0], 3);
  // The year is stored as its distance from 1900, so 2026 becomes 126.
  EXPECT_EQ(bytes[1], 126);
  EXPECT_EQ(bytes[2], 12);
  EXPECT_EQ(bytes[3], 16);
  EXPECT_EQ(sf::ReadLittle32(bytes.data() + 4), 2);
  // The header length and the row length are two-byte numbers with the low byte first.
  EXPECT_EQ(bytes[8] | bytes[9] << 8, 225);
  EXPECT_EQ(bytes[10] | bytes[11] << 8, 83);
  EXPECT_EQ(bytes[29], 0x57);
  EXPECT_EQ(bytes[224], 0x0D);
  EXPECT_EQ(bytes.back(), 0x1A);
  // The twelve-character name keeps ten characters and a NUL.
  const unsigned char* name = bytes.data() + 32 + 32;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), 10), "NameOfTwel");
  EXPECT_EQ(name[10], 0);
  const int widths[] = {8, 40, 16, 16, 1, 1};
  const int decimals[] = {0, 0, 8, 8, 0, 0};
  const char types[] = {'N', 'C', 'N', 'N', 'L', 'L'};
  for (int f = 0; f < 6; ++f) {
    const unsigned char* d = bytes.data() + 32 + 32 * f;
    // Within a descriptor, the type letter is at byte 11, the width at 16 and the decimals at 17.
    EXPECT_EQ(d[11], types[f]) << f;
    EXPECT_EQ(d[16], widths[f]) << f;
    EXPECT_EQ(d[17], decimals[f]) << f;
  }
  // Skips the header and the first row, so a wrong row length would shift every field compared
  // here.
  const std::string second(reinterpret_cast<const char*>(bytes.data()) + 225 + 83, 83);
  // The leading blank is the flag of a row that is not deleted. Fields follow without separators,
  // so only their widths tell them apart.
  EXPECT_EQ(second, std::string(" ") + "       1" + "b" + std::string(39, ' ') + "0.25" + std::string(12, ' ') +
                        "3.0" + std::string(13, ' ') + "N" + "Y");
}

struct FieldCase {
  DbfField field;
  DbfValue value;
  // The expected text includes its padding, so alignment is tested as well.
  std::string text;
};

TEST(DbfFields, ValuesAreFormattedAndCutToTheirWidthWithoutBecomingOtherNumbers) {
  const std::string fortyFive = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRS";
  // Integers stand on the right and may fill all eight places. Other numbers and texts stand on
  // the left, and long ones stop one place short: 1234.56789 in eight places is cut to "1234.56",
  // not rounded to 1234.57, and a text of 45 letters keeps 39 of 40. When the whole part no longer
  // fits, the number changes to an exponent with as many digits as there is room for. A tiny
  // negative value loses its sign, and an unset value gives 0 or N.
  const std::vector<FieldCase> cases = {
      {DbfField::OfKind("n", kDbfInteger), 0.0, "       0"},
      {DbfField::OfKind("n", kDbfInteger), 42.0, "      42"},
      {DbfField::OfKind("n", kDbfInteger), 2.5, "       2"},  // halves to even
      {DbfField::OfKind("n", kDbfInteger), 12345678.0, "12345678"},
      {DbfField::OfKind("n", kDbfInteger), -7.0, "      -7"},
      // Too wide: the overflow mark, never the last eight digits of another number.
      {DbfField::OfKind("n", kDbfInteger), 123456789.0, "********"},
      {DbfField::OfKind("n", kDbfInteger), DbfValue{}, "       0"},
      {DbfField::OfKind("x", kDbfNumber4), 1234.56789, "1234.56 "},
      {DbfField::OfKind("x", kDbfNumber4), 2.0, "2.0     "},
      {DbfField::OfKind("x", kDbfNumber4), -0.00004, "0.0     "},
      {DbfField::OfKind("x", kDbfNumber4), 1234567.5, "1234567 "},
      {DbfField::OfKind("x", kDbfNumber4), 123456789.0, "1.2E+08 "},
      {DbfField::OfKind("x", kDbfNumber4), -123456789.0, "-1E+08  "},
      {DbfField::OfKind("x", kDbfNumber8), 1234.56789, "1234.56789      "},
      {DbfField::OfKind("x", kDbfNumber8), 1e20, "1E+20           "},
      {DbfField::OfKind("x", kDbfNumber8), std::string("3.5"), "3.5             "},
      {DbfField::Float("f", 10, 2), 3.14159, "3.14      "},
      {DbfField::OfKind("t", kDbfText), std::string("Rivière"), std::string("Rivi\xE8re") + std::string(33, ' ')},
      {DbfField::OfKind("t", kDbfText), fortyFive, fortyFive.substr(0, 39) + " "},
      {DbfField::OfKind("t", kDbfText), 2.5, "2.5" + std::string(37, ' ')},
      {DbfField::Text("t", 6), std::string("\xE9t\xE9"), "\xE9t\xE9   "},  // already Windows-1252
      {DbfField::OfKind("l", kDbfLogical), true, "Y"},
      {DbfField::OfKind("l", kDbfLogical), false, "N"},
      {DbfField::OfKind("l", kDbfLogical), DbfValue{}, "N"},
      {DbfField::OfKind("l", kDbfLogical), 1.0, "Y"},
  };
  for (const FieldCase& c : cases) {
    const std::string text = FieldText(c.field, c.value);
    EXPECT_EQ(text, c.text) << c.field.type << c.field.width;
    // Rows have a fixed length, so a field one character too long or short would displace all that
    // follow it.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(c.field.width));
  }
}

// One character becomes one byte, so widths count characters of the code page: "Rivière" takes 7
// of 40 places although it has 8 bytes in UTF-8. Bytes that do not form valid UTF-8 pass through
// unchanged.
TEST(DbfFields, TextsAreStoredInWindows1252) {
  EXPECT_EQ(ToWindows1252("plain"), "plain");
  EXPECT_EQ(ToWindows1252("\xC3\xA9"), "\xE9");          // é
  EXPECT_EQ(ToWindows1252("\xE2\x82\xAC"), "\x80");      // €
  EXPECT_EQ(ToWindows1252("\xE2\x80\x94"), "\x97");      // em dash
  EXPECT_EQ(ToWindows1252("\xE4\xB8\xAD"), "?");         // outside the code page
  EXPECT_EQ(ToWindows1252("caf\xE9"), "caf\xE9");        // not UTF-8: kept
}

// What ogrinfo -al lists: per feature its fields (name = value) and its geometry line.
struct OgrFeature {
  std::vector<std::pair<std::string, std::string>> fields;
  std::string geometry;
};

// Sends the listing to a text file beside the shapefile and parses it line by line. If the command
// fails the list is empty, so the caller has to check its size before indexing.
std::vector<OgrFeature> OgrFeatures(const fs::path& shp) {
  const fs::path text = shp.parent_path() / (shp.stem().string() + ".txt");
  const std::string command = "ogrinfo -al " + Quoted(shp.string()) + " > " + Quoted(text.string()) + " 2>&1";
  std::vector<OgrFeature> features;
  if (std::system(command.c_str()) != 0) return features;
  for (std::string line : testing_support::readLines(text)) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      features.emplace_back();
      continue;
    }
    // Lines ahead of the first feature describe the layer and are skipped.
    if (features.empty()) continue;
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    line = line.substr(start);
    const std::size_t equals = line.find(" = ");
    // A field line looks like "Q (Real) = -250.5": the bracket of the type closes before the
    // equals sign. Requiring that order keeps out lines that merely contain one of the two.
    const std::size_t paren = line.find(") ");
    // Geometry is recognised first, by its opening word; its line is kept whole, without the
    // indent.
    if (line.rfind("POINT", 0) == 0 || line.rfind("LINESTRING", 0) == 0 || line.rfind("POLYGON", 0) == 0) {
      features.back().geometry = line;
    } else if (equals != std::string::npos && paren != std::string::npos && paren < equals) {
      // The name ends at the blank before the bracket, and the value starts three characters on,
      // after " = ".
      features.back().fields.emplace_back(line.substr(0, line.find(" (")), line.substr(equals + 3));
    }
  }
  return features;
}

TEST_F(Writer, GroupsReadBackByOgrinfoWithTheirGeometryAndAttributes) {
  // The byte tests above need no outside program, so only this comparison is skipped without one.
  if (!HaveCommand("ogrinfo")) GTEST_SKIP() << "ogrinfo is not installed";
  const std::vector<DbfField> fields = {DbfField::OfKind("KRVN_ID", kDbfInteger), DbfField::OfKind("Name", kDbfText),
                                        DbfField::OfKind("Q", kDbfNumber8), DbfField::OfKind("Disabled", kDbfLogical)};
  // The accented name goes in as UTF-8, is stored as a single byte and must come back from the
  // listing as UTF-8, which tests the code page as well as the text.
  const std::vector<DbfRow> rows = {{0.0, std::string("Puits é"), -250.5, false},
                                    {1.0, std::string("Second"), 12.0, true}};
  ASSERT_TRUE(WriteShapeGroup(test.st, Base("Wells"), std::vector<PointRecord>{{100.5, 200.25}, {-3, 4}}, fields, rows));
  ASSERT_TRUE(WriteShapeGroup(test.st, Base("Rivers"),
                              std::vector<PolylineRecord>{Line({0, 10, 20}, {0, 5, 0}), Line({1, 2}, {3, 4})}, fields,
                              rows));
  // Both rings repeat their first point, the first with five nodes and the second with four, and
  // the listing must show them in the same order.
  ASSERT_TRUE(WriteShapeGroup(test.st, Base("Lakes"),
                              std::vector<PolygonRecord>{Ring({0, 0, 10, 10, 0}, {0, 10, 10, 0, 0}),
                                                         Ring({20, 20, 30, 20}, {0, 10, 0, 0})},
                              fields, rows));
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Wells", {"POINT (100.5 200.25)", "POINT (-3 4)"}},
      {"Rivers", {"LINESTRING (0 0,10 5,20 0)", "LINESTRING (1 3,2 4)"}},
      {"Lakes", {"POLYGON ((0 0,0 10,10 10,10 0,0 0))", "POLYGON ((20 0,20 10,30 0,20 0))"}},
  };
  for (const auto& [name, geometries] : expected) {
    SCOPED_TRACE(name);
    const std::vector<OgrFeature> features = OgrFeatures(fs::path(Base(name)).concat(".shp"));
    // Stops here if the listing failed or is short, before the features are indexed.
    ASSERT_EQ(features.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(features[i].geometry, geometries[i]);
    ASSERT_EQ(features[0].fields.size(), 4u);
    EXPECT_EQ(features[0].fields[0], (std::pair<std::string, std::string>{"KRVN_ID", "0"}));
    EXPECT_EQ(features[0].fields[1], (std::pair<std::string, std::string>{"Name", "Puits é"}));
    EXPECT_EQ(features[0].fields[2].first, "Q");
    // Compared as a number, because the number of decimals printed is the listing program's
    // choice.
    EXPECT_EQ(std::stod(features[0].fields[2].second), -250.5);
    EXPECT_EQ(features[0].fields[3], (std::pair<std::string, std::string>{"Disabled", "N"}));
    EXPECT_EQ(features[1].fields[0].second, "1");
    EXPECT_EQ(features[1].fields[3].second, "Y");
  }
  // Success is silent; all three groups were written without a message.
  EXPECT_TRUE(test.dialogs.Messages().empty());
}

TEST_F(Writer, AGroupThatCannotBeWrittenSaysWhichFileAndGivesFalse) {
  // The parent folder does not exist and the writer does not create it, so the group cannot be
  // written.
  const fs::path base = folder.path() / "missing folder" / "Wells";
  EXPECT_FALSE(WriteShapeGroup(test.st, base, std::vector<PointRecord>{{1, 2}}, {DbfField::OfKind("KRVN_ID", kDbfInteger)},
                               {{0.0}}));
  ASSERT_EQ(test.dialogs.Messages().size(), 1u);
  // The message names the main file with its extension, not the base path that was passed in.
  EXPECT_EQ(test.dialogs.Messages()[0], "The file " + fs::path(base).concat(".shp").string() + " could not be written.");
}

}  // namespace
