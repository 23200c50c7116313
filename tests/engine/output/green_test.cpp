// The Laplace inversion of the breakthrough curves against closed forms: without exchange
// (and with an exchange that acts as first-order decay) the transform exp(-X sqrt(s + c)) has
// the inverse X / (2 sqrt(pi t^3)) exp(-X^2/(4t) - c t); with the location's X and shift the
// breakthrough is the inverse Gaussian density of the travel time, of unit mass and mean tau.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "output/btc.h"
#include "output/green.h"

namespace tovel {
namespace {

constexpr double kPi = 3.141592653589793;

double Pulse(double X, double c, double t) {
  return X / (2.0 * std::sqrt(kPi * t * t * t)) * std::exp(-X * X / (4.0 * t) - c * t);
}

TEST(GreenTest, InversionMatchesTheClosedFormOverEveryOutputTime) {
  std::vector<std::complex<double>> nodes;
  struct Case {
    double X, shift, a, rateshift;
  };
  int compared = 0;
  for (const Case& c : {Case{0.5, 0.0, 0.0, 0.0}, Case{3.0, 0.1, 0.0, 0.0}, Case{30.0, 2.47, 0.0, 0.0},
                        Case{3.0, 0.1, 1e100, 0.0}, Case{3.0, 2.47, 1e100, 0.0}, Case{0.5, 0.1, 0.0, 0.05},
                        Case{9.0, 0.3, 0.0, 1e-3}}) {
    SCOPED_TRACE(testing::Message() << "X " << c.X << " shift " << c.shift << " a " << c.a << " rate shift "
                                    << c.rateshift);
    BreakthroughSettings d;
    d.X = c.X;
    d.shift = c.shift;
    d.a = c.a;
    d.rateshift = c.rateshift;
    // A very large a makes the exchange term the constant b (first-order decay).
    const double decay = c.shift + c.rateshift + (c.a > 0.0 ? d.b : 0.0);
    for (int i = 0; i < d.noutput; ++i) {
      const double t = BreakthroughTime(d, i);
      double f = 0.0;
      int status = -9;
      GREEN(f, t, d, nodes, status);
      const double exact = Pulse(c.X, decay, t);
      EXPECT_NEAR(f, exact, 1e-6 * exact + d.floor) << "t " << t;
      if (exact > 1e-8) ++compared;
    }
  }
  EXPECT_GT(compared, 3000) << "many times carry values well above the floor";
}

TEST(GreenTest, StatusTellsHowTheInversionEnded) {
  std::vector<std::complex<double>> nodes;
  BreakthroughSettings d;
  d.X = 3.0;
  d.shift = 0.1;
  d.a = 0.0;
  double f = 1.0;
  int status = 0;
  GREEN(f, -1.0, d, nodes, status);
  EXPECT_EQ(status, kGreenNegativeTime);
  EXPECT_EQ(f, 0.0);
  GREEN(f, 1.0, d, nodes, status);
  EXPECT_EQ(status, kGreenConverged);
  GREEN(f, 0.01, d, nodes, status);  // exp(-225): nothing arrives yet
  EXPECT_EQ(status, kGreenBelowFloor);
  EXPECT_LT(std::abs(f), d.floor);
  for (const int exponent : {2, 15}) {  // 4 nodes, or more than the table holds
    BreakthroughSettings bad = d;
    bad.nodeexponent = exponent;
    f = 1.0;
    GREEN(f, 1.0, bad, nodes, status);
    EXPECT_EQ(status, kGreenInvalidLimit);
    EXPECT_EQ(f, 0.0);
  }
  BreakthroughSettings coarse = d;
  coarse.nodeexponent = 3;
  coarse.digits = 15;  // cannot be met with 8 nodes
  GREEN(f, 1.0, coarse, nodes, status);
  EXPECT_EQ(status, kGreenNodeLimit);
}

// Without exchange a location of travel time tau gives the inverse Gaussian with Peclet
// number 2/0.45^2: unit mass and mean tau over the output times.
TEST(GreenTest, BreakthroughWithoutExchangeIsTheInverseGaussianOfTheTravelTime) {
  std::vector<std::complex<double>> nodes;
  for (const double tau : {1.0, 10.0, 100.0}) {
    SCOPED_TRACE(tau);
    BreakthroughSettings d;
    d.a = 0.0;
    const double beta = std::sqrt(2.0 / tau) / 0.45;
    double mass = 0.0, mean = 0.0, previousT = 0.0, previousC = 0.0;
    for (int i = 0; i < d.noutput; ++i) {
      const double t = BreakthroughTime(d, i);
      const double c = BreakthroughValue(d, tau, t, nodes);
      const double exact = beta * tau / (2.0 * std::sqrt(kPi * t * t * t)) *
                           std::exp(-(beta * tau - beta * t) * (beta * tau - beta * t) / (4.0 * t));
      EXPECT_NEAR(c, exact < 1e-99 ? 0.0 : exact, 1e-6 * exact + 150.0 * d.floor) << "t " << t;
      EXPECT_GE(c, 0.0);
      if (i > 0) {
        mass += 0.5 * (c + previousC) * (t - previousT);
        mean += 0.5 * (c * t + previousC * previousT) * (t - previousT);
      }
      previousT = t;
      previousC = c;
    }
    EXPECT_NEAR(mass, 1.0, 1e-4);
    EXPECT_NEAR(mean, tau, 1e-3 * tau);
  }
}

// With the default exchange the breakthrough is a curve without negative values that rises
// from zero, peaks and has released less than the whole pulse by the last output time.
TEST(GreenTest, BreakthroughWithExchangeIsNonNegativeAndBelowUnitMass) {
  std::vector<std::complex<double>> nodes;
  BreakthroughSettings d;
  double mass = 0.0, previousT = 0.0, previousC = 0.0;
  for (int i = 0; i < d.noutput; ++i) {
    const double t = BreakthroughTime(d, i);
    const double c = BreakthroughValue(d, 10.0, t, nodes);
    EXPECT_GE(c, 0.0);
    EXPECT_TRUE(c == 0.0 || c >= 1e-99);
    if (i > 0) mass += 0.5 * (c + previousC) * (t - previousT);
    previousT = t;
    previousC = c;
  }
  EXPECT_LT(BreakthroughValue(d, 10.0, 0.01, nodes), 1e-8) << "nothing has arrived yet";
  EXPECT_GT(mass, 0.01);
  EXPECT_LT(mass, 1.0);
}

TEST(GreenTest, OutputTimesRunFromAHundredthToTenThousand) {
  const BreakthroughSettings d;
  EXPECT_DOUBLE_EQ(BreakthroughTime(d, 0), 0.01);
  EXPECT_DOUBLE_EQ(BreakthroughTime(d, 200), 0.1);
  EXPECT_DOUBLE_EQ(BreakthroughTime(d, 400), 1.0);
  EXPECT_DOUBLE_EQ(BreakthroughTime(d, 1200), 10000.0);
  EXPECT_EQ(d.noutput, 1201);
}

}  // namespace
}  // namespace tovel
