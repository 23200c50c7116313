// The engine program stopped, killed or failing while it writes its results, run as the
// interactive program runs it: every file a run replaces is whole afterwards, either the
// earlier run's or this run's, and what the next run reads says what it is.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engineprocess.h"
#include "scratch.h"

namespace {

using testing_support::Contains;
using testing_support::EngineResult;
using testing_support::EngineRun;
using testing_support::ExpectFailedRun;
using testing_support::PassRecords;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::RunEngine;
using testing_support::ScratchFolder;
using testing_support::writeFile;

const std::string kAquifer = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM -0.5 0\nREFERENCEPOINT 1500 0 14\n";

// Files of the folder left by a replacement that did not end.
std::vector<std::string> LeftOvers() {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().extension() == ".writing") left.push_back(entry.path().filename().string());
  return left;
}

// An environment variable set for the runs of one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    had_ = std::getenv(name) != nullptr;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (had_)
      setenv(name_, saved_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

// A run that gets the stop file, or the signal, once progress.out shows the record of the
// given pass.
EngineRun AtPass(int pass, int signal = 0) {
  EngineRun run;
  const std::string number = std::to_string(pass);
  run.waitFor = std::string(6 - number.size(), ' ') + number;
  run.waitForStart = true;
  run.createStop = signal == 0;
  run.signal = signal;
  run.killAfterSeconds = 300;
  return run;
}

// A full disk while a grid is written (a file-size limit of 100 KB, where every grid of the
// 201 x 201 nodes is larger and every other file smaller): the run fails with the grid's name,
// the earlier run's grid is whole, and no temporary file is left. Without the limit the next
// run replaces it.
TEST(EngineInterrupted, FailedGridWriteKeepsTheEarlierGrid) {
  SKIP_WITHOUT_ENGINE();
  struct Case {
    const char* output;  // the grid output switched on
    const char* file;    // the first grid file of the run
    std::uintmax_t size;  // its size when written whole, 0 when not checked
  };
  const std::vector<Case> cases = {
      {"SURFERGRIDSON", "head.grd", 56 + 4 * 201 * 201},
      {"SURFERASCIIGRIDS", "head.grd", 0},
      {"ARCINFOGRIDSASCIION", "head.asc", 0},
      {"ARCINFOGRIDSBINARYON", "head.flt", 4 * 201 * 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    ScratchFolder folder;
    writeFile("tovel.dat", kAquifer + "WINDOW 200 0 1 200 200\n" + c.output + "\nSOLVEGRID\nWELL w\n 150 100 300 0.3\n&\n"
                                                                              "ENDINPUT\n");
    writeFile(c.file, "the earlier grid");
    EngineRun full;
    full.fileSizeLimit = 100 * 1024;
    const std::string log = ExpectFailedRun(RunEngine(full), -13, "grid");
    EXPECT_TRUE(Contains(log, std::string("writing the file ") + c.file + ".")) << log;
    EXPECT_EQ(readFile(c.file), "the earlier grid");
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{});

    ASSERT_EQ(RunEngine().exitCode, 0);
    EXPECT_NE(readFile(c.file), "the earlier grid");
    if (c.size != 0) {
      EXPECT_EQ(std::filesystem::file_size(c.file), c.size);
    }
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
  }
}

// 200 circles without the influence cache: every pass takes seconds, so a stop file created
// as soon as a pass record appears is found within the next pass. That pass is abandoned;
// errors.csv and errors.dat are those of the last finished pass, as a run that ends there
// writes them (the relative errors of errors.csv aside: they divide by a mean head sampled
// after the stop).
TEST(EngineInterrupted, StopWithinAPassReportsTheErrorsOfTheLastFinishedPass) {
  SKIP_WITHOUT_ENGINE();
  ScopedVariable cache("TOVEL_CACHE_MB", "0");
  const auto model = [](int passes) {
    std::string text = kAquifer + "WINDOW 200 0 10 20 20\nSOLVEONLY\nMINIMUMSOLVEITERATIONS 1\nMAXIMUMSOLVEITERATIONS " +
                       std::to_string(passes) + "\n";
    for (int i = 0; i < 200; ++i)
      text += "CIRCULARINHOMOGENEITY c\n " + std::to_string(i % 20 * 10) + " " + std::to_string(i / 20 * 10) + " " +
              std::to_string(5 + i % 7) + " 4\n&\n";
    return text + "ENDINPUT\n";
  };
  // x, y, type, element type and absolute error of every record.
  const auto absolute = [](const std::vector<std::string>& lines) {
    std::vector<std::string> cut;
    for (const std::string& line : lines) cut.push_back(line.substr(0, line.rfind(',')));
    return cut;
  };
  ScratchFolder folder;
  writeFile("tovel.dat", model(20));
  const EngineResult run = RunEngine(AtPass(1));
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, 20);
  const int finished = PassRecords();
  ASSERT_GE(finished, 1);
  const std::string log = readFile("debug.out");
  ASSERT_TRUE(Contains(log, "----STOP")) << log;
  const std::vector<std::string> errors = readLines("errors.csv");
  const std::string errorsdat = readFile("errors.dat");

  ScratchFolder reference;
  writeFile("tovel.dat", model(finished));
  ASSERT_EQ(RunEngine().exitCode, 0);
  EXPECT_EQ(absolute(errors), absolute(readLines("errors.csv")));
  EXPECT_EQ(errorsdat, readFile("errors.dat"));
  EXPECT_EQ(errors.size(), 1u + 200u * 301u);
}

// 1000 circles of low order: a solve that writes the solution file as a checkpoint after
// every pass, a few tenths of a second each.
std::string CheckpointModel(const std::string& run) {
  std::string text = kAquifer + "PRECISION 1\nWINDOW 200 100 2 20 20\nMAXIMUMSOLVEITERATIONS 30\n" + run + "\n";
  for (int i = 0; i < 1000; ++i)
    text += "CIRCULARINHOMOGENEITY c\n " + std::to_string(i % 40 * 10) + " " + std::to_string(i / 40 * 10) + " 20 3\n&\n";
  return text + "ENDINPUT\n";
}

// The pass of the checkpoint a GRIDONLY run reports in the log; 0 when it reports none.
int CheckpointPassRead() {
  writeFile("tovel.dat", CheckpointModel("GRIDONLY"));
  const EngineResult run = RunEngine();
  EXPECT_EQ(run.exitCode, 0);
  std::smatch m;
  const std::string log = readFile("debug.out");
  if (!std::regex_search(log, m, std::regex("the solution file is the checkpoint of pass +([0-9]+), left by a solve "
                                            "that did not finish or whose solution file was switched off")))
    return 0;
  return std::stoi(m[1]);
}

// Killed during its solve, a large model leaves the checkpoint of its last finished pass as
// its solution; a GRIDONLY run from it grids it and says in the log that it is a checkpoint,
// and of which pass. The solution of a finished solve is no checkpoint.
TEST(EngineInterrupted, GridFromACheckpointSaysWhichPassItHolds) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  writeFile("tovel.dat", CheckpointModel("SOLVEONLY"));
  const EngineResult killed = RunEngine(AtPass(3, SIGKILL));
  ASSERT_TRUE(killed.ran);
  EXPECT_EQ(killed.signal, SIGKILL);
  const int records = PassRecords();
  const int pass = CheckpointPassRead();
  // The checkpoint is written after the pass record, so the kill may come before the last
  // recorded pass's checkpoint.
  EXPECT_GE(pass, records - 1);
  EXPECT_LE(pass, records);
  EXPECT_GE(pass, 2);
  EXPECT_TRUE(std::filesystem::exists("head.grd"));

  // A finished solve: its solution replaces the checkpoint.
  writeFile("tovel.dat", CheckpointModel("SOLVEONLY"));
  ASSERT_EQ(RunEngine().exitCode, 0);
  EXPECT_EQ(CheckpointPassRead(), 0);
}

// Without a final solution file (WRITESOLUTIONOFF) the checkpoint of the last pass stays; a
// solve stopped after its second pass says which checkpoint it left.
TEST(EngineInterrupted, CheckpointStaysWhereNoSolutionIsWritten) {
  SKIP_WITHOUT_ENGINE();
  ScratchFolder folder;
  writeFile("tovel.dat", CheckpointModel("SOLVEONLY\nWRITESOLUTIONOFF\nMAXIMUMSOLVEITERATIONS 4\nMINIMUMSOLVEITERATIONS 4"));
  ASSERT_EQ(RunEngine().exitCode, 0);
  EXPECT_EQ(CheckpointPassRead(), 4);

  writeFile("tovel.dat", CheckpointModel("SOLVEONLY"));
  const EngineResult stopped = RunEngine(AtPass(2));
  ASSERT_TRUE(stopped.ran);
  EXPECT_EQ(stopped.exitCode, 20);
  std::smatch m;
  const std::string log = readFile("debug.out");
  ASSERT_TRUE(std::regex_search(
      log, m, std::regex("The solution was stopped by the user; the solution file holds the checkpoint of pass +([0-9]+)")))
      << log;
  EXPECT_EQ(CheckpointPassRead(), std::stoi(m[1]));
}

}  // namespace
