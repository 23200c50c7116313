/*
 * Grids in three forms, text (DSAA), binary (DSBB) and tagged (DSRB), are read through the one
 * entry ReadGrid, which tells them apart by content, since the names used here share one
 * extension. Text and binary files come from the writers under test and are compared after a round
 * trip; tagged files and damaged ones are put together byte by byte. Refusal and cancel tests pass
 * in a grid prefilled by SmallGrid, so that a read which fails but still touches its target shows
 * up. A ScratchFolder is opened before any file is written.
 */
#include "formats/surfergrid.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "scratch.h"

namespace {

using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;
using testing_support::writeFile;
using tovel::NodeGrid;
namespace surfer = tovel::surfer;

// 3 columns and 2 rows over x 10..30, y -5..5, node value 100 * row + column.
NodeGrid SmallGrid() {
  // The values must be resized before z(i, j) is assigned, and the columns and rows must be set
  // before nodes() gives the size. zmax agrees with the last node: 100 * 1 + 2 = 102. Tests that
  // change the shape afterwards have to refill the values themselves.
  NodeGrid g;
  g.columns = 3;
  g.rows = 2;
  g.xmin = 10.0;
  g.xmax = 30.0;
  g.ymin = -5.0;
  g.ymax = 5.0;
  g.zmin = 0.0;
  g.zmax = 102.0;
  g.values.resize(g.nodes());
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) g.z(i, j) = 100.0 * j + i;
  return g;
}

// Compares the counts exactly and the six limits to within a few units in the last place. These
// are EXPECT checks, so one run reports all the differing fields; the node values are left to the
// caller.
void ExpectSameHeader(const NodeGrid& a, const NodeGrid& b) {
  EXPECT_EQ(a.columns, b.columns);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_DOUBLE_EQ(a.xmin, b.xmin);
  EXPECT_DOUBLE_EQ(a.xmax, b.xmax);
  EXPECT_DOUBLE_EQ(a.ymin, b.ymin);
  EXPECT_DOUBLE_EQ(a.ymax, b.ymax);
  EXPECT_DOUBLE_EQ(a.zmin, b.zmin);
  EXPECT_DOUBLE_EQ(a.zmax, b.zmax);
}

// A Surfer 7 file: the header section, the GRID section and the DATA section of the values.
std::string TaggedGrid(std::int32_t rows, std::int32_t columns, double xll, double yll, double dx, double dy,
                       const std::vector<double>& values, const char* dataTag = "DATA") {
  // The bytes are laid down as tag, length, content for each section. The GRID length of 72 is two
  // 4-byte counts plus eight 8-byte reals. Rows come before columns here, the reverse of the
  // binary form. The DATA length follows from the values passed and not from rows * columns, so a
  // test can declare counts that the data does not match.
  std::string b = "DSRB";
  tovel::fio::PutLE(b, std::int32_t{4});
  tovel::fio::PutLE(b, std::int32_t{2});
  b += "GRID";
  tovel::fio::PutLE(b, std::int32_t{72});
  tovel::fio::PutLE(b, rows);
  tovel::fio::PutLE(b, columns);
  for (double v : {xll, yll, dx, dy, -1.0, 9.0, 0.0, 1.70141e38}) tovel::fio::PutLE(b, v);
  b += dataTag;
  tovel::fio::PutLE(b, static_cast<std::int32_t>(8 * values.size()));
  for (double v : values) tovel::fio::PutLE(b, v);
  return b;
}

// Node values are small whole numbers, which both the 4-byte floats of the binary form and the ten
// digits of the text form hold without loss. That is why one comparison serves both files.
TEST(SurferGridFile, TextAndBinaryGridsReadBackAsWritten) {
  ScratchFolder folder;
  const NodeGrid g = SmallGrid();
  ASSERT_TRUE(surfer::WriteAsciiGrid("a.grd", g));
  ASSERT_TRUE(surfer::WriteBinaryGrid("b.grd", g));
  for (const char* name : {"a.grd", "b.grd"}) {
    NodeGrid read;
    ASSERT_EQ(surfer::ReadGrid(name, read), surfer::GridRead::Read) << name;
    ExpectSameHeader(read, g);
    // The size is asserted first because the loop below indexes the values without a check of its
    // own.
    ASSERT_EQ(read.values.size(), 6u);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(read.z(i, j), g.z(i, j)) << name << " " << i << "," << j;
  }
  // The text form: the counts as 2I6, then the rows from the south, each E18.10.
  const std::vector<std::string> lines = readLines("a.grd");
  // Seven lines: the identifier, the counts, the x, y and z ranges, and one line for each of the
  // two rows.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "DSAA");
  EXPECT_EQ(lines[1], "     3     2");
  EXPECT_EQ(lines[5], tovel::fio::E(0.0, 18, 10) + tovel::fio::E(1.0, 18, 10) + tovel::fio::E(2.0, 18, 10));
  EXPECT_EQ(lines[6].substr(0, 18), tovel::fio::E(100.0, 18, 10));
  // The binary form: 56 header bytes and 4 per node.
  EXPECT_EQ(readFile("b.grd").size(), 56u + 4 * 6);
}

TEST(SurferGridFile, BlankNodesInTheBinaryFormReadAsRejectedTheTextFormKeepsThem) {
  ScratchFolder folder;
  NodeGrid g = SmallGrid();
  // This is the value that marks a blank node. It is set in the grid before either writer runs, so
  // both files carry it and the difference arises on reading.
  g.z(1, 0) = 1.70141e38;
  ASSERT_TRUE(surfer::WriteAsciiGrid("a.grd", g));
  ASSERT_TRUE(surfer::WriteBinaryGrid("b.grd", g));
  NodeGrid text, binary;
  ASSERT_EQ(surfer::ReadGrid("a.grd", text), surfer::GridRead::Read);
  ASSERT_EQ(surfer::ReadGrid("b.grd", binary), surfer::GridRead::Read);
  EXPECT_DOUBLE_EQ(text.z(1, 0), 1.70141e38);
  // The sentinel is compared exactly because the reader assigns it. The neighbour checked next
  // shows that only the blank node is replaced and the values after it keep their places.
  EXPECT_EQ(binary.z(1, 0), surfer::kRejected);
  EXPECT_DOUBLE_EQ(binary.z(2, 0), 2.0);
}

TEST(SurferGridFile, TextGridLayouts) {
  struct Case {
    const char* name;
    const char* text;
    surfer::GridRead result;
  };
  // Nearly all the texts are variations of one grid of 4 columns and 2 rows holding 0 to 7. The
  // accepted ones show that values are taken as a stream of words, whatever the line breaks; the
  // refused ones show that the number of words must match the counts exactly, neither fewer nor
  // more.
  const Case cases[] = {
      {"more columns than rows", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n4 5 6 7\n", surfer::GridRead::Read},
      {"blank line between rows, CRLF", "DSAA\r\n4 2\r\n0 3\r\n0 1\r\n0 7\r\n0 1 2 3\r\n\r\n4 5 6 7\r\n",
       surfer::GridRead::Read},
      {"text around the identifier", "grid DSAA v1\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n4 5 6 7\n", surfer::GridRead::Read},
      {"rows wrapped over several lines", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1\n2 3\n4 5 6\n\n7\n", surfer::GridRead::Read},
      {"two rows on one line", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1 2 3 4 5 6 7\n", surfer::GridRead::Read},
      {"last line without its end", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n4 5 6 7", surfer::GridRead::Read},
      {"a row short", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n", surfer::GridRead::NotAGrid},
      {"a value short", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n4 5 6\n", surfer::GridRead::NotAGrid},
      {"one value more than the counts", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n4 5 6 7 8\n", surfer::GridRead::NotAGrid},
      {"more rows than the count", "DSAA\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n4 5 6 7\n0 0 0 0\n",
       surfer::GridRead::NotAGrid},
      {"identifier alone on the only line", "DSAA", surfer::GridRead::NotAGrid},
      {"identifier in lower case", "dsaa\n4 2\n0 3\n0 1\n0 7\n0 1 2 3\n4 5 6 7\n", surfer::GridRead::NotAGrid},
      {"header line not numeric", "DSAA\n4 2\n0 x\n0 1\n0 7\n0 1 2 3\n4 5 6 7\n", surfer::GridRead::NotAGrid},
      {"header cut short", "DSAA\n4 2\n0 3\n", surfer::GridRead::NotAGrid},
      {"counts the file cannot hold", "DSAA\n30000 30000\n0 3\n0 1\n0 7\n", surfer::GridRead::NotAGrid},
      {"empty file", "", surfer::GridRead::Empty},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    writeFile("g.grd", c.text);
    // The grid starts with 3 columns while the files declare 4, so the column count alone tells
    // whether the read replaced it.
    NodeGrid g = SmallGrid();
    EXPECT_EQ(surfer::ReadGrid("g.grd", g), c.result) << c.name;
    if (c.result != surfer::GridRead::Read) {
      EXPECT_EQ(g.columns, 3) << c.name << ": a refused file leaves the grid as it was";
      continue;
    }
    EXPECT_EQ(g.columns, 4) << c.name;
    EXPECT_EQ(g.rows, 2) << c.name;
    EXPECT_DOUBLE_EQ(g.xmax, 3.0) << c.name;
    // The values count up along the rows from the south, so value k sits at column k % 4 and row k
    // / 4: 6 is at column 2 of row 1.
    for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(g.z(k % 4, k / 4), k) << c.name;
  }
}

TEST(SurferGridFile, TextGridWordThatIsNoNumber) {
  ScratchFolder folder;
  // Two columns by three rows. The lone minus sign is a word without a number: it still takes up
  // its node, so the values after it do not shift, and the file as a whole is accepted.
  writeFile("g.grd", "DSAA\n2 3\n0 1\n0 2\n0 9\n1 -\n2.5 1e39\n+4 1.5d2\n");
  NodeGrid g;
  ASSERT_EQ(surfer::ReadGrid("g.grd", g), surfer::GridRead::Read);
  EXPECT_DOUBLE_EQ(g.z(0, 0), 1.0);
  EXPECT_EQ(g.z(1, 0), surfer::kRejected);
  EXPECT_DOUBLE_EQ(g.z(1, 1), 1e39);  // no magnitude test in the text form
  EXPECT_DOUBLE_EQ(g.z(0, 2), 4.0);   // the Fortran forms of numbers are numbers too
  EXPECT_DOUBLE_EQ(g.z(1, 2), 150.0);
  // None of these may reach the grid as a value: words for non-finite numbers, one that overflows
  // a double, a hexadecimal form and a number followed by further text. Each rejects its own node
  // while the read succeeds.
  for (const char* word : {"nan", "inf", "-inf", "1e400", "0x10", "1.5.2"}) {
    writeFile("g.grd", std::string("DSAA\n1 1\n0 1\n0 1\n0 1\n") + word + "\n");
    ASSERT_EQ(surfer::ReadGrid("g.grd", g), surfer::GridRead::Read) << word;
    EXPECT_EQ(g.z(0, 0), surfer::kRejected) << word;
  }
}

// Text grids larger than the reader's blocks: words cut by a block's end, and a word longer
// than a block.
TEST(SurferGridFile, TextGridsLargerThanTheReadBlocks) {
  ScratchFolder folder;
  NodeGrid g;
  // 310 * 290 nodes at 18 characters each come to 1,618,200 bytes, which is above the 1,048,576
  // asserted below. A smaller grid would no longer reach past a block's end.
  g.columns = 310;
  g.rows = 290;
  g.xmax = 1.0;
  g.ymax = 1.0;
  g.values.resize(g.nodes());
  for (std::size_t k = 0; k < g.values.size(); ++k) g.values[k] = std::sin(0.001 * static_cast<double>(k)) * 1e3;
  ASSERT_TRUE(surfer::WriteAsciiGrid("big.grd", g));
  ASSERT_GT(readFile("big.grd").size(), 1u << 20);
  NodeGrid read;
  ASSERT_EQ(surfer::ReadGrid("big.grd", read), surfer::GridRead::Read);
  ASSERT_EQ(read.values.size(), g.values.size());
  // Ten significant digits leave an error of at most about 5e-8 for values below 1000, far inside
  // the tolerance of 1e-4. ASSERT stops at the first wrong node instead of reporting thousands
  // after a shift.
  for (std::size_t k = 0; k < g.values.size(); ++k) ASSERT_NEAR(read.values[k], g.values[k], 1e-7 * 1e3) << k;

  // The first word is 3,145,728 zeros followed by a 1, which is the number 1. Were it split at a
  // block's end, its pieces would count as several values and the file would hold more than the
  // two declared.
  writeFile("long.grd", "DSAA\n2 1\n0 1\n0 1\n0 3\n" + std::string(3u << 20, '0') + "1 2.5\n");
  ASSERT_EQ(surfer::ReadGrid("long.grd", read), surfer::GridRead::Read);
  EXPECT_DOUBLE_EQ(read.z(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(read.z(1, 0), 2.5);
  // A first line longer than any header ends the text form's read; no other form takes it.
  writeFile("line.grd", "DSAA" + std::string(1u << 17, ' ') + "\n1 1\n0 1\n0 1\n0 1\n5\n");
  EXPECT_EQ(surfer::ReadGrid("line.grd", read), surfer::GridRead::NotAGrid);
}

// The progress is told after every row in each form; answering false stops the read and
// leaves the grid as it was.
TEST(SurferGridFile, RowProgressAndCancel) {
  ScratchFolder folder;
  NodeGrid g = SmallGrid();
  // The shape is changed to 3 by 4, so the values are replaced by 12 ones to match it. Four rows
  // leave room to stop halfway, and a row count of 4 differs from the 2 of SmallGrid.
  g.rows = 4;
  g.values.assign(12, 1.0);
  ASSERT_TRUE(surfer::WriteAsciiGrid("a.grd", g));
  ASSERT_TRUE(surfer::WriteBinaryGrid("b.grd", g));
  writeFile("c.grd", TaggedGrid(4, 3, 0.0, 0.0, 1.0, 1.0, std::vector<double>(12, 1.0)));
  for (const char* name : {"a.grd", "b.grd", "c.grd"}) {
    std::vector<int> told;
    NodeGrid read;
    // The callback checks the total as well: if rows were not 4 it would return false, the read
    // would end as Cancelled and this assertion would fail. Rows are told counting from 1.
    ASSERT_EQ(surfer::ReadGrid(name, read, false, [&](int row, int rows) {
                told.push_back(row);
                return rows == 4;
              }),
              surfer::GridRead::Read)
        << name;
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4})) << name;

    NodeGrid kept = SmallGrid();
    told.clear();
    EXPECT_EQ(surfer::ReadGrid(name, kept, false, [&](int row, int) {
                told.push_back(row);
                // Row 1 answers true and row 2 answers false, so rows 3 and 4 must not be told.
                return row < 2;
              }),
              surfer::GridRead::Cancelled)
        << name;
    EXPECT_EQ(told, (std::vector<int>{1, 2})) << name;
    EXPECT_EQ(kept.rows, 2) << name;
    // The file holds only ones, so 102 at the last node of SmallGrid proves that the values were
    // kept along with the counts.
    EXPECT_DOUBLE_EQ(kept.z(2, 1), 102.0) << name;
    told.clear();
    ASSERT_EQ(surfer::ReadGrid(name, read, true, [&](int row, int) {
                told.push_back(row);
                return true;
              }),
              surfer::GridRead::Read);
    EXPECT_TRUE(told.empty()) << name << ": no rows are read with the header alone";
  }
}

TEST(SurferGridFile, TaggedGridWindowFromTheLowerLeftNodeAndSpacings) {
  ScratchFolder folder;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The far edges follow from the spacings between nodes, one fewer than the nodes: 100 + 2 * 10 =
  // 120 and 50 + 1 * 5 = 55. The NaN is the fifth value, hence column 1 of row 1.
  writeFile("g.grd", TaggedGrid(2, 3, 100.0, 50.0, 10.0, 5.0, {1, 2, 3, 4, nan, 6}));
  NodeGrid g;
  ASSERT_EQ(surfer::ReadGrid("g.grd", g), surfer::GridRead::Read);
  EXPECT_EQ(g.columns, 3);
  EXPECT_EQ(g.rows, 2);
  EXPECT_DOUBLE_EQ(g.xmin, 100.0);
  EXPECT_DOUBLE_EQ(g.xmax, 120.0);
  EXPECT_DOUBLE_EQ(g.ymin, 50.0);
  EXPECT_DOUBLE_EQ(g.ymax, 55.0);
  EXPECT_DOUBLE_EQ(g.zmin, -1.0);
  EXPECT_DOUBLE_EQ(g.zmax, 9.0);
  EXPECT_DOUBLE_EQ(g.z(2, 0), 3.0);
  EXPECT_DOUBLE_EQ(g.z(0, 1), 4.0);
  EXPECT_EQ(g.z(1, 1), surfer::kRejected);

  // With the header alone the counts are filled in but the values stay empty, so z(i, j) must not
  // be used on such a grid.
  NodeGrid header;
  ASSERT_EQ(surfer::ReadGrid("g.grd", header, true), surfer::GridRead::Read);
  EXPECT_EQ(header.columns, 3);
  EXPECT_TRUE(header.values.empty());
}

TEST(SurferGridFile, RefusedFilesLeaveTheGridAsItWas) {
  struct Case {
    const char* name;
    // A std::string keeps its length, whereas a C string would end at the first zero byte of a
    // binary header.
    std::string bytes;
  };
  // Columns come first in this form. The header is complete at 56 bytes, but only 4 of the 24
  // value bytes follow. The literal's type sets the width written: 1.0 gives 8 bytes, 1.0f gives
  // 4.
  std::string binaryCut = "DSBB";
  tovel::fio::PutLE(binaryCut, std::int16_t{3});
  tovel::fio::PutLE(binaryCut, std::int16_t{2});
  for (int k = 0; k < 6; ++k) tovel::fio::PutLE(binaryCut, 1.0);
  tovel::fio::PutLE(binaryCut, 1.0f);  // one value of six
  const std::string tagged = TaggedGrid(2, 3, 0.0, 0.0, 1.0, 1.0, {1, 2, 3, 4, 5, 6});
  const Case cases[] = {
      {"binary grid ending before its values", binaryCut},
      {"binary grid ending in its header", binaryCut.substr(0, 20)},
      {"tagged grid ending before its values", tagged.substr(0, tagged.size() - 8)},
      {"tagged grid whose values are not in a DATA section", TaggedGrid(2, 3, 0, 0, 1, 1, {1, 2, 3, 4, 5, 6}, "FALT")},
      {"tagged grid with negative counts", TaggedGrid(-2, 3, 0, 0, 1, 1, {})},
      {"no grid at all", "just some text\nof two lines\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    writeFile("g.grd", c.bytes);
    NodeGrid g = SmallGrid();
    EXPECT_EQ(surfer::ReadGrid("g.grd", g), surfer::GridRead::NotAGrid) << c.name;
    EXPECT_EQ(g.columns, 3) << c.name;
    EXPECT_EQ(g.values.size(), 6u) << c.name;
  }
  ScratchFolder folder;
  NodeGrid g;
  // A file that is not there has a result of its own, apart from one that is there but is no grid.
  // The writers report a folder that does not exist by returning false.
  EXPECT_EQ(surfer::ReadGrid("absent.grd", g), surfer::GridRead::Missing);
  EXPECT_FALSE(surfer::WriteAsciiGrid(folder.path() / "no" / "such" / "a.grd", SmallGrid()));
  EXPECT_FALSE(surfer::WriteBinaryGrid(folder.path() / "no" / "such" / "b.grd", SmallGrid()));
}

// Counts beyond what the file can hold are refused before a row is read, in every form, also
// when the other count is 0 and no value is due; an empty grid of 0 by 0 nodes still reads.
TEST(SurferGridFile, CountsBeyondTheFileAreRefusedBeforeAnyRow) {
  std::string binaryTall = "DSBB";
  tovel::fio::PutLE(binaryTall, std::int16_t{0});
  // 32767 is the largest count a 16-bit field holds, set against a file of 56 bytes.
  tovel::fio::PutLE(binaryTall, std::int16_t{32767});
  for (int k = 0; k < 6; ++k) tovel::fio::PutLE(binaryTall, 1.0);
  struct Case {
    const char* name;
    std::string bytes;
    surfer::GridRead result;
  };
  const Case cases[] = {
      {"0 columns, 10^9 rows", "DSAA\n0 1000000000\n0 1\n0 1\n0 1\n", surfer::GridRead::NotAGrid},
      {"0 columns, 2^31 - 1 rows", "DSAA\n0 2147483647\n0 1\n0 1\n0 1\n", surfer::GridRead::NotAGrid},
      {"10^9 columns, 0 rows", "DSAA\n1000000000 0\n0 1\n0 1\n0 1\n", surfer::GridRead::NotAGrid},
      {"0 columns, 1e300 rows", "DSAA\n0 1e300\n0 1\n0 1\n0 1\n", surfer::GridRead::NotAGrid},
      {"3e9 columns, 0 rows", "DSAA\n3e9 0\n0 1\n0 1\n0 1\n", surfer::GridRead::NotAGrid},
      {"1e300 by 1e300", "DSAA\n1e300 1e300\n0 1\n0 1\n0 1\n", surfer::GridRead::NotAGrid},
      {"binary, 0 columns, 32767 rows", binaryTall, surfer::GridRead::NotAGrid},
      {"tagged, 0 columns, 2^31 - 1 rows", TaggedGrid(2147483647, 0, 0, 0, 1, 1, {}), surfer::GridRead::NotAGrid},
      {"tagged, 2 * 10^9 columns, 0 rows", TaggedGrid(0, 2000000000, 0, 0, 1, 1, {}), surfer::GridRead::NotAGrid},
      {"0 by 0", "DSAA\n0 0\n0 1\n0 1\n0 1\n", surfer::GridRead::Read},
      {"0 columns, 3 rows", "DSAA\n0 3\n0 1\n0 1\n0 1\n", surfer::GridRead::Read},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    writeFile("g.grd", c.bytes);
    NodeGrid g = SmallGrid();
    long long rowsTold = 0;
    EXPECT_EQ(surfer::ReadGrid("g.grd", g, false,
                               [&](int, int) {
                                 ++rowsTold;
                                 // Without this stop, a reader that accepted 2^31 - 1 rows of no
                                 // columns would keep the test looping over them.
                                 return rowsTold < 1000;  // stops a read beyond the bound
                               }),
              c.result)
        << c.name;
    // The file's size in bytes bounds the rows told. The case of 0 columns and 3 rows has 21
    // bytes, so its rows are within the bound and it reads.
    EXPECT_LE(rowsTold, static_cast<long long>(c.bytes.size())) << c.name;
    if (c.result != surfer::GridRead::Read) EXPECT_EQ(g.columns, 3) << c.name;
    else EXPECT_EQ(g.nodes(), 0u) << c.name;
  }
}

}  // namespace
