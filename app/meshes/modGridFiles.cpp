#include "meshes/modGridFiles.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "formats/signednumber.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::modGridFiles {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "FiniteDifferenceGrid KRVN";
// Cell counts are held as 16-bit numbers in the grid's files.
constexpr double kMaxCount = 32767.0;

double EdgeAt(const std::vector<double>& edges, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < edges.size() ? edges[static_cast<std::size_t>(i)] : 0.0;
}

void EmptyGrid(GridFrame& grid) {
  grid.xs.assign(1, 0.0);
  grid.ys.assign(1, 0.0);
  grid.nx = 0;
  grid.ny = 0;
  grid.isValid = false;
}

// The lines of the file, without their line ends.
bool ReadLines(const fs::path& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  tovel::SkipByteOrderMark(in);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
}

// Walks the lines of a grid file; every step fails once a line is missing or has another
// number of words than asked for.
class LineReader {
 public:
  explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}
  bool More() const { return next_ < lines_.size(); }
  std::size_t Left() const { return lines_.size() - next_; }
  bool Skip() {
    if (!More()) return false;
    ++next_;
    return true;
  }
  // The next line when it is a line of `count` words, in `words`.
  bool Words(int count) {
    if (!More()) return false;
    return modFileManagement::TokenizeLine(lines_[next_++], ' ', words, false) == count;
  }
  double Number(int i) const { return modCreateInput::TextToNum(words[static_cast<std::size_t>(i)]); }
  std::vector<std::string> words;

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

// A count of the file: a whole number of cells, at most as many as the file has edge lines.
bool ReadCount(double value, std::size_t linesLeft, std::int32_t& count) {
  const double rounded = vb::RoundHalfEven(value);
  if (!(rounded >= 0.0 && rounded <= kMaxCount)) return false;
  if (rounded + 1.0 > static_cast<double>(linesLeft)) return false;
  count = static_cast<std::int32_t>(rounded);
  return true;
}

bool ReadEdges(LineReader& in, std::int32_t count, std::vector<double>& edges) {
  for (std::int32_t i = 0; i <= count; ++i) {
    if (!in.Words(1)) return false;
    edges[static_cast<std::size_t>(i)] = in.Number(0);
  }
  return true;
}

bool IsClosingLine(LineReader& in) { return in.Words(1) && in.words[0].find('&') != std::string::npos; }

// The steps of the reading; false at the first line that breaks the layout. Origin and angle
// are stored as soon as they are read.
bool ReadLayout(const std::vector<std::string>& lines, GridFrame& grid) {
  LineReader in(lines);
  if (!in.Skip()) return false;  // the header line, not checked
  if (!in.Words(2)) return false;
  grid.x0 = in.Number(0);
  grid.y0 = in.Number(1);
  if (!in.Words(1)) return false;
  if (!modCreateInput::IsNumeric(in.words[0])) return false;
  grid.angle = in.Number(0);
  if (!in.Words(2)) return false;
  const double nx = in.Number(0);
  const double ny = in.Number(1);
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  // The column edges, their "&", the row edges and at least the row edges' lines must follow.
  if (!ReadCount(nx, in.Left(), columns)) return false;
  const std::size_t afterColumns = in.Left() - static_cast<std::size_t>(columns) - 1;
  if (afterColumns < 1 || !ReadCount(ny, afterColumns - 1, rows)) return false;
  grid.nx = columns;
  grid.ny = rows;
  grid.xs.assign(static_cast<std::size_t>(columns) + 1, 0.0);
  grid.ys.assign(static_cast<std::size_t>(rows) + 1, 0.0);
  if (!ReadEdges(in, columns, grid.xs)) return false;
  if (!IsClosingLine(in)) return false;
  if (!ReadEdges(in, rows, grid.ys)) return false;
  // The last "&" may be missing; when a line follows, it must be the "&".
  if (in.More() && !IsClosingLine(in)) return false;
  return true;
}

}  // namespace

GridFrame* GridOfType(ModelState& st, int gridType) {
  switch (gridType) {
    case kFlowGrid: return &st.model.FDGrid;
    case kConcentrationGrid: return &st.model.Transport.Grid;
    default: return nullptr;
  }
}

fs::path GridFilePath(const ModelState& st, int gridType, const fs::path& path) {
  if (path.native() != "none") return path;
  return st.workspace.ModelDirectory / (gridType == kFlowGrid ? kFlowGridFile : kConcentrationGridFile);
}

std::string GridFileText(const GridFrame& grid) {
  using modCreateInput::NumToText;
  const int nx = std::max(grid.nx, 0);
  const int ny = std::max(grid.ny, 0);
  std::string text(kHeader);
  text += '\n';
  text += NumToText(grid.x0) + " " + NumToText(grid.y0) + "\n";
  text += NumToText(grid.angle) + "\n";
  text += NumToText(nx) + " " + NumToText(ny) + "\n";
  for (int i = 0; i <= nx; ++i) text += tovel::SignedNumber(EdgeAt(grid.xs, i)) + " \n";
  text += "&\n";
  for (int j = 0; j <= ny; ++j) text += tovel::SignedNumber(EdgeAt(grid.ys, j)) + " \n";
  text += "&\n";
  return text;
}

bool WriteFDGridFile(const fs::path& path, const GridFrame& grid, std::string& message) {
  platform::FileWriteError error;
  if (platform::ReplaceFile(path, GridFileText(grid), error)) {
    message.clear();
    return true;
  }
  message = error.Message();
  return false;
}

bool ReadFDGridFile(const CommonState& st, const fs::path& path, GridFrame& grid) {
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, "Finite difference grid file (" + path.string() + ") not found", platform::mb::OKOnly);
    return false;
  }
  std::vector<std::string> lines;
  if (!ReadLines(modFileManagement::ResolveFileName(path), lines) || !ReadLayout(lines, grid)) {
    MsgBox(st, "Finite difference grid input file (" + path.string() + ") is improperly formatted",
           platform::mb::OKOnly);
    EmptyGrid(grid);
    return false;
  }
  grid.window.west = grid.x0;
  grid.window.east = grid.x0 + grid.xs[static_cast<std::size_t>(grid.nx)];
  grid.window.south = grid.y0;
  grid.window.north = grid.y0 + grid.ys[static_cast<std::size_t>(grid.ny)];
  grid.isValid = true;
  grid.resolution = std::min(grid.nx, grid.ny);
  return true;
}

bool WriteGridOutput(ModelState& st, int gridType, const fs::path& path, std::string& message) {
  message.clear();
  const GridFrame* grid = GridOfType(st, gridType);
  if (grid == nullptr) return true;
  return WriteFDGridFile(GridFilePath(st, gridType, path), *grid, message);
}

void ReadFDGrid(ModelState& st, int gridType, const fs::path& path) {
  GridFrame* grid = GridOfType(st, gridType);
  if (grid == nullptr) return;
  ReadFDGridFile(st, GridFilePath(st, gridType, path), *grid);
}

bool GridFiles::WriteGridOutput(int gridType, const fs::path& path) {
  return modGridFiles::WriteGridOutput(st_, gridType, path, lastError_);
}

void GridFiles::ReadFDGrid(int gridType, const fs::path& path) { modGridFiles::ReadFDGrid(st_, gridType, path); }

}  // namespace korvane::modGridFiles
