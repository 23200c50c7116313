#include "output/surfer.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "base/fortio.h"

namespace tovel::surfer {

namespace {

void CheckSize(const GridData& grid, const std::vector<double>& values) {
  if (values.size() != grid.nodes()) throw std::logic_error("grid values not sized for the grid window");
}

}  // namespace

bool WriteAsciiGrid(const std::filesystem::path& path, const GridData& grid,
                    const std::vector<double>& values, double zmin, double zmax) {
  CheckSize(grid, values);
  fio::TextWriter file;
  if (!file.open(path)) return false;
  file.write("DSAA");
  file.write(fio::I(grid.nx + 1, 6) + fio::I(grid.ny + 1, 6));
  file.write(fio::Record() << grid.xmin << grid.xmax);
  file.write(fio::Record() << grid.ymin << grid.ymax);
  file.write(fio::Record() << zmin << zmax);
  std::string line;
  for (int row = grid.ny + 1; row >= 1; --row) {
    line.clear();
    for (int i = 1; i <= grid.nx + 1; ++i) line += fio::E(values[grid.node(i, row)], 18, 10);
    file.write(line);
  }
  file.close();
  return true;
}

bool WriteBinaryGrid(const std::filesystem::path& path, const GridData& grid,
                     const std::vector<double>& values, double zmin, double zmax) {
  CheckSize(grid, values);
  std::string bytes = "DSBB";
  bytes.reserve(56 + 4 * values.size());
  fio::PutLE(bytes, static_cast<std::int16_t>(grid.nx + 1));
  fio::PutLE(bytes, static_cast<std::int16_t>(grid.ny + 1));
  for (double v : {grid.xmin, grid.xmax, grid.ymin, grid.ymax, zmin, zmax}) fio::PutLE(bytes, v);
  for (int row = grid.ny + 1; row >= 1; --row)
    for (int i = 1; i <= grid.nx + 1; ++i) fio::PutLE(bytes, static_cast<float>(values[grid.node(i, row)]));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out.fail()) fio::ReportWriteFailure(path);
  return !out.fail();
}

}  // namespace tovel::surfer
