// Writing ESRI shapefiles (main file .shp with its index .shx) of points, polylines or polygons,
// and their attribute tables as dBASE III files (.dbf). The writer knows nothing of element
// types: an element group opens one shapefile, puts one record per element in element order,
// closes it and writes its table with one row per element, so that row r describes record r + 1.
// WriteShapeGroup does the whole sequence for a group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "common/georecords.h"
#include "formats/shapefile.h"

namespace korvane {
struct CommonState;
}

namespace korvane::modShapefile {

// One shapefile being written: basePath.shp and basePath.shx. The headers are written when it
// opens and completed (file lengths, the box of every record) when it closes.
class Shapefile {
 public:
  // Record failures are shown in a message box when a state is given.
  explicit Shapefile(const CommonState* st = nullptr) : st_(st) {}
  Shapefile(const Shapefile&) = delete;
  Shapefile& operator=(const Shapefile&) = delete;
  ~Shapefile() { CloseShapefile(); }

  // Creates basePath.shp and basePath.shx anew with their headers and no records; false when
  // either cannot be created.
  bool OpenShapefile(const std::filesystem::path& basePath, std::int32_t shapeType);
  // Append one record each; false (after the message, when there is a state) when the record
  // could not be written. A polygon is written as stored: its ring repeats node 0 at its end.
  bool PutPoints(const PointRecord& point);
  bool PutPolyLine(const PolylineRecord& line);
  bool PutPolygon(const PolygonRecord& ring);
  // A polyline record through n points at x and y.
  bool PutPolyLine(const double* x, const double* y, std::size_t n);
  // Writes the final headers and closes both files; false when any write failed. Closing a
  // shapefile that is not open does nothing and gives true.
  bool CloseShapefile();

  bool IsOpen() const { return shp_.is_open(); }
  int RecordCount() const { return records_; }
  const std::filesystem::path& ShpPath() const { return shpPath_; }
  const std::filesystem::path& ShxPath() const { return shxPath_; }

 private:
  bool PutParts(std::int32_t type, const double* x, const double* y, std::size_t n, const char* failure);
  bool Append(std::int32_t contentWords, const tovel::shapefile::Box* box, const char* failure);

  const CommonState* st_ = nullptr;
  std::ofstream shp_;
  std::ofstream shx_;
  std::filesystem::path shpPath_;
  std::filesystem::path shxPath_;
  tovel::shapefile::FileHeader header_;
  bool failed_ = false;
  bool anyBox_ = false;  // a record with points has set the box
  std::int32_t words_ = tovel::shapefile::kEmptyFileWords;  // the main file's length so far
  int records_ = 0;
  std::vector<unsigned char> record_;  // the bytes of the record being written
};

// The column kinds that the element groups use.
enum DbfFieldKind : std::int32_t {
  kDbfInteger = 0,  // N, width 8, no decimals: a whole number, right-aligned
  kDbfText = 1,     // C, width 40: at most 39 characters
  kDbfNumber4 = 2,  // N, width 8, 4 decimals ("0.0###")
  kDbfNumber8 = 3,  // N, width 16, 8 decimals ("0.0#######")
  kDbfLogical = 4,  // L, width 1: "Y" or "N"
};

// One column of a table: its name (at most 10 characters are kept), its dBASE type ('C' text,
// 'N' or 'F' number, 'L' logical), width and decimal count.
struct DbfField {
  std::string name;
  char type = 'N';
  int width = 8;
  int decimals = 0;

  static DbfField OfKind(std::string name, DbfFieldKind kind);
  static DbfField Text(std::string name, int width = 40) { return {std::move(name), 'C', width, 0}; }
  static DbfField Number(std::string name, int width, int decimals) {
    return {std::move(name), 'N', width, decimals};
  }
  static DbfField Float(std::string name, int width, int decimals) {
    return {std::move(name), 'F', width, decimals};
  }
  static DbfField Logical(std::string name) { return {std::move(name), 'L', 1, 0}; }
};

// One value of a table row: empty, a number, a text (UTF-8; stored in Windows-1252) or a
// logical.
using DbfValue = std::variant<std::monostate, double, std::string, bool>;
using DbfRow = std::vector<DbfValue>;

// The table's date of last update.
struct DbfDate {
  int year = 1900;
  int month = 1;
  int day = 1;
};
DbfDate Today();

// The bytes of the table: header, field descriptors, the rows and the end mark. A row shorter
// than the fields leaves the rest empty.
std::vector<unsigned char> DbfBytes(const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows,
                                    const DbfDate& date);
// Writes the table at path (the full name, normally basePath.dbf), replacing any file there;
// false when it cannot be written.
bool WriteDBFFile(const std::filesystem::path& path, const std::vector<DbfField>& fields,
                  const std::vector<DbfRow>& rows, const DbfDate& date = Today());

// The text of one field of the given column as it is stored (exactly its width).
std::string FieldText(const DbfField& field, const DbfValue& value);

// Windows-1252 bytes of a UTF-8 text; a character outside the code page becomes "?".
std::string ToWindows1252(const std::string& utf8);

// A whole element group: basePath.shp, .shx and .dbf, one record and one row per element in
// order. On a failure the message "The file <path> could not be written." is shown and the
// result is false.
bool WriteShapeGroup(const CommonState& st, const std::filesystem::path& basePath,
                     const std::vector<PointRecord>& points, const std::vector<DbfField>& fields,
                     const std::vector<DbfRow>& rows);
bool WriteShapeGroup(const CommonState& st, const std::filesystem::path& basePath,
                     const std::vector<PolylineRecord>& lines, const std::vector<DbfField>& fields,
                     const std::vector<DbfRow>& rows);
bool WriteShapeGroup(const CommonState& st, const std::filesystem::path& basePath,
                     const std::vector<PolygonRecord>& rings, const std::vector<DbfField>& fields,
                     const std::vector<DbfRow>& rows);

}  // namespace korvane::modShapefile
