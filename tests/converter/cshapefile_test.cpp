/*
 * Checks the reader of main file and index pairs against files built byte by byte. Each test fills
 * a HandMadeShapefile, writes it to the scratch folder, opens it through a CFileName and asks the
 * reader for its count, type, box and records. Wrong records raise a ConverterError from Item,
 * while an unusable pair leaves the reader empty without raising. Messages meant for the user land
 * in the scripted dialogs, so many tests also check that list.
 */
#include "cshapefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "handmade.h"
#include "scratch.h"
#include "scripteddialogs.h"

namespace pellock {
namespace {

namespace fs = std::filesystem;
namespace shp = tovel::shapefile;
using testing::Bytes;
using testing::HandMadeShapefile;
using testing::MultiPointContent;
using testing::NullContent;
using testing::PartsContent;
using testing::PointContent;
using testing::XY;

// The dialogs stand before the reader because members are constructed in the order of their
// declaration and the reader is built with them.
struct Reader : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  testing::ScriptedDialogs dialogs;
  CShapeFile reader{dialogs};

  // CFileName drops a path that does not exist, so opening a missing main file would hand the
  // reader an empty name.
  void Open(const fs::path& shp) {
    CFileName name;
    name.SetFileSpec(shp.string());
    reader.SetFileSpec(name, 0);
  }
  // The files hand.shp and hand.shx are overwritten on each call, and the same reader opens them
  // again. Loops over several cases therefore also check that nothing of the previous file remains
  // in the reader.
  void Open(const HandMadeShapefile& file) { Open(file.Write(scratch.path() / "hand")); }

  // Returns the error that Item raises. If none comes, the test is marked as failed and an error
  // numbered 0 is returned, so the caller's own checks still run.
  ConverterError ItemError(std::int32_t record) {
    try {
      reader.Item(record);
    } catch (const ConverterError& e) {
      return e;
    }
    ADD_FAILURE() << "record " << record << " raised nothing";
    return ConverterError(0, "", "");
  }
};

// One record of each readable type.
Bytes ContentOf(std::int32_t type) {
  // The default branch gives a polygon the same single part of two points as a polyline; the ring
  // is not closed, and the tests expect the reader to accept it.
  switch (type) {
    case shp::kPoint: return PointContent(1, 2);
    case shp::kMultiPoint: return MultiPointContent({{1, 2}, {3, 4}});
    default: return PartsContent(type, {0}, {{1, 2}, {3, 4}});
  }
}

const std::int32_t kReadableTypes[] = {shp::kPoint, shp::kPolyLine, shp::kPolygon, shp::kMultiPoint};

TEST_F(Reader, AnIndexOfOneEntryHoldsOneRecordAndNoSecond) {
  for (std::int32_t type : kReadableTypes) {
    HandMadeShapefile file;
    file.type = type;
    file.Add(ContentOf(type));
    Open(file);
    // 100 bytes of header and one entry of 8 bytes.
    EXPECT_EQ(fs::file_size(scratch.path() / "hand.shx"), 108u);
    EXPECT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.FileType(), type);
    EXPECT_NE(ShapeOf(reader.Item(1)), nullptr);
    // A number past the last entry is reported as an offset beyond the main file, not as a bad
    // record number.
    const ConverterError e = ItemError(2);
    EXPECT_EQ(e.number(), -2147220986) << type;
    EXPECT_EQ(e.description(), "The offset read from index file is larger then the mainfile size");
    EXPECT_EQ(e.source(), "CShapeFile::Item");
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Reader, ARecordOfAnotherNumberDoesNotMatchItsIndexEntry) {
  for (std::int32_t type : kReadableTypes) {
    HandMadeShapefile file;
    file.type = type;
    file.Add(ContentOf(type));
    // The second record sits in position 2 but its header says 7, which is the mismatch that
    // Item(2) has to notice. Record 1 stays readable.
    file.Add(ContentOf(type), 7);
    Open(file);
    EXPECT_NE(ShapeOf(reader.Item(1)), nullptr);
    const ConverterError e = ItemError(2);
    EXPECT_EQ(e.number(), -2147220987) << type;
    EXPECT_EQ(e.description(), "Index Record does not match main file Record");
    EXPECT_EQ(e.source(), "CShapeFile::Item");
  }
}

TEST_F(Reader, EitherFileCodeOtherThan9994LeavesTheReaderEmpty) {
  for (const bool inIndex : {true, false}) {
    HandMadeShapefile file;
    file.type = shp::kPolygon;
    (inIndex ? file.indexCode : file.mainCode) = 9995;
    file.Add(ContentOf(shp::kPolygon));
    // A new reader for each pass, so the zeros below cannot depend on a file opened before.
    CShapeFile fresh(dialogs);
    CFileName name;
    name.SetFileSpec(file.Write(scratch.path() / "code").string());
    fresh.SetFileSpec(name, 0);
    EXPECT_EQ(fresh.Count(), 0) << inIndex;
    EXPECT_EQ(fresh.FileType(), 0) << inIndex;
    // With nothing loaded, Item gives back the empty alternative of the variant instead of
    // raising.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(fresh.Item(1)));
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Reader, MissingFiles) {
  HandMadeShapefile file;
  file.Add(ContentOf(shp::kPoint));
  const fs::path shp = file.Write(scratch.path() / "pts");
  // The main file still exists, so its name is accepted and the reader itself has to discover that
  // the index is gone. That case stays silent; only the empty name further down brings a message.
  fs::remove(scratch.path() / "pts.shx");
  Open(shp);
  EXPECT_EQ(reader.Count(), 0);
  EXPECT_EQ(reader.FileType(), 0);
  EXPECT_TRUE(dialogs.messages.empty());

  CShapeFile other(dialogs);
  other.SetFileSpec(CFileName(), 0);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Shapefile does not exist"});
  EXPECT_EQ(other.FileType(), 0);
}

// Both extensions are turned to upper case after writing, so the reader has to find ROADS.SHX from
// ROADS.SHP. The only point lies at (1, 2), while the header's box is fixed at other values, which
// shows that the reader's box comes from the header and not from the records.
TEST_F(Reader, TheIndexIsFoundWhateverTheCaseOfItsName) {
  HandMadeShapefile file;
  file.Add(ContentOf(shp::kPoint));
  file.Write(scratch.path() / "ROADS");
  fs::rename(scratch.path() / "ROADS.shx", scratch.path() / "ROADS.SHX");
  fs::rename(scratch.path() / "ROADS.shp", scratch.path() / "ROADS.SHP");
  Open(scratch.path() / "ROADS.SHP");
  EXPECT_EQ(reader.Count(), 1);
  EXPECT_EQ(reader.FileType(), shp::kPoint);
  // The header's box: Xmin -1, Ymin -2, Xmax 3, Ymax 4.
  EXPECT_EQ(reader.Left(), -1.0);
  EXPECT_EQ(reader.Bottom(), -2.0);
  EXPECT_EQ(reader.Right(), 3.0);
  EXPECT_EQ(reader.Top(), 4.0);
}

TEST_F(Reader, PartsFollowTheirStarts) {
  HandMadeShapefile file;
  file.type = shp::kPolyLine;
  // The starts 0 and 3 over five points give part 1 the points 0 to 2, and part 2 the points 3 and
  // 4, since the last part runs to the end. Item counts from 1, so Item(2).Item(1) is the point
  // (-4, 2).
  file.Add(PartsContent(shp::kPolyLine, {0, 3}, {{0, 0}, {1, 5}, {2, 1}, {-4, 2}, {6, -3}}));
  Open(file);
  // The shape is kept in a variable because std::get returns a reference into it; a reference
  // taken from the temporary would dangle after the statement.
  const Shape shape = reader.Item(1);
  const auto& line = std::get<CPolyLine>(shape);
  ASSERT_EQ(line.Count(), 2);
  EXPECT_EQ(line.Item(1).Count(), 3);
  EXPECT_EQ(line.Item(2).Count(), 2);
  EXPECT_EQ(line.Item(2).Item(1).X(), -4.0);
  EXPECT_EQ(line.Item(2).Item(2).Y(), -3.0);
  EXPECT_EQ(line.Left(), -4.0);
  EXPECT_EQ(line.Right(), 6.0);
  EXPECT_EQ(line.Bottom(), -3.0);
  EXPECT_EQ(line.Top(), 5.0);
  EXPECT_FALSE(line.IsNull());
}

TEST_F(Reader, AMultipointsBoxSpansItsPoints) {
  HandMadeShapefile file;
  file.type = shp::kMultiPoint;
  // The lowest and highest values come from different points, and none of the points holds a whole
  // corner of the box: x runs from -1 to 5 and y from -7 to 9.
  file.Add(MultiPointContent({{2, 9}, {-1, 4}, {5, -7}}));
  Open(file);
  const Shape shape = reader.Item(1);
  const auto& points = std::get<CMultiPoint>(shape);
  ASSERT_EQ(points.Count(), 3);
  EXPECT_EQ(points.Item(3).X(), 5.0);
  EXPECT_EQ(points.Left(), -1.0);
  EXPECT_EQ(points.Right(), 5.0);
  EXPECT_EQ(points.Bottom(), -7.0);
  EXPECT_EQ(points.Top(), 9.0);
}

// A null record takes the type of the file and reports itself as null, without a message. A
// polyline among polygons gives the empty alternative and one message, and the record after it can
// still be read.
TEST_F(Reader, ANullRecordIsANullShapeAndAnotherTypeNoShape) {
  HandMadeShapefile file;
  file.type = shp::kPolygon;
  file.Add(NullContent());
  file.Add(PartsContent(shp::kPolyLine, {0}, {{0, 0}, {1, 1}}));
  file.Add(PartsContent(shp::kPolygon, {0}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
  Open(file);
  const Shape null = reader.Item(1);
  ASSERT_TRUE(std::holds_alternative<CPolygon>(null));
  EXPECT_TRUE(ShapeOf(null)->IsNull());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(reader.Item(2)));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Error: Shape type does not match header type."});
  EXPECT_EQ(std::get<CPolygon>(reader.Item(3)).Item(1).Count(), 4);
}

// Bytes of one polyline record whose counts or starts are changed after it was made.
Bytes Tampered(const std::function<void(Bytes&)>& change) {
  // The offsets changed by the cases follow from this layout: type at 0, box at 4, number of parts
  // at 36, number of points at 40, the two part starts at 44 and 48, and the points from 52 on.
  Bytes content = PartsContent(shp::kPolyLine, {0, 2}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  change(content);
  return content;
}

// Counts and starts are taken from the file, so each must be checked against the record's real
// length before it is used to size or index anything. With four points, a start of 9 lies past the
// end, and starts of 3 and 2 run backwards.
TEST_F(Reader, ARecordThatClaimsMoreThanItHoldsIsRefused) {
  const struct {
    const char* what;
    Bytes content;
    std::int32_t reported;  // the error number
  } cases[] = {
      {"a million parts", Tampered([](Bytes& b) { shp::WriteLittle32(b.data() + 36, 1000000); }), kRecordTooShort},
      {"a million points", Tampered([](Bytes& b) { shp::WriteLittle32(b.data() + 40, 1000000); }), kRecordTooShort},
      {"negative parts", Tampered([](Bytes& b) { shp::WriteLittle32(b.data() + 36, -1); }), kRecordTooShort},
      {"a part start past the points", Tampered([](Bytes& b) { shp::WriteLittle32(b.data() + 48, 9); }),
       kRecordTooShort},
      {"part starts out of order", Tampered([](Bytes& b) { shp::WriteLittle32(b.data() + 44, 3); }), kRecordTooShort},
      {"a negative part start", Tampered([](Bytes& b) { shp::WriteLittle32(b.data() + 44, -2); }), kRecordTooShort},
      {"no room for the counts", Bytes{3, 0, 0, 0, 0, 0, 0, 0}, kRecordTooShort},
  };
  for (const auto& c : cases) {
    HandMadeShapefile file;
    file.type = shp::kPolyLine;
    // The sound record in front must still be readable, and it makes the broken one number 2,
    // which the error text has to name.
    file.Add(PartsContent(shp::kPolyLine, {0}, {{0, 0}, {1, 1}}));
    file.Add(c.content);
    Open(file);
    ASSERT_EQ(reader.Count(), 2);
    EXPECT_NE(ShapeOf(reader.Item(1)), nullptr);
    const ConverterError e = ItemError(2);
    EXPECT_EQ(e.number(), c.reported) << c.what;
    EXPECT_EQ(e.source(), "CShapeFile::Item");
    EXPECT_NE(e.description().find("Record 2"), std::string::npos) << c.what << ": " << e.description();
  }

  // A content length past the end of the main file, and an offset past it.
  HandMadeShapefile file;
  file.type = shp::kMultiPoint;
  file.Add(MultiPointContent({{1, 1}}));
  auto [main, index] = file.Files();
  // Byte 104 is the content length in the first record's header, after the file header and the
  // record number. It counts 16-bit words, so 1 << 30 means 2147483648 bytes, one more than a
  // signed 32-bit number can hold.
  shp::WriteBig32(main.data() + 104, 1 << 30);
  HandMadeShapefile::WriteBytes(scratch.path() / "long.shp", main);
  HandMadeShapefile::WriteBytes(scratch.path() / "long.shx", index);
  Open(scratch.path() / "long.shp");
  EXPECT_EQ(ItemError(1).number(), kRecordTooShort);
  EXPECT_NE(ItemError(1).description().find("Record 1"), std::string::npos);

  // Byte 100 is the offset in the first index entry, again in words: 1 << 29 points 1 GiB into a
  // tiny file. The main file still carries the overlong length from above, yet the offset is what
  // gets reported.
  shp::WriteBig32(index.data() + 100, 1 << 29);
  HandMadeShapefile::WriteBytes(scratch.path() / "far.shp", main);
  HandMadeShapefile::WriteBytes(scratch.path() / "far.shx", index);
  CShapeFile far(dialogs);
  CFileName name;
  name.SetFileSpec((scratch.path() / "far.shp").string());
  far.SetFileSpec(name, 0);
  try {
    far.Item(1);
    ADD_FAILURE();
  } catch (const ConverterError& e) {
    EXPECT_EQ(e.number(), kOffsetBeyondFile);
  }
}

TEST_F(Reader, AnIndexThatClaimsMoreEntriesThanItHoldsEndsAtItsEnd) {
  HandMadeShapefile file;
  file.Add(PointContent(1, 2));
  auto [main, index] = file.Files();
  // Byte 24 is the index's own length in words. The reader derives its count as (words - 50) / 4,
  // so this header claims 268435444 entries, while the file holds one.
  shp::WriteBig32(index.data() + 24, (1 << 30) + 2);
  HandMadeShapefile::WriteBytes(scratch.path() / "big.shp", main);
  HandMadeShapefile::WriteBytes(scratch.path() / "big.shx", index);
  Open(scratch.path() / "big.shp");
  EXPECT_EQ(reader.Count(), ((1 << 30) - 48) / 4);
  EXPECT_EQ(std::get<CPoint>(reader.Item(1)).Y(), 2.0);
  // Record 2 lies within the claimed count but past the real end of the index, so this is a read
  // error and not the offset error that a number beyond the count brings.
  EXPECT_EQ(ItemError(2).number(), kInputPastEndOfFile);
}

}  // namespace
}  // namespace pellock
