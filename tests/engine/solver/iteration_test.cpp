// The outer iteration as the interactive program sees it: progress records, the iteration
// limit, the stop file and the stop rule; JACOBI, relaxation and the balanced constant.
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "base/runio.h"
#include "base/status.h"
#include "driver/driver.h"
#include "solvefixture.h"
#include "solver/iteration.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using testing_support::readLines;
using testing_support::rtrim;
using testing_support::ScratchFolder;

// A small model of a river, two wells and uniform flow that converges in some tens of passes.
const std::string kModel =
    "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM -0.2 0\nREFERENCEPOINT 800 0 12\nPRECISION 2\n"
    "HEAD river\n 0 -300 10.2\n 5 -100 10.1\n 0 100 10\n -5 300 9.9\n&\n"
    "WELL a\n 60 50 80 0.2\n&\nWELL b\n 90 -80 40 0.2\n&\n";

class RunTest : public testing::Test {
 protected:
  void SetUp() override { Streams().console = &console_; }
  void TearDown() override { Streams().console = nullptr; }
  int run(const std::string& extra) {
    testing_support::writeFile("tovel.dat", "SOLVEONLY\n" + extra + kModel + "ENDINPUT\n");
    return TOVEL(solvefixture::PhasesKeepingLastRun());
  }
  // Records of progress.out between the words "solve" and "done".
  std::vector<std::string> passRecords() {
    const auto lines = readLines(kProgressFile);
    std::vector<std::string> passes;
    bool inSolve = false;
    for (const auto& l : lines) {
      if (l == " solve") inSolve = true;
      else if (l == " done") inSolve = false;
      else if (inSolve) passes.push_back(l);
    }
    return passes;
  }
  std::vector<std::string> log() {
    std::vector<std::string> lines;
    for (const auto& l : readLines(kLogFile)) lines.push_back(rtrim(l));
    return lines;
  }
  bool logHas(const std::vector<std::string>& block) {
    const auto lines = log();
    for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
      bool all = true;
      for (std::size_t j = 0; j < block.size() && all; ++j) all = lines[i + j] == block[j];
      if (all) return true;
    }
    return false;
  }
  ScratchFolder folder_;
  std::ostringstream console_;
};

TEST_F(RunTest, OneProgressRecordPerPass) {
  EXPECT_EQ(run(""), kSuccess);
  const auto passes = passRecords();
  ASSERT_EQ(static_cast<int>(passes.size()), LastRun().solve.iterations);
  ASSERT_GE(passes.size(), 12u);
  for (std::size_t k = 0; k < passes.size(); ++k) {
    const std::string& r = passes[k];
    ASSERT_EQ(r.size(), 51u) << r;
    EXPECT_EQ(std::stoi(r.substr(0, 6)), static_cast<int>(k) + 1);
    for (int f = 0; f < 3; ++f) {
      const std::string field = r.substr(6 + 15 * static_cast<std::size_t>(f), 15);
      EXPECT_NE(field.find("E"), std::string::npos) << field;
      EXPECT_NO_THROW(std::stod(field));
    }
  }
  EXPECT_EQ(passes[11].substr(0, 6), "    12");
  // The last record: the change is within the tolerance, the net extraction that of the
  // wells and lines.
  EXPECT_LE(std::abs(std::stod(passes.back().substr(6, 15))), 1e-8);
  const auto progress = readLines(kProgressFile);
  EXPECT_EQ(progress.back(), " finished");
  // progress.tmp holds the last pass.
  std::istringstream tmp(readLines(kProgressTmpFile).at(0));
  int iteration = 0;
  tmp >> iteration;
  EXPECT_EQ(iteration, LastRun().solve.iterations);
  EXPECT_TRUE(logHas({"----DONE" + std::string(42, '-'), "Tovel has completed the execution with the", "error code   1"}));
}

TEST_F(RunTest, IterationLimitGivesOnePassAndTheWarning) {
  EXPECT_EQ(run("MAXIMUMSOLVEITERATIONS 1\n"), kMaxIterations);
  EXPECT_EQ(passRecords().size(), 1u);
  EXPECT_TRUE(logHas({"----WARNING---------------------------------------",
                      "The maximum number of iterations has been reached",
                      "without converging to the specified precision, but", "Tovel will continue.",
                      std::string(50, '-')}));
  EXPECT_TRUE(logHas({"----DONE" + std::string(42, '-'), "Tovel has completed the execution with the", "error code  -3"}));
}

// The stop file is polled within a pass as well: present from the start, it ends the first
// pass before it is complete, and that pass leaves no record.
TEST_F(RunTest, StopFileEndsTheIterationWithinTheFirstPass) {
  testing_support::writeFile(kStopFile, "");
  EXPECT_EQ(run(""), kSuccess);
  EXPECT_EQ(passRecords().size(), 0u);
  EXPECT_TRUE(logHas({" The solution was stopped by the user during iteration           1"}));
  EXPECT_FALSE(std::filesystem::exists(kStopFile));
  EXPECT_TRUE(logHas({"----STOP" + std::string(42, '-'), "Tovel was stopped prematurely due to an",
                      "user-specified stop.", std::string(50, '-')}));
  EXPECT_EQ(readLines(kProgressFile).back(), " finished");
}

// The stop rule: minimum passes in the normal mode, five in the inverse model's modes, and
// the tolerance otherwise.
TEST(StopRuleTest, MinimumPassesAndModes) {
  struct Case {
    const char* settings;
    int mode, passes;
  };
  for (const Case c : {Case{"POTENTIALTOLERANCE 1e10\n", 0, 10}, Case{"POTENTIALTOLERANCE 1e10\n", 1, 5},
                       Case{"POTENTIALTOLERANCE 1e10\n", -1, 5},
                       Case{"POTENTIALTOLERANCE 1e10\nMINIMUMSOLVEITERATIONS 1\n", 0, 1},
                       Case{"POTENTIALTOLERANCE 1e10\nMINIMUMSOLVEITERATIONS 14\nMAXIMUMSOLVEITERATIONS 20\n", 0, 14}}) {
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const int status = ReadAndSolve(store, std::string("SOLVEONLY\n") + c.settings + kModel + "ENDINPUT\n", c.mode);
    EXPECT_EQ(status, kSuccess);
    EXPECT_EQ(LastRun().solve.iterations, c.passes) << c.settings << " mode " << c.mode;
  }
}

// JACOBI solves every element against the previous pass's field (relaxed, as the coupled
// head lines need): the solution it converges to is the one of the default iteration, far
// fields included.
TEST(JacobiTest, ConvergesToTheSameSolution) {
  ScratchFolder folder;
  LogCapture log;
  Store plain, jacobi;
  ASSERT_EQ(ReadAndSolve(plain, "SOLVEONLY\n" + kModel + "ENDINPUT\n"), kSuccess);
  const int status = ReadAndSolve(jacobi, "SOLVEONLY\nJACOBI\nRELAX 0.5\nMAXIMUMSOLVEITERATIONS 400\n" + kModel + "ENDINPUT\n");
  ASSERT_EQ(status, kSuccess);
  for (const complex z : {complex(30.0, 0.0), complex(60.5, 50.0), complex(-200.0, 100.0), complex(2000.0, 3000.0)})
    EXPECT_NEAR(solvefixture::Head(jacobi, z), solvefixture::Head(plain, z), 1e-6) << z;
  for (int l = 1; l <= plain.nlines; ++l) {
    const LineRecord& line = jacobi.LINEDATA(l);
    EXPECT_EQ(line.nfar, line.newnfar);
    EXPECT_EQ(line.far, line.newfar);
    EXPECT_EQ(line.coef, line.newcoef);
  }
}

TEST(RelaxationTest, WindowOfDischargesAdaptsTheFactor) {
  SolverSettings settings;
  settings.fluxwindow = 5;
  settings.relaxpar = {0.0, 1.0, 1.0, 0.9, 0.2, 1.5, 0.5, 1.0, 0.01};
  LineRecord line;
  line.relax = 0.1;
  double sx = 0.0, sx2 = 0.0;
  auto pass = [&](int n, double discharge) {
    if (n <= settings.fluxwindow) {
      sx = n * (n + 1) / 2.0;
      sx2 = n * (n + 1) * (2 * n + 1) / 6.0;
    }
    line.discharge = discharge;
    RELAXATION(line, n, sx, sx2, sx * sx, settings);
  };
  // Passes 1 and 2 only record; a steady trend (r^2 = 1) then raises the factor.
  pass(1, 1.0);
  pass(2, 2.0);
  EXPECT_DOUBLE_EQ(line.relax, 0.1);
  pass(3, 3.0);
  EXPECT_DOUBLE_EQ(line.relax, 0.15);
  pass(4, 4.0);
  pass(5, 5.0);
  EXPECT_NEAR(line.relax, 0.3375, 1e-15);
  // From pass 6 the window slides: the last five discharges.
  pass(6, 6.0);
  EXPECT_EQ(line.fluxhistory[1], 2.0);
  EXPECT_EQ(line.fluxhistory[5], 6.0);
  EXPECT_NEAR(line.relax, 0.50625, 1e-15);
  // An oscillating discharge has no trend: the factor falls, bounded by the cutoff...
  for (int n = 7; n <= 40; ++n) pass(n, n % 2 == 0 ? 1.0 : -1.0);
  EXPECT_DOUBLE_EQ(line.relax, 0.01);
  // ...and a steady one raises it, bounded by 1.
  for (int n = 41; n <= 80; ++n) pass(n, n);
  EXPECT_DOUBLE_EQ(line.relax, 1.0);
}

}  // namespace
}  // namespace tovel
