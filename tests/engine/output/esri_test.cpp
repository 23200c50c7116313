/*
 * Checks the ESRI ASCII and float grid output against small grids whose values are known at each
 * node. The header lines are tested first on their own; the file tests then use the same
 * HeaderLines result as the expected text, so a header fault shows up in the header tests. Files
 * are written to a scratch folder and read back as text lines or raw bytes, which pins the row
 * order, field width and byte offsets.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "formats/fortio.h"
#include "gridfixture.h"
#include "output/esri.h"
#include "scratch.h"

namespace {

using gridtest::MakeGrid;
using gridtest::ReadLE;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;

// A header line as its key (which must start at column 1) and its value.
std::pair<std::string, double> KeyValue(const std::string& line) {
  EXPECT_NE(line[0], ' ') << line;
  std::istringstream in(line);
  std::string key, value;
  in >> key >> value;
  // A value that does not parse becomes -999, which none of the expected headers holds, so the
  // comparison in ExpectHeader fails.
  return {key, tovel::fio::ToDouble(value).value_or(-999.0)};
}

// Compares only the leading lines; extra ones are allowed, so callers check the closing nodata or
// byteorder line themselves. It returns void because ASSERT_GE needs that, and a failed ASSERT_GE
// leaves this helper but not the calling test.
void ExpectHeader(const std::vector<std::string>& lines,
                  const std::vector<std::pair<std::string, double>>& expected) {
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto [key, value] = KeyValue(lines[k]);
    EXPECT_EQ(key, expected[k].first);
    EXPECT_DOUBLE_EQ(value, expected[k].second) << lines[k];
  }
}

TEST(EsriHeader, CellSizeIsTheNodeSpacingAndCornerHalfACellOutside) {
  // A window 0..100 with 100 intervals: 101 nodes, cell size 1, corner at -0.5.
  const tovel::GridData g = MakeGrid(100, 50, 0.0, 100.0, 200.0, 250.0);
  const auto ascii = tovel::esri::HeaderLines(g, false);
  ASSERT_EQ(ascii.size(), 6u);
  ExpectHeader(ascii, {{"ncols", 101}, {"nrows", 51}, {"xllcorner", -0.5}, {"yllcorner", 199.5}, {"cellsize", 1.0}});
  EXPECT_EQ(ascii[5], "nodata_value 1.70141E+038");
  const auto hdr = tovel::esri::HeaderLines(g, true);
  ASSERT_EQ(hdr.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(hdr.begin(), hdr.begin() + 6), ascii);
  EXPECT_EQ(hdr[6], "byteorder lsbfirst");
}

TEST(EsriHeader, DifferentSpacingsGiveBothSizes) {
  const tovel::GridData g = MakeGrid(4, 2, 0.0, 8.0, 0.0, 1.0);  // dx 2, dy 0.5
  const auto ascii = tovel::esri::HeaderLines(g, false);
  // The corner lies half a cell outside the first node on each axis: 0 - 2/2 = -1 and 0 - 0.5/2 =
  // -0.25.
  ExpectHeader(ascii, {{"ncols", 5}, {"nrows", 3}, {"xllcorner", -1.0}, {"yllcorner", -0.25}, {"dx", 2.0}, {"dy", 0.5}});
  EXPECT_EQ(ascii.back(), "nodata_value 1.70141E+038");
  const auto hdr = tovel::esri::HeaderLines(g, true);
  ExpectHeader(hdr, {{"ncols", 5}, {"nrows", 3}, {"xllcorner", -1.0}, {"yllcorner", -0.25}, {"xdim", 2.0}, {"ydim", 0.5}});
  EXPECT_EQ(hdr.back(), "byteorder lsbfirst");
}

TEST(EsriAsciiGrid, RowsFromNorthToSouth) {
  ScratchFolder folder;
  tovel::GridData g = MakeGrid(2, 1, 0.0, 2.0, 0.0, 1.0);
  const double south[3] = {1.0, -12.5, tovel::blank};
  const double north[3] = {0.001, 100.0, 2.5};
  for (int i = 1; i <= 3; ++i) {
    // Node rows count from the north, so j = 2 is the south row here and must come last in the
    // file.
    g.head[g.node(i, 2)] = south[i - 1];
    g.head[g.node(i, 1)] = north[i - 1];
  }
  ASSERT_TRUE(tovel::esri::WriteAsciiGrid("head.asc", g, g.head));
  const auto lines = readLines("head.asc");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), tovel::esri::HeaderLines(g, false));
  EXPECT_EQ(lines[6], "  0.10000000E-02  0.10000000E+03  0.25000000E+01");
  EXPECT_EQ(lines[7], "  0.10000000E+01 -0.12500000E+02  0.17014100E+39");
}

TEST(EsriAsciiGrid, LongRowsContinueInLinesOfAHundredValues) {
  struct Case { int nx; std::size_t linesPerRow, lastLineValues; };
  // A row has nx + 1 values: 99 and 100 fit on one line, 101 leaves one value for a second line,
  // and 501 fills five lines and leaves one for a sixth.
  for (const Case& c : {Case{98, 1, 99}, Case{99, 1, 100}, Case{100, 2, 1}, Case{500, 6, 1}}) {
    ScratchFolder folder;
    const tovel::GridData g = MakeGrid(c.nx, 2, 0.0, c.nx, 0.0, 2.0);
    ASSERT_TRUE(tovel::esri::WriteAsciiGrid("head.asc", g, g.head));
    const auto lines = readLines("head.asc");
    ASSERT_EQ(lines.size(), 6 + 3 * c.linesPerRow) << c.nx;
    // The first row (y = 2) in order, west to east.
    std::vector<double> row;
    for (std::size_t l = 6; l < 6 + c.linesPerRow; ++l) {
      std::vector<double> v;
      ASSERT_TRUE(tovel::fio::ParseList(lines[l], v));
      EXPECT_EQ(lines[l].size(), 16 * v.size());
      EXPECT_EQ(v.size(), l + 1 < 6 + c.linesPerRow ? 100u : c.lastLineValues) << c.nx;
      row.insert(row.end(), v.begin(), v.end());
    }
    ASSERT_EQ(row.size(), static_cast<std::size_t>(c.nx + 1));
    // The window is nx wide with nx intervals, so node i lies at x = i.
    for (int i = 0; i <= c.nx; ++i) EXPECT_NEAR(row[static_cast<std::size_t>(i)], gridtest::Plane(i, 2.0), 1e-6);
  }
}

TEST(EsriFloatGrid, HeaderAndRawFloatsFromNorthToSouth) {
  ScratchFolder folder;
  tovel::GridData g = MakeGrid(3, 2, 0.0, 3.0, 0.0, 2.0);
  g.head[g.node(4, 3)] = tovel::blank;  // south-east node, the last value
  ASSERT_TRUE(tovel::esri::WriteFloatGrid("head.hdr", "head.flt", g, g.head));
  EXPECT_EQ(readLines("head.hdr"), tovel::esri::HeaderLines(g, true));
  const std::string b = readFile("head.flt");
  ASSERT_EQ(b.size(), 4u * 4 * 3);
  EXPECT_EQ(ReadLE<float>(b, 0), static_cast<float>(gridtest::Plane(0.0, 2.0)));
  EXPECT_EQ(ReadLE<float>(b, 4), static_cast<float>(gridtest::Plane(1.0, 2.0)));
  // Each row takes 4 values of 4 bytes, so byte 16 starts the second row, y = 1.
  EXPECT_EQ(ReadLE<float>(b, 16), static_cast<float>(gridtest::Plane(0.0, 1.0)));
  EXPECT_EQ(gridtest::FloatBits(ReadLE<float>(b, 44)), 0x7EFFFFEEu);
}

}  // namespace
