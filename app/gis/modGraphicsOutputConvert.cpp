// The BNA-to-shapefile and BBM-to-BNA conversions of the basemap import and the main window.
#include "gis/modGraphicsOutputConvert.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "gis/modShapefile.h"
#include "platform/profilefile.h"

namespace korvane::modGraphicsOutput {

namespace fs = std::filesystem;

namespace {

using modCreateInput::NumToText;
// The value of a word that TextToNum reads as a number; false for any other word.
bool ReadNumber(const std::string& word, double& value) {
  if (!modCreateInput::IsNumeric(word)) return false;
  value = modCreateInput::TextToNum(word);
  return true;
}

std::string UndefinedErrorText(const ModelState& st, const std::string& routine, const fs::path& file) {
  return "An undefined error occured in module " + routine + ". Send a copy of " + file.string() + " to " +
         st.SupportContact;
}

// The progress window of a conversion, updated now and then from the share of the file read.
class Progress {
 public:
  // The object's lifetime spans the work: the destructor hides the window on each return and also
  // when an exception passes through. st is held by reference and must outlive the object.
  Progress(const ModelState& st, const std::string& caption, std::uintmax_t size) : st_(st), size_(size) {
    if (st_.windows.progressBar != nullptr) st_.windows.progressBar->QuickShow(caption, 0, 100);
  }
  ~Progress() {
    if (st_.windows.progressBar != nullptr) st_.windows.progressBar->QuickHide();
  }
  // Every 4096th call shows the share of the stream read.
  void Update(std::istream& in) {
    // Calls are counted only while there is a window. A size of 0, which is also passed when the
    // size could not be learned, would divide by zero below.
    if (st_.windows.progressBar == nullptr || ++calls_ % 4096 != 0 || size_ == 0) return;
    const auto position = static_cast<double>(in.tellg());
    st_.windows.progressBar->QuickUpdate(100.0 * position / static_cast<double>(size_));
  }

 private:
  const ModelState& st_;
  std::uintmax_t size_;
  long long calls_ = 0;
};

// ---- BNA to shapefile ----

enum class Kind { None, Point, Ellipse, Line };

// The conversion of one BNA file; Run gives false after the format message.
class BnaConversion {
 public:
  explicit BnaConversion(modShapefile::Shapefile& shapes) : shapes_(shapes) {}

  // Takes the file line by line: a line with a quote starts a shape, and the lines after it are
  // its vertices. For a Line each vertex after the first is joined to the one before it, so a
  // shape of four vertices becomes three separate two-point polylines. The first line that fits
  // neither form ends the run with false; segments already put stay in the shapefile.
  bool Run(std::istream& in, Progress& progress) {
    std::string line;
    std::vector<std::string> words;
    std::vector<double> x(2), y(2);
    while (std::getline(in, line)) {
      progress.Update(in);
      // Chosen anew for each line, so a file may mix both; a single comma makes the whole line
      // comma separated.
      const char delimiter = line.find(',') != std::string::npos ? ',' : ' ';
      const int n = modFileManagement::TokenizeLine(line, delimiter, words);
      if (n == 0) continue;  // a blank line holds nothing
      if (line.find('"') != std::string::npos) {
        double value = 0.0;
        // The last word of a header decides the kind: 1 is a point, 2 an ellipse and another
        // number, such as -5, a line. It is not compared with the number of vertices that follow.
        if (!ReadNumber(words[static_cast<std::size_t>(n - 1)], value)) return false;
        kind_ = value == 1.0 ? Kind::Point : value == 2.0 ? Kind::Ellipse : Kind::Line;
        // Without this the first vertex of the new shape would be joined to the last one of the
        // shape before.
        first_ = true;
        continue;
      }
      // A vertex: two numbers, single precision, and only after a header.
      double vx = 0.0, vy = 0.0;
      if (n != 2 || kind_ == Kind::None || !ReadNumber(words[0], vx) || !ReadNumber(words[1], vy)) return false;
      vx = static_cast<float>(vx);
      vy = static_cast<float>(vy);
      // Points and ellipses have their vertices checked above but add nothing to the shapefile.
      if (kind_ == Kind::Line) {
        if (!first_) {
          // The newer vertex goes first: A, B, C give the segments B to A and C to B.
          x = {vx, previousX_};
          y = {vy, previousY_};
          shapes_.PutPolyLine(x.data(), y.data(), 2);
          ++segments_;
        }
        previousX_ = vx;
        previousY_ = vy;
        first_ = false;
      }
    }
    return true;
  }
  int Segments() const { return segments_; }

 private:
  modShapefile::Shapefile& shapes_;
  Kind kind_ = Kind::None;
  bool first_ = true;
  double previousX_ = 0.0, previousY_ = 0.0;
  int segments_ = 0;
};

std::string WriteFailure(const fs::path& file) { return "The file " + file.string() + " could not be written."; }

void ConvertBNA(ModelState& st, const fs::path& path) {
  const fs::path file = modFileManagement::ResolveFileName(path);
  std::ifstream in(file, std::ios::binary);
  const fs::path base = ConvertedBNABase(st);
  modShapefile::Shapefile shapes;
  if (!in) {
    MsgBox(st, path.string() + " could not be read.");
    return;
  }
  tovel::SkipByteOrderMark(in);
  if (!shapes.OpenShapefile(base, tovel::shapefile::kPolyLine)) {
    MsgBox(st, WriteFailure(shapes.ShpPath()));
    return;
  }
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  Progress progress(st, "Converting " + path.string(), ec ? 0 : size);
  // Only a message: an empty file goes on and ends as a shapefile without segments.
  if (!ec && size == 0) MsgBox(st, path.string() + " is empty");
  BnaConversion conversion(shapes);
  if (!conversion.Run(in, progress)) {
    MsgBox(st, path.string() + " is not in the proper format");
    if (!shapes.CloseShapefile()) MsgBox(st, WriteFailure(shapes.ShpPath()));
    return;
  }
  if (!shapes.CloseShapefile()) {
    MsgBox(st, WriteFailure(shapes.ShpPath()));
    return;
  }
  // One row for each segment put, numbered from 0 in the same order: three segments give 0, 1 and
  // 2.
  std::vector<modShapefile::DbfRow> ids(static_cast<std::size_t>(conversion.Segments()));
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = {static_cast<double>(i)};
  const fs::path table = fs::path(base).concat(".dbf");
  if (!modShapefile::WriteDBFFile(table, {modShapefile::DbfField::OfKind("KRVN_ID", modShapefile::kDbfInteger)},
                                  ids)) {
    MsgBox(st, WriteFailure(table));
    return;
  }
  MsgBox(st, "Conversion complete. The BNA file has been converted into " + shapes.ShpPath().string());
}

// ---- BBM to BNA ----

constexpr std::int32_t kPointEntity = 0x7F00;
constexpr std::int32_t kLineEntity = 0x7F01;
// The first area entity ends the translation: neither it nor what follows it is written.
constexpr std::int32_t kAreaEntity = 0x7F02;

// The BBM file's bytes, read as little-endian Longs; a read past the end gives nothing.
class BbmBytes {
 public:
  explicit BbmBytes(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::int32_t> Long() {
    // at_ never passes bytes_.size(), as each method here tests or clips before it advances, so
    // the unsigned difference cannot wrap.
    if (bytes_.size() - at_ < 4) return std::nullopt;
    // Each byte is widened to an unsigned 32-bit value before the shift, as a byte of 128 or more
    // shifted by 24 would not fit an int. The bytes 01 7F 00 00 give 0x7F01.
    const std::uint32_t v = static_cast<std::uint32_t>(bytes_[at_]) | static_cast<std::uint32_t>(bytes_[at_ + 1]) << 8 |
                            static_cast<std::uint32_t>(bytes_[at_ + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes_[at_ + 3]) << 24;
    at_ += 4;
    return static_cast<std::int32_t>(v);
  }
  std::string Text(std::size_t length) {
    const std::size_t n = std::min(length, bytes_.size() - at_);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    // The fixed-length fields are padded with zeros or blanks.
    while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
    for (char& c : text) {
      if (c == '\0') c = ' ';
    }
    return text;
  }
  // Passes over count Longs; false when they run past the end (or count is negative).
  bool Skip(long long count) {
    // Dividing the bytes left avoids multiplying an unchecked count: with 10 bytes left, 2 Longs
    // pass and 3 do not.
    if (count < 0 || static_cast<unsigned long long>(count) > (bytes_.size() - at_) / 4) return false;
    at_ += static_cast<std::size_t>(count) * 4;
    return true;
  }
  std::size_t Remaining() const { return bytes_.size() - at_; }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t at_ = 0;
};

enum class BbmResult { Complete, Malformed, UnknownEntity, WriteFailed };

class BbmConversion {
 public:
  BbmConversion(BbmBytes& bytes, std::ofstream& bna) : in_(bytes), bna_(bna) {}
  // Writes the entities up to the area entity; the points into `points` when it is given.
  BbmResult Entities(std::int32_t multiplier, std::ofstream* points) {
    // Each entity is a type, one Long passed over, two counts, for a line also the vertex count,
    // then the skipped Longs and the coordinate pairs. The reads must keep this order and none may
    // be dropped, since each entity is found only where the one before it ended.
    while (true) {
      const std::optional<std::int32_t> type = in_.Long();
      if (!type) return BbmResult::UnknownEntity;
      if (*type == kAreaEntity) return BbmResult::Complete;
      if (*type != kPointEntity && *type != kLineEntity) return BbmResult::UnknownEntity;
      const bool line = *type == kLineEntity;
      // The result need not be tested: a failed read does not move the position, so the reads
      // below fail as well.
      in_.Long();
      const std::optional<std::int32_t> a = in_.Long();
      const std::optional<std::int32_t> b = in_.Long();
      const std::optional<std::int32_t> m = line ? in_.Long() : std::optional<std::int32_t>(1);
      if (!a || !b || !m || *m < 0) return BbmResult::Malformed;
      // 2LL keeps the doubling in 64 bits, and Skip refuses a negative count.
      if (!in_.Skip(4) || !in_.Skip(*a) || !in_.Skip(2LL * *b)) return BbmResult::Malformed;
      // A vertex is two Longs, 8 bytes. With all of them known to be there, the dereferences in
      // the loop below cannot meet an empty optional.
      if (static_cast<unsigned long long>(*m) * 8 > in_.Remaining()) return BbmResult::Malformed;
      std::ofstream& out = line || points == nullptr ? bna_ : *points;
      const std::string record = NumToText(++record_);
      // A line's count is written negative, as a plain 1 or 2 would make BnaConversion::Run take
      // the line for a point or an ellipse.
      out << (line ? "\"poly\" ,\"" + record + "\" ,-" + NumToText(*m) : "\"point\" ,\"" + record + "\", 1") << '\n';
      for (std::int32_t k = 0; k < *m; ++k) {
        // With a multiplier of 100 a stored 12345 becomes 123.45. Separate statements for x and y
        // make sure that x is read first. The caller has already refused a multiplier of 0.
        const double x = static_cast<double>(*in_.Long()) / multiplier;
        const double y = static_cast<double>(*in_.Long()) / multiplier;
        out << modCreateInput::NumToOutsideText(x) << ',' << modCreateInput::NumToOutsideText(y) << '\n';
      }
      if (!out) return BbmResult::WriteFailed;
    }
  }

 private:
  BbmBytes& in_;
  std::ofstream& bna_;
  int record_ = 0;
};

std::optional<std::vector<unsigned char>> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool ConvertBBM(ModelState& st, const fs::path& bbmPath, const fs::path& bnaPath, const fs::path& pointsPath) {
  const std::string malformed = bbmPath.string() + " not properly formatted";
  std::optional<std::vector<unsigned char>> bytes = FileBytes(modFileManagement::ResolveFileName(bbmPath));
  if (!bytes) {
    MsgBox(st, bbmPath.string() + " could not be read.");
    return false;
  }
  // The input is held whole in memory before bnaPath is truncated, so an unreadable BBM file
  // leaves an existing BNA file alone.
  std::ofstream bna(bnaPath, std::ios::binary | std::ios::trunc);
  if (!bna) {
    MsgBox(st, WriteFailure(bnaPath));
    return false;
  }
  BbmBytes in(std::move(*bytes));
  // A file of fewer than four bytes gives a shorter text and fails here as well.
  if (in.Text(4) != "*BBM") {
    MsgBox(st, malformed);
    return false;
  }
  const std::optional<std::int32_t> major = in.Long(), minor = in.Long(), patch = in.Long();
  const std::string title = in.Text(80), source = in.Text(80), description = in.Text(80);
  std::optional<std::int32_t> header[10];
  for (auto& value : header) value = in.Long();
  for (const auto& value : header) {
    if (!value) {
      MsgBox(st, malformed);
      return false;
    }
  }
  const std::int32_t fileType = *header[0], projection = *header[1], multiplier = *header[2];
  const std::int32_t pointCount = *header[3], lineCount = *header[4], areaCount = *header[5];
  const auto text = [](const std::optional<std::int32_t>& v) { return NumToText(static_cast<long long>(v.value_or(0))); };
  MsgBox(st, "BBM Version:" + text(major) + "." + text(minor) + "." + text(patch) + "\r\nFile Title: " + title +
                 "\r\nData Source: " + source + "\r\nDescription: " + description + "\r\nFileType:" + text(fileType) +
                 "\r\nProjection:" + text(projection) + "\r\nMultiplier: " + text(multiplier) + "(should be 100)" +
                 "\r\nQuantities- Numpoints:" + text(pointCount) + " NumLines:" + text(lineCount) +
                 " NumAreas:" + text(areaCount) + "\r\nBounding box: N:" + text(header[6]) + " E:" + text(header[7]) +
                 " W:" + text(header[8]) + " S:" + text(header[9]));
  // Coordinates are stored times the multiplier: none of 0 can be undone.
  if (multiplier == 0) {
    MsgBox(st, malformed);
    return false;
  }
  // The cast widens the whole sum, which therefore cannot overflow; counts of -1, -1 and -1 add up
  // to -3. The translation goes on after the message.
  if (static_cast<long long>(pointCount) + lineCount + areaCount == -3) {
    MsgBox(st, "This BBM file has no features in it, or is in an unsupported format");
  }
  std::ofstream points;
  // The header's counts serve only the messages and this question; Entities goes by the entity
  // types it meets.
  if (pointCount > 0) {
    const platform::Answer answer = MsgBox(st,
                                           "Do you wish to import point shapes into the same basemap? (answering no "
                                           "will create a separate basemap)",
                                           platform::mb::YesNo);
    if (answer == platform::Answer::No) {
      points.open(pointsPath, std::ios::binary | std::ios::trunc);
      if (!points) {
        MsgBox(st, WriteFailure(pointsPath));
        return false;
      }
    }
  }
  BbmConversion conversion(in, bna);
  const BbmResult result = conversion.Entities(multiplier, points.is_open() ? &points : nullptr);
  // Closing writes out what is still buffered, so a failure may show only now; that is why both
  // streams are tested again after the switch.
  bna.close();
  if (points.is_open()) points.close();
  switch (result) {
    case BbmResult::Malformed: MsgBox(st, malformed); return false;
    case BbmResult::UnknownEntity: MsgBox(st, "Unrecognized entity type in BBM file. Aborting Translation."); return false;
    case BbmResult::WriteFailed: MsgBox(st, WriteFailure(bna.fail() ? bnaPath : pointsPath)); return false;
    case BbmResult::Complete: break;
  }
  if (bna.fail() || points.fail()) {
    MsgBox(st, WriteFailure(bna.fail() ? bnaPath : pointsPath));
    return false;
  }
  MsgBox(st, "Conversion complete. The BBM file has been converted into " + bnaPath.string());
  return true;
}

}  // namespace

// Gives a base path without an extension, to which ConvertBNA adds .dbf for the table. The name is
// fixed, so conversions with the same folders write to the same files.
fs::path ConvertedBNABase(const ModelState& st) {
  return platform::SettingsFileLocation(st.workspace.ProgramFolder, st.workspace.UserDataFolder, "ConvertedBNA");
}

void ConvertBNAToShapefile(ModelState& st, const fs::path& path) {
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, path.string() + " does not exist");
    return;
  }
  RunGuarded(st, UndefinedErrorText(st, "ConvertBNAToShapefile", path), [&] { ConvertBNA(st, path); });
}

bool ReadBBMFile(ModelState& st, const fs::path& bbmPath, const fs::path& bnaPath, const fs::path& pointsPath) {
  if (!modFileManagement::FileExists(bbmPath)) {
    MsgBox(st, bbmPath.string() + " does not exist");
    return false;
  }
  // Stays false unless ConvertBBM returns true, so work that ends early is not reported as
  // converted.
  bool converted = false;
  RunGuarded(st, UndefinedErrorText(st, "ReadBBMFile", bbmPath),
             [&] { converted = ConvertBBM(st, bbmPath, bnaPath, pointsPath); });
  return converted;
}

}  // namespace korvane::modGraphicsOutput
