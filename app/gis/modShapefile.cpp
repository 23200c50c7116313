// The shapefile writer keeps the main file's header and the box of what it wrote in memory and
// writes both headers again when it closes; the final bytes are those of headers updated after
// every record. The table is built in one buffer and replaces its file whole.
#include "gis/modShapefile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::modShapefile {

namespace sf = tovel::shapefile;
namespace fs = std::filesystem;

namespace {

// Turns a header into its file bytes. OpenShapefile uses it for the provisional headers and
// CloseShapefile for the final ones, so both have the same size and the second can overwrite the
// first in place.
std::array<unsigned char, sf::kHeaderBytes> HeaderBytes(const sf::FileHeader& header) {
  std::array<unsigned char, sf::kHeaderBytes> bytes{};
  sf::WriteFileHeader(bytes.data(), header);
  return bytes;
}

// Returns nothing: a failed write stays in the stream's state, which the caller has to test
// afterwards.
template <std::size_t N>
void Put(std::ofstream& out, const std::array<unsigned char, N>& bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Needs n of at least 1, because the box starts as the first point; PutParts calls it only when
// there are points.
sf::Box BoxOf(const double* x, const double* y, std::size_t n) {
  sf::Box box{x[0], y[0], x[0], y[0]};
  for (std::size_t i = 1; i < n; ++i) {
    box.xmin = std::min(box.xmin, x[i]);
    box.xmax = std::max(box.xmax, x[i]);
    box.ymin = std::min(box.ymin, y[i]);
    box.ymax = std::max(box.ymax, y[i]);
  }
  return box;
}

}  // namespace

bool Shapefile::OpenShapefile(const fs::path& basePath, std::int32_t shapeType) {
  // A shapefile still open is completed first, so one object can write several shapefiles in turn.
  CloseShapefile();
  // The extension is appended, not substituted, so a dot in the base name survives: "map.v2" gives
  // "map.v2.shp".
  shpPath_ = fs::path(basePath).concat(".shp");
  shxPath_ = fs::path(basePath).concat(".shx");
  shp_.open(shpPath_, std::ios::binary | std::ios::trunc);
  shx_.open(shxPath_, std::ios::binary | std::ios::trunc);
  // A file without records keeps a box of zeros: the reset box of infinite sides is no box.
  header_ = sf::FileHeader{};
  header_.shapeType = shapeType;
  failed_ = false;
  anyBox_ = false;
  // Lengths and offsets in a shapefile count 16-bit words, not bytes. The first record starts
  // right behind the 100-byte header, at word 50.
  words_ = sf::kEmptyFileWords;
  records_ = 0;
  // IsOpen looks at the main file only, so when either file fails both are closed; otherwise a
  // lone .shp would pass as an open shapefile.
  if (!shp_ || !shx_) {
    shp_.close();
    shx_.close();
    return false;
  }
  Put(shp_, HeaderBytes(header_));
  Put(shx_, HeaderBytes(header_));
  return static_cast<bool>(shp_) && static_cast<bool>(shx_);
}

// Common end of PutPoints and PutParts. On entry record_ holds the finished content behind a gap
// for the record header, which is filled in here. The length and record count move only after both
// writes succeeded, so they describe what was accepted by the streams.
bool Shapefile::Append(std::int32_t contentWords, const sf::Box* box, const char* failure) {
  std::array<unsigned char, sf::kIndexEntryBytes> entry{};
  // The index entry takes words_ before it is advanced, since that is where this record begins.
  // With point records of 10 content words the offsets run 50, 64, 78: each record adds 4 words of
  // header and 10 of content.
  sf::WriteIndexEntry(entry.data(), {words_, contentWords});
  // Record numbers in the file start at 1, while records_ counts from 0.
  sf::WriteRecordHeader(record_.data(), {records_ + 1, contentWords});
  shx_.write(reinterpret_cast<const char*>(entry.data()), static_cast<std::streamsize>(entry.size()));
  shp_.write(reinterpret_cast<const char*>(record_.data()), static_cast<std::streamsize>(record_.size()));
  if (!shp_ || !shx_) {
    // Remembered until the file is closed, so that CloseShapefile reports false even if its own
    // writes succeed.
    failed_ = true;
    if (st_ != nullptr) MsgBox(*st_, failure);
    return false;
  }
  words_ += static_cast<std::int32_t>(sf::kRecordHeaderBytes / 2) + contentWords;
  ++records_;
  if (box == nullptr) return true;
  sf::Box& all = header_.box;
  // The first box replaces the zeros instead of being merged with them; merging would stretch the
  // file's box to the origin. After points (5, 7) and (2, 9) the box is 2, 7, 5, 9.
  if (!anyBox_) {
    all = *box;
    anyBox_ = true;
  } else {
    all = {std::min(all.xmin, box->xmin), std::min(all.ymin, box->ymin), std::max(all.xmax, box->xmax),
           std::max(all.ymax, box->ymax)};
  }
  return true;
}

bool Shapefile::PutPoints(const PointRecord& point) {
  constexpr const char* kFailure = "C_ShapeFile::PutPoints: error";
  // A call without an open shapefile gives false with no message; only a failed write shows one.
  if (!IsOpen()) return false;
  // The buffer is reused from record to record; assign sets the new size and clears the bytes of
  // the previous one.
  record_.assign(sf::kRecordHeaderBytes + sf::kPointContentBytes, 0);
  unsigned char* content = record_.data() + sf::kRecordHeaderBytes;
  sf::WriteLittle32(content + sf::kContentShapeType, sf::kPoint);
  sf::WriteLittleDouble(content + sf::kPointX, point.x);
  sf::WriteLittleDouble(content + sf::kPointX + 8, point.y);
  // A point has no extent, so its box has equal corners. It is not stored in the record and only
  // widens the file's box.
  const sf::Box box{point.x, point.y, point.x, point.y};
  return Append(static_cast<std::int32_t>(sf::kPointContentBytes / 2), &box, kFailure);
}

// Polylines and polygons share one record layout and differ here only in the shape type and the
// failure text. Each record gets exactly one part.
bool Shapefile::PutParts(std::int32_t type, const double* x, const double* y, std::size_t n, const char* failure) {
  if (!IsOpen()) return false;
  // Shape type, box, one part, the point count, the part's start, the points.
  const std::size_t pointsAt = sf::kPartStarts + 4;
  // The fixed fields and the single part start take 48 bytes and each point 16, so a two-node line
  // has 80 content bytes, passed to Append as 40 words.
  const std::size_t contentBytes = pointsAt + n * sf::kPointBytes;
  record_.assign(sf::kRecordHeaderBytes + contentBytes, 0);
  unsigned char* content = record_.data() + sf::kRecordHeaderBytes;
  // Without points x[0] must not be read, so the record gets a box of zeros.
  const sf::Box box = n > 0 ? BoxOf(x, y, n) : sf::Box{};
  sf::WriteLittle32(content + sf::kContentShapeType, type);
  sf::WriteBox(content + sf::kContentBox, box);
  sf::WriteLittle32(content + sf::kPartCount, 1);
  sf::WriteLittle32(content + sf::kPartPointCount, static_cast<std::int32_t>(n));
  // Part starts are indexes into the point list, and the only part begins at point 0.
  sf::WriteLittle32(content + sf::kPartStarts, 0);
  unsigned char* points = content + pointsAt;
  for (std::size_t i = 0; i < n; ++i) {
    sf::WriteLittleDouble(points + i * sf::kPointBytes, x[i]);
    sf::WriteLittleDouble(points + i * sf::kPointBytes + 8, y[i]);
  }
  // A record without points adds nothing to the file's box.
  return Append(static_cast<std::int32_t>(contentBytes / 2), n > 0 ? &box : nullptr, failure);
}

bool Shapefile::PutPolyLine(const double* x, const double* y, std::size_t n) {
  return PutParts(sf::kPolyLine, x, y, n, "CShapeFile::PutPolyLine error");
}

bool Shapefile::PutPolyLine(const PolylineRecord& line) {
  // The number of points comes from HeldNodes, not from the size of the vectors, so both vectors
  // must hold at least that many values.
  return PutPolyLine(line.x.data(), line.y.data(), static_cast<std::size_t>(HeldNodes(line)));
}

bool Shapefile::PutPolygon(const PolygonRecord& ring) {
  return PutParts(sf::kPolygon, ring.x.data(), ring.y.data(), static_cast<std::size_t>(HeldNodes(ring)),
                  "CShapeFile::PutPolygon error");
}

bool Shapefile::CloseShapefile() {
  // This lets the destructor run after an explicit close without touching the files again.
  if (!IsOpen()) return true;
  // A copy, because the two files share shape type and box but each header states the length of
  // its own file.
  sf::FileHeader header = header_;
  header.fileWords = words_;
  // The records stay as they are: the final header covers exactly the bytes of the provisional
  // one.
  shp_.seekp(0);
  Put(shp_, HeaderBytes(header));
  // An index entry is 8 bytes, or 4 words, whatever the shape, so three records give 50 + 12 = 62
  // words.
  header.fileWords = sf::kEmptyFileWords + static_cast<std::int32_t>(records_ * sf::kIndexEntryBytes / 2);
  shx_.seekp(0);
  Put(shx_, HeaderBytes(header));
  shp_.close();
  shx_.close();
  // Tested only after close, because closing flushes the buffers and a full disk may show up no
  // earlier than that.
  const bool written = !failed_ && !shp_.fail() && !shx_.fail();
  failed_ = false;
  return written;
}

// ---- dBASE tables ----

namespace {

// The code points 0x80..0x9F of Windows-1252; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char CodePageByte(char32_t c) {
  // In these two ranges Windows-1252 and Unicode have the same values, so the code point is the
  // byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    // The position in the table gives the byte: the euro sign 0x20AC at index 0 becomes 0x80, and
    // 0x0178 at index 31 becomes 0x9F.
    if (kHighControls[i] == c && c != 0) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// The text of a value for a text column.
std::string TextOf(const DbfValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) return modCreateInput::NumToOutsideText(*number);
  if (const auto* logical = std::get_if<bool>(&value)) return *logical ? "True" : "False";
  return "";
}

// Gives a number for each kind of value: true counts as -1, as in Basic, and an empty value as 0.
double NumberOf(const DbfValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) return vb::Val(*text);
  if (const auto* logical = std::get_if<bool>(&value)) return *logical ? -1.0 : 0.0;
  return 0.0;
}

bool LogicalOf(const DbfValue& value) {
  if (const auto* logical = std::get_if<bool>(&value)) return *logical;
  if (const auto* number = std::get_if<double>(&value)) return *number != 0.0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::string word = *text;
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7F would be in a signed char.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    // The words match in any letter case; other text is true only when vb::Val reads a number
    // other than zero from it.
    return word == "true" || word == "y" || word == "yes" || word == "t" || vb::Val(word) != 0.0;
  }
  return false;
}

// The first min(length, width - 1) bytes of the text, then the pad byte up to the width.
std::string TextToField(const std::string& bytes, int width, char pad) {
  // One byte is held back, so the field ends in at least one pad byte: a width of 40 keeps 39
  // bytes, and a column name in 11 bytes keeps 10 and a closing zero.
  std::string field = bytes.substr(0, static_cast<std::size_t>(std::max(width - 1, 0)));
  field.resize(static_cast<std::size_t>(width), pad);
  return field;
}

std::string Asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

// A whole number right-aligned in the width; a number that does not fit is the field full of
// asterisks, dBASE's mark of an overflow, which readers take as no value.
std::string IntegerToField(double value, int width) {
  const double rounded = vb::RoundHalfEven(value);
  // The limit keeps the cast below within the range of long long; NaN and infinity have no digits
  // to write.
  if (!std::isfinite(rounded) || std::fabs(rounded) >= 1e18) return Asterisks(width);
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(rounded));
  const int length = static_cast<int>(end - digits);
  // Whole numbers may fill the entire width, unlike texts and decimals. In width 8, 12345678 fits,
  // but -12345678 needs nine characters and becomes asterisks.
  if (error != std::errc() || length > width) return Asterisks(width);
  std::string field(static_cast<std::size_t>(width - length), ' ');
  field.append(digits, end);
  return field;
}

// The number in the pattern "0.0#..." of its decimals, left-aligned and cut to width - 1
// characters. Cutting may drop decimals only: a number whose whole part does not fit is
// written with an exponent in as many digits as fit, and failing that as asterisks.
std::string NumberToField(double value, int width, int decimals) {
  const int keep = std::max(width - 1, 0);
  if (!std::isfinite(value)) return Asterisks(width);
  // Four decimals give "0.0###": one decimal is required, the others appear only when needed.
  const std::string pattern = decimals <= 0 ? "0" : "0.0" + std::string(static_cast<std::size_t>(decimals - 1), '#');
  const std::string text = vb::Format(value, pattern);
  const std::size_t point = text.find('.');
  const std::size_t whole = point == std::string::npos ? text.size() : point;
  // Only the part before the point, sign included, has to fit. With width 8 and 4 decimals,
  // 12345.6789 is cut to "12345.6" and one blank.
  if (static_cast<int>(whole) <= keep) return TextToField(text, width, ' ');
  // The shortest exact form first, then ever fewer digits.
  for (int digits = 16; digits >= 1; --digits) {
    char buffer[40];
    // The precision counts digits after the point, hence digits - 1; the first pass gives none and
    // so gets the shortest form that reads back exactly.
    const auto [end, error] = digits == 16 ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                                           : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                           std::chars_format::scientific, digits - 1);
    if (error != std::errc()) continue;
    std::string form(buffer, end);
    std::transform(form.begin(), form.end(), form.begin(), [](unsigned char c) { return std::toupper(c); });
    if (static_cast<int>(form.size()) <= keep) return TextToField(form, width, ' ');
  }
  return Asterisks(width);
}

void PutLittle16(unsigned char* p, int value) {
  p[0] = static_cast<unsigned char>(value & 0xFF);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

constexpr std::size_t kDbfHeaderBytes = 32;
constexpr std::size_t kDbfDescriptorBytes = 32;
constexpr unsigned char kDbfVersion = 0x03;  // dBASE III without memo
constexpr unsigned char kLanguageDriver = 0x57;  // Windows ANSI (1252)
constexpr unsigned char kHeaderEnd = 0x0D;
constexpr unsigned char kFileEnd = 0x1A;

}  // namespace

std::string ToWindows1252(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char lead = s[i];
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // UTF-8 sequence.
    int follow = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    // Checked before the loop reads ahead, so a sequence cut off at the end of the text is treated
    // as invalid instead of being read past its end.
    bool valid = follow >= 0 && i + static_cast<std::size_t>(follow) < n;
    char32_t c = follow == 0 ? lead : follow == 1 ? (lead & 0x1F) : follow == 2 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; valid && k <= follow; ++k) {
      const unsigned char next = s[i + static_cast<std::size_t>(k)];
      if ((next & 0xC0) != 0x80) valid = false;
      // Each continuation byte adds six bits: C3 A9 gives 3 shifted by six plus 0x29, which is
      // 0xE9, the single byte for é.
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Not UTF-8: a text that already is in the code page (a model written on Windows) keeps
      // its byte.
      out.push_back(static_cast<char>(lead));
      // Only one byte is skipped, so the bytes after it are examined afresh. In E9 74 the first
      // byte is kept and the 74 is then read as the letter t.
      ++i;
      continue;
    }
    out.push_back(CodePageByte(c));
    i += static_cast<std::size_t>(follow) + 1;
  }
  return out;
}

DbfField DbfField::OfKind(std::string name, DbfFieldKind kind) {
  switch (kind) {
    case kDbfInteger:
      return Number(std::move(name), 8, 0);
    case kDbfText:
      return Text(std::move(name), 40);
    case kDbfNumber4:
      return Number(std::move(name), 8, 4);
    case kDbfNumber8:
      return Number(std::move(name), 16, 8);
    case kDbfLogical:
      return Logical(std::move(name));
  }
  // Reached only for a value outside the enumeration, which is treated as an integer column.
  return Number(std::move(name), 8, 0);
}

std::string FieldText(const DbfField& field, const DbfValue& value) {
  // DbfBytes clamps widths in the same way for the descriptors and the record length. The three
  // places must agree, or the columns shift against their descriptors.
  const int width = std::clamp(field.width, 1, 254);
  switch (field.type) {
    case 'C':
      // Converted before cutting, so the width counts characters of the code page and no UTF-8
      // sequence is split.
      return TextToField(ToWindows1252(TextOf(value)), width, ' ');
    case 'L':
      return std::string(1, LogicalOf(value) ? 'Y' : 'N') + std::string(static_cast<std::size_t>(width - 1), ' ');
    default:
      // Covers 'N', 'F' and unknown types. An empty value arrives here as 0, so a whole-number
      // column shows a right-aligned 0, not blanks.
      if (field.decimals <= 0) return IntegerToField(NumberOf(value), width);
      return NumberToField(NumberOf(value), width, field.decimals);
  }
}

DbfDate Today() {
  // The system clock is cut to whole days without a time zone, so this is the date in UTC and can
  // differ from the local one around midnight.
  const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  return {static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
          static_cast<int>(static_cast<unsigned>(today.day()))};
}

std::vector<unsigned char> DbfBytes(const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows,
                                    const DbfDate& date) {
  // The final 1 is the end mark after the descriptors: a table with one column has a header of 32
  // + 32 + 1 = 65 bytes.
  const std::size_t headerBytes = kDbfHeaderBytes + kDbfDescriptorBytes * fields.size() + 1;
  // Starts at 1 for the deletion mark in front of each row.
  std::size_t recordBytes = 1;
  for (const DbfField& field : fields) recordBytes += static_cast<std::size_t>(std::clamp(field.width, 1, 254));
  std::vector<unsigned char> bytes(headerBytes, 0);
  bytes[0] = kDbfVersion;
  // The year is stored in one byte as years since 1900.
  bytes[1] = static_cast<unsigned char>(std::clamp(date.year - 1900, 0, 255));
  bytes[2] = static_cast<unsigned char>(date.month);
  bytes[3] = static_cast<unsigned char>(date.day);
  sf::WriteLittle32(bytes.data() + 4, static_cast<std::int32_t>(rows.size()));
  PutLittle16(bytes.data() + 8, static_cast<int>(headerBytes));
  PutLittle16(bytes.data() + 10, static_cast<int>(recordBytes));
  bytes[29] = kLanguageDriver;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    unsigned char* descriptor = bytes.data() + kDbfHeaderBytes + kDbfDescriptorBytes * f;
    const std::string name = TextToField(ToWindows1252(fields[f].name), 11, '\0');
    // Copies exactly 11 bytes, up to the type byte. Descriptor bytes that are not set here keep
    // the zeros the buffer was created with.
    std::memcpy(descriptor, name.data(), name.size());
    descriptor[11] = static_cast<unsigned char>(fields[f].type);
    descriptor[16] = static_cast<unsigned char>(std::clamp(fields[f].width, 1, 254));
    descriptor[17] = static_cast<unsigned char>(std::clamp(fields[f].decimals, 0, 254));
  }
  bytes[headerBytes - 1] = kHeaderEnd;
  // This is the exact final size, so appending the rows does not reallocate.
  bytes.reserve(headerBytes + rows.size() * recordBytes + 1);
  const DbfValue empty;
  for (const DbfRow& row : rows) {
    bytes.push_back(' ');  // not deleted
    for (std::size_t f = 0; f < fields.size(); ++f) {
      // Values beyond the last column are ignored, and missing ones are written as empty values so
      // that each row keeps the full record length.
      const std::string text = FieldText(fields[f], f < row.size() ? row[f] : empty);
      bytes.insert(bytes.end(), text.begin(), text.end());
    }
  }
  bytes.push_back(kFileEnd);
  return bytes;
}

bool WriteDBFFile(const fs::path& path, const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows,
                  const DbfDate& date) {
  const std::vector<unsigned char> bytes = DbfBytes(fields, rows, date);
  // Required by ReplaceFile, but its details are not passed on; callers learn only whether the
  // write succeeded.
  platform::FileWriteError error;
  return platform::ReplaceFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

// ---- element groups ----

namespace {

std::string WriteFailure(const fs::path& file) { return "The file " + file.string() + " could not be written."; }

// The common sequence behind the WriteShapeGroup overloads, with put choosing the record method.
// The table comes last, so a failure in the shapes leaves any existing .dbf untouched. Rows are
// not matched against shapes here: the caller must supply one per shape, in the same order.
template <class Shape, class PutShape>
bool WriteGroup(const CommonState& st, const fs::path& basePath, std::int32_t shapeType,
                const std::vector<Shape>& shapes, const std::vector<DbfField>& fields,
                const std::vector<DbfRow>& rows, PutShape put) {
  Shapefile file(&st);
  if (!file.OpenShapefile(basePath, shapeType)) {
    MsgBox(st, WriteFailure(file.ShpPath()));
    return false;
  }
  for (const Shape& shape : shapes) {
    // No message here, since Append has already shown one through the state given to the
    // shapefile.
    if (!put(file, shape)) {
      file.CloseShapefile();
      return false;
    }
  }
  // The result matters even when each record was accepted, because buffered bytes may fail to
  // reach the disk only at closing.
  if (!file.CloseShapefile()) {
    MsgBox(st, WriteFailure(file.ShpPath()));
    return false;
  }
  const fs::path table = fs::path(basePath).concat(".dbf");
  if (!WriteDBFFile(table, fields, rows)) {
    MsgBox(st, WriteFailure(table));
    return false;
  }
  return true;
}

}  // namespace

bool WriteShapeGroup(const CommonState& st, const fs::path& basePath, const std::vector<PointRecord>& points,
                     const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows) {
  // The shape type and the put function must belong together: the type goes into the file header,
  // while the put function writes the type of each record.
  return WriteGroup(st, basePath, sf::kPoint, points, fields, rows,
                    [](Shapefile& file, const PointRecord& point) { return file.PutPoints(point); });
}

bool WriteShapeGroup(const CommonState& st, const fs::path& basePath, const std::vector<PolylineRecord>& lines,
                     const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows) {
  return WriteGroup(st, basePath, sf::kPolyLine, lines, fields, rows,
                    [](Shapefile& file, const PolylineRecord& line) { return file.PutPolyLine(line); });
}

bool WriteShapeGroup(const CommonState& st, const fs::path& basePath, const std::vector<PolygonRecord>& rings,
                     const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows) {
  return WriteGroup(st, basePath, sf::kPolygon, rings, fields, rows,
                    [](Shapefile& file, const PolygonRecord& ring) { return file.PutPolygon(ring); });
}

}  // namespace korvane::modShapefile
