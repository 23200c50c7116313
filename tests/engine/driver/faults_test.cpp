// The engine program under faults, run as the interactive program runs it: every failure
// ends with a failing status line, a message saying what went wrong and a non-zero exit code,
// and nothing of an earlier run is shown as this run's result.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>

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

using testing_support::Contains;
using testing_support::ExpectFailedRun;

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
    const std::string log = ExpectFailedRun(RunEngine(), -4, "read");
    EXPECT_TRUE(Contains(log, "number too large in magnitude (above 1E+100), line" +
                                  std::string(12 - std::to_string(c.line).size(), ' ') + std::to_string(c.line)))
        << log;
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
    EXPECT_TRUE(Contains(log, "the solution diverged: the largest error grew from")) << log;
    EXPECT_FALSE(Contains(log, "WARNING"));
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
    EXPECT_TRUE(Contains(readFile("debug.out"), "error code  -3"));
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

// A tovel.dat saved in UTF-16 (as some editors do) is refused with its encoding named, not
// read as lines of no known keyword (an empty model run with status 1); the run ends with
// its status line and "finished".
TEST(EngineFaults, InputInUtf16IsRefusedWithItsEncoding) {
  SKIP_WITHOUT_ENGINE();
  const std::string text = kAquifer + "SOLVEGRID\nWELL w\n 100 100 300 0.3\n&\nENDINPUT\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {testing_support::utf16(text, true, "\xFF\xFE"), "UTF-16, little-endian, with a byte-order mark"},
      {testing_support::utf16(text, false, "\xFE\xFF"), "UTF-16, big-endian, with a byte-order mark"},
      {testing_support::utf16(text, true), "UTF-16, little-endian, without a byte-order mark"},
      {testing_support::utf16(text, false), "UTF-16, big-endian, without a byte-order mark"},
  };
  for (const auto& [bytes, encoding] : cases) {
    SCOPED_TRACE(encoding);
    ScratchFolder folder;
    writeFile("tovel.dat", bytes);
    const std::string log = ExpectFailedRun(RunEngine(), -12, "read");
    EXPECT_TRUE(Contains(log, "tovel.dat cannot be read: it is " + encoding +
                                  "; Tovel reads ASCII or UTF-8 text: save it as such."))
        << log;
    EXPECT_FALSE(std::filesystem::exists("head.grd"));
    EXPECT_FALSE(std::filesystem::exists("solution"));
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
    EXPECT_TRUE(Contains(log, "Warning: line" + std::string(12 - std::to_string(line).size(), ' ') + std::to_string(line) +
                             " of tovel.dat is longer than         256 characters; only its first         256 are read"))
        << log;
  EXPECT_EQ(ReadStatusLine().status, 1);
}

// 200 circles without superblocks: one pass takes seconds. A stop file created once the solve
// has started is found within that first pass; the pass is abandoned (no pass record), the
// run ends with the STOP block and the solution file of the earlier run stays as it was. No
// pass was finished, so there is nothing to report: the solve reports of the earlier run stay
// as well.
TEST(EngineFaults, StopFileTakesEffectWithinAPassAndKeepsTheEarlierSolution) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  std::string text = kAquifer + "SOLVEONLY\nWRITESOLUTIONON\nMAXIMUMSOLVEITERATIONS 3\n";
  for (int i = 0; i < 200; ++i)
    text += "CIRCULARINHOMOGENEITY c\n " + std::to_string(i % 20 * 10) + " " + std::to_string(i / 20 * 10) + " 20 4\n&\n";
  writeFile("tovel.dat", text + "ENDINPUT\n");
  writeFile("solution", "the earlier solution");
  const std::vector<std::string> reports = {"errors.csv", "errors.dat", "extract.dat"};
  for (const std::string& name : reports) writeFile(name, "the earlier run");
  EngineRun stop;
  stop.waitFor = "solve";
  stop.createStop = true;
  stop.killAfterSeconds = 300;
  const EngineResult run = RunEngine(stop);
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 20);
  EXPECT_EQ(readLines("progress.out"), (std::vector<std::string>{" solve", " done", " finished"}));
  const std::string log = readFile("debug.out");
  EXPECT_TRUE(Contains(log, "The solution was stopped by the user during iteration           1")) << log;
  EXPECT_TRUE(Contains(log, "----STOP"));
  EXPECT_TRUE(Contains(log, "No pass of the solution was finished; the solve reports were not written.")) << log;
  EXPECT_EQ(readFile("solution"), "the earlier solution");
  for (const std::string& name : reports) EXPECT_EQ(readFile(name), "the earlier run") << name;
  EXPECT_FALSE(std::filesystem::exists("stop"));
}

// 200 circles: a solve of seconds, and a long comment line whose warning is logged first.
std::string SlowModel() {
  std::string text = kAquifer + "SOLVEONLY\nWRITESOLUTIONON\nMAXIMUMSOLVEITERATIONS 3\n* " + std::string(300, 'x') + "\n";
  for (int i = 0; i < 200; ++i)
    text += "CIRCULARINHOMOGENEITY c\n " + std::to_string(i % 20 * 10) + " " + std::to_string(i / 20 * 10) + " 20 4\n&\n";
  return text + "ENDINPUT\n";
}

// Killed during the solve: the log holds what was logged up to then (it is flushed record by
// record) and the solution file of the earlier run is whole (a new one is written beside it
// and renamed over it only when complete).
TEST(EngineFaults, KilledRunKeepsItsLogAndTheEarlierSolution) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  writeFile("tovel.dat", SlowModel());
  writeFile("solution", "the earlier solution");
  EngineRun kill;
  kill.waitFor = "solve";
  kill.signal = SIGTERM;
  const EngineResult run = RunEngine(kill);
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.signal, SIGTERM);
  EXPECT_TRUE(Contains(readFile("debug.out"), "Warning: line           9 of tovel.dat is longer than"));
  EXPECT_EQ(readFile("solution"), "the earlier solution");
}

// A folder where the log cannot be created (here debug.out is a folder, which stops root as
// well): the console says so, nothing is run and the exit code is not 0.
TEST(EngineFaults, FolderWithoutRoomForTheLogIsReportedOnTheConsole) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  writeFile("tovel.dat", kAquifer + "SOLVEGRID\nWELL w\n 100 100 300 0.3\n&\nENDINPUT\n");
  std::filesystem::create_directory("debug.out");
  const EngineResult run = RunEngine();
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 13);
  EXPECT_TRUE(Contains(readFile("console.txt"), "Tovel cannot write its files in the folder")) << readFile("console.txt");
  EXPECT_FALSE(std::filesystem::exists("solution"));
  EXPECT_FALSE(std::filesystem::exists("head.grd"));
}

// A read-only folder through its permissions. Root ignores permissions, so the test is
// skipped there (the test above covers the same path).
TEST(EngineFaults, ReadOnlyFolderIsReportedOnTheConsole) {
  SKIP_WITHOUT_ENGINE();
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which ignores folder permissions";
  ScratchFolder folder;
  writeFile("tovel.dat", kAquifer + "SOLVEGRID\nWELL w\n 100 100 300 0.3\n&\nENDINPUT\n");
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const EngineResult run = RunEngine();
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 13);
  EXPECT_TRUE(Contains(readFile("console.txt"), "Tovel cannot write its files in the folder"));
}

// A full disk, as a file-size limit of 30 KB (writes beyond it fail; SIGXFSZ ignored): the
// first file that does not fit fails the run with -13 and its name; the status line and
// "finished" are there, and the earlier solution stays whole.
TEST(EngineFaults, FailedWriteFailsTheRunWithItsFile) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  std::filesystem::copy_file(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/river/tovel.dat", "tovel.dat");
  writeFile("solution", "the earlier solution");
  EngineRun full;
  full.fileSizeLimit = 30 * 1024;
  const EngineResult run = RunEngine(full);
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 13);
  const auto status = ReadStatusLine();
  EXPECT_EQ(status.status, -13);
  const std::string log = readFile("debug.out");
  EXPECT_TRUE(Contains(log, "could not write the file errors.csv")) << log;
  EXPECT_TRUE(Contains(log, "writing the file errors.csv.")) << log;
  EXPECT_EQ(readLines("progress.out").back(), " finished");
  EXPECT_EQ(readFile("solution"), "the earlier solution");
  EXPECT_FALSE(std::filesystem::exists("solution.writing"));
}

// With room for the log but not for its copy (padded to 256 characters a record), the status
// line still reaches the first line of the log, put in place into its reserved first record;
// the log keeps every record and the scratch copy is gone.
TEST(EngineFaults, StatusLineSurvivesWhenTheLogCannotBeCopied) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  // Unrecognised lines are listed in the log: 2000 of them make a log of some 210 KB.
  writeFile("tovel.dat", kAquifer + std::string(2000, '\n') + "SOLVEONLY\nWELL w\n 100 100 300 0.3\n&\nENDINPUT\n");
  EngineRun limited;
  limited.fileSizeLimit = 300 * 1024;  // the log fits; its copy (~515 KB) does not
  const EngineResult run = RunEngine(limited);
  ASSERT_TRUE(run.ran);
  const auto status = ReadStatusLine();
  EXPECT_EQ(status.status, 1);
  EXPECT_EQ(status.word, "done");
  const auto log = readLines("debug.out");
  ASSERT_GT(log.size(), 2000u);
  EXPECT_EQ(log.back(), std::string(50, '-'));
  EXPECT_TRUE(Contains(readFile("console.txt"), "could not write the file debug.tmp"));
  EXPECT_EQ(readLines("progress.out").back(), " finished");
  EXPECT_FALSE(std::filesystem::exists("debug.tmp"));
}

// The log is copied behind its status line record by record: 600,000 listed blank lines make
// a log of 154 MB, which a run limited to 120 MB of address space completes.
TEST(EngineFaults, LongLogIsNeverHeldWhole) {
  SKIP_WITHOUT_ENGINE();
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit the address-space limit";
#endif
  ScratchFolder folder;
  writeFile("tovel.dat", kAquifer + std::string(600000, '\n') + "SOLVEONLY\nWELL w\n 100 100 300 0.3\n&\nENDINPUT\n");
  EngineRun limited;
  limited.memoryLimit = 120L * 1024 * 1024;
  const EngineResult run = RunEngine(limited);
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ReadStatusLine().status, 1);
  EXPECT_GT(std::filesystem::file_size("debug.out"), 600000u * 256u);
  EXPECT_EQ(readLines("progress.out").back(), " finished");
}

// A well that dries the whole window: no node has a head or a stream function. The grids of
// an earlier run are removed (never shown as this run's) and the log says so; the leakage
// grid, which a model without area sinks cannot have, is left out without a word.
TEST(EngineFaults, GridWithoutAValueRemovesTheEarlierFile) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  writeFile("tovel.dat",
            "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nREFERENCEPOINT 5000 0 5\nWINDOW -10 0 10 10 10\nSURFERGRIDSON\n"
            "SOLVEGRID\nWELL dry\n 0 0 5000 0.3\n&\nENDINPUT\n");
  for (const char* name : {"head.grd", "stream.grd", "leakage.grd"}) writeFile(name, "an earlier grid");
  const EngineResult run = RunEngine();
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 0);
  const std::string log = readFile("debug.out");
  for (const char* q : {"head", "stream"}) {
    EXPECT_FALSE(std::filesystem::exists(std::string(q) + ".grd")) << q;
    EXPECT_TRUE(Contains(log, std::string("Warning: no grid node has a value of ") + q + "; " + q +
                             ".grd was not written, and the file of an earlier run was removed."))
        << log;
  }
  EXPECT_FALSE(std::filesystem::exists("leakage.grd"));
  EXPECT_FALSE(Contains(log, "value of leakage"));
  EXPECT_TRUE(std::filesystem::exists("Qx.grd"));  // zero discharge at dry nodes is a value
}

// A cut circle.tmp gives fewer circles than the reusing generator asks for: refused, where
// it used to give another model with status 1.
TEST(EngineFaults, CutReuseFileIsRefused) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  const std::string box = " 0 100 0 100 0 1 0 2 0.1 20\n&\n";
  writeFile("tovel.dat", kAquifer + "SOLVEONLY\nMAXIMUMSOLVEITERATIONS 1\nBOXOFCIRCLES\n" + box + "ENDINPUT\n");
  ASSERT_EQ(RunEngine().exitCode, 0);
  auto lines = readLines("circle.tmp");
  ASSERT_EQ(lines.size(), 60u);
  std::string cut;
  for (std::size_t k = 0; k < 21; ++k) cut += lines[k] + "\n";
  writeFile("circle.tmp", cut);
  writeFile("tovel.dat", kAquifer + "SOLVEONLY\nBOXOFCIRCLES REUSE\n" + box + "ENDINPUT\n");
  const EngineResult run = RunEngine();
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(ReadStatusLine().status, -4);
  EXPECT_TRUE(Contains(readFile("debug.out"), "circle.tmp holds only           7 circles where the generators ask for          20"))
      << readFile("debug.out");
}

// A binary solution whose values are no finite number is refused as the text form refuses
// them: -6, and the run stops before using it.
TEST(EngineFaults, BinarySolutionWithNotANumberIsRefused) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  const std::string model = kAquifer + "WRITESOLUTIONON\nSURFERGRIDSON\nHEAD river\n 0 -100 10\n 0 100 10\n&\n";
  writeFile("tovel.dat", model + "SOLVEONLY\nENDINPUT\n");
  ASSERT_EQ(RunEngine().exitCode, 0);
  // The first record of one 64-bit value (4-byte markers around 8 bytes) becomes NaN.
  std::string bytes = readFile("solution");
  bool patched = false;
  for (std::size_t at = 0; at + 16 <= bytes.size();) {
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + at, 4);
    if (length == 8) {
      const double nan = std::nan("");
      std::memcpy(bytes.data() + at + 4, &nan, 8);
      patched = true;
      break;
    }
    at += 8 + length;
  }
  ASSERT_TRUE(patched);
  writeFile("solution", bytes);
  writeFile("tovel.dat", model + "GRIDONLY\nENDINPUT\n");
  const EngineResult run = RunEngine();
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 6);
  EXPECT_EQ(ReadStatusLine().status, -6);
  EXPECT_TRUE(Contains(readFile("debug.out"), "a value is no finite number")) << readFile("debug.out");
  EXPECT_FALSE(std::filesystem::exists("head.grd"));
}

}  // namespace
