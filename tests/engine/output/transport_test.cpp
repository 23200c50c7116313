// The transport step and time loop against what is known in closed form: the cell of a point,
// the mass balance of every release at every step, a plume without dispersion moving at the
// pore velocity, the Gaussian plume of a random walk in uniform flow; the particle capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/status.h"
#include "modelfixture.h"
#include "output/advecdiff.h"
#include "base/random.h"
#include "output/transportrun.h"
#include "scratch.h"
#include "solvefixture.h"
#include "trackfixture.h"
#include "transportfixture.h"

namespace tovel {
namespace {

using trackfixture::ConfinedFlow;
using transportfixture::InCells;
using transportfixture::TransportSetup;
using transportfixture::Source;

// In a scratch folder, with the random numbers of a fresh run.
using TransportTest = trackfixture::TrackingTest;

// Cells of 10 by 10 over x 10..40, y 20..40, numbered column by column: a point outside the
// grid belongs to no cell, on whichever side it lies.
TEST_F(TransportTest, PointsBelongToTheirCellAndPointsOutsideTheGridToNone) {
  Store s;
  TransportSetup{s}.grid({10.0, 20.0}, 30.0, 20.0, 3, 2);
  const TransportSettings& t = s.TRANSPORTDATA.settings;
  struct Case {
    double x, y;
    int cell;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {Case{10.0, 20.0, 1}, Case{15.0, 25.0, 1}, Case{15.0, 35.0, 2}, Case{25.0, 25.0, 3},
                        Case{25.0, 39.999, 4}, Case{35.0, 35.0, 6}, Case{39.999, 20.0, 5},
                        Case{9.99, 25.0, 0},      // west: truncation would put it in the first column
                        Case{15.0, 19.99, 0},     // south: likewise in the first row
                        Case{15.0, 45.0, 0},      // north: would wrap into the next column
                        Case{40.0, 25.0, 0},      // on the east edge
                        Case{15.0, 40.0, 0},      // on the north edge
                        Case{-1e300, 25.0, 0}, Case{nan, 25.0, 0}, Case{15.0, nan, 0}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(TransportCell(t, c.x, c.y), c.cell);
  }
  Store none;  // no grid: no cells
  EXPECT_EQ(TransportCell(none.TRANSPORTDATA.settings, 0.0, 0.0), 0);
}

// Uniform flow along x (pore velocity 0.2) into a pumping well at (20, 0), whose capture
// zone holds the first source; the second passes north of it and leaves the grid through its
// east edge, the third lies west of the grid. Wells without discharge widen the model's box
// so that the steps are not those of the well alone.
Store BalanceModel(bool continuous, double D) {
  Store s;
  ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  flow.apply(s);
  modelfixture::Builder b{s};
  b.well({20.0, 0.0}, 100.0, 0.5);
  b.well({-100.0, -100.0}, 0.0, 0.1);
  b.well({100.0, 200.0}, 0.0, 0.1);
  TransportSetup setup{s};
  setup.grid({-10.0, -40.0}, 60.0, 200.0, 2, 5).time(400.0, 20.0).species(D).species(D);
  if (continuous) {
    setup.source(Source{1, {0.0, 0.0}, 3.0, 10, true, 0.0, 200.0});
    setup.source(Source{2, {0.0, 120.0}, 2.0, 25, true, 100.0, 400.0});
  } else {
    setup.source(Source{1, {0.0, 0.0}, 3.0, 40});
    setup.source(Source{2, {0.0, 120.0}, 2.0, 25});
  }
  setup.source(Source{2, {-50.0, 0.0}, 0.5, 5});
  return s;
}

// Each release carries what its source released however its particles spread over the cells:
// at every step the cells hold what was released less what was captured or left the grid.
// Every source releases once at each of its times: an instantaneous one at the start only.
TEST_F(TransportTest, MassOfEveryReleaseIsKeptAtEveryStep) {
  for (const bool continuous : {false, true}) {
    for (const double D : {0.0, 0.5}) {
      SCOPED_TRACE(testing::Message() << (continuous ? "continuous" : "instantaneous") << " D " << D);
      run_ = RunState{};
      Store s = BalanceModel(continuous, D);
      TransportRun run(s, run_.random);
      ASSERT_EQ(run.steps(), 20);
      int status = 0;
      while (run.advance(status)) {
        const double before = run.time() - 20.0;  // the releases happen at the start of the step
        const TransportBalance& b = run.balance();
        const double expected1 = continuous ? 3.0 * std::min(before / 20.0 + 1.0, 11.0) : 3.0;
        const double releases2 = continuous ? std::max(0.0, std::min(before, 400.0) / 20.0 - 4.0) : 1.0;
        EXPECT_NEAR(b.released[1], expected1, 1e-12);
        EXPECT_NEAR(b.released[2], 2.0 * releases2 + 0.5, 1e-12);
        for (const int sp : {1, 2}) {
          const std::size_t i = static_cast<std::size_t>(sp);
          EXPECT_NEAR(InCells(s, sp) + b.captured[i] + b.escaped[i], b.released[i], 1e-12 * b.released[i])
              << "species " << sp << " at " << run.time();
        }
      }
      ASSERT_EQ(status, kSuccess);
      const TransportBalance& b = run.balance();
      EXPECT_GT(b.captured[1], 0.5 * b.released[1]) << "the well takes the first plume";
      EXPECT_GE(b.escaped[2], 0.5) << "the source west of the grid leaves it at once";
      if (!continuous && D == 0.0) {
        EXPECT_NEAR(b.escaped[2], 2.5, 1e-12) << "the second plume is gone east";
      }
    }
  }
}

// Without dispersion every particle of a release stays at the source advected by q/n: a
// continuous source gives a line of releases whose centre moves at the pore velocity, and m
// particles of concentration c in one cell give it the concentration c.
TEST_F(TransportTest, PlumeWithoutDispersionMovesAtThePoreVelocity) {
  Store s;
  ConfinedFlow flow;
  flow.Q0 = {0.6, 0.3};
  flow.apply(s);
  const complex v = flow.velocity(), z0(5.0, 5.0);
  TransportSetup{s}.grid({0.0, 0.0}, 100.0, 100.0, 2, 5).time(100.0, 10.0).species(0.0).source(
      Source{1, z0, 2.5, 7, true, 0.0, 1000.0});
  TransportRun run(s, run_.random);
  int status = 0;
  while (run.advance(status)) {
    const double t = run.time();
    const auto& particles = run.particles();
    ASSERT_EQ(particles.size(), static_cast<std::size_t>(7 * run.step()));
    complex centre = 0.0, expectedCentre = 0.0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
      const double released = 10.0 * static_cast<double>(i / 7);
      const complex expected = z0 + v * (t - released);
      const complex at(particles[i].move.x, particles[i].move.y);
      EXPECT_LT(std::abs(at - expected), 1e-9);
      centre += at;
      expectedCentre += expected;
    }
    EXPECT_LT(std::abs(centre - expectedCentre) / static_cast<double>(particles.size()), 1e-10);
    // Each release of 7 particles gives its cell 2.5.
    std::vector<double> cells(11, 0.0);
    for (int r = 0; r < run.step(); ++r) {
      const complex z = z0 + v * (t - 10.0 * r);
      cells[static_cast<std::size_t>(TransportCell(s.TRANSPORTDATA.settings, z.real(), z.imag()))] += 2.5;
    }
    for (int c = 1; c <= 10; ++c)
      EXPECT_NEAR(s.TRANSPORTDATA.settings.conc[static_cast<std::size_t>(c)][1], cells[static_cast<std::size_t>(c)], 1e-12);
  }
  EXPECT_EQ(status, kSuccess);
}

// The random walk spreads each release as a Gaussian of variance 2 D (t - release) about its
// advected source, so the cell concentrations approach the closed-form Gaussian plume of an
// instantaneous and of a continuous source, within the sampling noise of the particles.
TEST_F(TransportTest, CellConcentrationsApproachTheGaussianPlume) {
  const double D = 1.0, c0 = 2.0;
  struct Case {
    bool continuous;
    int multiplier;
  };
  for (const Case& c : {Case{false, maxpart}, Case{true, maxpart / 10}}) {
    SCOPED_TRACE(c.continuous ? "continuous" : "instantaneous");
    run_ = RunState{};
    Store s;
    ConfinedFlow flow;
    flow.Q0 = {1.0, 0.0};
    flow.apply(s);
    const double v = flow.velocity().real();
    // Particles leave for good at the grid's edges: these lie beyond four standard deviations.
    TransportSetup{s}.grid({-60.0, -60.0}, 150.0, 150.0, 5, 2).time(100.0, 10.0).species(D).source(
        Source{1, {0.0, 0.0}, c0, c.multiplier, c.continuous, 0.0, 95.0});
    TransportRun run(s, run_.random);
    int status = 0;
    while (run.advance(status)) {
    }
    ASSERT_EQ(status, kSuccess);
    const double t = run.time();
    const int releases = c.continuous ? 10 : 1;
    const auto fraction = [](double a, double b, double mean, double sigma) {
      return 0.5 * (std::erf((b - mean) / (sigma * std::sqrt(2.0))) - std::erf((a - mean) / (sigma * std::sqrt(2.0))));
    };
    double worst = 0.0;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 2; ++j) {
        double expected = 0.0, variance = 0.0;
        for (int r = 0; r < releases; ++r) {
          const double age = t - 10.0 * r, sigma = std::sqrt(2.0 * D * age);
          const double p = fraction(-60.0 + 30.0 * i, -30.0 + 30.0 * i, v * age, sigma) *
                           fraction(-60.0 + 75.0 * j, 15.0 + 75.0 * j, 0.0, sigma);
          expected += c0 * p;
          variance += c0 * c0 / c.multiplier * p * (1.0 - p);
        }
        const double got = s.TRANSPORTDATA.settings.conc[static_cast<std::size_t>(i * 2 + j + 1)][1];
        EXPECT_NEAR(got, expected, 4.0 * std::sqrt(variance) + 1e-12) << "cell " << i * 2 + j + 1;
        worst = std::max(worst, std::abs(got - expected) / (releases * c0));
      }
    }
    EXPECT_LT(worst, 0.03) << "a few percent of the released mass";
  }
}

// A release that would hold more particles than the list's capacity is refused whole with
// the capacity status; the particles released before stay.
TEST_F(TransportTest, ReleaseBeyondTheParticleCapacityIsRefused) {
  solvefixture::LogCapture log;
  Store s;
  ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  flow.apply(s);
  const int m = maxpart / 2 + 1;
  TransportSetup{s}.grid({-10.0, -10.0}, 100.0, 20.0, 2, 1).time(50.0, 10.0).species(0.0).source(
      Source{1, {0.0, 0.0}, 1.0, m, true, 0.0, 50.0});
  TransportRun run(s, run_.random);
  int status = 0;
  EXPECT_TRUE(run.advance(status));
  EXPECT_EQ(status, kSuccess);
  EXPECT_FALSE(run.advance(status));
  EXPECT_EQ(status, kCapacityExceeded);
  EXPECT_EQ(run.step(), 1);
  EXPECT_EQ(run.particles().size(), static_cast<std::size_t>(m));
  EXPECT_NEAR(run.balance().released[1], 1.0, 1e-12);
  const std::vector<std::string> lines = log.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], " to many particles");
  EXPECT_NE(lines[1].find("would release"), std::string::npos);
}

// The step count covers the duration: a remainder of the duration takes a last, shorter step.
TEST_F(TransportTest, StepsCoverTheDuration) {
  struct Case {
    double duration, step;
    int steps;
    double end;
  };
  for (const Case& c : {Case{10.0, 10.0, 1, 10.0}, Case{100.0, 10.0, 10, 100.0}, Case{10.0, 3.0, 4, 10.0},
                        Case{0.3, 0.1, 3, 0.3}, Case{0.0, 0.0, 0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.duration << " by " << c.step);
    Store s;
    TransportSetup{s}.grid({0.0, 0.0}, 1.0, 1.0, 1, 1).time(c.duration, c.step);
    TransportRun run(s, run_.random);
    EXPECT_EQ(run.steps(), c.steps);
    int status = 0;
    double last = 0.0;
    while (run.advance(status)) {
      EXPECT_GT(run.time(), last);
      last = run.time();
    }
    EXPECT_EQ(run.step(), c.steps);
    EXPECT_NEAR(last, c.end, 1e-12);
    EXPECT_NEAR(run.endTime(), c.end, 1e-12);
  }
}

}  // namespace
}  // namespace tovel
