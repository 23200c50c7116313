// The byte layout of an ESRI shapefile: the main file (.shp) and its index (.shx) start with
// the same 100-byte header; each main-file record is an 8-byte record header and its content;
// each index entry is 8 bytes. Lengths and offsets count 16-bit words. The file code, the
// unused words, the file length, record headers and index entries are big-endian 32-bit
// integers; everything else is little-endian (32-bit integers, IEEE 754 doubles).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tovel::shapefile {

constexpr std::int32_t kFileCode = 9994;
constexpr std::int32_t kVersion = 1000;
constexpr std::size_t kHeaderBytes = 100;
constexpr std::size_t kRecordHeaderBytes = 8;
constexpr std::size_t kIndexEntryBytes = 8;
// The header's length while a file holds no records, in words.
constexpr std::int32_t kEmptyFileWords = 50;

enum ShapeType : std::int32_t {
  kNullShape = 0,
  kPoint = 1,
  kPolyLine = 3,
  kPolygon = 5,
  kMultiPoint = 8,
  kPointZ = 11,
  kPolyLineZ = 13,
  kPolygonZ = 15,
  kMultiPointZ = 18,
  kPointM = 21,
  kPolyLineM = 23,
  kPolygonM = 25,
  kMultiPointM = 28,
  kMultiPatch = 31,
};

// Byte positions within a record's content.
constexpr std::size_t kContentShapeType = 0;
constexpr std::size_t kPointX = 4;           // Point: X, Y
constexpr std::size_t kPointContentBytes = 20;
constexpr std::size_t kContentBox = 4;       // PolyLine, Polygon, MultiPoint: Xmin, Ymin, Xmax, Ymax
constexpr std::size_t kPartCount = 36;       // PolyLine, Polygon: parts, points, part starts, points
constexpr std::size_t kPartPointCount = 40;
constexpr std::size_t kPartStarts = 44;
constexpr std::size_t kMultiPointCount = 36;  // MultiPoint: points, then the points
constexpr std::size_t kMultiPoints = 40;
constexpr std::size_t kPointBytes = 16;       // one X, Y pair

// Words of the byte orders at p (no alignment needed).
std::int32_t SwapEndian(std::int32_t value);
std::int32_t ReadBig32(const unsigned char* p);
std::int32_t ReadLittle32(const unsigned char* p);
double ReadLittleDouble(const unsigned char* p);
void WriteBig32(unsigned char* p, std::int32_t value);
void WriteLittle32(unsigned char* p, std::int32_t value);
void WriteLittleDouble(unsigned char* p, double value);

struct Box {
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
};

// The header of either file.
struct FileHeader {
  std::int32_t fileCode = kFileCode;
  std::int32_t unused[5] = {0, 0, 0, 0, 0};
  std::int32_t fileWords = kEmptyFileWords;  // the file's length, header included
  std::int32_t version = kVersion;
  std::int32_t shapeType = kNullShape;
  Box box;
  double zmin = 0.0, zmax = 0.0, mmin = 0.0, mmax = 0.0;
};

FileHeader ReadFileHeader(const unsigned char* p);
void WriteFileHeader(unsigned char* p, const FileHeader& header);

struct RecordHeader {
  std::int32_t number = 0;         // from 1
  std::int32_t contentWords = 0;
};

RecordHeader ReadRecordHeader(const unsigned char* p);
void WriteRecordHeader(unsigned char* p, const RecordHeader& header);

struct IndexEntry {
  std::int32_t offsetWords = 0;   // of the record header in the main file
  std::int32_t contentWords = 0;
};

IndexEntry ReadIndexEntry(const unsigned char* p);
void WriteIndexEntry(unsigned char* p, const IndexEntry& entry);

// The record box in file order Xmin, Ymin, Xmax, Ymax.
Box ReadBox(const unsigned char* p);
void WriteBox(unsigned char* p, const Box& box);

}  // namespace tovel::shapefile
