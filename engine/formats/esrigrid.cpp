#include "formats/esrigrid.h"

#include <algorithm>
#include <cmath>

#include "formats/fortio.h"

namespace tovel::esri {

namespace {

// "key value": the key at column 1, one blank, the free-format item without its padding.
std::string Line(const char* key, const std::string& item) {
  const auto first = item.find_first_not_of(' ');
  const auto last = item.find_last_not_of(' ');
  return std::string(key) + " " + item.substr(first, last - first + 1);
}
std::string Line(const char* key, int value) { return Line(key, fio::FreeItem(value)); }
std::string Line(const char* key, double value) { return Line(key, fio::FreeItem(value)); }

// Spacings that agree to rounding are one cell size: readers that know no separate y size
// (ArcGIS among them) then still read the grid.
bool SameSpacing(double dx, double dy) {
  return std::abs(dx - dy) <= 1e-9 * std::max(std::abs(dx), std::abs(dy));
}

constexpr int kValuesPerLine = 100;

}  // namespace

std::vector<std::string> HeaderLines(const NodeGrid& grid, bool floatHeader) {
  const double dx = (grid.xmax - grid.xmin) / (grid.columns - 1);
  const double dy = (grid.ymax - grid.ymin) / (grid.rows - 1);
  std::vector<std::string> lines{
      Line("ncols", grid.columns),
      Line("nrows", grid.rows),
      Line("xllcorner", grid.xmin - 0.5 * dx),
      Line("yllcorner", grid.ymin - 0.5 * dy),
  };
  if (SameSpacing(dx, dy)) {
    lines.push_back(Line("cellsize", dx));
  } else {
    lines.push_back(Line(floatHeader ? "xdim" : "dx", dx));
    lines.push_back(Line(floatHeader ? "ydim" : "dy", dy));
  }
  lines.emplace_back("nodata_value 1.70141E+038");
  if (floatHeader) lines.emplace_back("byteorder lsbfirst");
  return lines;
}

bool WriteAsciiGrid(const std::filesystem::path& path, const NodeGrid& grid) {
  fio::TextWriter file;
  if (!file.open(path, fio::Status::Replace)) return false;
  for (const std::string& line : HeaderLines(grid, false)) file.write(line);
  // Each row is one item list of 100E16.8: lines of 100 values and a shorter last line.
  std::string line;
  for (int j = grid.rows - 1; j >= 0; --j) {
    line.clear();
    for (int i = 0; i < grid.columns; ++i) {
      line += fio::E(grid.z(i, j), 16, 8);
      if ((i + 1) % kValuesPerLine == 0 || i + 1 == grid.columns) {
        file.write(line);
        line.clear();
      }
    }
  }
  return file.close();
}

bool WriteFloatGrid(const std::filesystem::path& headerPath, const std::filesystem::path& dataPath,
                    const NodeGrid& grid) {
  if (!fio::WriteRecords(headerPath, HeaderLines(grid, true))) return false;
  std::string bytes;
  bytes.reserve(4 * grid.values.size());
  for (int j = grid.rows - 1; j >= 0; --j)
    for (int i = 0; i < grid.columns; ++i) fio::PutLE(bytes, static_cast<float>(grid.z(i, j)));
  return fio::WriteBytes(dataPath, bytes);
}

}  // namespace tovel::esri
