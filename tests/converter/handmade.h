// Shapefiles made byte by byte, for what a GIS tool will not write: records of any type,
// number and counts, and headers with any field.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/shapefile.h"

namespace pellock::testing {

namespace shp = tovel::shapefile;

using Bytes = std::vector<unsigned char>;
using XY = std::pair<double, double>;

// The buffer grows first and its address is taken afterwards, because resize may move the storage.
inline void PutLittle32(Bytes& b, std::int32_t v) {
  b.resize(b.size() + 4);
  shp::WriteLittle32(b.data() + b.size() - 4, v);
}

inline void PutDouble(Bytes& b, double v) {
  b.resize(b.size() + 8);
  shp::WriteLittleDouble(b.data() + b.size() - 8, v);
}

// An empty list gives a default box, as there is no first point to start from. A NaN in a later
// point leaves the box alone, since every comparison with it is false; {0, 0} and {NaN, 1} give x
// from 0 to 0 and y from 0 to 1.
inline shp::Box BoxOf(const std::vector<XY>& points) {
  if (points.empty()) return {};
  shp::Box box{points[0].first, points[0].second, points[0].first, points[0].second};
  for (const auto& [x, y] : points) {
    box.xmin = std::min(box.xmin, x);
    box.xmax = std::max(box.xmax, x);
    box.ymin = std::min(box.ymin, y);
    box.ymax = std::max(box.ymax, y);
  }
  return box;
}

inline void PutBox(Bytes& b, const shp::Box& box) {
  b.resize(b.size() + 32);
  shp::WriteBox(b.data() + b.size() - 32, box);
}

inline Bytes NullContent() {
  Bytes b;
  PutLittle32(b, shp::kNullShape);
  return b;
}

// The type can be replaced to put another type's number in front of the same 16 bytes of
// coordinates.
inline Bytes PointContent(double x, double y, std::int32_t type = shp::kPoint) {
  Bytes b;
  PutLittle32(b, type);
  PutDouble(b, x);
  PutDouble(b, y);
  return b;
}

// A PolyLine or Polygon record: the part starts and the points as given.
inline Bytes PartsContent(std::int32_t type, const std::vector<std::int32_t>& starts, const std::vector<XY>& points) {
  // The starts are not checked against the points, so a test can write a combination that
  // contradicts itself. The length is 44 bytes, plus 4 for each start and 16 for each point.
  Bytes b;
  PutLittle32(b, type);
  PutBox(b, BoxOf(points));
  PutLittle32(b, static_cast<std::int32_t>(starts.size()));
  PutLittle32(b, static_cast<std::int32_t>(points.size()));
  for (std::int32_t s : starts) PutLittle32(b, s);
  for (const auto& [x, y] : points) {
    PutDouble(b, x);
    PutDouble(b, y);
  }
  return b;
}

inline Bytes MultiPointContent(const std::vector<XY>& points) {
  Bytes b;
  PutLittle32(b, shp::kMultiPoint);
  PutBox(b, BoxOf(points));
  PutLittle32(b, static_cast<std::int32_t>(points.size()));
  for (const auto& [x, y] : points) {
    PutDouble(b, x);
    PutDouble(b, y);
  }
  return b;
}

// A main file and its index. Records are numbered from 1 unless a number is given.
struct HandMadeShapefile {
  // Goes into the file headers only. Each record's content begins with its own type, so the two
  // can be made to differ.
  std::int32_t type = shp::kPoint;
  std::int32_t mainCode = shp::kFileCode;
  std::int32_t indexCode = shp::kFileCode;
  struct Record {
    Bytes content;
    std::int32_t number = 0;  // 0: its position
  };
  std::vector<Record> records;

  // A number of 0 stands for the position, so a record header that really holds 0 cannot be made
  // this way.
  void Add(Bytes content, std::int32_t number = 0) { records.push_back({std::move(content), number}); }

  std::pair<Bytes, Bytes> Files() const {
    // Room for both headers is reserved at once, so that main.size() is already the true offset of
    // the next record. They are filled in last, when the lengths are known.
    Bytes main(shp::kHeaderBytes), index(shp::kHeaderBytes);
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Record& r = records[i];
      // Lengths and offsets count 16-bit words. For two point records of 20 bytes each, the
      // entries are offset 50 and length 10, then offset 64 and length 10, as the first record
      // takes 8 + 20 bytes. The entry has to be written before the main file grows, or its offset
      // would point past the record header.
      const std::int32_t words = static_cast<std::int32_t>(r.content.size() / 2);
      index.resize(index.size() + shp::kIndexEntryBytes);
      shp::WriteIndexEntry(index.data() + index.size() - shp::kIndexEntryBytes,
                           {static_cast<std::int32_t>(main.size() / 2), words});
      main.resize(main.size() + shp::kRecordHeaderBytes);
      shp::WriteRecordHeader(main.data() + main.size() - shp::kRecordHeaderBytes,
                             {r.number != 0 ? r.number : static_cast<std::int32_t>(i + 1), words});
      main.insert(main.end(), r.content.begin(), r.content.end());
    }
    shp::FileHeader header;
    header.shapeType = type;
    header.box = {-1.0, -2.0, 3.0, 4.0};
    header.fileCode = mainCode;
    header.fileWords = static_cast<std::int32_t>(main.size() / 2);
    shp::WriteFileHeader(main.data(), header);
    // The index reuses the header with its type and box; only the code and the length differ.
    header.fileCode = indexCode;
    header.fileWords = static_cast<std::int32_t>(index.size() / 2);
    shp::WriteFileHeader(index.data(), header);
    return {main, index};
  }

  // Writes base.shp and base.shx; returns the main file's path.
  std::filesystem::path Write(const std::filesystem::path& base) const {
    // Whatever follows the last dot of the base name is replaced, so a base should have no dot of
    // its own.
    const auto [main, index] = Files();
    WriteBytes(std::filesystem::path(base).replace_extension("shp"), main);
    WriteBytes(std::filesystem::path(base).replace_extension("shx"), index);
    return std::filesystem::path(base).replace_extension("shp");
  }

  // Open to the tests as well, which change the bytes from Files() and then write them under a
  // name of their choice.
  static void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

}  // namespace pellock::testing
