// The engine program and its solution files, end to end: a solve that writes "solution", a
// warm start from it, and the translation runs that rewrite it in the other forms. Each run
// is the built program in a scratch folder; the solutions it leaves are read back here and
// compared by their discharge potential at a set of points.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "driver/read.h"
#include "driver/solution.h"
#include "elements/headq.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "scratch.h"

namespace {

using namespace tovel;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;

// A river with a bend, a barrier and two wells in uniform flow with a reference point: some
// tens of passes from a cold start.
const std::string kModel =
    "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM -0.2 0.05\nREFERENCEPOINT 800 0 12\nPRECISION 2\n"
    "MINIMUMSOLVEITERATIONS 1\n"
    "HEAD river\n 0 -300 10.2\n 5 -100 10.1\n 0 100 10\n -5 300 9.9\n&\n"
    "QNORMAL wall\n 150 -120 0\n 170 0 0\n 150 120 0\n&\n"
    "WELL a\n 60 50 80 0.2\n&\nWELL b\n 90 -80 40 0.2\n&\n";

struct RunResult {
  int status = 0;
  std::string word;
  int passes = 0;                     // records between "solve" and "done" of progress.out
  std::vector<std::string> progress;  // progress.out without its trailing blanks
};

// Writes tovel.dat (the model, then the run lines) and runs the engine in the current folder.
RunResult RunEngine(const std::string& runLines) {
  testing_support::writeFile("tovel.dat", kModel + runLines + "ENDINPUT\n");
  RunResult r;
  const std::string command = std::string("\"") + std::getenv("TOVEL_BIN") + "\" > console.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const auto log = readLines(kLogFile);
  if (log.empty()) return r;
  std::istringstream first(log.front());
  first >> r.status >> r.word;
  bool inSolve = false;
  for (const std::string& line : readLines(kProgressFile)) {
    r.progress.push_back(testing_support::rtrim(line));
    if (r.progress.back() == " solve") inSolve = true;
    else if (r.progress.back() == " done") inSolve = false;
    else if (inSolve) ++r.passes;
  }
  return r;
}

// Points about the elements, none on them.
std::vector<complex> SamplePoints() {
  std::vector<complex> z;
  for (const double x : {-200.0, -40.0, 30.0, 75.0, 120.0, 200.0, 400.0})
    for (const double y : {-250.0, -90.0, -20.0, 35.0, 140.0, 260.0}) z.emplace_back(x, y);
  return z;
}

// The model of tovel.dat with the solution of the given file: the discharge potential at
// the sample points.
std::vector<complex> OmegaOf(const std::string& file, bool formatted) {
  std::filesystem::copy_file(file, "readback/solution", std::filesystem::copy_options::overwrite_existing);
  const auto here = std::filesystem::current_path();
  std::filesystem::copy_file("tovel.dat", "readback/tovel.dat", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::current_path("readback");
  std::ostringstream console;
  std::ostream* saved = Streams().console;
  Streams().console = &console;
  Store store;
  ClearStore(store);
  int status = kSuccess;
  RunState run;
  READ(store, run, status);
  EXPECT_EQ(status, kSuccess);
  store.OUTPUTCONTROL.flag[kOutFormattedSolution] = formatted;
  READSOLUTIONFILE(store, status);
  EXPECT_EQ(status, kSuccess) << file;
  INIT_OMEGAW(store);  // the line kinds and orders, as every evaluating phase sets them
  Streams().console = saved;
  std::filesystem::current_path(here);
  std::vector<complex> omega;
  EVALMASK mask;
  ALLACTIVE(mask);
  for (const complex z : SamplePoints()) {
    PointEval out;
    OMEGAW(store, z, mask, out);
    omega.push_back(out.omega);
  }
  return omega;
}

// Largest difference of the real parts (the discharge potential) and of the imaginary parts
// (the stream function) of two sets of Omega.
double LargestDifference(const std::vector<complex>& a, const std::vector<complex>& b) {
  EXPECT_EQ(a.size(), b.size());
  double d = 0.0;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
    d = std::max({d, std::abs(a[k].real() - b[k].real()), std::abs(a[k].imag() - b[k].imag())});
  return d;
}

class SolutionRunTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TOVEL_BIN") == nullptr) GTEST_SKIP() << "TOVEL_BIN not set";
    std::filesystem::create_directory("readback");
    cold_ = RunEngine("SOLVEONLY\nWRITESOLUTIONON\n");
    ASSERT_EQ(cold_.status, kSuccess) << readFile(kLogFile);
    ASSERT_GE(cold_.passes, 10);
    std::filesystem::copy_file(kSolutionFile, "solution.cold");
    omega_ = OmegaOf("solution.cold", false);
    // The scale of the potential differences: its range over the sample points.
    double lo = 1e300, hi = -1e300;
    for (const complex w : omega_) lo = std::min(lo, w.real()), hi = std::max(hi, w.real());
    range_ = hi - lo;
    ASSERT_GT(range_, 10.0);
  }
  ScratchFolder folder_;
  RunResult cold_;
  std::vector<complex> omega_;
  double range_ = 0.0;
};

// A warm start begins from the converged solution: it converges at once to the same Omega
// (within what the stop rule leaves of the cold solve), and one pass of it is as good as the
// converged cold solve, while one cold pass is far off.
TEST_F(SolutionRunTest, WarmStartReproducesTheSolutionInFewerPasses) {
  const RunResult warm = RunEngine("SOLVEONLY\nWARMSTART\nWRITESOLUTIONON\n");
  EXPECT_EQ(warm.status, kSuccess);
  EXPECT_EQ(readFile(kLogFile).find("the solution file could not be"), std::string::npos);
  EXPECT_GE(warm.passes, 1);
  EXPECT_LT(warm.passes, cold_.passes);
  EXPECT_LE(warm.passes, 3);
  EXPECT_LT(LargestDifference(OmegaOf(kSolutionFile, false), omega_), 1e-6 * range_);

  const RunResult warmOnce = RunEngine("SOLVEONLY\nWARMSTART\nWRITESOLUTIONON\nMAXIMUMSOLVEITERATIONS 1\n");
  EXPECT_EQ(warmOnce.status, kMaxIterations);
  EXPECT_EQ(warmOnce.passes, 1);
  const double warmError = LargestDifference(OmegaOf(kSolutionFile, false), omega_);
  EXPECT_LT(warmError, 1e-6 * range_);

  std::filesystem::remove(kSolutionFile);
  const RunResult coldOnce = RunEngine("SOLVEONLY\nWRITESOLUTIONON\nMAXIMUMSOLVEITERATIONS 1\n");
  EXPECT_EQ(coldOnce.status, kMaxIterations);
  EXPECT_EQ(coldOnce.passes, 1);
  EXPECT_GT(LargestDifference(OmegaOf(kSolutionFile, false), omega_), 1e-2 * range_);
}

// Without the solution file a warm start warns and solves cold.
TEST_F(SolutionRunTest, WarmStartWithoutTheFileSolvesCold) {
  std::filesystem::remove(kSolutionFile);
  const RunResult run = RunEngine("SOLVEONLY\nWARMSTART\nWRITESOLUTIONON\n");
  EXPECT_EQ(run.status, kSuccess);
  EXPECT_NE(readFile(kLogFile).find("Warning: the solution file could not be opened."), std::string::npos);
  EXPECT_EQ(run.passes, cold_.passes);
  EXPECT_LT(LargestDifference(OmegaOf(kSolutionFile, false), omega_), 1e-12 * range_);
}

// A translation run reads the unformatted solution and writes it again in free format
// (without FORMATTED), solving nothing; that file reads back to the same Omega.
TEST_F(SolutionRunTest, TranslateWritesTheFreeFormSolution) {
  for (const char* run : {"TRANSLATEONLY\n", "SOLVEONLY\nTRANSLATE\n"}) {
    SCOPED_TRACE(run);
    std::filesystem::copy_file("solution.cold", kSolutionFile, std::filesystem::copy_options::overwrite_existing);
    const RunResult translated = RunEngine(run);
    EXPECT_EQ(translated.status, kSuccess) << readFile(kLogFile);
    EXPECT_EQ(translated.passes, 0);
    EXPECT_EQ(translated.progress, (std::vector<std::string>{" done", " finished"}));
    const auto text = readLines(kSolutionFile);
    ASSERT_GT(text.size(), 4u);
    EXPECT_NE(std::find(text.begin(), text.end(), " strings"), text.end());
    EXPECT_NE(std::find(text.begin(), text.end(), " areasinks"), text.end());
    EXPECT_LT(LargestDifference(OmegaOf(kSolutionFile, true), omega_), 1e-12 * range_);
  }
}

// To the older family's file and back: SOLTOFWS writes solution.fws beside a free-format
// solution, FWSTOSOL rebuilds the solution from solution.fws alone (seven digits).
TEST_F(SolutionRunTest, TranslateToTheFwsFileAndBack) {
  const RunResult out = RunEngine("TRANSLATEONLY\nTRANSLATE SOLTOFWS\n");
  EXPECT_EQ(out.status, kSuccess) << readFile(kLogFile);
  ASSERT_TRUE(std::filesystem::exists(kFwsFile));
  EXPECT_EQ(readLines(kFwsFile).front(), "FarField");
  EXPECT_LT(LargestDifference(OmegaOf(kSolutionFile, true), omega_), 1e-12 * range_);

  std::filesystem::remove(kSolutionFile);
  const RunResult back = RunEngine("TRANSLATEONLY\nFORMATTED\nTRANSLATE FWSTOSOL\n");
  EXPECT_EQ(back.status, kSuccess) << readFile(kLogFile);
  ASSERT_TRUE(std::filesystem::exists(kSolutionFile));
  EXPECT_LT(LargestDifference(OmegaOf(kSolutionFile, true), omega_), 1e-6 * range_);
}

// The solution as a folder solved elsewhere holds it: the unformatted records without the
// first two (the constant and the reference point). Warm-start, grid-only and track-only
// runs read it, the constant following from the input's reference head.
TEST_F(SolutionRunTest, RunsFromAnUnformattedFileWithoutTheConstant) {
  const std::string cold = readFile("solution.cold");
  // The constant (one real) and the reference point (one complex), each between markers.
  ASSERT_EQ(cold.substr(0, 4), std::string("\x08\0\0\0", 4));
  ASSERT_EQ(cold.substr(16, 4), std::string("\x10\0\0\0", 4));
  ASSERT_EQ(cold.substr(40, 4), std::string("\x10\0\0\0", 4));  // the four counts
  testing_support::writeFile("solution.common", cold.substr(40));
  EXPECT_LT(LargestDifference(OmegaOf("solution.common", false), omega_), 1e-6 * range_);

  std::filesystem::copy_file("solution.common", kSolutionFile, std::filesystem::copy_options::overwrite_existing);
  const RunResult warm = RunEngine("SOLVEONLY\nWARMSTART\nWRITESOLUTIONON\n");
  EXPECT_EQ(warm.status, kSuccess) << readFile(kLogFile);
  EXPECT_LE(warm.passes, 3);
  EXPECT_LT(LargestDifference(OmegaOf(kSolutionFile, false), omega_), 1e-6 * range_);

  for (const char* run : {"GRIDONLY\nWINDOW 0 0 10 20 20\n", "TRACKONLY\nPARTICLE 300 40\nTIME 1000 4\n"}) {
    SCOPED_TRACE(run);
    std::filesystem::copy_file("solution.common", kSolutionFile, std::filesystem::copy_options::overwrite_existing);
    const RunResult r = RunEngine(run);
    EXPECT_EQ(r.status, kSuccess) << readFile(kLogFile);
    EXPECT_EQ(r.progress.back(), " finished");
  }
  EXPECT_EQ(readLines("tracks.bna").size(), 6u);
  EXPECT_TRUE(std::filesystem::exists("head.grd"));
}

}  // namespace
