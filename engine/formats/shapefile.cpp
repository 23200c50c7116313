/*
 * Converts the headers, index entries and boxes of a shapefile between raw bytes and structs. The
 * integer and double routines build values by shifts, so results depend neither on the host's byte
 * order nor on the alignment of p; the struct routines add only the field positions. Nothing here
 * checks a buffer's length or a field's value, so the caller supplies enough bytes and judges the
 * content.
 */
#include "formats/shapefile.h"

#include <cstring>

namespace tovel::shapefile {

namespace {

// Shifts work on unsigned words because a right shift of a negative integer would drag copies of
// the sign bit into the upper bytes.
std::uint32_t Unsigned(std::int32_t value) { return static_cast<std::uint32_t>(value); }
std::int32_t Signed(std::uint32_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

// Each byte moves to its mirrored place: 9994, 0x0000270A, becomes 0x0A270000, which is 170328064.
// A second call restores the value.
std::int32_t SwapEndian(std::int32_t value) {
  const std::uint32_t u = Unsigned(value);
  return Signed((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

std::int32_t ReadBig32(const unsigned char* p) {
  return Signed(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]);
}

std::int32_t ReadLittle32(const unsigned char* p) {
  return Signed(std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
}

double ReadLittleDouble(const unsigned char* p) {
  std::uint64_t bits = 0;
  // Starts at the most significant byte, p[7], so that the later shifts leave p[0] lowest.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void WriteBig32(unsigned char* p, std::int32_t value) {
  const std::uint32_t u = Unsigned(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (24 - 8 * i));
}

void WriteLittle32(unsigned char* p, std::int32_t value) {
  const std::uint32_t u = Unsigned(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

void WriteLittleDouble(unsigned char* p, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(bits >> (8 * i));
}

FileHeader ReadFileHeader(const unsigned char* p) {
  FileHeader h;
  h.fileCode = ReadBig32(p);
  for (int i = 0; i < 5; ++i) h.unused[i] = ReadBig32(p + 4 + 4 * i);
  h.fileWords = ReadBig32(p + 24);
  h.version = ReadLittle32(p + 28);
  h.shapeType = ReadLittle32(p + 32);
  // The box fills bytes 36 to 67, so the z range starts at 68 and the last double ends at byte 99.
  h.box = ReadBox(p + 36);
  h.zmin = ReadLittleDouble(p + 68);
  h.zmax = ReadLittleDouble(p + 76);
  h.mmin = ReadLittleDouble(p + 84);
  h.mmax = ReadLittleDouble(p + 92);
  return h;
}

void WriteFileHeader(unsigned char* p, const FileHeader& h) {
  WriteBig32(p, h.fileCode);
  for (int i = 0; i < 5; ++i) WriteBig32(p + 4 + 4 * i, h.unused[i]);
  WriteBig32(p + 24, h.fileWords);
  WriteLittle32(p + 28, h.version);
  WriteLittle32(p + 32, h.shapeType);
  WriteBox(p + 36, h.box);
  WriteLittleDouble(p + 68, h.zmin);
  WriteLittleDouble(p + 76, h.zmax);
  WriteLittleDouble(p + 84, h.mmin);
  WriteLittleDouble(p + 92, h.mmax);
}

RecordHeader ReadRecordHeader(const unsigned char* p) { return {ReadBig32(p), ReadBig32(p + 4)}; }

void WriteRecordHeader(unsigned char* p, const RecordHeader& h) {
  WriteBig32(p, h.number);
  WriteBig32(p + 4, h.contentWords);
}

IndexEntry ReadIndexEntry(const unsigned char* p) { return {ReadBig32(p), ReadBig32(p + 4)}; }

void WriteIndexEntry(unsigned char* p, const IndexEntry& e) {
  WriteBig32(p, e.offsetWords);
  WriteBig32(p + 4, e.contentWords);
}

// Braced initialisation fills Box in declaration order, so reordering its members would silently
// exchange coordinates here but not in WriteBox.
Box ReadBox(const unsigned char* p) {
  return {ReadLittleDouble(p), ReadLittleDouble(p + 8), ReadLittleDouble(p + 16), ReadLittleDouble(p + 24)};
}

void WriteBox(unsigned char* p, const Box& box) {
  WriteLittleDouble(p, box.xmin);
  WriteLittleDouble(p + 8, box.ymin);
  WriteLittleDouble(p + 16, box.xmax);
  WriteLittleDouble(p + 24, box.ymax);
}

}  // namespace tovel::shapefile
