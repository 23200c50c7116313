// Transects and zone budgets in whole runs of a river and a well in uniform flow: after the
// solve, and from the solution file in a run that makes no grid, where no earlier phase has
// given the line elements their kinds.
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "formats/fortio.h"
#include "base/runio.h"
#include "driver/driver.h"
#include "scratch.h"

namespace {

using namespace tovel;
using testing_support::readLines;
using testing_support::ScratchFolder;
using testing_support::writeFile;

const char* const kModel =
    "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM -0.5 0\nREFERENCEPOINT 1500 0 14\nPRECISION 3\n"
    "HEAD straight river\n 0 -300 10.3\n 0 0 10.0\n 0 300 9.7\n&\n"
    "WELL pumping well\n 150 100 300 0.3\n&\n"
    "ANALYSISFACE 7 -100 -50 100 -50 20\n"
    "ANALYSISFACE 8 100 100 200 100 10\n"
    "ZONEBUDGET round the well\n 100 50\n 200 50\n 200 150\n 100 150\n&\n"
    "ZONEBUDGET round the river, clockwise\n -50 -400\n -50 400\n 50 400\n 50 -400\n&\n";

// The numbers of each line of a comma-separated file (the word "Transect" left out).
std::vector<std::vector<double>> Table(const char* file) {
  std::vector<std::vector<double>> rows;
  for (std::string line : readLines(file)) {
    if (line.rfind("Transect,", 0) == 0) line = line.substr(9);
    std::vector<double> values;
    EXPECT_TRUE(fio::ParseList(line, values)) << line;
    rows.push_back(values);
  }
  return rows;
}

void RunTovel(const std::string& run) {
  writeFile(kInputFile, run + "\n" + kModel + "ENDINPUT\n");
  std::ostringstream console;
  Streams().console = &console;
  TOVEL();
  Streams().console = nullptr;
  ASSERT_NE(readLines(kLogFile).at(0).find("1 done"), std::string::npos) << testing_support::readFile(kLogFile);
}

TEST(TransectRun, RunFromTheSolutionFileGivesTheFlowsOfTheSolve) {
  ScratchFolder folder;
  RunTovel("SOLVEONLY");
  const auto transects = Table("TransectAnalysis.csv");
  const auto zones = Table("ZoneBudget.csv");
  ASSERT_EQ(transects.size(), 1u + 20u + 1u + 10u);
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(transects[0][0], 7.0);
  EXPECT_EQ(transects[21][0], 8.0);
  // The well draws its discharge from the zone round it; the river, a line sink, exchanges
  // water with the aquifer through the zone round it.
  EXPECT_EQ(zones[0][0], 0.0);
  EXPECT_NEAR(zones[0][3], -300.0, 0.3);
  EXPECT_NEAR(zones[0][1], 300.0, 0.3);
  EXPECT_GT(std::abs(zones[1][3]), 10.0);

  // A run that reads the solution and neither solves nor makes a grid.
  for (const char* f : {"TransectAnalysis.csv", "ZoneBudget.csv"}) std::filesystem::remove(f);
  RunTovel("WRPARAMSONLY");
  EXPECT_FALSE(std::filesystem::exists("head.grd"));
  for (const auto& [file, before] : {std::pair{"TransectAnalysis.csv", transects}, std::pair{"ZoneBudget.csv", zones}}) {
    const auto after = Table(file);
    ASSERT_EQ(after.size(), before.size()) << file;
    for (std::size_t r = 0; r < after.size(); ++r) {
      ASSERT_EQ(after[r].size(), before[r].size());
      for (std::size_t c = 0; c < after[r].size(); ++c)
        EXPECT_NEAR(after[r][c], before[r][c], 1e-7 * (std::abs(before[r][c]) + 1.0)) << file << " row " << r << " column " << c;
    }
  }
}

}  // namespace
