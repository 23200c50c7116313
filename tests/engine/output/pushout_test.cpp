// Particles round elements without conductivity (an impermeable circle, ellipse and polygon in
// uniform flow): they keep to their streamlines round the element, the push-outs keep them
// out of it even when their sub-steps jump into it, and a particle inside stays where it is
// with a defined velocity of zero.
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/runio.h"
#include "base/status.h"
#include "output/move.h"
#include "scratch.h"
#include "trackfixture.h"

namespace tovel {
namespace {

const std::string kFlow =
    "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM 1 0\nREFERENCEPOINT 2000 0 60\nSOLVEONLY\n";
const complex kCentre(10.0, 5.0);
constexpr double kR = 8.0;

std::string Polygon() {
  std::string text = "INHOMOGENEITY p\n 0\n";
  for (int k = 0; k < 24; ++k) {
    const complex v = kCentre + std::polar(kR, 2.0 * 3.141592653589793 * (k + 0.5) / 24);
    text += " " + std::to_string(v.real()) + " " + std::to_string(v.imag()) + "\n";
  }
  return text + "& 3\n";
}

struct Case {
  const char* name;
  std::string element;
};

const std::vector<Case> kCases{
    {"circle", "CIRCULARINHOMOGENEITY c\n 10 5 0 8\n& 3\n"},
    {"ellipse", "ELLIPTICALINHOMOGENEITY e\n 10 5 0 8 5 20\n& 3\n"},
    {"polygon", Polygon()},
};

class PushOutTest : public trackfixture::TrackingTest {
 protected:
  // The solved model of the case and the field of its particles.
  void Solve(const Case& c) {
    ASSERT_EQ(trackfixture::ReadAndSolve(store_, run_, kFlow + c.element + "ENDINPUT\n"), kSuccess);
    field_ = std::make_unique<ParticleField>(store_);
  }
  PointEval At(complex z) {
    EVALMASK mask;
    PointEval e;
    OMEGAW(store_, z, mask, e);
    return e;
  }
  Store store_;
  std::unique_ptr<ParticleField> field_;
};

TEST_F(PushOutTest, ParticlesGoRoundElementsWithoutConductivityOnTheirStreamlines) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Solve(c);
    ParticleField& field = *field_;
    const MoveSettings settings{field.L / 100.0, field.L, 0.0, 1.0};
    for (const double offset : {0.02, 0.4, -0.6, 1.5}) {
      SCOPED_TRACE(offset);
      MovingParticle p;
      p.x = kCentre.real() - 5.0 * kR;
      p.y = kCentre.imag() + offset * kR;
      const double psi0 = At({p.x, p.y}).omega.imag();
      int seed = 12345;
      for (int span = 0; span < 30; ++span) {
        int captured = 0, status = 0;
        MOVE(field, settings, 100.0, p, run_.random, seed, captured, status);
        ASSERT_EQ(captured, 0);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GT(At({p.x, p.y}).K, 1.0) << "inside after span " << span;
      }
      EXPECT_GT(p.x, kCentre.real() + 3.0 * kR);  // gone past the element
      if (std::abs(offset) > 0.1) {
        EXPECT_NEAR(At({p.x, p.y}).omega.imag(), psi0, 1e-3 * kR);
      }
    }
  }
}

// The random walk throws particles into the element; the push-outs bring each back out
// (inside it would have no velocity, and only the walk could take it out again).
TEST_F(PushOutTest, PushOutsKeepRandomWalkersOut) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Solve(c);
    ParticleField& field = *field_;
    const MoveSettings settings{field.L / 100.0, field.L, 0.02, 1.0};
    int seed = 12345, inside = 0;
    for (const double offset : {0.1, 0.3, -0.5}) {
      MovingParticle p;
      p.x = kCentre.real() - 2.0 * kR;
      p.y = kCentre.imag() + offset * kR;
      for (int span = 0; span < 100; ++span) {
        int captured = 0, status = 0;
        MOVE(field, settings, 10.0, p, run_.random, seed, captured, status);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        if (!(At({p.x, p.y}).K > 1.0)) ++inside;
      }
    }
    EXPECT_EQ(inside, 0);
  }
}

TEST_F(PushOutTest, ParticleInsideStaysWithAVelocityOfZero) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Solve(c);
    ParticleField& field = *field_;
    MovingParticle p;
    p.x = kCentre.real() + 1.0;
    p.y = kCentre.imag() - 0.5;
    p.vx = p.vy = 7.0;
    int seed = 12345, captured = 0, status = 0;
    MOVE(field, MoveSettings{field.L / 100.0, field.L, 0.0, 1.0}, 25.0, p, run_.random, seed, captured, status);
    EXPECT_EQ(status, kSuccess);
    EXPECT_EQ(captured, 0);
    EXPECT_EQ(p.x, kCentre.real() + 1.0);
    EXPECT_EQ(p.y, kCentre.imag() - 0.5);
    EXPECT_EQ(p.vx, 0.0);
    EXPECT_EQ(p.vy, 0.0);
    EXPECT_DOUBLE_EQ(p.elapsed, 25.0);
  }
}

}  // namespace
}  // namespace tovel
