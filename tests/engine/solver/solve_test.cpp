// The solve driver and the outer iteration on models with known solutions.

#include <cmath>
#include <gtest/gtest.h>

#include "base/constants.h"
#include "base/status.h"
#include "elements/line.h"
#include "modelfixture.h"
#include "solvefixture.h"
#include "solver/iteration.h"
#include "solver/solve.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::GradedLine;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using solvefixture::Vertices;
using testing_support::ScratchFolder;

TEST(InitialTest, ExtentReferenceDirectionAndStartPotential) {
  struct Case {
    const char* name;
    double Qx0, Qy0;
    bool elements;
    int aquifer;
    complex centre;
    double size;
    complex reference;
    double start;
  };
  // Elements: a well at (0, 0) of radius 1 and a HEAD line from (10, -1) to (10, 3) with the
  // mean head 4 (K 2, H 3): the box is x -1..10, y -1..3, size (11 + 4)/2 = 7.5.
  const double confined = 2.0 * 3.0 * 4.0 - 2.0 * 3.0 * 3.0 / 2.0;
  for (const Case& c : {Case{"empty", 0.0, 0.0, false, 1, {0.0, 0.0}, 1.0, {100.0, 0.0}, 0.0},
                       Case{"flow along y", 0.0, 1.0, true, 1, {4.5, 1.0}, 7.5, {4.5 + 750.0, 1.0}, confined},
                       Case{"flow along x", 1.0, 0.0, true, 2, {4.5, 1.0}, 7.5, {4.5, 1.0 + 750.0}, 2.0 * 3.0 * 4.0}}) {
    SCOPED_TRACE(c.name);
    Store store;
    modelfixture::Builder b{store};
    store.FARFIELDDATA.Qx0 = c.Qx0;
    store.FARFIELDDATA.Qy0 = c.Qy0;
    store.AQUIFERDATA.conductivity = 2.0;
    store.AQUIFERDATA.thickness = 3.0;
    store.AQUIFERDATA.type = c.aquifer;
    if (c.elements) {
      b.well({0.0, 0.0}, 1.0, 1.0);
      const int s = b.string(kHead, {{10.0, -1.0}, {10.0, 3.0}}, false);
      store.LINEDATA(store.STRINGDATA(s).line(1)).vmean() = 4.0;
    }
    SolveWork work;
    complex reference;
    INITIAL(store, work, reference);
    EXPECT_NEAR(work.centre.real(), c.centre.real(), 1e-12);
    EXPECT_NEAR(work.centre.imag(), c.centre.imag(), 1e-12);
    EXPECT_DOUBLE_EQ(work.size, c.size);
    EXPECT_NEAR(reference.real(), c.reference.real(), 1e-9);
    EXPECT_NEAR(reference.imag(), c.reference.imag(), 1e-9);
    EXPECT_NEAR(std::abs(work.nearpoint - work.centre), c.size, 1e-12);
    EXPECT_DOUBLE_EQ(work.startpotential, c.start);
  }
}

TEST(RelativeErrorTest, MeanHeadOfZeroGivesZeroInsteadOfNotANumber) {
  EXPECT_DOUBLE_EQ(RelativeError(0.5, 2.0), 0.25);
  EXPECT_EQ(RelativeError(0.5, 0.0), 0.0);
  EXPECT_EQ(RelativeError(0.0, 0.0), 0.0);
}

// A well at distance d from a long straight river of constant head: the image-well
// solution. The river runs 2e5 m with its pieces growing from 100 m at the middle.
TEST(SolveTest, WellNearRiverMatchesTheImageWell) {
  ScratchFolder folder;
  LogCapture log;
  const double K = 5.0, H = 10.0, h0 = 20.0, Q = 100.0, d = 20.0, L = 1e5;
  double g = 1.01;  // growth of the pieces so that 20 pieces from 100 m span L
  for (int it = 0; it < 200; ++it) g = std::pow(1.0 + L / 100.0 * (g - 1.0), 1.0 / 20.0);
  const auto river = GradedLine({0.0, -L}, {0.0, L}, 40, g);
  const double phi0 = K * H * h0 - 0.5 * K * H * H;
  auto image = [&](complex z) {
    const double phi = phi0 + Q / (4.0 * pi) * std::log(std::norm(z - complex(d, 0.0)) / std::norm(z + complex(d, 0.0)));
    return (phi + 0.5 * K * H * H) / (K * H);
  };
  const double drawdown = h0 - image(complex(d + 0.2, 0.0));
  std::vector<double> errors;
  for (int cls = 1; cls <= 4; ++cls) {
    Store store;
    const std::string text = "REFERENCEPOINT 0 -3e5 20\nMAXIMUMSOLVEITERATIONS 100\nBASEANDTHICKNESS 0 10\n"
                             "CONDUCTIVITY 5\nSOLVEONLY\nPRECISION " + std::to_string(cls) + "\nHEAD river\n" +
                             Vertices(river, std::vector<double>(river.size(), h0)) +
                             "&\nWELL w\n 20 0 100 0.2\n&\nENDINPUT\n";
    const int status = ReadAndSolve(store, text);
    EXPECT_TRUE(status == kSuccess || status == kMaxIterations) << status;
    double largest = 0.0;
    for (const double x : {2.0, 10.0, 18.0, 22.0, 30.0, 60.0})
      for (const double y : {-60.0, -20.0, -3.0, 0.0, 30.0, 80.0})
        largest = std::max(largest, std::abs(Head(store, complex(x, y)) - image(complex(x, y))));
    errors.push_back(largest);
  }
  // Discretisation error relative to the drawdown at the well (about 1.7 m), class by class.
  EXPECT_LT(errors[0], 0.03 * drawdown);
  for (std::size_t k = 1; k < errors.size(); ++k) EXPECT_LT(errors[k], 0.1 * errors[k - 1]) << "class " << k + 1;
  EXPECT_LT(errors.back(), 1e-7 * drawdown);
}

// A well inside a closed HEAD string (a lake shore of 20 straight pieces): at convergence the
// head at every control point is within 1e-6 of the head range of the model, by the solve's
// own check and by an independent evaluation.
TEST(SolveTest, ConvergedHeadStringMeetsItsHeads) {
  ScratchFolder folder;
  LogCapture log;
  std::vector<complex> shore;
  for (int k = 0; k <= 20; ++k) shore.push_back(500.0 * std::polar(1.0, 2.0 * pi * k / 20.0));
  Store store;
  const std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nSOLVEONLY\nMAXIMUMSOLVEITERATIONS 400\n"
                           "PRECISION 4\nHEAD lake\n" + Vertices(shore, std::vector<double>(shore.size(), 10.0)) +
                           "&\nWELL w\n 100 0 100 0.2\n&\nENDINPUT\n";
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  const double range = 10.0 - Head(store, complex(100.2, 0.0));
  ASSERT_GT(range, 2.0);
  const StringRecord& string = store.STRINGDATA(1);
  double largest = 0.0;
  for (int p = 1; p <= string.nlines; ++p) {
    const LineRecord& line = store.LINEDATA(string.line(p));
    const int n = 3 * (line.order + 1);
    for (int j = 1; j <= n; ++j) {
      EXPECT_LT(line.errors[static_cast<std::size_t>(j)], 1e-6 * range);
      const double X = 0.975 * std::cos(pi * (j - 0.5) / n);
      const complex z = 0.5 * complex(line.x1 + line.x2, line.y1 + line.y2) +
                        0.5 * X * complex(line.x2 - line.x1, line.y2 - line.y1);
      largest = std::max(largest, std::abs(Head(store, z) - 10.0));
    }
  }
  EXPECT_LT(largest, 1e-6 * range);
  EXPECT_LT(LastRun().solve.largesterror, 1e-6 * range);
}

// The river example: the net extraction of the last pass is the sum of the well discharges
// and the line extractions, and it leaves the model through a large circle.
TEST(SolveTest, NetExtractionBalancesTheFlowThroughAFarCircle) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = testing_support::readFile(std::string(TOVEL_SOURCE_DIR) + "/examples/river/tovel.dat");
  const int status = ReadAndSolve(store, text);
  ASSERT_TRUE(status == kSuccess || status == kMaxIterations) << status;
  double sum = 0.0;
  for (int i = 1; i <= store.nwells; ++i) sum += store.WELLDATA(i).q;
  for (int l = 1; l <= store.nlines; ++l) sum += LineExtraction(store.LINEDATA(l));
  EXPECT_NEAR(NETEXTRACTION(store), sum, 1e-9 * std::abs(sum));
  // Outward flux through a circle of radius 5000 about the origin (uniform flow adds none).
  double outflow = 0.0;
  const int n = 20000;
  const double R = 5000.0;
  for (int k = 0; k < n; ++k) {
    const double t = 2.0 * pi * (k + 0.5) / n;
    const complex W = solvefixture::Evaluate(store, std::polar(R, t)).W;
    outflow += (W.real() * std::cos(t) - W.imag() * std::sin(t)) * R * 2.0 * pi / n;
  }
  EXPECT_NEAR(-outflow, sum, 1e-6 * std::abs(sum));
}

// Without a reference point the constant is balanced until the net extraction equals the
// specified one.
TEST(SolveTest, BalancedConstantReachesTheSpecifiedNetExtraction) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nSOLVEONLY\nPRECISION 2\nNETEXTRACTION 40\n"
                           "HEAD river\n 0 -500 10\n 0 0 10\n 0 500 10\n&\nWELL w\n 100 0 100 0.2\n&\nENDINPUT\n";
  const int status = ReadAndSolve(store, text);
  ASSERT_TRUE(status == kSuccess || status == kMaxIterations) << status;
  EXPECT_NEAR(NETEXTRACTION(store), 40.0, 1e-4);
}

// Line elements of order 3 have no control-point tables: their local systems are singular.
// Such a solve fails the run with its own message instead of passing as converged.
TEST(SolveTest, SingularLocalSolveFailsTheSolve) {
  for (const char* type : {"HEAD", "QNORMAL"}) {
    SCOPED_TRACE(type);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const std::string text = std::string("REFERENCEPOINT 1000 0 12\nSOLVEONLY\nMAXIMUMSOLVEITERATIONS 3\n") + type +
                             " s\n 0 0 10\n 10 0 10\n&\nWELL w\n 20 5 1 0.2\n&\nENDINPUT\n";
    ASSERT_EQ(solvefixture::Read(store, text), kSuccess);
    store.LINEDATA(1).order = 3;
    int status = kSuccess;
    SOLVE(store, LastRun(), status, 0, 0);
    EXPECT_EQ(status, kComputationFailed);
    EXPECT_EQ(LastRun().solve.iterations, 1);
    const std::string text2 = log.text();
    EXPECT_NE(text2.find("singular local solve of line element           1 of string           1"), std::string::npos)
        << text2;
    EXPECT_EQ(text2.find("WARNING"), std::string::npos);
  }
}

// Uniform flow and a reference point only: the 10 x 10 sample of heads is known exactly.
TEST(SolveTest, HeadSampleStoresTheMeanAndLeavesTheLastPointInTimerTmp) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = "BASEANDTHICKNESS 2 20\nCONDUCTIVITY 1\nUNIFORM 0.1 0\nREFERENCEPOINT 0 0 30\n"
                           "SOLVEONLY\nWELL w\n -100 -100 0 1\n&\nWELL v\n 100 100 0 1\n&\nENDINPUT\n";
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  // Confined everywhere: h = (phi + K H^2/2)/(K H) above the base, phi = Phi_ref - 0.1 x.
  const double K = 1.0, H = 20.0, phiref = K * H * 28.0 - 0.5 * K * H * H;
  double sum = 0.0;
  for (int j = 0; j <= 9; ++j) {
    const double x = -101.0 + j * 202.0 / 9.0;
    sum += 10.0 * ((phiref - 0.1 * x + 0.5 * K * H * H) / (K * H) + 2.0);
  }
  EXPECT_NEAR(store.AQUIFERDATA.averagehead, sum / 100.0, 1e-9);
  const auto timer = testing_support::readLines(kTimerFile);
  ASSERT_EQ(timer.size(), 1u);
  std::istringstream record(timer[0]);
  int row = 0, column = 0;
  double x = 0.0, y = 0.0, h = 0.0;
  record >> row >> column >> x >> y >> h;
  EXPECT_EQ(row, 10);
  EXPECT_EQ(column, 10);
  EXPECT_DOUBLE_EQ(x, 101.0);
  EXPECT_DOUBLE_EQ(y, 101.0);
  EXPECT_NEAR(h, (phiref - 0.1 * 101.0 + 0.5 * K * H * H) / (K * H) + 2.0, 1e-9);
}

}  // namespace
// A value past the reader's bound (set in the store directly) turns the solve into NaN: the
// constant alone, or the changes and errors of a head string too. Either is a failed solve,
// never a converged one.
TEST(SolveTest, SolveThatTurnsToNotANumberFails) {
  for (const char* strings : {"", "HEAD s\n 0 -50 10\n 0 50 10\n&\n"}) {
    SCOPED_TRACE(strings);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const std::string text = std::string("REFERENCEPOINT 1000 0 12\nSOLVEONLY\n") + strings +
                             "WELL w\n 20 5 1 0.2\n&\nENDINPUT\n";
    ASSERT_EQ(solvefixture::Read(store, text), kSuccess);
    store.WELLDATA(1).xw = 1e155;
    RunState run;
    int status = kSuccess;
    SOLVE(store, run, status, 0, 0);
    EXPECT_EQ(status, kComputationFailed);
    EXPECT_EQ(run.solve.iterations, 1);
    const std::string logged = log.text();
    EXPECT_NE(logged.find("the solution is no finite number in iteration           1"), std::string::npos) << logged;
  }
}

}  // namespace tovel
