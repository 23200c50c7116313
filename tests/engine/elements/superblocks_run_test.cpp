// The superblocks through the main program: a member list that overflows ends the run with
// status -15 and its messages.
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "base/runio.h"
#include "base/status.h"
#include "driver/driver.h"
#include "scratch.h"

namespace {

using namespace tovel;
using testing_support::readLines;
using testing_support::rtrim;

// 4001 small circles in the upper left quadrant of a model whose corner circles span
// [0, 100] x [0, 100]: block 1's inside-circle list overflows.
std::string OverflowingModel(int circles) {
  std::ostringstream in;
  in << "SUPERBLOCKS 2 1 IMPLICIT\n";
  auto circle = [&in](double x, double y, double r) {
    in << "CIRCULARINHOMOGENEITY c\n " << x << ' ' << y << " 2 " << r << "\n&\n";
  };
  circle(0.5, 0.5, 0.5);
  circle(99.5, 99.5, 0.5);
  for (int i = 0; i < circles; ++i) circle(10.0 + 0.5 * (i % 60), 60.0 + 0.5 * (i / 60), 0.01);
  in << "ENDINPUT\n";
  return in.str();
}

TEST(SuperblocksRun, AnOverflowingMemberListEndsTheRun) {
  testing_support::ScratchFolder folder;
  testing_support::writeFile(kInputFile, OverflowingModel(4001));
  std::ostringstream console;
  Streams().console = &console;
  const int status = TOVEL();
  Streams().console = nullptr;
  EXPECT_EQ(status, kSuperblockLimit);
  std::vector<std::string> log;
  for (const std::string& line : readLines(kLogFile)) log.push_back(rtrim(line));
  ASSERT_FALSE(log.empty());
  std::istringstream first(log.front());
  int code = 0;
  std::string word;
  first >> code >> word;
  EXPECT_EQ(code, -15);
  EXPECT_EQ(log.front().substr(log.front().size() - std::string(" superblocks").size()), " superblocks");
  EXPECT_NE(std::find(log.begin(), log.end(), (fio::Record() << "too many members in superblock" << 1).str()), log.end());
  const auto banner = std::find(log.begin(), log.end(), "----ERROR" + std::string(41, '-'));
  ASSERT_LT(banner + 2, log.end());
  EXPECT_EQ(*(banner + 1), "Tovel has exited with the error code -15 while");
  EXPECT_EQ(*(banner + 2), "initializing the superblocks.");
  EXPECT_EQ(rtrim(readLines(kProgressFile).back()), " finished");
}

}  // namespace
