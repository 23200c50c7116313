// The particle step against flows whose paths are known in closed form: uniform flow, a lone
// well (forward and in reverse), the capture zone of a well in uniform flow, the spread of a
// random walk; the sink-line and closed-string tests.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "base/random.h"
#include "base/status.h"
#include "modelfixture.h"
#include "output/move.h"
#include "trackfixture.h"

namespace tovel {
namespace {

using trackfixture::ConfinedFlow;
using trackfixture::kPi;

class MoveTest : public testing::Test {
 protected:
  // Moves p over the spans with the field's step bounds; returns the captured flag.
  int Move(ParticleField& field, MovingParticle& p, const std::vector<double>& spans, double direction = 1.0,
           double D = 0.0) {
    MoveSettings settings{field.L / 100.0, field.L, D, direction};
    int captured = 0;
    for (const double T : spans) {
      int status = 0;
      MOVE(field, settings, T, p, random_, seed_, captured, status);
      EXPECT_EQ(status, kSuccess);
      if (captured) break;
    }
    return captured;
  }
  RANDOMSTATE random_;  // the generators of a fresh run
  int seed_ = 12345;
};

TEST_F(MoveTest, ParticleInUniformFlowMovesAlongTheFlowAtThePoreVelocity) {
  ConfinedFlow flow;
  flow.Q0 = {0.3, -0.2};
  Store s;
  flow.apply(s);
  ParticleField field(s);
  EXPECT_EQ(field.L, 1.0);  // no elements: the length of an empty model
  for (const double direction : {1.0, -1.0}) {
    SCOPED_TRACE(direction);
    MovingParticle p;
    p.x = 3.0;
    p.y = 4.0;
    const std::vector<double> spans{7.5, 7.5, 30.0, 0.25};
    ASSERT_EQ(Move(field, p, spans, direction), 0);
    const complex expected = complex(3.0, 4.0) + direction * flow.velocity() * 45.25;
    EXPECT_NEAR(p.x, expected.real(), 1e-12 * std::abs(expected));
    EXPECT_NEAR(p.y, expected.imag(), 1e-12 * std::abs(expected));
    EXPECT_NEAR(p.elapsed, 45.25, 1e-12);
    // The reported velocity is that of the flow, whatever the direction.
    EXPECT_NEAR(p.vx, flow.velocity().real(), 1e-15);
    EXPECT_NEAR(p.vy, flow.velocity().imag(), 1e-15);
  }
}

// A particle released at r0 from a lone well reaches it in t = pi n H (r0^2 - rw^2)/|Q|:
// forward into a pumping well, in reverse into an injection well. A particle tracked in
// reverse from a pumping well moves away from it: r^2 = r0^2 + |Q| t/(pi n H).
TEST_F(MoveTest, ParticleReachesALoneWellInTheTravelTimeOfTheClosedForm) {
  const ConfinedFlow flow;
  const double rw = 0.1, r0 = 5.0, Q = 100.0;
  const double t = flow.wellTime(Q, r0, rw);
  struct Case {
    double Q, direction;
    bool captured;
  };
  for (const Case& c : {Case{Q, 1.0, true}, Case{-Q, -1.0, true}, Case{Q, -1.0, false}, Case{-Q, 1.0, false}}) {
    SCOPED_TRACE(testing::Message() << "Q " << c.Q << " direction " << c.direction);
    Store s;
    flow.apply(s);
    modelfixture::Builder{s}.well({10.0, -3.0}, c.Q, rw);
    ParticleField field(s);
    EXPECT_NEAR(field.L, 2.0 * rw / 100.0, 1e-15);
    MovingParticle p;
    const complex start = complex(10.0, -3.0) + std::polar(r0, 0.7);
    p.x = start.real();
    p.y = start.imag();
    const int captured = Move(field, p, {0.5 * t, 0.75 * t}, c.direction);
    const double r = std::abs(complex(p.x, p.y) - complex(10.0, -3.0));
    if (c.captured) {
      ASSERT_EQ(captured, 1);
      EXPECT_NEAR(p.elapsed, t, 1e-4 * t);
      EXPECT_GE(r, rw);  // held at the start of the sub-step that reached the well
      EXPECT_LT(r, rw + field.L);
      EXPECT_NEAR(std::arg(complex(p.x, p.y) - complex(10.0, -3.0)), 0.7, 1e-6);  // radial path
    } else {
      ASSERT_EQ(captured, 0);
      EXPECT_NEAR(r * r, r0 * r0 + Q * 1.25 * t / (kPi * flow.n * flow.H), 1e-8 * r * r);
      EXPECT_NEAR(p.elapsed, 1.25 * t, 1e-12 * t);
    }
  }
}

// Uniform flow Q0 along x past a pumping well at the origin: the dividing streamline
// -Q0 y + Q/(2 pi) theta = 0 bounds the capture zone, Q/(2 Q0) wide on either side far
// upstream, with the stagnation point at Q/(2 pi Q0) downstream.
TEST_F(MoveTest, ParticlesInsideTheCaptureZoneOfAWellInUniformFlowAreCaptured) {
  ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  const double Q = 200.0, x0 = -300.0;
  // The envelope's half-width at x0.
  double y = Q / (2.0 * flow.Q0.real());
  for (int k = 0; k < 100; ++k) y = Q * std::atan2(y, x0) / (2.0 * kPi * flow.Q0.real());
  Store s;
  flow.apply(s);
  modelfixture::Builder{s}.well({0.0, 0.0}, Q, 0.3);
  ParticleField field(s);
  for (const double side : {1.0, -1.0}) {
    for (const double fraction : {0.9, 1.1}) {
      SCOPED_TRACE(testing::Message() << "side " << side << " fraction " << fraction);
      MovingParticle p;
      p.x = x0;
      p.y = side * fraction * y;
      const int captured = Move(field, p, std::vector<double>(20, 500.0));
      if (fraction < 1.0) {
        EXPECT_EQ(captured, 1);
        EXPECT_LT(std::hypot(p.x, p.y), 0.3 + field.L);
      } else {
        EXPECT_EQ(captured, 0);
        EXPECT_GT(p.x, 1000.0);  // gone past the well
        EXPECT_GT(side * p.y, 0.0);
      }
    }
  }
}

// Many particles in uniform flow: the random walk spreads them with variance 2 D t in x and
// in y about the advected start, uncorrelated.
TEST_F(MoveTest, RandomWalkSpreadsParticlesWithVarianceTwoDt) {
  ConfinedFlow flow;
  flow.Q0 = {1.0, 0.5};
  Store s;
  flow.apply(s);
  ParticleField field(s);
  const double D = 0.5, t = 100.0;
  const int N = 4000;
  for (const int seed : {12345, 1}) {  // the run-time generator and the engine's own family
    SCOPED_TRACE(seed);
    random_ = RANDOMSTATE{};
    seed_ = seed;
    double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (int i = 0; i < N; ++i) {
      MovingParticle p;
      ASSERT_EQ(Move(field, p, {40.0, 60.0}, 1.0, D), 0);
      const complex e = complex(p.x, p.y) - flow.velocity() * t;
      sx += e.real();
      sy += e.imag();
      sxx += e.real() * e.real();
      syy += e.imag() * e.imag();
      sxy += e.real() * e.imag();
    }
    const double mx = sx / N, my = sy / N;
    const double vx = sxx / N - mx * mx, vy = syy / N - my * my, cxy = sxy / N - mx * my;
    const double variance = 2.0 * D * t;
    const double se = std::sqrt(variance / N);
    EXPECT_NEAR(mx, 0.0, 4.0 * se);
    EXPECT_NEAR(my, 0.0, 4.0 * se);
    EXPECT_NEAR(vx, variance, 0.07 * variance);
    EXPECT_NEAR(vy, variance, 0.07 * variance);
    EXPECT_NEAR(cxy, 0.0, 0.07 * variance);
  }
}

// Two uniforms are drawn for every accepted sub-step, also without diffusivity and over a
// span of zero, so that later particles see the same sequence whatever D is.
TEST_F(MoveTest, EverySubStepDrawsTwoUniformsWhateverTheDiffusivity) {
  ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  Store s;
  flow.apply(s);
  ParticleField field(s);
  std::vector<double> next;
  for (const double D : {0.0, 2.0}) {
    random_ = RANDOMSTATE{};
    seed_ = 777;
    MovingParticle p;
    Move(field, p, {50.0}, 1.0, D);
    int status = 0;
    next.push_back(RAN1(random_, seed_, status));
  }
  EXPECT_EQ(next[0], next[1]);

  // A span of zero: no displacement, and exactly two numbers drawn.
  random_ = RANDOMSTATE{};
  seed_ = 777;
  MovingParticle p;
  p.x = 1.0;
  p.y = 2.0;
  Move(field, p, {0.0}, 1.0, 2.0);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(p.elapsed, 0.0);
  int status = 0;
  const double third = RAN1(random_, seed_, status);
  random_ = RANDOMSTATE{};
  int fresh = 777;
  RAN1(random_, fresh, status);
  RAN1(random_, fresh, status);
  EXPECT_EQ(third, RAN1(random_, fresh, status));
  // The span after it still moves the particle.
  ASSERT_EQ(Move(field, p, {10.0}, 1.0, 0.0), 0);
  EXPECT_NEAR(p.x, 1.0 + flow.velocity().real() * 10.0, 1e-12);
}

TEST_F(MoveTest, RandomNumberErrorEndsTheStepWithItsStatus) {
  ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  Store s;
  flow.apply(s);
  ParticleField field(s);
  MovingParticle p;
  int seed = -5, captured = 0, status = 0;
  MOVE(field, MoveSettings{0.01, 1.0, 0.0, 1.0}, 10.0, p, random_, seed, captured, status);
  EXPECT_EQ(status, kRandomError);
  EXPECT_EQ(captured, 0);
  EXPECT_EQ(p.x, 0.0);
}

// A line sink across uniform flow takes q0 + sigma/2 from upstream and gives q0 - sigma/2 on
// downstream: with sigma/2 > q0 water flows in from both sides and the weak-sink rule
// captures; a weaker sink lets the flow pass. AQUIFERTOP captures at every near element.
TEST_F(MoveTest, SinkLineTestCapturesWhereWaterFlowsInFromBothSides) {
  testing_support::ScratchFolder folder;
  struct Case {
    double sigma;
    bool aquifertop;
    double direction;
    bool captures;
  };
  for (const Case& c : {Case{3.0, false, 1.0, true}, Case{1.0, false, 1.0, false}, Case{1.0, true, 1.0, true},
                        Case{3.0, false, -1.0, false}, Case{-3.0, false, -1.0, true}, Case{-3.0, false, 1.0, false}}) {
    SCOPED_TRACE(testing::Message() << "sigma " << c.sigma << " aquifertop " << c.aquifertop << " d " << c.direction);
    Store s;
    const std::string text = std::string("BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM 1 0\n") +
                             "REFERENCEPOINT 5000 0 2000\nSOLVEONLY\n" + (c.aquifertop ? "AQUIFERTOP\n" : "") +
                             "EXTRACTION line\n 0 -50 " + std::to_string(c.sigma) + "\n 0 50 " +
                             std::to_string(c.sigma) + "\n&\nENDINPUT\n";
    RunState run;
    ASSERT_EQ(trackfixture::ReadAndSolve(s, run, text), kSuccess);
    ParticleField field(s);
    ASSERT_EQ(field.sinkLines.size(), 1u);
    EXPECT_EQ(SinkLineCaptures(field, {0.5, 10.0}, c.direction), c.captures);
    EXPECT_EQ(SinkLineCaptures(field, {-0.5, -20.0}, c.direction), c.captures);
    EXPECT_FALSE(SinkLineCaptures(field, {1.5, 10.0}, c.direction));   // beyond 0.01 lengths
    EXPECT_FALSE(SinkLineCaptures(field, {0.0, 50.5}, c.direction));   // beyond the end
    EXPECT_FALSE(SinkLineCaptures(field, {0.0, -50.0}, c.direction));  // on the end point
  }
}

TEST_F(MoveTest, ClosedStringTestCapturesInsideHeadAndRiverStringsOfEitherDirection) {
  Store s;
  modelfixture::Builder b{s};
  b.string(kHead, modelfixture::Square({0.0, 0.0}, 10.0, true), true);
  b.string(kRiver, modelfixture::Square({20.0, 0.0}, 10.0, false), true);
  b.string(kExtraction, modelfixture::Square({40.0, 0.0}, 10.0), true);  // not a capturing closed string
  b.string(kHead, {{0.0, 20.0}, {10.0, 20.0}, {10.0, 30.0}}, false);    // open
  ParticleField field(s);
  EXPECT_EQ(field.closedStrings, (std::vector<int>{1, 2}));
  EXPECT_TRUE(InsideClosedString(field, {5.0, 5.0}));
  EXPECT_TRUE(InsideClosedString(field, {21.0, 9.0}));
  EXPECT_FALSE(InsideClosedString(field, {45.0, 5.0}));
  EXPECT_FALSE(InsideClosedString(field, {15.0, 5.0}));
  EXPECT_FALSE(InsideClosedString(field, {9.0, 21.0}));
}

}  // namespace
}  // namespace tovel
