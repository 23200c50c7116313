// The resistance check against the head round circles in uniform flow: without a contrast
// the head is the undisturbed linear one, with a contrast the exact solution of a circular
// inhomogeneity; ring points in a well or on dry ground.
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

#include "base/constants.h"
#include "formats/fortio.h"
#include "base/runio.h"
#include "base/status.h"
#include "driver/driver.h"
#include "output/resistance.h"
#include "scratch.h"
#include "uniformflow.h"

namespace {

using namespace tovel;
using testing_support::ScratchFolder;
using uniformflow::Flow;

// The console and the log of the current folder for the lifetime of the object.
class Captured {
 public:
  Captured() : console_(Streams().console) {
    Streams().console = &out_;
    Streams().log.open(kLogFile);
  }
  ~Captured() {
    Streams().console = console_;
    Streams().log.close();
  }
  // The console lines as lists of numbers; lines that hold other text are left out.
  std::vector<std::vector<double>> numbers() const {
    std::vector<std::vector<double>> lines;
    std::istringstream in(out_.str());
    std::string line;
    std::vector<double> values;
    while (std::getline(in, line))
      if (fio::ParseList(line, values) && !values.empty()) lines.push_back(values);
    return lines;
  }
  std::string console() const { return out_.str(); }
  std::string log() {
    Streams().log.close();
    return testing_support::readFile(kLogFile);
  }

 private:
  std::ostream* console_;
  std::ostringstream out_;
};

TEST(Resistance, CirclesWithoutContrastGiveTheFirstMomentsOfTheLinearHead) {
  ScratchFolder folder;
  Captured captured;
  // Confined, K H = 20: the head falls by Qx0 / 20 per unit.
  const Flow flow{-0.2, 0.1};
  const double dhdx = -flow.Qx0 / (flow.K * flow.H), dhdy = -flow.Qy0 / (flow.K * flow.H);
  Store s = flow.store();
  s.AQUIFERDATA.base = -12.0;
  modelfixture::Builder b{s};
  b.circle({3.0, -2.0}, 10.0, flow.K, 2);
  b.circle({-40.0, 25.0}, 4.0, flow.K, 2);
  // A well of no discharge over a stretch of the first ring: its points take the head on the
  // well's screen, which is the head there.
  b.well({3.0 + 10.0 * std::cos(0.7), -2.0 + 10.0 * std::sin(0.7)}, 0.0, 0.5);
  int status = 0;
  RESISTANCE(s, status);
  EXPECT_EQ(status, kSuccess);
  const auto lines = captured.numbers();
  ASSERT_EQ(lines.size(), 2u) << captured.console();
  for (const auto& [line, r] : {std::pair{lines[0], 10.0}, std::pair{lines[1], 4.0}}) {
    ASSERT_EQ(line.size(), 2u);
    const double area = pi * r * r;
    EXPECT_NEAR(line[0], -area * dhdx, 1e-6 * area * std::abs(dhdx));
    EXPECT_NEAR(line[1], -area * dhdy, 1e-6 * area * std::abs(dhdx));
  }
  EXPECT_NEAR(lines[0][0], -pi * 100.0 * 0.01, 1e-5) << "radius 10 in a gradient of 0.01";
  EXPECT_EQ(captured.log().find("Warning"), std::string::npos);
}

TEST(Resistance, SolvedInhomogeneityHalvesTheMomentWhenThreeTimesAsPermeable) {
  // Outside a circle of Kc in K the head in a gradient g is g (rho + A / rho) cos theta with
  // A / r^2 = (K - Kc) / (K + Kc): S1 = -pi r^2 g 2K / (K + Kc).
  ScratchFolder folder;
  Captured captured;
  testing_support::writeFile(kInputFile,
                             "BASEANDTHICKNESS 5 10\nCONDUCTIVITY 2\nUNIFORM -0.2 0\nREFERENCEPOINT 1000 0 50\n"
                             "SOLVEONLY\nRESISTANCE\nCIRCULARINHOMOGENEITY c\n 3 -2 6 10\n& 3\nENDINPUT\n");
  TOVEL();
  EXPECT_EQ(testing_support::readLines(kLogFile).at(0).find("1 done") != std::string::npos, true);
  const std::string console = captured.console();
  const std::size_t title = console.find("Resistance of Circular Inhomogeneities");
  ASSERT_NE(title, std::string::npos) << console;
  std::istringstream after(console.substr(title));
  std::string line;
  std::getline(after, line);
  std::getline(after, line);
  std::vector<double> values;
  ASSERT_TRUE(fio::ParseList(line, values) && values.size() == 2u) << line;
  const double g = 0.01;
  EXPECT_NEAR(values[0], -pi * 100.0 * g * 2.0 * 2.0 / (2.0 + 6.0), 1e-6);
  EXPECT_NEAR(values[1], 0.0, 1e-9);
}

TEST(Resistance, ModelWithoutCirclesPrintsNothing) {
  ScratchFolder folder;
  Captured captured;
  Store s = Flow{}.store();
  int status = 0;
  RESISTANCE(s, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(captured.console(), "");
}

TEST(Resistance, DryRingPointsAreLeftOutAndReported) {
  ScratchFolder folder;
  Captured captured;
  // Unconfined, Phi = 0.2 x: dry west of x = 0, where half the ring lies.
  Store s = Flow{-0.2, 0.0, 0.0}.store();
  modelfixture::Builder{s}.circle({0.0, 0.0}, 10.0, 2.0, 2);
  PhaseEvaluation evaluation(s);
  const RingMoments m = CircleRingMoments(evaluation, s.AQUIFERDATA, s.CIRCLEDATA(1));
  EXPECT_EQ(m.undefined, kRingPoints / 2);
  EXPECT_TRUE(std::isfinite(m.S1));
  EXPECT_LT(m.S1, 0.0);
  EXPECT_NEAR(m.S2, 0.0, 1e-9);
  int status = 0;
  RESISTANCE(s, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_NE(captured.log().find("Warning: circle           1 has        5000 ring points without a head"), std::string::npos);
}

}  // namespace
