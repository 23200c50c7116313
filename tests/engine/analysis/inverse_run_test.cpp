// The inverse model on solved models: a synthetic calibration that recovers the values the
// observed heads came from, the covariance of a model whose heads are linear in its
// parameters, and the inverse and head-comparison phases of whole runs.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/headcompare.h"
#include "analysis/levenberg.h"
#include "base/runio.h"
#include "base/status.h"
#include "calibrationmodel.h"
#include "driver/driver.h"
#include "scratch.h"
#include "solvefixture.h"

namespace {

using namespace tovel;
using solvefixture::LogCapture;
using testing_support::readLines;
using testing_support::rtrim;
using testing_support::ScratchFolder;
using testing_support::writeFile;

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (rtrim(l) == line) return true;
  return false;
}

// head.dat from the calibration model with its true values.
void WriteTrueHeads() {
  LogCapture log;
  Store truth;
  ASSERT_EQ(solvefixture::ReadAndSolve(truth, calibrationmodel::Input(calibrationmodel::kTrue, "SOLVEONLY\n")), kSuccess);
  ASSERT_EQ(calibrationmodel::WriteObservedHeads(truth), kSuccess);
}

class CalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(WriteTrueHeads()); }
  int calibrate(const calibrationmodel::Values& start, const std::string& run, const calibrationmodel::Ranges& ranges) {
    const int read = solvefixture::Read(store, calibrationmodel::Input(start, "INVERSE\n" + run, ranges));
    if (read != kSuccess) return read;
    int status = kSuccess;
    RunState inverseRun;
    LEVENBERG(store, inverseRun, status, &outcome);
    return status;
  }

  ScratchFolder folder;
  LogCapture log;
  Store store;
  InverseOutcome outcome;
};

// Two conductivities (a zone inside the aquifer and the aquifer zone that holds the model)
// and a recharge come back from a start far off; the river's bed conductivity, which no head
// depends on, stays where it was.
TEST_F(CalibrationTest, RecoversTheValuesTheHeadsCameFrom) {
  const calibrationmodel::Values start{6.0, 15.0, -0.001, 1.0};
  ASSERT_EQ(calibrate(start, "TOLERANCE 1e-6\n", {}), kSuccess);
  const calibrationmodel::Values& truth = calibrationmodel::kTrue;
  ASSERT_EQ(store.INVERSEDATA.npar, 4);
  EXPECT_NEAR(outcome.values[1], truth.aquifer, 1e-5 * truth.aquifer);
  EXPECT_NEAR(outcome.values[2], truth.inner, 1e-5 * truth.inner);
  EXPECT_NEAR(outcome.values[3], truth.recharge, 1e-5 * std::abs(truth.recharge));
  EXPECT_EQ(outcome.values[4], start.bed);
  EXPECT_TRUE(Contains(readLines(kInverseReportFile), " zero gradient of parameter            4"));
  // The model holds the fitted values.
  EXPECT_EQ(store.STRINGDATA(store.INVERSEDATA.par(1).pstring).conductivity, outcome.values[1]);
  EXPECT_EQ(store.AREASINKDATA(1).gamma[101], outcome.values[3]);
}

TEST_F(CalibrationTest, BoundsAreRespected) {
  calibrationmodel::Ranges ranges;
  ranges.aquifer = " 1 8";  // the true conductivity 10 lies above
  ranges.inner = ranges.recharge = ranges.bed = "";
  ASSERT_EQ(calibrate({6.0, 40.0, -0.002, 3.0}, "", ranges), kSuccess);
  ASSERT_EQ(store.INVERSEDATA.npar, 1);
  EXPECT_EQ(outcome.values[1], 8.0);
}

// Two recharge areas over a confined aquifer, with their leakages as inverse parameters: the
// heads are linear in them.
std::string TwoAreas(double west, double east, const std::string& run) {
  return "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM 0.5 0.2\nREFERENCEPOINT 3000 0 40\n" + run +
         "WELL w\n 0 0 100 0.3\n&\n"
         "AREASINK west\n -300 -100\n -100 -100\n -100 100\n -300 100\n&\n -200 0 " + calibrationmodel::Number(west) +
         " -0.01 -0.00001\n&\n"
         "AREASINK east\n 100 -100\n 300 -100\n 300 100\n 100 100\n&\n 200 0 " + calibrationmodel::Number(east) +
         " -0.01 -0.00001\n&\nENDINPUT\n";
}

// 20 observation points of the two-area model.
std::vector<complex> TwoAreaPoints() {
  std::vector<complex> points;
  for (int k = 0; k < 20; ++k) points.emplace_back(-350.0 + 35.0 * k, 150.0 * std::sin(0.9 * k));
  return points;
}

// head.dat of the observation points with the given heads.
void WriteHeads(const std::vector<complex>& points, const std::vector<double>& heads) {
  std::string text;
  for (std::size_t k = 0; k < points.size(); ++k)
    text += (fio::Record() << fio::Exact(points[k].real()) << fio::Exact(points[k].imag()) << fio::Exact(heads[k])).str() +
            "\n";
  writeFile(kObservedHeadsFile, text);
}

// The heads of the two-area model with the given leakages at the observation points.
std::vector<double> TwoAreaHeads(double west, double east) {
  const auto points = TwoAreaPoints();
  WriteHeads(points, std::vector<double>(points.size(), 0.0));
  Store s;
  EXPECT_EQ(solvefixture::ReadAndSolve(s, TwoAreas(west, east, "SOLVEONLY\n")), kSuccess);
  HeadComparison r;
  int status = kSuccess;
  HEADCOMPARE(s, status, 2.0, r);
  EXPECT_EQ(status, kSuccess);
  return std::vector<double>(r.computed.begin() + 1, r.computed.end());
}

// Re-solving only the changed area sinks for the derivatives changes nothing in the search:
// the area sink of a parameter put back after its difference points is solved again too.
TEST(InverseLocalResolve, FollowsTheSameSearchAsFullSolves) {
  ScratchFolder folder;
  LogCapture log;
  std::vector<double> observed = TwoAreaHeads(-0.002, -0.0035);
  for (std::size_t k = 0; k < observed.size(); ++k) observed[k] += 0.01 * std::sin(2.3 * static_cast<double>(k));
  WriteHeads(TwoAreaPoints(), observed);
  std::vector<InverseOutcome> outcomes;
  for (const char* mode : {"", "TWEXESTIMATEDERIVATIVE\n"}) {
    Store store;
    ASSERT_EQ(solvefixture::Read(store, TwoAreas(-0.004, -0.001, std::string("INVERSE\n") + mode)), kSuccess);
    int status = kSuccess;
    outcomes.emplace_back();
    RunState run;
    LEVENBERG(store, run, status, &outcomes.back());
    ASSERT_EQ(status, kSuccess) << mode;
  }
  EXPECT_GE(outcomes[0].iterations, 3);
  EXPECT_EQ(outcomes[1].values, outcomes[0].values);
  EXPECT_EQ(outcomes[1].evaluations, outcomes[0].evaluations);
}

// Heads linear in the parameters (the leakages of two recharge areas): the fit is the
// least-squares solution of the closed form and the covariance is s^2 (J^T J)^-1, s^2 the
// variance of the errors about their mean, with J from solves of unit changes.
TEST(InverseLinearModel, CovarianceIsTheClosedForm) {
  ScratchFolder folder;
  LogCapture log;
  const auto input = TwoAreas;
  const auto points = TwoAreaPoints();
  const auto heads = TwoAreaHeads;
  const double unit = 1e-3;
  const auto h0 = heads(-unit, -unit), hw = heads(-2.0 * unit, -unit), he = heads(-unit, -2.0 * unit);
  const std::size_t m = points.size();
  std::vector<double> Jw(m), Je(m), h00(m);
  for (std::size_t k = 0; k < m; ++k) {
    Jw[k] = (hw[k] - h0[k]) / -unit;
    Je[k] = (he[k] - h0[k]) / -unit;
    h00[k] = h0[k] + unit * Jw[k] + unit * Je[k];  // the heads without recharge
  }
  // Observed: the heads of leakages (-0.002, -0.0035) with errors of about a centimetre.
  std::vector<double> measured(m);
  for (std::size_t k = 0; k < m; ++k)
    measured[k] = h00[k] - 0.002 * Jw[k] - 0.0035 * Je[k] + 0.01 * std::sin(2.3 * static_cast<double>(k) + 0.4);
  WriteHeads(points, measured);

  // Closed form.
  double a11 = 0.0, a12 = 0.0, a22 = 0.0, b1 = 0.0, b2 = 0.0;
  for (std::size_t k = 0; k < m; ++k) {
    a11 += Jw[k] * Jw[k];
    a12 += Jw[k] * Je[k];
    a22 += Je[k] * Je[k];
    b1 += Jw[k] * (measured[k] - h00[k]);
    b2 += Je[k] * (measured[k] - h00[k]);
  }
  const double det = a11 * a22 - a12 * a12;
  const double i11 = a22 / det, i12 = -a12 / det, i22 = a11 / det;
  const double west = i11 * b1 + i12 * b2, east = i12 * b1 + i22 * b2;
  double mean = 0.0, squares = 0.0;
  for (std::size_t k = 0; k < m; ++k) {
    const double e = h00[k] + west * Jw[k] + east * Je[k] - measured[k];
    mean += e / static_cast<double>(m);
    squares += e * e / static_cast<double>(m);
  }
  const double s2 = squares - mean * mean;

  Store store;
  ASSERT_EQ(solvefixture::Read(store, input(-0.004, -0.001, "INVERSE\nTOLERANCE 1e-8\n")), kSuccess);
  int status = kSuccess;
  InverseOutcome outcome;
  RunState run;
  LEVENBERG(store, run, status, &outcome);
  ASSERT_EQ(status, kSuccess);
  EXPECT_NEAR(outcome.values[1], west, 1e-6 * std::abs(west));
  EXPECT_NEAR(outcome.values[2], east, 1e-6 * std::abs(east));
  ASSERT_TRUE(outcome.statistics);
  EXPECT_NEAR(outcome.covariance(1, 1), s2 * i11, 1e-4 * s2 * i11);
  EXPECT_NEAR(outcome.covariance(1, 2), s2 * i12, 1e-4 * s2 * std::abs(i12));
  EXPECT_NEAR(outcome.covariance(2, 2), s2 * i22, 1e-4 * s2 * i22);
}

// ---------------------------------------------------------------------------------------
// Whole runs: the phases in the main program.

class InverseRunTest : public ::testing::Test {
 protected:
  InverseRunTest() { Streams().console = &console; }
  ~InverseRunTest() override { Streams().console = nullptr; }

  int run(const std::string& input, const Phases& phases = Phases{}) {
    writeFile(kInputFile, input);
    return TOVEL(phases);
  }
  std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    for (const std::string& l : readLines(kLogFile)) lines.push_back(rtrim(l));
    return lines;
  }
  std::vector<std::string> progress() {
    std::vector<std::string> lines;
    for (const std::string& l : readLines(kProgressFile)) lines.push_back(rtrim(l));
    return lines;
  }
  // A run ended by a phase: its status line, the phase's message, the error banner naming
  // the status and the phase, and "finished" last.
  void expectEnded(int status, const std::string& word, const std::string& message, const std::string& tail,
                   const std::string& text) {
    const auto lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), rtrim((fio::Record() << status << word).str()));
    EXPECT_TRUE(Contains(lines, message)) << message;
    const auto banner = std::find(lines.begin(), lines.end(), "----ERROR" + std::string(41, '-'));
    ASSERT_LT(banner + 2, lines.end());
    EXPECT_EQ(*(banner + 1), "Tovel has exited with the error code " + fio::I(status, 3) + tail);
    EXPECT_EQ(*(banner + 2), text);
    EXPECT_EQ(progress().back(), " finished");
  }

  ScratchFolder folder;
  std::ostringstream console;
};

calibrationmodel::Ranges AquiferOnly() {
  calibrationmodel::Ranges r;
  r.inner = r.recharge = r.bed = "";
  return r;
}

TEST_F(InverseRunTest, InverseRunFitsAndEndsDone) {
  ASSERT_NO_FATAL_FAILURE(WriteTrueHeads());
  EXPECT_EQ(run(calibrationmodel::Input({7.0, 40.0, -0.002, 3.0}, "SOLVEONLY\nINVERSE\n", AquiferOnly())), kSuccess);
  EXPECT_EQ(logLines().front(), "            1 done");
  const auto words = progress();
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(words.front(), " inverse");
  EXPECT_EQ(words[1].substr(0, 5), "    0");
  EXPECT_EQ(words[words.size() - 2], " done");
  EXPECT_EQ(words.back(), " finished");
  EXPECT_NE(console.str().find(" Iteration:  1 Change:"), std::string::npos);
  const auto report = readLines(kInverseReportFile);
  EXPECT_TRUE(Contains(report, "Parameter ID   1; Value  0.10000E+02; from INHOMOGENEITY aquifer zone"));
}

TEST_F(InverseRunTest, WithoutParametersEndsWithMinus8) {
  calibrationmodel::Ranges none = AquiferOnly();
  none.aquifer = "";
  EXPECT_EQ(run(calibrationmodel::Input(calibrationmodel::kTrue, "INVERSE\n", none)), kNoInverseParameters);
  expectEnded(kNoInverseParameters, " inverse", " no parameters to optimize", " during the", "inverse modeling.");
  EXPECT_EQ(progress(), (std::vector<std::string>{" inverse", " finished"}));
}

TEST_F(InverseRunTest, OneIterationEndsWithMinus9) {
  ASSERT_NO_FATAL_FAILURE(WriteTrueHeads());
  EXPECT_EQ(run(calibrationmodel::Input({7.0, 40.0, -0.002, 3.0}, "INVERSE\nMAXIMUMITERATIONS 1\n", AquiferOnly())),
            kInverseFirstIteration);
  expectEnded(kInverseFirstIteration, " inverse", " Stoped at first iteration, inverse model failed", " during the",
              "inverse modeling.");
}

// An objective that is no number (here from a stand-in evaluation) cannot start a search.
TEST_F(InverseRunTest, UnusableStartEndsWithMinus10) {
  Phases phases;
  phases.levenberg = [](Store& s, RunState&, int& status) {
    LEVENBERG(s, status, [](Store&, int& st, int, const SolveSelection&, HeadComparison& r) {
      st = kSuccess;
      r.powersum = std::numeric_limits<double>::quiet_NaN();
    });
  };
  EXPECT_EQ(run(calibrationmodel::Input(calibrationmodel::kTrue, "INVERSE\n", AquiferOnly()), phases),
            kInitialGuessUnusable);
  expectEnded(kInitialGuessUnusable, " inverse", " initial guess can not be used", " during the", "inverse modeling.");
}

// The first evaluation fails in its head comparison: the search ends with that status.
TEST_F(InverseRunTest, InverseRunWithoutHeadFile) {
  EXPECT_EQ(run(calibrationmodel::Input(calibrationmodel::kTrue, "SOLVEONLY\nINVERSE\n", AquiferOnly())),
            kHeadFileUnusable);
  expectEnded(kHeadFileUnusable, " inverse", " model can not be solved during inversion", " during the",
              "inverse modeling.");
  const auto lines = logLines();
  const std::vector<std::string> messages{" file head.dat not found", " objective function can not be computed",
                                          "  code          -7", " model can not be solved during inversion"};
  auto at = lines.begin();
  for (const std::string& m : messages) {
    at = std::find(at, lines.end(), m);
    EXPECT_NE(at, lines.end()) << m;
  }
  EXPECT_EQ(readLines(kInverseReportFile), (std::vector<std::string>{" model can not be solved during inversion"}));
}

TEST_F(InverseRunTest, HeadComparisonWithoutHeadFileEndsWithMinus7) {
  EXPECT_EQ(run(calibrationmodel::Input(calibrationmodel::kTrue, "SOLVEONLY\nCOMPAREHEADON\n")), kHeadFileUnusable);
  expectEnded(kHeadFileUnusable, " head", " file head.dat not found", " while", " comparing computed to measured heads.");
  EXPECT_FALSE(std::filesystem::exists(kObservedHeadsFile));
}

TEST_F(InverseRunTest, HeadComparisonAfterTheSolve) {
  writeFile(kObservedHeadsFile, " 0 0 40 centre\n -100 -100 41 south west\n");
  EXPECT_EQ(run(calibrationmodel::Input(calibrationmodel::kTrue, "SOLVEONLY\nCOMPAREHEADON\n")), kSuccess);
  EXPECT_EQ(logLines().front(), "            1 done");
  const auto table = readLines(kHeadErrorsFile);
  ASSERT_EQ(table.size(), 3u + 2u + 4u);
  EXPECT_EQ(rtrim(table[3].substr(68)), "centre");
  EXPECT_EQ(rtrim(table[4].substr(68)), "south west");
  EXPECT_EQ(table[7].substr(0, 5), "    2");
}

}  // namespace
