/*
 * Checks the byte layout of shapefile headers, record headers and index entries. Written bytes are
 * compared with literal arrays before they are read back, because a writer and a reader with the
 * same wrong byte order would still agree with each other.
 */
#include "formats/shapefile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

namespace shp = tovel::shapefile;

TEST(ShapefileLayout, WordsInBothByteOrders) {
  unsigned char b[8];
  shp::WriteBig32(b, 9994);
  // 9994 is 0x270A, high byte first; 1000 below is 0x03E8, low byte first.
  EXPECT_EQ(std::vector<unsigned char>(b, b + 4), (std::vector<unsigned char>{0x00, 0x00, 0x27, 0x0A}));
  EXPECT_EQ(shp::ReadBig32(b), 9994);
  shp::WriteLittle32(b, 1000);
  EXPECT_EQ(std::vector<unsigned char>(b, b + 4), (std::vector<unsigned char>{0xE8, 0x03, 0x00, 0x00}));
  EXPECT_EQ(shp::ReadLittle32(b), 1000);
  shp::WriteBig32(b, -2);
  EXPECT_EQ(shp::ReadBig32(b), -2);
  // Reading big-endian bytes as little-endian must equal one byte swap of the value.
  EXPECT_EQ(shp::ReadLittle32(b), shp::SwapEndian(-2));
  EXPECT_EQ(shp::SwapEndian(0x01020304), 0x04030201);
  EXPECT_EQ(shp::SwapEndian(shp::SwapEndian(-123456789)), -123456789);
  shp::WriteLittleDouble(b, 20.0);  // 0x4034000000000000
  EXPECT_EQ(std::vector<unsigned char>(b, b + 8), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0x34, 0x40}));
  EXPECT_EQ(shp::ReadLittleDouble(b), 20.0);
}

TEST(ShapefileLayout, HeaderRecordHeaderAndIndexEntry) {
  // The file code and version are not set here, yet must come back as kFileCode and kVersion.
  shp::FileHeader h;
  h.fileWords = 62;
  h.shapeType = shp::kPolyLine;
  h.box = {0.0, -3.25, 20.0, 123456.789012345};
  h.mmax = 7.0;
  unsigned char bytes[shp::kHeaderBytes];
  shp::WriteFileHeader(bytes, h);
  // File code, five zeros, the length: big-endian; version and type little-endian.
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 36),
            (std::vector<unsigned char>{0, 0, 0x27, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0x3E, 0xE8, 0x03, 0, 0, 3, 0, 0, 0}));
  // The box starts at byte 36 as Xmin, Ymin, Xmax, Ymax, eight bytes each: Ymin is at 36 + 8 and
  // Ymax at 36 + 24.
  EXPECT_EQ(shp::ReadLittleDouble(bytes + 44), -3.25);  // Ymin
  EXPECT_EQ(shp::ReadLittleDouble(bytes + 60), 123456.789012345);  // Ymax
  const shp::FileHeader back = shp::ReadFileHeader(bytes);
  EXPECT_EQ(back.fileCode, shp::kFileCode);
  EXPECT_EQ(back.fileWords, 62);
  EXPECT_EQ(back.version, shp::kVersion);
  EXPECT_EQ(back.shapeType, shp::kPolyLine);
  EXPECT_EQ(back.box.xmax, 20.0);
  EXPECT_EQ(back.mmax, 7.0);

  unsigned char entry[8];
  // Offsets and lengths count 16-bit words, so 50 is the place right after the 100-byte header.
  shp::WriteIndexEntry(entry, {50, 64});
  EXPECT_EQ(std::vector<unsigned char>(entry, entry + 8), (std::vector<unsigned char>{0, 0, 0, 50, 0, 0, 0, 64}));
  EXPECT_EQ(shp::ReadIndexEntry(entry).contentWords, 64);
  shp::WriteRecordHeader(entry, {3, 10});
  EXPECT_EQ(shp::ReadRecordHeader(entry).number, 3);
  EXPECT_EQ(shp::ReadRecordHeader(entry).contentWords, 10);
}

}  // namespace
