// The engine program under faults, run as the interactive program runs it: every failure
// ends with a failing status line, a message saying what went wrong and a non-zero exit code,
// and nothing of an earlier run is shown as this run's result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engineprocess.h"
#include "scratch.h"

namespace {

using testing_support::EngineResult;
using testing_support::EngineRun;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ReadStatusLine;
using testing_support::RunEngine;
using testing_support::ScratchFolder;
using testing_support::writeFile;

const std::string kAquifer =
    "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM -0.5 0\nREFERENCEPOINT 1500 0 14\nWINDOW 200 0 10 20 20\n";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

#define SKIP_WITHOUT_ENGINE() \
  if (testing_support::EngineBinary().empty()) GTEST_SKIP() << "TOVEL_BIN not set"

// Numbers whose products overflow are refused by the reader with the line they stand on,
// before anything is solved.
TEST(EngineFaults, InputNumbersThatOverflowAreRefusedWithTheirLine) {
  SKIP_WITHOUT_ENGINE();
  struct Case {
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {kAquifer + "SOLVEGRID\nWELL far\n 1e155 100 300 0.3\n&\nENDINPUT\n", 8},
      {kAquifer + "SOLVEGRID\nWELL big\n 100 100 1e308 0.3\n&\nENDINPUT\n", 8},
      {kAquifer + "SOLVEGRID\nHEAD river\n 0 -100 10\n 1e308 100 10\n&\nENDINPUT\n", 9},
      {"BASEANDTHICKNESS 0 20\nCONDUCTIVITY 1e308\nSOLVEGRID\nWELL w\n 100 100 300 0.3\n&\nENDINPUT\n", 2},
      {"BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM -1e308 0\nSOLVEGRID\nENDINPUT\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchFolder folder;
    writeFile("tovel.dat", c.text);
    const EngineResult run = RunEngine();
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.exitCode, 4);
    const auto status = ReadStatusLine();
    EXPECT_EQ(status.status, -4);
    EXPECT_EQ(status.word, "read");
    EXPECT_TRUE(Has(readFile("debug.out"), "number too large in magnitude (above 1E+100), line" +
                                               std::string(12 - std::to_string(c.line).size(), ' ') +
                                               std::to_string(c.line)))
        << readFile("debug.out");
    EXPECT_FALSE(std::filesystem::exists("head.grd"));
  }
}

// Two overlapping circles of strong contrast: the iteration diverges (the largest error grows
// by orders of magnitude each pass). At the iteration limit this is a failed solve, not an
// unconverged one, and no grid is written; a milder contrast that only fails to meet the
// tolerance still ends as -3 (accepted: exit code 0) with its grids.
TEST(EngineFaults, DivergedSolveFailsWhereAnUnconvergedOneContinues) {
  SKIP_WITHOUT_ENGINE();
  const auto model = [](const char* k) {
    return "MAXIMUMSOLVEITERATIONS 30\n" + kAquifer + "SURFERGRIDSON\nSOLVEGRID\nCIRCULARINHOMOGENEITY a\n 0 0 100 50\n&\n"
           "CIRCULARINHOMOGENEITY b\n 10 0 " + std::string(k) + " 50\n&\nENDINPUT\n";
  };
  {
    ScratchFolder folder;
    writeFile("tovel.dat", model("1"));
    const EngineResult run = RunEngine();
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.exitCode, 1);
    const auto status = ReadStatusLine();
    EXPECT_EQ(status.status, -1);
    EXPECT_EQ(status.word, "solution");
    const std::string log = readFile("debug.out");
    EXPECT_TRUE(Has(log, "the solution diverged: the largest error grew from")) << log;
    EXPECT_FALSE(Has(log, "WARNING"));
    EXPECT_FALSE(std::filesystem::exists("head.grd"));
    EXPECT_EQ(readLines("progress.out").back(), " finished");
  }
  {
    ScratchFolder folder;
    writeFile("tovel.dat", model("5"));
    const EngineResult run = RunEngine();
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadStatusLine().status, -3);
    EXPECT_TRUE(Has(readFile("debug.out"), "error code  -3"));
    EXPECT_TRUE(std::filesystem::exists("head.grd"));
  }
}

// A byte-order mark, CR-only or CRLF line ends give the same model as plain LF lines: the
// first keyword (the conductivity) is read, and the heads are byte-identical.
TEST(EngineFaults, ByteOrderMarkAndEveryLineEndReadTheSameModel) {
  SKIP_WITHOUT_ENGINE();
  const std::vector<std::string> lines = {"CONDUCTIVITY 25", "BASEANDTHICKNESS 0 20", "UNIFORM -0.5 0",
                                          "REFERENCEPOINT 1500 0 14", "WINDOW 200 0 10 20 20", "SURFERASCIIGRIDS",
                                          "SOLVEGRID", "WELL w", " 150 100 300 0.3", "&", "ENDINPUT"};
  const auto join = [&lines](const std::string& end) {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    return text;
  };
  const std::string bom = "\xEF\xBB\xBF";
  std::string reference;
  for (const std::string& text : {join("\n"), bom + join("\n"), join("\r"), join("\r\n"), bom + join("\r")}) {
    ScratchFolder folder;
    writeFile("tovel.dat", text);
    ASSERT_EQ(RunEngine().exitCode, 0);
    EXPECT_EQ(ReadStatusLine().status, 1);
    const std::string grid = readFile("head.grd");
    ASSERT_FALSE(grid.empty());
    if (reference.empty()) {
      reference = grid;
      // The conductivity of the first line counts: the default one gives other heads.
      ScratchFolder other;
      writeFile("tovel.dat", join("\n").substr(lines[0].size() + 1));
      ASSERT_EQ(RunEngine().exitCode, 0);
      EXPECT_NE(readFile("head.grd"), reference);
    } else {
      EXPECT_EQ(grid, reference);
    }
  }
}

// A line longer than 256 characters is cut at column 256 with a warning naming its line: a
// number across the column reads as its first digits, and the log says so.
TEST(EngineFaults, LongLineIsCutWithAWarningGivingItsLine) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  std::string well = " 150 100 300";
  well += std::string(253 - well.size(), ' ') + "0.3999";  // the radius reads as 0.3
  writeFile("tovel.dat", kAquifer + "SOLVEONLY\n* a comment of " + std::string(300, 'x') + "\nWELL w\n" + well +
                             "\n&\nENDINPUT\n");
  ASSERT_EQ(RunEngine().exitCode, 0);
  const std::string log = readFile("debug.out");
  for (int line : {7, 9})
    EXPECT_TRUE(Has(log, "Warning: line" + std::string(12 - std::to_string(line).size(), ' ') + std::to_string(line) +
                             " of tovel.dat is longer than         256 characters; only its first         256 are read"))
        << log;
  EXPECT_EQ(ReadStatusLine().status, 1);
}

// 200 circles without superblocks: one pass takes seconds. A stop file created once the solve
// has started is found within that first pass; the pass is abandoned (no pass record), the
// run ends with the STOP block and the solution file of the earlier run stays as it was.
TEST(EngineFaults, StopFileTakesEffectWithinAPassAndKeepsTheEarlierSolution) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  std::string text = kAquifer + "SOLVEONLY\nWRITESOLUTIONON\nMAXIMUMSOLVEITERATIONS 3\n";
  for (int i = 0; i < 200; ++i)
    text += "CIRCULARINHOMOGENEITY c\n " + std::to_string(i % 20 * 10) + " " + std::to_string(i / 20 * 10) + " 20 4\n&\n";
  writeFile("tovel.dat", text + "ENDINPUT\n");
  writeFile("solution", "the earlier solution");
  EngineRun stop;
  stop.waitFor = "solve";
  stop.createStop = true;
  stop.killAfterSeconds = 300;
  const EngineResult run = RunEngine(stop);
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 20);
  EXPECT_EQ(readLines("progress.out"), (std::vector<std::string>{" solve", " done", " finished"}));
  const std::string log = readFile("debug.out");
  EXPECT_TRUE(Has(log, "The solution was stopped by the user during iteration           1")) << log;
  EXPECT_TRUE(Has(log, "----STOP"));
  EXPECT_EQ(readFile("solution"), "the earlier solution");
  EXPECT_FALSE(std::filesystem::exists("stop"));
}

}  // namespace
