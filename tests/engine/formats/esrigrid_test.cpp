#include "formats/esrigrid.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "scratch.h"

namespace {

using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;
using tovel::NodeGrid;
namespace esri = tovel::esri;

NodeGrid Grid(int columns, int rows, double xmin, double xmax, double ymin, double ymax) {
  NodeGrid g;
  g.columns = columns;
  g.rows = rows;
  g.xmin = xmin;
  g.xmax = xmax;
  g.ymin = ymin;
  g.ymax = ymax;
  g.values.resize(g.nodes());
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) g.z(i, j) = 10.0 * j + i;
  return g;
}

// Each header line as its key, which starts at column 1, and its value.
std::vector<std::pair<std::string, std::string>> KeysAndValues(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : lines) {
    EXPECT_NE(line[0], ' ') << line;
    std::istringstream in(line);
    std::string key, value;
    in >> key >> value;
    out.emplace_back(key, value);
  }
  return out;
}

TEST(EsriGridFile, HeaderPlacesEachNodeAtTheCentreOfItsCell) {
  struct Case {
    NodeGrid grid;
    bool floatHeader;
    std::vector<std::pair<std::string, double>> header;  // the numeric keys
    std::vector<std::string> words;                       // the keys that follow them
  };
  const Case cases[] = {
      {Grid(11, 6, 0.0, 100.0, 200.0, 250.0), false,
       {{"ncols", 11}, {"nrows", 6}, {"xllcorner", -5.0}, {"yllcorner", 195.0}, {"cellsize", 10.0}},
       {"nodata_value 1.70141E+038"}},
      {Grid(3, 2, 0.0, 4.0, 0.0, 1.0), false,
       {{"ncols", 3}, {"nrows", 2}, {"xllcorner", -1.0}, {"yllcorner", -0.5}, {"dx", 2.0}, {"dy", 1.0}},
       {"nodata_value 1.70141E+038"}},
      {Grid(3, 2, 0.0, 4.0, 0.0, 1.0), true,
       {{"ncols", 3}, {"nrows", 2}, {"xllcorner", -1.0}, {"yllcorner", -0.5}, {"xdim", 2.0}, {"ydim", 1.0}},
       {"nodata_value 1.70141E+038", "byteorder lsbfirst"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = esri::HeaderLines(c.grid, c.floatHeader);
    ASSERT_EQ(lines.size(), c.header.size() + c.words.size());
    const auto read = KeysAndValues(lines);
    for (std::size_t k = 0; k < c.header.size(); ++k) {
      EXPECT_EQ(read[k].first, c.header[k].first);
      EXPECT_DOUBLE_EQ(tovel::fio::ToDouble(read[k].second).value_or(-999.0), c.header[k].second) << lines[k];
    }
    for (std::size_t k = 0; k < c.words.size(); ++k) EXPECT_EQ(lines[c.header.size() + k], c.words[k]);
  }
}

TEST(EsriGridFile, RowsFromNorthToSouthInBothForms) {
  ScratchFolder folder;
  const NodeGrid g = Grid(3, 2, 0.0, 2.0, 0.0, 1.0);
  ASSERT_TRUE(esri::WriteAsciiGrid("g.asc", g));
  const std::vector<std::string> lines = readLines("g.asc");
  ASSERT_EQ(lines.size(), 8u);
  using tovel::fio::E;
  EXPECT_EQ(lines[6], E(10.0, 16, 8) + E(11.0, 16, 8) + E(12.0, 16, 8));  // the northern row first
  EXPECT_EQ(lines[7], E(0.0, 16, 8) + E(1.0, 16, 8) + E(2.0, 16, 8));

  ASSERT_TRUE(esri::WriteFloatGrid("g.hdr", "g.flt", g));
  EXPECT_EQ(readLines("g.hdr"), esri::HeaderLines(g, true));
  const std::string b = readFile("g.flt");
  ASSERT_EQ(b.size(), 4u * 6);
  const float expected[] = {10, 11, 12, 0, 1, 2};
  for (std::size_t k = 0; k < 6; ++k) {
    std::size_t at = 4 * k;
    float v = 0.0f;
    ASSERT_TRUE(tovel::fio::GetLE(b, at, v));
    EXPECT_EQ(v, expected[k]) << k;
  }
}

TEST(EsriGridFile, LongRowsContinueInLinesOfAHundredValues) {
  ScratchFolder folder;
  const NodeGrid g = Grid(201, 2, 0.0, 200.0, 0.0, 1.0);
  ASSERT_TRUE(esri::WriteAsciiGrid("g.asc", g));
  const std::vector<std::string> lines = readLines("g.asc");
  ASSERT_EQ(lines.size(), 6u + 2 * 3);
  for (std::size_t row = 0; row < 2; ++row) {
    EXPECT_EQ(lines[6 + 3 * row].size(), 1600u);
    EXPECT_EQ(lines[7 + 3 * row].size(), 1600u);
    EXPECT_EQ(lines[8 + 3 * row].size(), 16u);
  }
  EXPECT_EQ(lines[8], tovel::fio::E(210.0, 16, 8));  // the last node of the northern row
}

TEST(EsriGridFile, UnwritablePathsAreReported) {
  ScratchFolder folder;
  const NodeGrid g = Grid(2, 2, 0.0, 1.0, 0.0, 1.0);
  EXPECT_FALSE(esri::WriteAsciiGrid(folder.path() / "no" / "g.asc", g));
  EXPECT_FALSE(esri::WriteFloatGrid(folder.path() / "no" / "g.hdr", "g.flt", g));
  EXPECT_FALSE(esri::WriteFloatGrid("g.hdr", folder.path() / "no" / "g.flt", g));
}

}  // namespace
