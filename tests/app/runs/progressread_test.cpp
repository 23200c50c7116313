// The reading of progress.out: the phases, the series, the counts, the rules that end the
// watch, and the follower that reads only what was appended, which must equal a whole read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "runs/frmEngine_ProgressRead.h"
#include "scratch.h"

namespace korvane::frmEngine_Progress {
namespace {

ReadInputs Inputs(bool solve, bool grid, bool track, bool transport, int maxIterations = 500) {
  ReadInputs in;
  in.flags = {solve, grid, track, transport};
  in.maxIterations = maxIterations;
  in.transportTimeStep = 1.0;
  in.lastOutputTime = 3.0;
  return in;
}

TEST(ProgressRead, EndReasonsOfTheRuns) {
  struct Case {
    const char* name;
    ReadInputs in;
    const char* text;
    const char* reason;  // empty: the watch goes on
  };
  const Case cases[] = {
      {"solve and grid: the solve's done ends nothing", Inputs(true, true, false, false),
       " solve\n 1 0.5 0.1 2\n done\n grid\n 50\n done\n", ""},
      {"solve and grid end on finished", Inputs(true, true, false, false),
       " solve\n 1 0.5 0.1 2\n done\n grid\n 100\n done\n finished\n", "Finished found"},
      {"solve only ends on its done", Inputs(true, false, false, false), " solve\n 1 0.5 0.1 2\n done\n",
       "Solve done found"},
      {"iteration limit without done", Inputs(true, false, false, false, 3),
       " solve\n 1 .5 .1 2\n 2 .4 .1 2\n 3 .3 .1 2\n", "Max iterations reached"},
      {"iteration limit with a grid requested", Inputs(true, true, false, false, 3),
       " solve\n 1 .5 .1 2\n 2 .4 .1 2\n 3 .3 .1 2\n", ""},
      {"track only at the last particle", Inputs(false, false, true, false), " track\n 1 3\n 2 3\n 3 3\n",
       "All particles tracked"},
      {"track done without transport", Inputs(false, false, true, false), " track\n 1 3\n done\n", "Track done found"},
      {"track done with transport", Inputs(false, false, true, true), " track\n 3 3\n done\n", ""},
      {"transport done", Inputs(false, false, false, true), " transport\n 0 1 0 0 0 0 0\n done\n",
       "Transport done found"},
      {"transport end time", Inputs(false, false, false, true),
       " transport\n 0 1 0 0 0 0 0\n 1 1 0 0 0 0 0\n 2 1 0 0 0 0 0\n 3 1 0 0 0 0 0\n 4 1 0 0 0 0 0\n",
       "Transport simulation endtime reached"},
      {"an eight-word transport line is no step", Inputs(false, false, false, true),
       " transport\n 0 1 0 0 0 0 0\n 1 1 0 0 0 0 0\n 2 1 0 0 0 0 0\n 3 1 0 0 0 0 0\n 4 1 0 0 0 0 0 0 0\n",
       ""},
      {"a solve line that says done starts the phase", Inputs(true, false, false, false), " solve done\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressState s;
    ReadProgressText(c.text, c.in, s);
    EXPECT_EQ(s.watchOver, std::string(c.reason) != "");
    EXPECT_EQ(s.endReason, c.reason);
  }
}

TEST(ProgressRead, SeriesCountsAndIgnoredLines) {
  ProgressState s;
  ReadProgressText(" solve\n"
                   "     1  0.500E+00  0.100E-01  0.200E+01\n"
                   " 2 -0.25 0.02 3 4\n"
                   " 3 0.1 0.1\n"            // three words: ignored
                   " 4 0.1 0.1 1 1 1\n"      // six words: ignored
                   " 5 0.125abc x 7\n"       // the change takes the leading number, x reads 0
                   " done\n grid\n 40\n 0\n 7.6\n",
                   Inputs(true, true, false, false), s);
  EXPECT_FALSE(s.watchOver);
  EXPECT_EQ(s.iterationCount, 3);
  EXPECT_EQ(s.change, (std::vector<double>{0.5, 0.25, 0.125}));
  EXPECT_EQ(s.error, (std::vector<double>{0.01, 0.02, 0.0}));
  EXPECT_EQ(s.netExtraction, (std::vector<double>{2.0, 3.0, 7.0}));
  EXPECT_EQ(s.target, (std::vector<double>{0.0, 4.0, 0.0}));
  EXPECT_EQ(s.gridPercent, 8);  // "0" is ignored; 7.6 rounds to 8
  EXPECT_TRUE(s.gridPhase);
  EXPECT_TRUE(s.remainingCleared);

  ProgressState t;
  ReadProgressText(" transport\n 0.5 10 1 2 3 0.25 4\n 1.5 11 1.5 2.5 3.5 0.5 5\n 9 9 9 9 9 9\n",
                   Inputs(false, false, false, true), t);
  EXPECT_EQ(t.transportSteps, 2);
  EXPECT_EQ(t.firstTransportTime, 0.5);
  EXPECT_EQ(t.currentTransportTime, 1.5);
  EXPECT_EQ(t.totalMass, (std::vector<double>{10, 11}));
  EXPECT_EQ(t.numericalError, (std::vector<double>{0.25, 0.5}));
  EXPECT_EQ(t.sorbedMass, 5.0);
}

// The follower, fed the file in pieces cut anywhere (inside lines too), ends where a whole read
// of the same text ends.
TEST(ProgressRead, FollowerEqualsWholeReads) {
  testing_support::ScratchFolder folder{false};
  const auto file = folder.path() / "progress.out";
  std::string text = " solve\n";
  for (int i = 1; i <= 300; ++i)
    text += " " + std::to_string(i) + " " + std::to_string(1.0 / i) + " 0.1 " + std::to_string(i % 7) + "\n";
  text += " done\n grid\n 10\n 55\n done\n track\n 1 9\n 4 9\n";
  const ReadInputs in = Inputs(true, true, true, false, 1000);
  ProgressFollower follower(file);
  EXPECT_FALSE(follower.Read(in));
  std::srand(7);
  std::size_t written = 0;
  while (written < text.size()) {
    written = std::min(text.size(), written + 1 + static_cast<std::size_t>(std::rand() % 97));
    testing_support::writeFile(file, text.substr(0, written));
    ASSERT_TRUE(follower.Read(in));
    ProgressState whole;
    ReadProgressText(text.substr(0, written), in, whole);
    const ProgressState& part = follower.state();
    ASSERT_EQ(part.iterationCount, whole.iterationCount) << written;
    ASSERT_EQ(std::vector<double>(part.change.begin(), part.change.begin() + part.iterationCount),
              std::vector<double>(whole.change.begin(), whole.change.begin() + whole.iterationCount));
    ASSERT_EQ(part.gridPercent, whole.gridPercent);
    ASSERT_EQ(part.particlesTracked, whole.particlesTracked);
    ASSERT_EQ(part.solvePhase, whole.solvePhase);
    ASSERT_EQ(part.gridPhase, whole.gridPhase);
    ASSERT_EQ(part.trackPhase, whole.trackPhase);
    ASSERT_EQ(part.watchOver, whole.watchOver);
  }
  EXPECT_EQ(follower.state().particlesTracked, 4);
  // A file written again from the start (a new run) is read from its first line.
  testing_support::writeFile(file, " solve\n 1 0.5 0.1 2\n");
  follower.Read(in);
  EXPECT_EQ(follower.state().iterationCount, 1);
  EXPECT_FALSE(follower.state().trackPhase);
}

// Counts and percentages beyond what a double holds exactly stand at that bound (no
// conversion leaves the integers); a byte-order mark before the first line is no part of it.
TEST(ProgressRead, NumbersBeyondTheIntegersAndAByteOrderMark) {
  constexpr long long kBound = 9007199254740992;  // 2^53
  ProgressState s;
  ReadProgressText(" track\n 1e20 -1e300\n", Inputs(false, false, true, false), s);
  EXPECT_EQ(s.particlesTracked, kBound);
  EXPECT_EQ(s.particlesTotal, -kBound);
  EXPECT_FALSE(s.watchOver);
  ProgressState g;
  ReadProgressText(" grid\n 1e20\n", Inputs(false, true, false, false), g);
  EXPECT_EQ(g.gridPercent, std::numeric_limits<int>::max());

  ProgressState marked;
  ReadProgressText("\xEF\xBB\xBF solve\n 1 0.5 0.1 2\n done\n", Inputs(true, false, false, false), marked);
  EXPECT_EQ(marked.iterationCount, 1);
  EXPECT_EQ(marked.endReason, "Solve done found");

  testing_support::ScratchFolder folder{false};
  const auto file = folder.path() / "progress.out";
  testing_support::writeFile(file, "\xEF\xBB\xBF solve\n 1 0.5 0.1 2\n");
  ProgressFollower follower(file);
  follower.Read(Inputs(true, false, false, false));
  EXPECT_TRUE(follower.state().solvePhase);
  EXPECT_EQ(follower.state().iterationCount, 1);
}

// Once a rule has ended the watch, the follower reads on for the engine's end mark only: the
// engine writes its status line before it.
TEST(ProgressRead, FollowerLooksForTheEndMarkAfterTheWatch) {
  testing_support::ScratchFolder folder{false};
  const auto file = folder.path() / "progress.out";
  const ReadInputs in = Inputs(false, false, true, false);
  ProgressFollower follower(file);
  testing_support::writeFile(file, " track\n 2 2\n");
  follower.Read(in);
  EXPECT_TRUE(follower.state().watchOver);
  EXPECT_FALSE(follower.state().engineFinished);
  testing_support::writeFile(file, " track\n 2 2\n done\n finis");
  follower.Read(in);
  EXPECT_FALSE(follower.state().engineFinished);  // a line not yet complete
  testing_support::writeFile(file, " track\n 2 2\n done\n finished\n");
  follower.Read(in);
  EXPECT_TRUE(follower.state().engineFinished);
  EXPECT_EQ(follower.state().endReason, "All particles tracked");
  EXPECT_EQ(follower.state().particlesTracked, 2);
}

}  // namespace
}  // namespace korvane::frmEngine_Progress

namespace korvane::frmEngine_Progress {
namespace {

// What the engine built here writes for the river example (its file asks to solve, grid and
// track): a tracking run ends at its last particle, a run that also waits for transport only
// on "finished"; the iteration lines make the convergence series.
TEST(ProgressRead, TheEnginesOwnFileOfTheRiverExample) {
  testing_support::ScratchFolder folder{false};
  std::filesystem::copy_file(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/river/tovel.dat",
                             folder.path() / "tovel.dat");
  const char* bin = std::getenv("TOVEL_BIN");
  const std::string engine = bin != nullptr ? bin : TOVEL_BUILT_BIN;
  const std::string command = "cd '" + folder.path().string() + "' && '" + engine + "' > console.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string text = testing_support::readFile(folder.path() / "progress.out");
  ProgressState waiting;
  ReadProgressText(text, Inputs(true, true, true, true), waiting);
  EXPECT_EQ(waiting.endReason, "Finished found");
  ProgressState s;
  s.particlesTotal = 9;
  ReadProgressText(text, Inputs(true, true, true, false), s);
  EXPECT_EQ(s.endReason, "All particles tracked");
  ASSERT_GE(s.iterationCount, 2);
  EXPECT_LT(s.change[static_cast<std::size_t>(s.iterationCount - 1)], s.change[0]);
  EXPECT_EQ(s.gridPercent, 100);
  EXPECT_EQ(s.particlesTracked, 9);
}

}  // namespace
}  // namespace korvane::frmEngine_Progress
