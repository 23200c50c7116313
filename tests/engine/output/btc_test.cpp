// The breakthrough-curve phase: travel times to a lone well against the closed form, to a
// closed string and from inside a well; a location that no sink captures; the layout of
// btc.csv with its sum and mean, its lines of at most 102 values, and without locations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/runio.h"
#include "formats/fortio.h"
#include "modelfixture.h"
#include "output/btc.h"
#include "output/btcmove.h"
#include "scratch.h"
#include "solvefixture.h"
#include "trackfixture.h"

namespace tovel {
namespace {

using testing_support::readLines;
using trackfixture::ConfinedFlow;
using trackfixture::kPi;

void Locations(Store& s, const std::vector<complex>& at) {
  BreakthroughLocations& b = s.BREAKTHROUGH;
  b.count = static_cast<int>(at.size());
  b.parameter = 100.0;
  for (std::size_t k = 0; k < at.size(); ++k) {
    b.loc[k + 1].x = at[k].real();
    b.loc[k + 1].y = at[k].imag();
  }
}

// The values of a btc.csv record that starts at line i.
std::vector<double> Values(const std::vector<std::string>& lines, std::size_t i, std::size_t nlines) {
  std::vector<double> v;
  for (std::size_t l = i; l < i + nlines; ++l) {
    const std::string& line = lines[l];
    EXPECT_EQ(line.size() % 19, 0u);
    for (std::size_t at = 0; at + 19 <= line.size(); at += 19) {
      EXPECT_EQ(line[at + 18], ',');
      v.push_back(*fio::ToDouble(line.substr(at, 18)));
    }
  }
  return v;
}

class BreakthroughTest : public testing::Test {
 protected:
  testing_support::ScratchFolder folder_;
  solvefixture::LogCapture log_;
};

// From r0 to a lone pumping well of radius rw the advective travel time is
// pi n H (r0^2 - rw^2) / Q; a location inside the well is captured after its first step.
TEST_F(BreakthroughTest, TravelTimeToALoneWellIsThatOfTheClosedForm) {
  const ConfinedFlow flow;
  const double Q = 100.0, rw = 0.1, r0 = 5.0;
  const complex well(10.0, -3.0);
  Store s;
  flow.apply(s);
  modelfixture::Builder{s}.well(well, Q, rw);
  Locations(s, {well + std::polar(r0, 0.7), well + std::polar(0.5 * rw, 2.0)});
  ParticleField field(s);
  const double Lmin = field.L / 100.0, Lmax = field.L;
  BTCMOVE(field, 1, Lmin, Lmax);
  const BreakthroughLocation& a = s.BREAKTHROUGH.loc[1];
  EXPECT_TRUE(a.captured);
  const double t = kPi * flow.n * flow.H * (r0 * r0 - rw * rw) / Q;
  EXPECT_NEAR(a.traveltime, t, 1e-3 * t);
  EXPECT_NEAR(a.pathlength, r0 - rw, 0.01);
  EXPECT_GT(a.dt, 0.0);
  EXPECT_EQ(a.x, (well + std::polar(r0, 0.7)).real()) << "the location stays where it starts";

  BTCMOVE(field, 2, Lmin, Lmax);
  const BreakthroughLocation& b = s.BREAKTHROUGH.loc[2];
  EXPECT_TRUE(b.captured);
  // Within its radius a well is evaluated on its screen: the radial pore velocity there.
  const double v0 = Q / (2.0 * kPi * rw * flow.H * flow.n);
  EXPECT_NEAR(b.traveltime, Lmin / v0, 1e-6 * Lmin / v0) << "the length of the first step";
}

// A particle that enters a closed HEAD string (without strength, so the flow stays uniform)
// is captured there; one that meets no sink is followed over the whole time span and has no
// travel time.
TEST_F(BreakthroughTest, ClosedStringCapturesAndAParticleWithoutSinkIsFollowedToTheEnd) {
  ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};  // pore velocity 0.2
  Store s;
  flow.apply(s);
  modelfixture::Builder{s}.string(kHead, modelfixture::Square({50.0, -5.0}, 10.0), true);
  Locations(s, {{40.0, 0.0}, {40.0, 20.0}});
  ParticleField field(s);
  ASSERT_EQ(field.closedStrings.size(), 1u);
  BTCMOVE(field, 1, field.L / 100.0, field.L);
  const BreakthroughLocation& a = s.BREAKTHROUGH.loc[1];
  EXPECT_TRUE(a.captured);
  EXPECT_GE(a.traveltime, 50.0);
  EXPECT_LT(a.traveltime, 50.0 + 1.2 * field.L / 0.2) << "within a step of reaching the string";

  BTCMOVE(field, 2, field.L / 100.0, field.L);
  const BreakthroughLocation& b = s.BREAKTHROUGH.loc[2];
  EXPECT_FALSE(b.captured);
  EXPECT_EQ(b.traveltime, 0.0);
  EXPECT_NEAR(b.pathlength, 0.2 * 100.0, 1e-9);
}

// btc.csv: per output time t, the sum, the mean over the locations and each location's value.
// A location that reaches no sink counts as zero, with a note in the log.
TEST_F(BreakthroughTest, FileHoldsTimeSumMeanAndEveryLocation) {
  const ConfinedFlow flow;
  Store s;
  flow.apply(s);
  modelfixture::Builder{s}.well({0.0, 0.0}, 100.0, 0.1);
  Locations(s, {{3.0, 0.0}, {1e6, 0.0}});
  BREAKTHROUGHCURVE(s);
  const std::vector<std::string> lines = readLines("btc.csv");
  ASSERT_EQ(lines.size(), 1201u);
  EXPECT_TRUE(s.BREAKTHROUGH.loc[1].captured);
  EXPECT_FALSE(s.BREAKTHROUGH.loc[2].captured);
  BreakthroughSettings d;
  std::vector<std::complex<double>> nodes;
  double peak = 0.0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<double> v = Values(lines, i, 1);
    ASSERT_EQ(v.size(), 5u);
    // Ten digits are written.
    EXPECT_NEAR(v[0], BreakthroughTime(d, static_cast<int>(i)), 1e-9 * v[0]);
    EXPECT_NEAR(v[1], v[3], 1e-9 * v[3]);
    EXPECT_NEAR(v[2], v[1] / 2.0, 1e-9 * v[1]);
    EXPECT_EQ(v[4], 0.0);
    EXPECT_GE(v[3], 0.0);
    peak = std::max(peak, v[3]);
  }
  EXPECT_GT(peak, 0.01);
  EXPECT_NE(log_.text().find("breakthrough location           2 reaches no sink"), std::string::npos);
  EXPECT_NE(log_.console().find("2 travel times done"), std::string::npos);
  EXPECT_NE(log_.console().find("computing concentrations and writting output to btc.csv"), std::string::npos);
}

// With 100 locations a record holds 103 values: the last goes on a line of its own. Without
// locations the sum and the mean are 0.
TEST_F(BreakthroughTest, RecordsHoldAtMost102ValuesALineAndNoLocationsGiveZeros) {
  struct Case {
    int locations;
    std::size_t linesPerRecord, lastLineValues;
  };
  for (const Case& c : {Case{100, 2, 1}, Case{99, 1, 102}, Case{0, 1, 3}}) {
    SCOPED_TRACE(c.locations);
    ConfinedFlow flow;
    flow.Q0 = {1.0, 0.0};
    Store s;
    flow.apply(s);
    std::vector<complex> at;
    for (int k = 0; k < c.locations; ++k) at.emplace_back(0.0, 10.0 * k);
    Locations(s, at);
    BREAKTHROUGHCURVE(s);
    const std::vector<std::string> lines = readLines("btc.csv");
    ASSERT_EQ(lines.size(), 1201u * c.linesPerRecord);
    EXPECT_EQ(lines[c.linesPerRecord - 1].size(), 19u * c.lastLineValues);
    const std::vector<double> v = Values(lines, c.linesPerRecord * 1200, c.linesPerRecord);
    ASSERT_EQ(v.size(), static_cast<std::size_t>(c.locations) + 3);
    EXPECT_DOUBLE_EQ(v[0], 10000.0);
    for (std::size_t k = 1; k < v.size(); ++k) EXPECT_EQ(v[k], 0.0);
  }
  EXPECT_EQ(BreakthroughRecord(std::vector<double>(103, 1.5)).size(), 2u);
  EXPECT_EQ(BreakthroughRecord({-2.0, 0.0}), std::vector<std::string>{" -0.2000000000E+01,  0.0000000000E+00,"});
}

}  // namespace
}  // namespace tovel
