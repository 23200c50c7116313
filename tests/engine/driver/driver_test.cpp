// The main program's phase sequence and run protocol, driven with test doubles of the phases.
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

#include "base/runio.h"
#include "base/status.h"
#include "driver/driver.h"
#include "scratch.h"

namespace {

using namespace tovel;
using testing_support::readLines;
using testing_support::rtrim;
using testing_support::ScratchFolder;

// Store defaults as the input reader sets them: solve, grid and track with Surfer outputs.
void defaultRun(Store& s) {
  // Clearing the whole set first makes the result independent of the defaults of Store. Tests call
  // this function and then change single flags, so it must come before their own settings.
  s.RUNFLAGS = {};
  for (int k : {kRunSolve, kRunGrid, kRunTrack, kRunColdStart}) s.RUNFLAGS[k] = true;
  s.OUTPUTCONTROL.flag = {};
  for (int k : {kOutSurferLayout, kOutSurferGrids, kOutAtlasTracks, kOutWriteSolution, kOutNoisy})
    s.OUTPUTCONTROL.flag[k] = true;
}

// Phases that succeed and record the order in which they ran.
struct Doubles {
  // The phase names in the order they were called; tests compare the whole list, so an extra or a
  // missing call fails as well.
  std::vector<std::string> calls;
  // Runs inside the `read` double, where the real reader would fill the store. A test replaces it
  // to choose the flags and data that the later phases see.
  std::function<void(Store&)> setup = defaultRun;
  // The lambdas hold a pointer to this object, so it must outlive the returned Phases and stay
  // where it is. A test may overwrite single members of the result; such a phase then no longer
  // appears in `calls`, unless its replacement records itself.
  Phases phases() {
    Phases p;
    p.read = [this](Store& s, RunState&, int& st) { calls.push_back("read"); setup(s); st = kSuccess; };
    p.readfws = [this](Store&, int& st) { calls.push_back("readfws"); st = kSuccess; };
    p.readsolution = [this](Store&, int& st) { calls.push_back("readsolution"); st = kSuccess; };
    p.writesolution = [this](Store&, int& st) { calls.push_back("writesolution"); st = kSuccess; };
    p.initsuperblocks = [this](Store&, int& st) { calls.push_back("initsuperblocks"); st = kSuccess; };
    p.initomegaw = [this](Store&) { calls.push_back("initomegaw"); };
    p.supercoefficients = [this](Store&, int) { calls.push_back("supercoefficients"); };
    p.levenberg = [this](Store&, RunState&, int& st) { calls.push_back("levenberg"); st = kSuccess; };
    p.svd = [this](Store&, int& st) { calls.push_back("svd"); st = kSuccess; };
    p.solve = [this](Store&, RunState&, int& st, int, int) { calls.push_back("solve"); st = kSuccess; };
    p.headcompare = [this](Store&, int& st, double, HeadComparison&) { calls.push_back("headcompare"); st = kSuccess; };
    p.grid = [this](Store&, int& st) { calls.push_back("grid"); st = kSuccess; };
    p.arcout = [this](Store&) { calls.push_back("arcout"); };
    p.srfout = [this](Store&) { calls.push_back("srfout"); };
    p.atlascont = [this](Store&, int& st) { calls.push_back("atlascont"); st = kSuccess; };
    p.findtransect = [this](Store&, int) { calls.push_back("findtransect"); };
    p.zonebudget = [this](Store&) { calls.push_back("zonebudget"); };
    p.track = [this](Store&, RunState&, int& st) { calls.push_back("track"); st = kSuccess; };
    // Unlike the other doubles with a status, this one leaves it alone: a transport that succeeds
    // must not hide the status left by the solve, which FailedTransportEndsTheRunWithItsStatus
    // checks.
    p.transport = [this](Store&, RunState&, int&) { calls.push_back("transport"); };
    p.breakthrough = [this](Store&) { calls.push_back("breakthrough"); };
    p.resistance = [this](Store&, int& st) { calls.push_back("resistance"); st = kSuccess; };
    p.analyze = [this](int& st, const std::string&) { calls.push_back("analyze"); st = kSuccess; };
    p.histogram = [this](Store&, int& st) { calls.push_back("histogram"); st = kSuccess; };
    return p;
  }
};

// The first word of each line of the progress file. Extraction skips leading blanks, so "
// finished" gives "finished"; a blank line gives an empty word.
std::vector<std::string> progressWords() {
  std::vector<std::string> words;
  for (const std::string& line : readLines(kProgressFile)) {
    std::istringstream in(line);
    std::string w;
    in >> w;
    words.push_back(w);
  }
  return words;
}

// The first line of debug.out split into the status and the phase word.
std::pair<int, std::string> statusLine() {
  const auto lines = readLines(kLogFile);
  // An empty log gives status 0 and no word, which fails the comparison in the test instead of
  // reading a line that is not there.
  if (lines.empty()) return {0, ""};
  std::istringstream in(lines.front());
  int status = 0;
  std::string word;
  in >> status;
  std::getline(in, word);
  // Drops the blanks on both sides of the phase word, so a status of -2 followed by " read" gives
  // {-2, "read"}. With no word at all find_first_not_of returns npos, which substr would answer
  // with an exception, hence the fallback to 0.
  return {status, rtrim(word.substr(word.find_first_not_of(' ') == std::string::npos ? 0 : word.find_first_not_of(' ')))};
}

// The log lines without their blank padding.
std::vector<std::string> logLines() {
  // Leading blanks are kept, so the blocks that tests look for must include them.
  std::vector<std::string> out;
  for (const auto& l : readLines(kLogFile)) out.push_back(rtrim(l));
  return out;
}

// Looks for the block as consecutive lines that match exactly, not as lines scattered over the
// log. Adding the block size to i, rather than subtracting it from the line count, avoids unsigned
// wraparound when the log is shorter than the block.
bool containsBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
  for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
    bool all = true;
    for (std::size_t j = 0; j < block.size() && all; ++j) all = lines[i + j] == block[j];
    if (all) return true;
  }
  return false;
}

// Runs the main program on the doubles with its console output caught in a string. A test adjusts
// doubles_.setup before run(), or takes the phases, replaces some and calls TOVEL itself.
class MainProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { Streams().console = &console_; }
  // The stream table is shared by the whole process and would otherwise keep a pointer to console_
  // after the fixture is destroyed.
  void TearDown() override { Streams().console = nullptr; }
  int run() { return TOVEL(doubles_.phases()); }
  ScratchFolder folder_;
  std::ostringstream console_;
  Doubles doubles_;
};

// The line that closes each block. The opening lines have the same width: "----DONE" and 42
// dashes, or "----ERROR" and 41.
const std::string kDash50(50, '-');

TEST_F(MainProgramTest, CompleteRunWritesPhaseWordsAndTheDoneBlock) {
  EXPECT_EQ(run(), kSuccess);
  // Reading the input leaves no word of its own; the stream begins with the solve, and each phase
  // adds its word and then "done".
  EXPECT_EQ(progressWords(), (std::vector<std::string>{"solve", "done", "grid", "done", "track", "done", "finished"}));
  EXPECT_EQ(statusLine(), std::make_pair(1, std::string("done")));
  EXPECT_TRUE(containsBlock(logLines(), {"----DONE" + std::string(42, '-'), "Tovel has completed the execution with the",
                                         "error code   1", kDash50}));
  // With the cold start flag set no old solution is read before the solve, so "readsolution" is
  // absent. The new solution is written before the grid begins.
  EXPECT_EQ(doubles_.calls, (std::vector<std::string>{"read", "solve", "writesolution", "grid", "srfout", "track"}));
  // Every log line after the status line is padded to 256 characters.
  for (std::size_t i = 1; i < readLines(kLogFile).size(); ++i) EXPECT_EQ(readLines(kLogFile)[i].size(), 256u);
}

TEST_F(MainProgramTest, HeaderAndTitlesGoToTheConsole) {
  run();
  const std::string text = console_.str();
  // Console lines begin with a blank, and the searches include it.
  EXPECT_NE(text.find(" TOVEL version 3.0\n"), std::string::npos);
  EXPECT_NE(text.find(" " + std::string(74, '-') + "\n"), std::string::npos);
  EXPECT_NE(text.find(" Reading Input ------------------------------------------------------------\n"), std::string::npos);
  EXPECT_NE(text.find(" Solving"), std::string::npos);
}

// A failing phase: the error block, the status line with the phase word, and a progress
// stream that ends with the failing phase's word followed by "finished".
struct FailureCase {
  const char* name;
  int status;
  // Replaces one phase with a double that does nothing but return the given status.
  std::function<void(Phases&, int)> inject;
  // The words expected in the progress file, up to and including "finished".
  std::vector<std::string> progress;
  std::string word;
  // The end of the block's second line, after the code. It carries its own leading blank, and the
  // sentence goes on in `text` on the third line.
  std::string line2tail;
  std::string text;
};

// The parameter is an index into failureCases().
class PhaseFailureTest : public MainProgramTest, public ::testing::WithParamInterface<int> {};

// The progress streams differ by phase. A failing solve or grid leaves its word without "done",
// whereas tracking writes "done" even when it fails. Reading and the superblocks fail before the
// first word, so "finished" stands alone.
std::vector<FailureCase> failureCases() {
  return {
      {"read", -12, [](Phases& p, int st) { p.read = [st](Store&, RunState&, int& s) { s = st; }; }, {"finished"}, "read",
       " while", "reading the input files."},
      {"solve", -1, [](Phases& p, int st) { p.solve = [st](Store&, RunState&, int& s, int, int) { s = st; }; },
       {"solve", "finished"}, "solution", " during the", "solution phase."},
      {"grid", -4, [](Phases& p, int st) { p.grid = [st](Store&, int& s) { s = st; }; },
       {"solve", "done", "grid", "finished"}, "grid", " while", "creating the grid files."},
      {"track", -2, [](Phases& p, int st) { p.track = [st](Store&, RunState&, int& s) { s = st; }; },
       {"solve", "done", "grid", "done", "track", "done", "finished"}, "track", " while doing", "the particle tracking."},
      {"superblocks", -15, [](Phases& p, int st) { p.initsuperblocks = [st](Store&, int& s) { s = st; }; },
       {"finished"}, "superblocks", " while", "initializing the superblocks."},
  };
}

TEST_P(PhaseFailureTest, ErrorStopWritesItsBlockAndStatusLine) {
  const FailureCase c = failureCases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  // The copy is needed: the new function calls the old one, and going through doubles_.setup at
  // that point would make it call itself without end.
  auto setup = doubles_.setup;
  doubles_.setup = [setup](Store& s) {
    setup(s);
    // Without this flag initsuperblocks would not be reached and its case could not fail. The
    // other cases pass through the double, which succeeds.
    s.SOLVERSETTINGS.superblocks = true;
  };
  Phases phases = doubles_.phases();
  c.inject(phases, c.status);
  EXPECT_EQ(TOVEL(phases), c.status);
  EXPECT_EQ(progressWords(), c.progress);
  EXPECT_EQ(statusLine(), std::make_pair(c.status, c.word));
  // The code is right-aligned in three columns after "error code ": -12 fills them, while -1 needs
  // one more blank.
  const std::string line2 = "Tovel has exited with the error code " + std::string(c.status <= -10 ? "" : " ") +
                            std::to_string(c.status) + c.line2tail;
  EXPECT_TRUE(containsBlock(logLines(), {"----ERROR" + std::string(41, '-'), rtrim(line2), c.text, kDash50}));
}

// The upper bound is exclusive, so this covers indices 0 to 4. It must grow with each case added
// to failureCases().
INSTANTIATE_TEST_SUITE_P(Phases, PhaseFailureTest, ::testing::Range(0, 5));

// Reaching the iteration limit is no failure: the run ends with the "done" block and status line,
// and the code -3 is what tells it from a converged solve.
TEST_F(MainProgramTest, MaximumIterationsIsReportedInTheDoneBlock) {
  Phases p = doubles_.phases();
  p.solve = [](Store&, RunState&, int& s, int, int) { s = kMaxIterations; };
  EXPECT_EQ(TOVEL(p), kMaxIterations);
  EXPECT_EQ(statusLine(), std::make_pair(-3, std::string("done")));
  EXPECT_TRUE(containsBlock(logLines(), {"error code  -3"}));
  EXPECT_EQ(progressWords().back(), "finished");
}

TEST_F(MainProgramTest, UserStopDuringTheSolveSkipsGridAndTrack) {
  Phases p = doubles_.phases();
  // The stop travels in the run flags while the status still says success, so the main program has
  // to look at the flag after the phase. The solve still gets its "done"; grid and tracking leave
  // no words.
  p.solve = [](Store& s, RunState&, int& st, int, int) {
    s.RUNFLAGS[kRunUserStop] = true;
    st = kSuccess;
  };
  TOVEL(p);
  EXPECT_EQ(progressWords(), (std::vector<std::string>{"solve", "done", "finished"}));
  EXPECT_TRUE(containsBlock(logLines(), {"----STOP" + std::string(42, '-'), "Tovel was stopped prematurely due to an",
                                         "user-specified stop.", kDash50}));
}

// A stop found by the grid keeps its writers running; the run then ends with the stop.
TEST_F(MainProgramTest, UserStopDuringTheGridStillWritesTheGridFiles) {
  Phases p = doubles_.phases();
  bool wrote = false;
  p.grid = [](Store& s, int& st) {
    s.RUNFLAGS[kRunUserStop] = true;
    st = kSuccess;
  };
  p.srfout = [&wrote](Store&) { wrote = true; };
  TOVEL(p);
  EXPECT_TRUE(wrote);
  EXPECT_EQ(progressWords(), (std::vector<std::string>{"solve", "done", "grid", "done", "finished"}));
  EXPECT_TRUE(containsBlock(logLines(), {"user-specified stop."}));
}

// With the solve switched off the heads must come from the solution file, even though defaultRun
// sets the cold start flag. Nothing was computed, so the solution is not written back.
TEST_F(MainProgramTest, GridOnlyReadsTheSolutionAndGrids) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunSolve] = false;
    s.RUNFLAGS[kRunTrack] = false;
  };
  run();
  EXPECT_EQ(progressWords(), (std::vector<std::string>{"grid", "done", "finished"}));
  EXPECT_EQ(doubles_.calls, (std::vector<std::string>{"read", "readsolution", "grid", "srfout"}));
}

// The translation takes precedence over the other flags. Solve, grid and track remain set by
// defaultRun, and resistance and head comparison are added here, yet the calls hold nothing but
// two rounds of reading and writing the solution.
TEST_F(MainProgramTest, TranslateRunsTheTranslationAndSkipsTheAnalyses) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunTranslate] = true;
    s.RUNFLAGS[kRunSolutionToFws] = true;
    s.RUNFLAGS[kRunResistance] = true;
    s.RUNFLAGS[kRunCompareHeads] = true;
  };
  run();
  EXPECT_EQ(progressWords(), (std::vector<std::string>{"done", "finished"}));
  EXPECT_EQ(doubles_.calls,
            (std::vector<std::string>{"read", "readsolution", "writesolution", "readsolution", "writesolution"}));
}

TEST_F(MainProgramTest, SvdSolverInvertsBeforeTheSolve) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    // This solver number puts the svd phase before the solve, with progress words of its own.
    s.SOLVERSETTINGS.solver = 125;
  };
  run();
  EXPECT_EQ(progressWords(),
            (std::vector<std::string>{"SVDinvert", "done", "solve", "done", "grid", "done", "track", "done", "finished"}));
}

TEST_F(MainProgramTest, FailedDecompositionEndsTheRun) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.SOLVERSETTINGS.solver = 125;
  };
  Phases p = doubles_.phases();
  p.svd = [](Store&, int& s) { s = kSolverFailed; };
  EXPECT_EQ(TOVEL(p), kSolverFailed);
  // A failed decomposition is reported under the same word as a failed solve; the progress file
  // shows the difference, since "SVDinvert" has no "done" and "solve" is absent.
  EXPECT_EQ(statusLine(), std::make_pair(-14, std::string("solution")));
  EXPECT_EQ(progressWords(), (std::vector<std::string>{"SVDinvert", "finished"}));
}

TEST_F(MainProgramTest, UnreadableSolutionFileEndsTheRun) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    // Without a cold start the run begins from the stored solution, so readsolution is called
    // before the solve and its failure ends the run.
    s.RUNFLAGS[kRunColdStart] = false;
  };
  Phases p = doubles_.phases();
  p.readsolution = [](Store&, int& s) { s = kSolutionFileUnreadable; };
  EXPECT_EQ(TOVEL(p), kSolutionFileUnreadable);
  EXPECT_EQ(statusLine(), std::make_pair(-6, std::string("read solution")));
  EXPECT_TRUE(containsBlock(logLines(), {"trying to read the binary solution file."}));
}

// Grid and tracking are off to leave the words of the inverse run alone: a single "inverse" and
// "done" where "solve" and "done" would stand.
TEST_F(MainProgramTest, InverseRunReplacesTheSolveWords) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunInverse] = true;
    s.RUNFLAGS[kRunGrid] = false;
    s.RUNFLAGS[kRunTrack] = false;
  };
  run();
  EXPECT_EQ(progressWords(), (std::vector<std::string>{"inverse", "done", "finished"}));
}

TEST_F(MainProgramTest, HeadComparisonFailureTextIsRightAlignedIn38Columns) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunCompareHeads] = true;
  };
  Phases p = doubles_.phases();
  p.headcompare = [](Store&, int& s, double, HeadComparison&) { s = kHeadFileUnusable; };
  TOVEL(p);
  // The text has 37 characters, so right-aligning it in 38 columns leaves one leading blank, which
  // logLines keeps.
  EXPECT_TRUE(containsBlock(logLines(), {" comparing computed to measured heads."}));
  EXPECT_EQ(statusLine(), std::make_pair(-7, std::string("head")));
}

TEST_F(MainProgramTest, TransectFileHasTheFixedLayout) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunGrid] = s.RUNFLAGS[kRunTrack] = false;
    s.RUNFLAGS[kRunTransects] = true;
    s.ntransects = 1;
  };
  Phases p = doubles_.phases();
  // Stands in for the evaluation of one transect, whose one-based number is i. It fills one
  // division, so the file should hold a header and a single data row.
  p.findtransect = [](Store& s, int i) {
    TransectRecord& t = s.TRANSECTDATA(i);
    t.faceid = 7;
    t.x1 = 0; t.y1 = 0; t.x2 = 10; t.y2 = 0;
    t.ndiv = 1;
    t.xm[1] = 5; t.ym[1] = 0; t.head[1] = 12.5; t.qnormal[1] = 0.25; t.qtangential[1] = -1;
    t.maxnormal = 0.25;
  };
  TOVEL(p);
  const auto lines = readLines("TransectAnalysis.csv");
  ASSERT_EQ(lines.size(), 2u);
  // The header gives the face number, both end points, the number of divisions and the largest
  // normal flow. Numbers have a zero before the point, so 10 is printed as 0.100E+02.
  EXPECT_EQ(lines[0], "Transect,     7,  0.000E+00,  0.000E+00,  0.100E+02,  0.000E+00,     1,      0.25000000E+00");
  // The normal component is written with its sign reversed, 0.25 as -0.25, while the tangential
  // one and the maximum in the header keep theirs.
  EXPECT_EQ(lines[1], "     1,  0.500E+01,  0.000E+00,      0.12500000E+02,     -0.25000000E+00,     -0.10000000E+01");
}

TEST_F(MainProgramTest, TransectPhaseThatFailsLeavesNoTransectFile) {
  // A file left from before the run must disappear too, or its rows could be taken for the result
  // of the failed run.
  testing_support::writeFile("TransectAnalysis.csv", "Transect of an earlier run\n");
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunGrid] = s.RUNFLAGS[kRunTrack] = false;
    s.RUNFLAGS[kRunTransects] = true;
    s.ntransects = 2;
  };
  Phases p = doubles_.phases();
  p.findtransect = [](Store& s, int i) {
    // The first transect succeeds and the second throws, so the failure comes when part of the
    // results already exists. The exception ends the run with kComputationFailed.
    if (i == 2) throw std::runtime_error("evaluation failed");
    s.TRANSECTDATA(i).ndiv = 1;
  };
  TOVEL(p);
  EXPECT_EQ(statusLine().first, kComputationFailed);
  EXPECT_FALSE(std::filesystem::exists("TransectAnalysis.csv")) << "neither empty, partial nor stale";
  EXPECT_EQ(progressWords().back(), "finished");
}

TEST_F(MainProgramTest, BreakthroughLocationsAreBoundedByTheirBlock) {
  // Stays at -1 if the breakthrough phase is not called, so the final check also proves that it
  // ran.
  int seen = -1;
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunGrid] = s.RUNFLAGS[kRunTrack] = false;
    s.RUNFLAGS[kRunBreakthrough] = true;
    s.PARTICLEDATA.npart = maxbtcpart + 20;
    // The arrays need room for the one-based indices up to npart before the loop writes to them.
    // Setting x to the particle's number lets the double check which particle stands in the last
    // location.
    s.PARTICLEDATA.reserveParticle(s.PARTICLEDATA.npart);
    for (int k = 1; k <= s.PARTICLEDATA.npart; ++k) s.PARTICLEDATA.xp[static_cast<std::size_t>(k)] = k;
  };
  Phases p = doubles_.phases();
  p.breakthrough = [&seen](Store& s) {
    seen = s.BREAKTHROUGH.count;
    // The 20 surplus particles are dropped from the end: the last location still holds the
    // particle of the same number.
    EXPECT_EQ(s.BREAKTHROUGH.loc[maxbtcpart].x, maxbtcpart);
    EXPECT_EQ(s.BREAKTHROUGH.parameter, 100.0);
  };
  TOVEL(p);
  EXPECT_EQ(seen, maxbtcpart);
}

// Tracking moves the particles in place; the breakthrough curves start where they started.
TEST_F(MainProgramTest, BreakthroughLocationsAreTheParticleStartsAfterTracking) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunGrid] = false;
    s.RUNFLAGS[kRunBreakthrough] = true;
    s.PARTICLEDATA.npart = 2;
    s.PARTICLEDATA.reserveParticle(2);
    s.PARTICLEDATA.xp[1] = 1.0;
    s.PARTICLEDATA.yp[1] = 2.0;
    s.PARTICLEDATA.xp[2] = 3.0;
    s.PARTICLEDATA.yp[2] = 4.0;
  };
  Phases p = doubles_.phases();
  p.track = [](Store& s, RunState&, int& st) {
    // Shifts x as tracking would. Locations copied after this phase would show 101 and 103 in
    // place of 1 and 3.
    for (int k = 1; k <= 2; ++k) s.PARTICLEDATA.xp[static_cast<std::size_t>(k)] += 100.0;
    st = kSuccess;
  };
  std::vector<double> seen;
  p.breakthrough = [&seen](Store& s) {
    for (int k = 1; k <= s.BREAKTHROUGH.count; ++k)
      seen.insert(seen.end(), {s.BREAKTHROUGH.loc[static_cast<std::size_t>(k)].x, s.BREAKTHROUGH.loc[static_cast<std::size_t>(k)].y});
  };
  EXPECT_EQ(TOVEL(p), kSuccess);
  EXPECT_EQ(seen, (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
}

// The transport phase fails only on a full particle list or a random-number error; either
// ends the run with the error block. Success leaves the status of the solve.
TEST_F(MainProgramTest, FailedTransportEndsTheRunWithItsStatus) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunGrid] = s.RUNFLAGS[kRunTrack] = false;
    s.RUNFLAGS[kRunTransport] = true;
  };
  Phases p = doubles_.phases();
  // The transport double leaves the status alone, so the solve's code must come through to the end
  // of the run, in a "done" block.
  p.solve = [](Store&, RunState&, int& st, int, int) { st = kMaxIterations; };
  EXPECT_EQ(TOVEL(p), kMaxIterations);
  EXPECT_EQ(statusLine(), std::make_pair(kMaxIterations, std::string("done")));

  // The same phases run a second time in the same folder, now with a failing transport. Its code
  // of -2 is also used for the failed tracking above; the phase word in the status line tells them
  // apart.
  p.transport = [](Store&, RunState&, int& st) { st = kCapacityExceeded; };
  EXPECT_EQ(TOVEL(p), kCapacityExceeded);
  EXPECT_EQ(statusLine(), std::make_pair(kCapacityExceeded, std::string("transport")));
  EXPECT_TRUE(containsBlock(logLines(), {"----ERROR" + std::string(41, '-'),
                                         "Tovel has exited with the error code  -2 while doing", "the solute transport.",
                                         kDash50}));
  EXPECT_EQ(progressWords().back(), "finished");
}

TEST_F(MainProgramTest, PhaseNotBuiltEndsTheRunAsAFailure) {
  Phases p = doubles_.phases();
  p.grid = [](Store&, int& s) { PhaseNotBuilt("grid", s); };
  // The exact code is left open; what counts is that the run does not report success and that the
  // log names the phase.
  EXPECT_NE(TOVEL(p), kSuccess);
  EXPECT_EQ(statusLine().second, "grid");
  EXPECT_TRUE(containsBlock(logLines(), {" the grid phase is not part of this build of Tovel"}));
  EXPECT_EQ(progressWords().back(), "finished");
}

TEST_F(MainProgramTest, PhaseWithoutStatusNotBuiltEndsTheRun) {
  doubles_.setup = [](Store& s) {
    defaultRun(s);
    s.RUNFLAGS[kRunZoneBudgets] = true;
  };
  Phases p = doubles_.phases();
  // This phase has no status argument, and the local one is lost when the lambda returns. The run
  // must end as a failure all the same, so PhaseNotBuilt cannot rely on the status alone.
  p.zonebudget = [](Store&) {
    int st = kSuccess;
    PhaseNotBuilt("zone budget", st);
  };
  EXPECT_NE(TOVEL(p), kSuccess);
  EXPECT_EQ(progressWords().back(), "finished");
}

TEST_F(MainProgramTest, InternalErrorStillEndsWithStatusLineAndFinished) {
  Phases p = doubles_.phases();
  // The status is not set before the exception leaves the phase. The main program has to catch it,
  // supply kComputationFailed and still write the closing lines.
  p.solve = [](Store&, RunState&, int&, int, int) { throw std::runtime_error("boom"); };
  EXPECT_EQ(TOVEL(p), kComputationFailed);
  EXPECT_EQ(statusLine().first, kComputationFailed);
  EXPECT_EQ(progressWords().back(), "finished");
}

TEST(EndCode, CutsLongLogRecordsAt256AndPutsTheStatusFirst) {
  ScratchFolder folder;
  // ENDCODE is called here without the main program, so the test opens both streams that it writes
  // to.
  Streams().log.open(kLogFile);
  Streams().progress.open(kProgressFile, fio::Status::Unknown, true);
  LogRecord(std::string(300, 'x'));
  LogRecord("short");
  // Called after the two records, yet its status line must come first in the file. The log is read
  // without a close in this test, so ENDCODE has to leave it complete on disk.
  ENDCODE(-2, " read");
  Streams().progress.close();
  const auto lines = readLines(kLogFile);
  ASSERT_EQ(lines.size(), 3u);
  // The status line is not padded. The other records have exactly 256 characters: 300 are cut, and
  // the five of "short" are followed by 251 blanks.
  EXPECT_EQ(lines[0], " " + fio::I(-2, 12) + " read");
  EXPECT_EQ(lines[1], std::string(256, 'x'));
  EXPECT_EQ(lines[2], "short" + std::string(251, ' '));
  EXPECT_EQ(readLines(kProgressFile), (std::vector<std::string>{" finished"}));
}

}  // namespace
