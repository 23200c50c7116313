#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "output/distance.h"

namespace tovel {
namespace {

struct Expected {
  const char* name;
  complex p;
  int endflag;
  complex foot;
  double distance;
};

TEST(DistanceTest, NearestPointOfAnElement) {
  const complex z1(2.0, 1.0), z2(6.0, 4.0);  // length 5
  for (const Expected& c : {
           Expected{"level with the middle", {4.0 - 1.5, 2.5 + 2.0}, 0, {4.0, 2.5}, 2.5},
           Expected{"level with a quarter, right side", {3.0 + 0.6, 1.75 - 0.8}, 0, {3.0, 1.75}, 1.0},
           Expected{"beyond z2", {10.0, 7.0}, 1, z2, 5.0},
           Expected{"beyond z1", {2.0, -2.0}, 1, z1, 3.0},
           Expected{"on z1", z1, 1, z1, 0.0},
           Expected{"within 1e-10 of z2", z2 + complex(5e-11, 0.0), 1, z2, 0.0},
           Expected{"on the element", {4.4, 2.8}, 0, {4.4, 2.8}, 0.0},
           Expected{"on the extension beyond z2", {10.0, 7.0}, 1, z2, 5.0},
       }) {
    SCOPED_TRACE(c.name);
    int endflag = -1;
    complex foot;
    double distance = -1.0;
    DISTANCE(c.p, z1, z2, endflag, foot, distance);
    EXPECT_EQ(endflag, c.endflag);
    EXPECT_NEAR(distance, c.distance, 1e-7);
    EXPECT_NEAR(std::abs(foot - c.foot), 0.0, 1e-7);
  }
}

// Points on the line through an element: rounding carries the cosines of the triangle just
// outside [-1, 1], which must not give a distance that is no number. (The angles of a flat
// triangle come from arc cosines near 1, good to about 1e-8: so are the distances.)
TEST(DistanceTest, PointsOnTheLineThroughTheElementGiveTheEndRules) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1000.0, 1000.0), s(-1.0, 2.0);
  int outside = 0;  // cosines that rounding put beyond 1 in magnitude
  for (int k = 0; k < 20000; ++k) {
    const complex z1(u(rng), u(rng)), z2(u(rng), u(rng));
    const double t = s(rng);
    const complex p = z1 + t * (z2 - z1);
    const double d1 = std::abs(p - z1), d2 = std::abs(p - z2), L = std::abs(z2 - z1);
    const double c2 = (d2 * d2 + L * L - d1 * d1) * 0.5 / d2 / L, c1 = (d1 * d1 + L * L - d2 * d2) * 0.5 / d1 / L;
    if (std::abs(c1) > 1.0 || std::abs(c2) > 1.0) ++outside;
    int endflag = -1;
    complex foot;
    double distance = 0.0;
    DISTANCE(p, z1, z2, endflag, foot, distance);
    ASSERT_TRUE(std::isfinite(distance) && std::isfinite(foot.real()) && std::isfinite(foot.imag())) << k;
    if (t > 1e-6 && t < 1.0 - 1e-6) {
      EXPECT_EQ(endflag, 0) << k;
      EXPECT_LT(distance, 1e-7 * L) << k;
      EXPECT_LT(std::abs(foot - p), 1e-7 * L) << k;
    } else if (t < -1e-6 || t > 1.0 + 1e-6) {
      EXPECT_EQ(endflag, 1) << k;
      EXPECT_NEAR(distance, std::min(d1, d2), 1e-9 * L) << k;
    }
  }
  EXPECT_GT(outside, 100);  // the case the clamp is for does occur
}

TEST(DistanceTest, ElementWithoutLengthIsItsEndPoint) {
  int endflag = 0;
  complex foot;
  double distance = 0.0;
  DISTANCE({3.0, 4.0}, {0.0, 0.0}, {0.0, 0.0}, endflag, foot, distance);
  EXPECT_EQ(endflag, 1);
  EXPECT_EQ(distance, 5.0);
  EXPECT_EQ(foot, complex(0.0, 0.0));
}

}  // namespace
}  // namespace tovel
