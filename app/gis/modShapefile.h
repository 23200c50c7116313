// Writing ESRI shapefiles of polylines and their dBASE tables: a shapefile is opened with its
// index, takes one polyline record at a time and is finished when it is closed; the table is
// written whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/shapefile.h"

namespace korvane::modShapefile {

// One shapefile being written: basePath.shp and basePath.shx.
class Shapefile {
 public:
  Shapefile() = default;
  Shapefile(const Shapefile&) = delete;
  Shapefile& operator=(const Shapefile&) = delete;
  ~Shapefile() { CloseShapefile(); }

  // Creates basePath.shp and basePath.shx anew with their headers and no records; false when
  // either cannot be created.
  bool OpenShapefile(const std::filesystem::path& basePath, std::int32_t shapeType);
  // Appends one polyline record of one part through the points, growing the stored extents.
  void PutPolyLine(const std::vector<double>& x, const std::vector<double>& y);
  // Writes the final headers and closes both files; false when any write failed. Closing a
  // shapefile that is not open does nothing and gives true.
  bool CloseShapefile();

  bool IsOpen() const { return shp_.is_open(); }
  int RecordCount() const { return records_; }
  const std::filesystem::path& ShpPath() const { return shpPath_; }

 private:
  std::ofstream shp_;
  std::ofstream shx_;
  std::filesystem::path shpPath_;
  tovel::shapefile::FileHeader header_;
  bool anyPoint_ = false;
  bool failed_ = false;
  std::int32_t words_ = tovel::shapefile::kEmptyFileWords;  // the main file's length so far
  int records_ = 0;
  std::vector<unsigned char> record_;  // the bytes of the record being written
};

// Field type codes of the table.
inline constexpr int kNumericField = 0;  // numeric, width 8, no decimals

// Writes a dBASE III table dated `date` (year, month, day) of recordCount rows, one column per
// name; values[field][record]. False when the file cannot be written.
bool WriteDBFFile(const std::filesystem::path& path, int recordCount, const std::vector<std::string>& names,
                  const std::vector<int>& types, const std::vector<std::vector<double>>& values, int year, int month,
                  int day);

}  // namespace korvane::modShapefile
