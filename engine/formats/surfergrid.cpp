#include "formats/surfergrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/bytemark.h"
#include "formats/fortio.h"

namespace tovel::surfer {

namespace {

constexpr double kBinaryLimit = 1e30;

std::optional<std::string> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string data(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(data.data(), size)) return std::nullopt;
  return data;
}

// Little-endian values read from a byte string; every read fails past its end.
class Bytes {
 public:
  explicit Bytes(const std::string& data) : data_(data) {}
  template <class T>
  bool get(T& v) {
    return fio::GetLE(data_, pos_, v);
  }
  bool tag(std::string& t) {
    if (data_.size() - pos_ < 4) return false;
    t = data_.substr(pos_, 4);
    pos_ += 4;
    return true;
  }
  bool skip(std::size_t n) {
    if (data_.size() - pos_ < n) return false;
    pos_ += n;
    return true;
  }
  std::size_t left() const { return data_.size() - pos_; }

 private:
  const std::string& data_;
  std::size_t pos_ = 0;
};

// Counts that a file of `available` bytes holding `width` bytes per node can back. A count
// beyond the file's size is refused even when the other is 0 and no value follows: the rows
// are read and reported one by one, and the work stays within the file's size.
bool CountsFit(long long columns, long long rows, std::size_t available, std::size_t width) {
  if (columns < 0 || rows < 0) return false;
  const auto limit = static_cast<long long>(std::min<std::size_t>(available, std::numeric_limits<int>::max()));
  if (columns > limit || rows > limit) return false;
  if (columns != 0 && rows > static_cast<long long>(available / width) / columns) return false;
  return true;
}

enum class Outcome { Read, Refused, Cancelled };

// Tells the progress that row j (from 0) is complete; false when it asks to stop.
bool RowDone(const RowProgress& onRow, int j, int rows) { return !onRow || onRow(j + 1, rows); }

Outcome ReadBinary(const std::string& data, NodeGrid& g, bool headerOnly, const RowProgress& onRow) {
  Bytes in(data);
  std::string id;
  std::int16_t nx = 0, ny = 0;
  if (!in.tag(id) || !in.get(nx) || !in.get(ny)) return Outcome::Refused;
  for (double* v : {&g.xmin, &g.xmax, &g.ymin, &g.ymax, &g.zmin, &g.zmax})
    if (!in.get(*v)) return Outcome::Refused;
  g.columns = nx;
  g.rows = ny;
  if (!CountsFit(nx, ny, in.left(), sizeof(float))) return Outcome::Refused;
  if (headerOnly) return Outcome::Read;
  g.values.resize(g.nodes());
  for (int j = 0; j < g.rows; ++j) {
    for (int i = 0; i < g.columns; ++i) {
      float f = 0.0f;
      in.get(f);
      g.z(i, j) = std::isfinite(f) && std::abs(f) <= kBinaryLimit ? static_cast<double>(f) : kRejected;
    }
    if (!RowDone(onRow, j, g.rows)) return Outcome::Cancelled;
  }
  return Outcome::Read;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a text, one at a time, across its lines.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}
  bool next(std::string_view& word) {
    while (pos_ < text_.size() && (Blank(text_[pos_]) || text_[pos_] == '\n')) ++pos_;
    if (pos_ == text_.size()) return false;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !Blank(text_[pos_]) && text_[pos_] != '\n') ++pos_;
    word = text_.substr(start, pos_ - start);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The lines and words of a text file, read in blocks so that a large grid needs no copy of its
// file in memory.
class TextFile {
 public:
  explicit TextFile(std::istream& in) : in_(in), buffer_(kBlock) {}

  // The next line without its end; false at the end of the file and for a line longer than
  // kLongestLine, which no header of a text grid is.
  bool line(std::string_view& text) {
    std::size_t scan = pos_;
    for (;;) {
      const char* nl = static_cast<const char*>(std::memchr(buffer_.data() + scan, '\n', end_ - scan));
      if (nl != nullptr) {
        const std::size_t at = static_cast<std::size_t>(nl - buffer_.data());
        if (at - pos_ > kLongestLine) return false;
        text = std::string_view(buffer_.data() + pos_, at - pos_);
        pos_ = at + 1;
        return true;
      }
      if (end_ - pos_ > kLongestLine) return false;
      scan = end_ - pos_;
      if (!fill()) break;
    }
    if (pos_ == end_) return false;
    text = std::string_view(buffer_.data() + pos_, end_ - pos_);
    pos_ = end_;
    return true;
  }

  // The next word across lines; false at the end of the file.
  bool word(std::string_view& text) {
    for (;;) {
      while (pos_ < end_ && Separator(buffer_[pos_])) ++pos_;
      if (pos_ < end_ || !fill()) break;
    }
    if (pos_ == end_) return false;
    std::size_t stop = pos_;
    for (;;) {
      while (stop < end_ && !Separator(buffer_[stop])) ++stop;
      if (stop < end_) break;
      const std::size_t length = stop - pos_;
      const bool more = fill();  // moves the word to the front of the buffer
      stop = pos_ + length;
      if (!more) break;
    }
    text = std::string_view(buffer_.data() + pos_, stop - pos_);
    pos_ = stop;
    return true;
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  static constexpr std::size_t kLongestLine = std::size_t{1} << 16;
  static bool Separator(char c) { return Blank(c) || c == '\n'; }

  // Moves what is unread to the front and reads the next block after it (the buffer grows for
  // a word longer than a block); false at the end of the file.
  bool fill() {
    if (done_) return false;
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    if (buffer_.size() - end_ < kBlock / 2) buffer_.resize(buffer_.size() * 2);
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    const std::size_t got = static_cast<std::size_t>(in_.gcount());
    end_ += got;
    if (got == 0) done_ = true;
    return got > 0;
  }

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool done_ = false;
};

bool TwoNumbers(std::string_view line, double& a, double& b) {
  Words words(line);
  std::string_view first, second;
  if (!words.next(first) || !words.next(second)) return false;
  const auto x = fio::ToDouble(first), y = fio::ToDouble(second);
  if (!x || !y) return false;
  a = *x;
  b = *y;
  return true;
}

// A node value of the text form: the number, or kRejected for a word that is none. The usual
// decimal forms are taken at once; the Fortran forms and everything else go to fio::ToDouble.
double TextValue(std::string_view word) {
  double v = 0.0;
  const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  if (r.ec == std::errc() && r.ptr == word.data() + word.size() && std::isfinite(v)) return v;
  const auto slow = fio::ToDouble(word);
  return slow ? *slow : kRejected;
}

// The text form; Refused when the file (of `size` bytes) is no text grid.
Outcome ReadText(std::istream& in, std::uintmax_t size, NodeGrid& g, bool headerOnly, const RowProgress& onRow) {
  TextFile file(in);
  std::string_view line;
  if (!file.line(line) || line.find("DSAA") == std::string_view::npos) return Outcome::Refused;
  double nx = 0.0, ny = 0.0;
  for (const auto& [a, b] : {std::pair{&nx, &ny}, {&g.xmin, &g.xmax}, {&g.ymin, &g.ymax}, {&g.zmin, &g.zmax}})
    if (!file.line(line) || !TwoNumbers(line, *a, *b)) return Outcome::Refused;
  const double columns = std::nearbyint(nx), rows = std::nearbyint(ny);
  // Each value takes two characters at least: counts beyond that are no grid of this file,
  // nor is a count beyond the file's size when the other is 0 (checked before either is
  // converted: a count may be far beyond the integers).
  const double limit = std::min(static_cast<double>(size), static_cast<double>(std::numeric_limits<int>::max()));
  if (!(columns >= 0.0 && rows >= 0.0 && columns <= limit && rows <= limit &&
        columns * rows <= static_cast<double>(size)))
    return Outcome::Refused;
  g.columns = static_cast<int>(columns);
  g.rows = static_cast<int>(rows);
  if (headerOnly) return Outcome::Read;
  g.values.resize(g.nodes());
  std::string_view word;
  for (int j = 0; j < g.rows; ++j) {
    for (int i = 0; i < g.columns; ++i) {
      if (!file.word(word)) return Outcome::Refused;  // fewer values than the counts
      g.z(i, j) = TextValue(word);
    }
    if (!RowDone(onRow, j, g.rows)) return Outcome::Cancelled;
  }
  return file.word(word) ? Outcome::Refused : Outcome::Read;  // more values than the counts
}

// The tagged form: the header sections, then the values of the DATA section.
Outcome ReadTagged(const std::string& data, NodeGrid& g, bool headerOnly, const RowProgress& onRow) {
  Bytes in(data);
  std::string tag;
  bool haveGrid = false;
  for (;;) {
    std::int32_t length = 0;
    if (!in.tag(tag) || !in.get(length)) return Outcome::Refused;
    if (tag == "DSRB") {
      if (length < 0 || !in.skip(static_cast<std::size_t>(length))) return Outcome::Refused;
    } else if (tag == "GRID") {
      std::int32_t rows = 0, columns = 0;
      double xll = 0.0, yll = 0.0, dx = 0.0, dy = 0.0, rotation = 0.0, blank = 0.0;
      if (!in.get(rows) || !in.get(columns) || !in.get(xll) || !in.get(yll) || !in.get(dx) || !in.get(dy) ||
          !in.get(g.zmin) || !in.get(g.zmax) || !in.get(rotation) || !in.get(blank))
        return Outcome::Refused;
      if (rows < 0 || columns < 0) return Outcome::Refused;
      g.rows = rows;
      g.columns = columns;
      g.xmin = xll;
      g.ymin = yll;
      g.xmax = xll + (columns - 1) * dx;
      g.ymax = yll + (rows - 1) * dy;
      haveGrid = true;
    } else {
      break;
    }
  }
  if (!haveGrid) return Outcome::Refused;
  if (headerOnly) return Outcome::Read;
  if (tag != "DATA" || !CountsFit(g.columns, g.rows, in.left(), sizeof(double))) return Outcome::Refused;
  g.values.resize(g.nodes());
  for (int j = 0; j < g.rows; ++j) {
    for (int i = 0; i < g.columns; ++i) {
      double& v = g.z(i, j);
      in.get(v);
      if (std::isnan(v)) v = kRejected;
    }
    if (!RowDone(onRow, j, g.rows)) return Outcome::Cancelled;
  }
  return Outcome::Read;
}

}  // namespace

bool WriteAsciiGrid(const std::filesystem::path& path, const NodeGrid& grid) {
  fio::TextWriter file;
  if (!file.open(path, fio::Status::Replace)) return false;
  file.write("DSAA");
  file.write(fio::I(grid.columns, 6) + fio::I(grid.rows, 6));
  file.write(fio::Record() << grid.xmin << grid.xmax);
  file.write(fio::Record() << grid.ymin << grid.ymax);
  file.write(fio::Record() << grid.zmin << grid.zmax);
  std::string line;
  for (int j = 0; j < grid.rows; ++j) {
    line.clear();
    for (int i = 0; i < grid.columns; ++i) line += fio::E(grid.z(i, j), 18, 10);
    file.write(line);
  }
  return file.close();
}

bool WriteBinaryGrid(const std::filesystem::path& path, const NodeGrid& grid) {
  std::string bytes = "DSBB";
  bytes.reserve(56 + 4 * grid.values.size());
  fio::PutLE(bytes, static_cast<std::int16_t>(grid.columns));
  fio::PutLE(bytes, static_cast<std::int16_t>(grid.rows));
  for (double v : {grid.xmin, grid.xmax, grid.ymin, grid.ymax, grid.zmin, grid.zmax}) fio::PutLE(bytes, v);
  for (const double v : grid.values) fio::PutLE(bytes, static_cast<float>(v));
  return fio::WriteBytes(path, bytes);
}

GridRead ReadGrid(const std::filesystem::path& path, NodeGrid& grid, bool headerOnly, const RowProgress& onRow) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return GridRead::Missing;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) return GridRead::Missing;
  if (size == 0) return GridRead::Empty;
  char id[4] = {};
  in.read(id, 4);
  const bool binary = in.gcount() == 4 && std::string_view(id, 4) == "DSBB";
  in.clear();
  in.seekg(0);
  SkipByteOrderMark(in);
  NodeGrid read;
  Outcome outcome = binary ? Outcome::Refused : ReadText(in, size, read, headerOnly, onRow);
  if (binary || outcome == Outcome::Refused) {
    // The binary forms are read whole; their values take 4 or 8 bytes each.
    const std::optional<std::string> data = FileBytes(path);
    if (!data) return GridRead::Missing;
    read = NodeGrid{};
    outcome = binary ? ReadBinary(*data, read, headerOnly, onRow) : ReadTagged(*data, read, headerOnly, onRow);
  }
  if (outcome == Outcome::Cancelled) return GridRead::Cancelled;
  if (outcome == Outcome::Refused) return GridRead::NotAGrid;
  grid = std::move(read);
  return GridRead::Read;
}

}  // namespace tovel::surfer
