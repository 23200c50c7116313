/*
 * Writes small grids through both Surfer writers, reads the files back and compares them with
 * values worked out by hand. The binary tests pick header fields and nodes by byte offset, and the
 * text test compares lines. Both formats start with the southern row while the grid numbers its
 * rows from the north, so row order is checked in each. The last test covers a path that cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include "formats/fortio.h"
#include "gridfixture.h"
#include "output/surfer.h"
#include "scratch.h"

namespace {

using gridtest::MakeGrid;
using gridtest::ReadLE;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;

TEST(SurferBinaryGrid, HeaderSizeAndRowsFromSouthToNorth) {
  ScratchFolder folder;
  tovel::GridData g = MakeGrid(100, 50, -50.0, 50.0, 0.0, 25.0);
  ASSERT_TRUE(tovel::surfer::WriteBinaryGrid("head.grd", g, g.head, 1.5, 99.25));
  const std::string b = readFile("head.grd");
  // 100 by 50 cells have 101 by 51 nodes, each stored as a 4-byte float after the 56-byte header.
  ASSERT_EQ(b.size(), 20660u);  // 56 + 4 * 101 * 51
  EXPECT_EQ(b.substr(0, 4), "DSBB");
  EXPECT_EQ(ReadLE<std::int16_t>(b, 4), 101);
  EXPECT_EQ(ReadLE<std::int16_t>(b, 6), 51);
  EXPECT_EQ(ReadLE<double>(b, 8), -50.0);
  EXPECT_EQ(ReadLE<double>(b, 16), 50.0);
  EXPECT_EQ(ReadLE<double>(b, 24), 0.0);
  EXPECT_EQ(ReadLE<double>(b, 32), 25.0);
  // The last header pair is the two limits passed to the writer.
  EXPECT_EQ(ReadLE<double>(b, 40), 1.5);
  EXPECT_EQ(ReadLE<double>(b, 48), 99.25);
  // Node (column i, k-th row from the south) at byte 56 + 4 * ((k - 1) * 101 + i - 1).
  struct Case { int i, k; double x, y; };
  // The corners and the neighbours of the first node tell a swap of rows and columns from a
  // flipped order: node (1, 2) lies at byte 56 + 4 * 101 = 460.
  for (const Case& c : {Case{1, 1, -50.0, 0.0}, Case{101, 1, 50.0, 0.0}, Case{2, 1, -49.0, 0.0},
                        Case{1, 2, -50.0, 0.5}, Case{101, 51, 50.0, 25.0}}) {
    const std::size_t at = 56 + 4 * static_cast<std::size_t>((c.k - 1) * 101 + c.i - 1);
    EXPECT_EQ(ReadLE<float>(b, at), static_cast<float>(gridtest::Plane(c.x, c.y))) << c.i << "," << c.k;
  }
}

TEST(SurferBinaryGrid, BlankNodeKeepsTheSurferBlankPattern) {
  ScratchFolder folder;
  tovel::GridData g = MakeGrid(2, 1, 0.0, 2.0, 0.0, 1.0);
  g.head[g.node(1, 2)] = tovel::blank;  // south-west node
  g.head[g.node(2, 2)] = 0.1;           // rounded to the nearest float
  ASSERT_TRUE(tovel::surfer::WriteBinaryGrid("head.grd", g, g.head, 0.0, 1.0));
  const std::string b = readFile("head.grd");
  ASSERT_EQ(b.size(), 56u + 4 * 6);
  // Compared as bits, so that a blank off by even one float step fails.
  EXPECT_EQ(gridtest::FloatBits(ReadLE<float>(b, 56)), 0x7EFFFFEEu);
  EXPECT_EQ(ReadLE<float>(b, 60), 0.1f);
}

TEST(SurferAsciiGrid, LayoutOfHeaderAndRows) {
  ScratchFolder folder;
  tovel::GridData g = MakeGrid(2, 1, 0.1, 2.1, -1.0, 0.0);
  // Row 2 is the southern row, written first.
  const double south[3] = {1.0, -12.5, tovel::blank};
  const double north[3] = {0.001, 100.0, 2.5};
  for (int i = 1; i <= 3; ++i) {
    g.head[g.node(i, 2)] = south[i - 1];
    g.head[g.node(i, 1)] = north[i - 1];
  }
  ASSERT_TRUE(tovel::surfer::WriteAsciiGrid("head.grd", g, g.head, -12.5, 100.0));
  const auto lines = readLines("head.grd");
  ASSERT_EQ(lines.size(), 7u);
  // Seven lines: the tag, the node counts with columns first, the x, y and value limits, then one
  // line per row.
  EXPECT_EQ(lines[0], "DSAA");
  EXPECT_EQ(lines[1], "     3     2");
  const double expected[3][2] = {{0.1, 2.1}, {-1.0, 0.0}, {-12.5, 100.0}};
  for (int l = 0; l < 3; ++l) {
    const std::string& line = lines[static_cast<std::size_t>(l + 2)];
    EXPECT_EQ(line[0], ' ');
    std::vector<double> v;
    ASSERT_TRUE(tovel::fio::ParseList(line, v)) << line;
    ASSERT_EQ(v.size(), 2u) << line;
    EXPECT_DOUBLE_EQ(v[0], expected[l][0]);
    EXPECT_DOUBLE_EQ(v[1], expected[l][1]);
  }
  // Rows are compared as exact text, which fixes field width, digits and exponent form; the limits
  // above are compared only as numbers.
  EXPECT_EQ(lines[5], "  0.1000000000E+01 -0.1250000000E+02  0.1701410009E+39");
  EXPECT_EQ(lines[6], "  0.1000000000E-02  0.1000000000E+03  0.2500000000E+01");
}

TEST(SurferGrids, UnwritablePathIsReportedAsFailure) {
  ScratchFolder folder;
  // A directory of the same name makes opening the file for writing fail, whatever the user's
  // permissions.
  std::filesystem::create_directory("head.grd");
  tovel::GridData g = MakeGrid(2, 2, 0.0, 1.0, 0.0, 1.0);
  EXPECT_FALSE(tovel::surfer::WriteBinaryGrid("head.grd", g, g.head, 0.0, 1.0));
  EXPECT_FALSE(tovel::surfer::WriteAsciiGrid("head.grd", g, g.head, 0.0, 1.0));
}

}  // namespace
