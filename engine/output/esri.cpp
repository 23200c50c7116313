#include "output/esri.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "base/fortio.h"

namespace tovel::esri {

namespace {

void CheckSize(const GridData& grid, const std::vector<double>& values) {
  if (values.size() != grid.nodes()) throw std::logic_error("grid values not sized for the grid window");
}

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

std::vector<std::string> HeaderLines(const GridData& grid, bool floatHeader) {
  const double dx = (grid.xmax - grid.xmin) / grid.nx;
  const double dy = (grid.ymax - grid.ymin) / grid.ny;
  std::vector<std::string> lines{
      Line("ncols", grid.nx + 1),
      Line("nrows", grid.ny + 1),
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

bool WriteAsciiGrid(const std::filesystem::path& path, const GridData& grid,
                    const std::vector<double>& values) {
  CheckSize(grid, values);
  fio::TextWriter file;
  if (!file.open(path)) return false;
  for (const std::string& line : HeaderLines(grid, false)) file.write(line);
  // Each row is one item list of 100E16.8: lines of 100 values and a shorter last line.
  std::string line;
  for (int row = 1; row <= grid.ny + 1; ++row) {
    line.clear();
    for (int i = 1; i <= grid.nx + 1; ++i) {
      line += fio::E(values[grid.node(i, row)], 16, 8);
      if (i % kValuesPerLine == 0 || i == grid.nx + 1) {
        file.write(line);
        line.clear();
      }
    }
  }
  file.close();
  return true;
}

bool WriteFloatGrid(const std::filesystem::path& headerPath, const std::filesystem::path& dataPath,
                    const GridData& grid, const std::vector<double>& values) {
  CheckSize(grid, values);
  {
    fio::TextWriter header;
    if (!header.open(headerPath)) return false;
    for (const std::string& line : HeaderLines(grid, true)) header.write(line);
  }
  std::string bytes;
  bytes.reserve(4 * values.size());
  for (int row = 1; row <= grid.ny + 1; ++row)
    for (int i = 1; i <= grid.nx + 1; ++i) fio::PutLE(bytes, static_cast<float>(values[grid.node(i, row)]));
  std::ofstream out(dataPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out.fail()) fio::ReportWriteFailure(dataPath);
  return !out.fail();
}

}  // namespace tovel::esri
