// The engine program itself, started in a folder as the interactive program starts it.
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "scratch.h"

namespace {

using testing_support::readLines;
using testing_support::ScratchFolder;

// Runs the program of this preset in the current folder; its exit code, -1 when it is not
// known.
int runEngine() {
  const char* bin = std::getenv("TOVEL_BIN");
  if (bin == nullptr || *bin == '\0') return -1;
  const std::string command = std::string("\"") + bin + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EngineProgram, MissingInputStillEndsWithStatusLineAndFinished) {
  ScratchFolder folder;
  if (!std::getenv("TOVEL_BIN")) GTEST_SKIP() << "TOVEL_BIN not set";
  // The run failed: its exit code says so (the magnitude of the status).
  ASSERT_EQ(runEngine(), 13);
  const auto log = readLines("debug.out");
  ASSERT_FALSE(log.empty());
  std::istringstream first(log.front());
  int status = 0;
  std::string word;
  first >> status >> word;
  EXPECT_EQ(status, -13);
  EXPECT_EQ(word, "read");
  const auto progress = readLines("progress.out");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), " finished");
  EXPECT_NE(testing_support::readFile("console.txt").find("file tovel.dat does not exist."), std::string::npos);
}

}  // namespace
