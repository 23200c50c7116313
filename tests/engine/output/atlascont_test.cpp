// The contour files of a grid block: record layouts, level files created and read back,
// line numbers running over every quantity, the quantities without values and the switches.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "formats/fortio.h"
#include "base/status.h"
#include "contourfiles.h"
#include "gridfixture.h"
#include "output/atlascont.h"
#include "output/gridquantities.h"
#include "scratch.h"

namespace {

using namespace tovel;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;
using testing_support::writeFile;

// Quantities stand in the order in which their lines are numbered. Qx and Qy keep their capitals
// here, while the level files have names all in lower case.
const char* const kContourFiles[] = {"head.bna", "head.gen", "stream.bna", "stream.gen", "Qx.bna", "Qx.gen",
                                     "Qy.bna", "Qy.gen", "leakage.bna", "leakage.gen"};

// The first two arguments of MakeGrid count intervals, not nodes, so this grid has 11 by 9 nodes
// spaced 2 apart both ways.
Store StoreWithGrid(bool atlas = true, bool generate = true) {
  Store s;
  s.GRIDDATA = gridtest::MakeGrid(10, 8, 0.0, 20.0, -4.0, 12.0);
  s.OUTPUTCONTROL.flag[kOutAtlasContours] = atlas;
  s.OUTPUTCONTROL.flag[kOutGenerateContours] = generate;
  return s;
}

int Contour(Store& s) {
  int status = 0;
  ATLASCONT(s, status);
  return status;
}

// A single level on a grid of two cells gives one line, short enough to check against the plane by
// hand.
TEST(AtlasCont, RecordsOfBothFilesHaveTheirFixedLayout) {
  ScratchFolder folder;
  Store s;
  s.GRIDDATA = gridtest::MakeGrid(2, 1, 0.0, 2.0, 0.0, 1.0);  // 10 + x + 2y: rows 10 11 12 and 12 13 14
  s.OUTPUTCONTROL.flag[kOutAtlasContours] = s.OUTPUTCONTROL.flag[kOutGenerateContours] = true;
  writeFile("head.lvl", "12.5\n");
  ASSERT_EQ(Contour(s), kSuccess);
  const auto bna = readLines("head.bna");
  const auto gen = readLines("head.gen");
  ASSERT_GE(bna.size(), 3u);
  // One header record precedes the points. The header gives their number negated and right-aligned
  // in 20 columns, so the padding depends on the number's own length.
  const int n = static_cast<int>(bna.size()) - 1;
  EXPECT_EQ(bna[0], "\" Level       0.12500000E+02 \"" + std::string(20 - std::to_string(-n).size(), ' ') + std::to_string(-n));
  // The line enters on the east side, where the head rises northwards past the level.
  EXPECT_EQ(bna[1], "      0.20000000E+01      0.25000000E+00");
  // Both ends satisfy 10 + x + 2y = 12.5: the first point as 10 + 2 + 0.5, the last as 10 + 0.5 +
  // 2.
  EXPECT_EQ(bna.back(), "      0.50000000E+00      0.10000000E+01");
  // This file has a number record, the same n points and two END records, n + 3 lines against n +
  // 1. The first END closes the line, the second the file.
  ASSERT_EQ(gen.size(), bna.size() + 2);
  EXPECT_EQ(gen[0], "         1      0.12500000E+02");
  for (int k = 1; k <= n; ++k) EXPECT_EQ(gen[static_cast<std::size_t>(k)], bna[static_cast<std::size_t>(k)]);
  EXPECT_EQ(gen[gen.size() - 2], "END");
  EXPECT_EQ(gen.back(), "END");
}

TEST(AtlasCont, MissingLevelFileIsCreatedAndReadBackToTheSameContours) {
  ScratchFolder folder;
  Store s = StoreWithGrid();
  ASSERT_EQ(Contour(s), kSuccess);
  for (const GridQuantity& q : kGridQuantities) {
    SCOPED_TRACE(q.stem);
    std::string lvl = q.stem;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and char may be signed.
    for (char& c : lvl) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lvl += ".lvl";
    const std::vector<double> levels = ReadLevels(lvl);
    ASSERT_EQ(levels.size(), 30u);
    EXPECT_EQ(readLines(lvl).size(), 30u);
    EXPECT_EQ(levels.front(), q.minimum(s.GRIDDATA));
    EXPECT_EQ(levels.back(), q.maximum(s.GRIDDATA));
    // The comparison is exact, so the level file must carry enough digits to restore each double;
    // rounding would make the second run's contours differ from the first.
    EXPECT_EQ(levels, DefaultLevels(q.minimum(s.GRIDDATA), q.maximum(s.GRIDDATA))) << "levels are read back exactly";
  }
  std::vector<std::string> first;
  for (const char* f : kContourFiles) first.push_back(readFile(f));
  // Only the contour files are removed. The level files stay, so the next run takes its levels
  // from them instead of creating them, and must reproduce the same bytes.
  for (const char* f : kContourFiles) std::filesystem::remove(f);
  ASSERT_EQ(Contour(s), kSuccess);
  for (std::size_t k = 0; k < std::size(kContourFiles); ++k) EXPECT_EQ(readFile(kContourFiles[k]), first[k]) << kContourFiles[k];
  // The plane has contours at every default level but the maximum, where no node lies above.
  EXPECT_EQ(contourfiles::ReadBna("head.bna").size(), 29u);
}

TEST(AtlasCont, LineNumbersRunOnOverLevelsAndQuantities) {
  ScratchFolder folder;
  Store s = StoreWithGrid();
  writeFile("head.lvl", "14\n15\n16\n");
  ASSERT_EQ(Contour(s), kSuccess);
  // The counter is not reset between files. The three head levels take numbers 1 to 3, so the
  // stream lines begin at 4. The files must be visited in the order they are written.
  int expected = 1;
  for (const char* f : {"head.gen", "stream.gen", "Qx.gen", "Qy.gen", "leakage.gen"}) {
    const auto lines = contourfiles::ReadGen(f);
    EXPECT_FALSE(lines.empty()) << f;
    for (const auto& line : lines) EXPECT_EQ(line.id, expected++) << f;
  }
  const auto head = contourfiles::ReadGen("head.gen");
  ASSERT_EQ(head.size(), 3u);
  EXPECT_EQ(head[0].level, 14.0);
  EXPECT_EQ(head[2].level, 16.0);
}

TEST(AtlasCont, QuantityWithoutValuesWritesNoFiles) {
  ScratchFolder folder;
  Store s = StoreWithGrid();
  s.GRIDDATA.GRIDSTATS[3] = 1e300;  // leakage minimum above its maximum
  s.GRIDDATA.GRIDSTATS[4] = -1e300;
  ASSERT_EQ(Contour(s), kSuccess);
  // Not even a level file is created for such a quantity, while the others are still processed, as
  // the check on qy.lvl shows.
  for (const char* f : {"leakage.bna", "leakage.gen", "leakage.lvl"}) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  EXPECT_TRUE(std::filesystem::exists("qy.lvl"));
}

TEST(AtlasCont, EachSwitchWritesOnlyItsOwnFiles) {
  for (const bool atlas : {true, false}) {
    ScratchFolder folder;
    // Exactly one switch is on in each pass. The level file is expected both times, since either
    // kind of output needs the levels.
    Store s = StoreWithGrid(atlas, !atlas);
    ASSERT_EQ(Contour(s), kSuccess);
    EXPECT_EQ(std::filesystem::exists("head.bna"), atlas);
    EXPECT_EQ(std::filesystem::exists("head.gen"), !atlas);
    EXPECT_TRUE(std::filesystem::exists("head.lvl"));
  }
}

TEST(AtlasCont, LevelFileListsTheFirstNumberOfEachLineUpToTheFirstLineThatIsNone) {
  struct Case {
    const char* text;
    std::vector<double> levels;
  };
  const Case cases[] = {
      {"1\n2.5\n-3e1\n", {1.0, 2.5, -30.0}},
      {"1\n\n   \n2\n", {1.0, 2.0}},             // blank lines are skipped
      {"1 9 9\n2, 8\n", {1.0, 2.0}},            // further numbers are ignored
      {"1 m\n2\n", {1.0, 2.0}},                 // and so is what follows the first number
      {"1\nlevels\n3\n", {1.0}},                // an unreadable line ends the list
      {"1\n/\n3\n", {1.0}},                     // as does a line without a value
      {"1.5d2\r\n2\r\n", {150.0, 2.0}},         // Fortran exponents, CRLF
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchFolder folder;
    writeFile("levels.lvl", c.text);
    // Whole lists are compared, so a level too many fails as well as a wrong one. An empty file
    // gives an empty list.
    EXPECT_EQ(ReadLevels("levels.lvl"), c.levels);
  }
}

TEST(AtlasCont, LevelFileOfAnotherCaseIsRead) {
  ScratchFolder folder;
  Store s = StoreWithGrid(true, false);
  // The check that head.lvl does not exist relies on a file system that distinguishes case. A
  // single line at 15 shows the file was used, because the default levels would give 29.
  writeFile("HEAD.LVL", "15\n");
  ASSERT_EQ(Contour(s), kSuccess);
  EXPECT_FALSE(std::filesystem::exists("head.lvl"));
  const auto lines = contourfiles::ReadBna("head.bna");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, 15.0);
}

}  // namespace
