#include <gtest/gtest.h>

#include "elementcheck.h"
#include "elements/uniform.h"
#include "elements/well.h"

namespace tovel {
namespace {

using elementcheck::kPi;
using elementcheck::Value;

Value Well(complex z, complex zw, complex zref, double Q, double rw, int* insideOut = nullptr) {
  Value v;
  int inside = 0;
  OW_WELL(z, zw, zref, Q, rw, -1, -1, v.omega, v.W, inside);
  if (insideOut) *insideOut = inside;
  return v;
}

TEST(WellTest, PotentialIsTheLogarithmOfTheDistance) {
  const complex zw(3.0, -2.0), zref(-5.0, 4.0);
  const double Q = 17.5;
  const double dref = std::abs(zw - zref);
  for (const double r : {0.2, 1.0, 2.5, 40.0, 1e4}) {
    for (const double theta : {0.0, 1.0, 2.5, -3.0, kPi}) {
      const complex z = zw + std::polar(r, theta);
      const Value v = Well(z, zw, zref, Q, 0.1);
      EXPECT_NEAR(v.omega.real(), Q / (2 * kPi) * std::log(r / dref), 1e-13 * Q);
      EXPECT_NEAR(v.omega.imag(), Q / (2 * kPi) * theta, 1e-12 * Q);
      EXPECT_LT(std::abs(v.W + Q / (2 * kPi) / (z - zw)), 1e-14 * Q / r);
    }
  }
  // Zero at the reference point (its distance normalises the logarithm).
  EXPECT_NEAR(Well(zref, zw, zref, Q, 0.1).omega.real(), 0.0, 1e-14);
}

TEST(WellTest, UnitWellAtUnitDistance) {
  const complex zw(1.0, 1.0), zref(1.0, 2.0);
  for (const complex z : {complex(2.0, 1.0), complex(1.0, 0.0), complex(1.6, 1.8)}) {
    const Value v = Well(z, zw, zref, 2 * kPi, 0.01);
    EXPECT_NEAR(v.omega.real(), 0.0, 1e-15);
    EXPECT_LT(std::abs(v.W + 1.0 / (z - zw)), 1e-15);
  }
}

TEST(WellTest, InsideTheRadiusTheScreenValuesHold) {
  const complex zw(0.0, 0.0), zref(10.0, 0.0);
  const double Q = 3.0, rw = 0.5;
  int inside = 0;
  // At the centre: the point zw + i rw of the screen.
  const Value centre = Well(zw, zw, zref, Q, rw, &inside);
  const Value top = Well(zw + complex(0.0, rw), zw, zref, Q, rw);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(centre.omega, top.omega);
  EXPECT_EQ(centre.W, top.W);
  // Within the radius: the nearest screen point.
  const Value within = Well(complex(0.1, -0.2), zw, zref, Q, rw, &inside);
  const Value screen = Well(rw * complex(0.1, -0.2) / std::abs(complex(0.1, -0.2)), zw, zref, Q, rw);
  EXPECT_EQ(inside, 1);
  EXPECT_NEAR(within.omega.real(), Q / (2 * kPi) * std::log(rw / 10.0), 1e-14);
  EXPECT_LT(std::abs(within.omega - screen.omega), 1e-14);
  // Outside the radius the flag keeps what the caller put in it.
  int flag = 7;
  complex omega, W;
  OW_WELL(complex(0.6, 0.0), zw, zref, Q, rw, -1, -1, omega, W, flag);
  EXPECT_EQ(flag, 7);
  // A radius below 1e-5 counts as 1e-5.
  const Value tiny = Well(zw, zw, zref, Q, 1e-9);
  EXPECT_NEAR(tiny.omega.real(), Q / (2 * kPi) * std::log(1e-5 / 10.0), 1e-13);
}

TEST(WellTest, OnlyWantedOutputsAreWritten) {
  const complex marker(5.0, 5.0);
  complex omega = marker, W = marker;
  int inside = 0;
  OW_WELL({2.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}, 1.0, 0.1, 0, -1, omega, W, inside);
  EXPECT_EQ(omega, marker);
  EXPECT_NE(W, marker);
  W = marker;
  OW_WELL({2.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}, 1.0, 0.1, -1, 0, omega, W, inside);
  EXPECT_NE(omega, marker);
  EXPECT_EQ(W, marker);
}

TEST(WellTest, DischargeAndLaplacian) {
  const complex zw(2.0, 2.0), zref(0.0, 0.0);
  const auto field = [&](complex z) { return Well(z, zw, zref, -4.0, 0.2); };
  std::mt19937_64 rng(31);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int p = 0; p < 30; ++p) {
    const double r = std::pow(10.0, 2.0 * u(rng)) + 0.25;
    const complex z = zw + std::polar(r, kPi * u(rng) * 0.95);
    elementcheck::ExpectDischargeIsMinusDerivative(field, z, 1e-3 * r);
    elementcheck::ExpectHarmonic(field, z, 1e-2 * r, r);
  }
}

TEST(UniformFlowTest, IsLinearWithZeroAtTheReferencePoint) {
  const complex Q0(2.0, -0.5), zref(3.0, 4.0);
  complex omega, W;
  OW_UNIFORM(zref, Q0, zref, -1, -1, omega, W);
  EXPECT_EQ(omega, complex(0.0, 0.0));
  for (const complex z : {complex(0.0, 0.0), complex(-7.0, 2.5), complex(100.0, -30.0)}) {
    OW_UNIFORM(z, Q0, zref, -1, -1, omega, W);
    const double dx = z.real() - zref.real(), dy = z.imag() - zref.imag();
    EXPECT_NEAR(omega.real(), -(Q0.real() * dx + Q0.imag() * dy), 1e-12);
    EXPECT_NEAR(omega.imag(), Q0.imag() * dx - Q0.real() * dy, 1e-12);
    EXPECT_EQ(W, complex(Q0.real(), -Q0.imag()));
  }
  const complex marker(1.0, 1.0);
  omega = W = marker;
  OW_UNIFORM({1.0, 1.0}, Q0, zref, 0, 0, omega, W);
  EXPECT_EQ(omega, marker);
  EXPECT_EQ(W, marker);
  const auto field = [&](complex z) {
    Value v;
    OW_UNIFORM(z, Q0, zref, -1, -1, v.omega, v.W);
    return v;
  };
  elementcheck::ExpectDischargeIsMinusDerivative(field, {5.0, -3.0}, 0.1);
  elementcheck::ExpectHarmonic(field, {5.0, -3.0}, 0.1, 1.0);
}

}  // namespace
}  // namespace tovel
