#include "formats/surfergrid.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/fortio.h"

namespace tovel::surfer {

namespace {

constexpr double kBinaryLimit = 1e30;

std::optional<std::string> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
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

// Counts that a file of `available` bytes holding `width` bytes per node can back.
bool CountsFit(long long columns, long long rows, std::size_t available, std::size_t width) {
  if (columns < 0 || rows < 0) return false;
  if (columns != 0 && rows > static_cast<long long>(available / width) / columns) return false;
  return true;
}

bool ReadBinary(const std::string& data, NodeGrid& g, bool headerOnly) {
  Bytes in(data);
  std::string id;
  std::int16_t nx = 0, ny = 0;
  if (!in.tag(id) || !in.get(nx) || !in.get(ny)) return false;
  for (double* v : {&g.xmin, &g.xmax, &g.ymin, &g.ymax, &g.zmin, &g.zmax})
    if (!in.get(*v)) return false;
  g.columns = nx;
  g.rows = ny;
  if (!CountsFit(nx, ny, in.left(), sizeof(float))) return false;
  if (headerOnly) return true;
  g.values.resize(g.nodes());
  for (double& v : g.values) {
    float f = 0.0f;
    in.get(f);
    v = std::isfinite(f) && std::abs(f) <= kBinaryLimit ? static_cast<double>(f) : kRejected;
  }
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool TwoNumbers(const std::string& line, double& a, double& b) {
  const std::vector<std::string> w = Words(line);
  if (w.size() < 2) return false;
  const auto x = fio::ToDouble(w[0]), y = fio::ToDouble(w[1]);
  if (!x || !y) return false;
  a = *x;
  b = *y;
  return true;
}

// The text form; false when the file is no text grid.
bool ReadText(const std::string& data, NodeGrid& g, bool headerOnly) {
  std::vector<std::string> lines;
  std::istringstream in(data);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 2 || lines[0].find("DSAA") == std::string::npos) return false;
  double nx = 0.0, ny = 0.0;
  if (lines.size() < 5 || !TwoNumbers(lines[1], nx, ny) || !TwoNumbers(lines[2], g.xmin, g.xmax) ||
      !TwoNumbers(lines[3], g.ymin, g.ymax) || !TwoNumbers(lines[4], g.zmin, g.zmax))
    return false;
  const double columns = std::nearbyint(nx), rows = std::nearbyint(ny);
  // Each value takes two characters at least: counts beyond that are no grid of this file.
  if (!(columns >= 0.0 && rows >= 0.0 && columns * rows <= static_cast<double>(data.size()))) return false;
  g.columns = static_cast<int>(columns);
  g.rows = static_cast<int>(rows);
  if (headerOnly) return true;
  g.values.assign(g.nodes(), 0.0);
  int j = 0;
  for (std::size_t l = 5; l < lines.size(); ++l) {
    const std::vector<std::string> words = Words(lines[l]);
    if (words.empty()) continue;
    if (static_cast<int>(words.size()) != g.columns || j >= g.rows) return false;
    for (int i = 0; i < g.columns; ++i) {
      const auto v = fio::ToDouble(words[static_cast<std::size_t>(i)]);
      g.z(i, j) = v ? *v : kRejected;
    }
    ++j;
  }
  return true;
}

// The tagged form: the header sections, then the values of the DATA section.
bool ReadTagged(const std::string& data, NodeGrid& g, bool headerOnly) {
  Bytes in(data);
  std::string tag;
  bool haveGrid = false;
  for (;;) {
    std::int32_t length = 0;
    if (!in.tag(tag) || !in.get(length)) return false;
    if (tag == "DSRB") {
      if (length < 0 || !in.skip(static_cast<std::size_t>(length))) return false;
    } else if (tag == "GRID") {
      std::int32_t rows = 0, columns = 0;
      double xll = 0.0, yll = 0.0, dx = 0.0, dy = 0.0, rotation = 0.0, blank = 0.0;
      if (!in.get(rows) || !in.get(columns) || !in.get(xll) || !in.get(yll) || !in.get(dx) || !in.get(dy) ||
          !in.get(g.zmin) || !in.get(g.zmax) || !in.get(rotation) || !in.get(blank))
        return false;
      if (rows < 0 || columns < 0) return false;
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
  if (!haveGrid) return false;
  if (headerOnly) return true;
  if (tag != "DATA" || !CountsFit(g.columns, g.rows, in.left(), sizeof(double))) return false;
  g.values.resize(g.nodes());
  for (double& v : g.values) {
    in.get(v);
    if (std::isnan(v)) v = kRejected;
  }
  return true;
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

GridRead ReadGrid(const std::filesystem::path& path, NodeGrid& grid, bool headerOnly) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return GridRead::Missing;
  const std::optional<std::string> data = FileBytes(path);
  if (!data) return GridRead::Missing;
  if (data->empty()) return GridRead::Empty;
  NodeGrid read;
  bool ok = false;
  if (data->compare(0, 4, "DSBB") == 0) {
    ok = ReadBinary(*data, read, headerOnly);
  } else {
    ok = ReadText(*data, read, headerOnly);
    if (!ok) ok = ReadTagged(*data, read = NodeGrid{}, headerOnly);
  }
  if (!ok) return GridRead::NotAGrid;
  grid = std::move(read);
  return GridRead::Read;
}

}  // namespace tovel::surfer
