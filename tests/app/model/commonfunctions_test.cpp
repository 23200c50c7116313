#include "model/modCommonFunctions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/state.h"
#include "platform/vbruntime.h"

namespace korvane {
namespace {

using namespace modCommonFunctions;

TEST(CommonFunctions, RoundToCoordFormatCarriesTheDisplayPrecision) {
  State st;
  EXPECT_EQ(RoundToCoordFormat(st, 3.0), 3.0);
  EXPECT_EQ(RoundToCoordFormat(st, 1234.56789), 1234.5679);
  EXPECT_EQ(RoundToCoordFormat(st, 10.0 / 3.0), 3.3333);
  EXPECT_EQ(RoundToCoordFormat(st, -0.00005), -0.0001);
  EXPECT_EQ(RoundToCoordFormat(st, 123456789.123449), 123456789.1234);
  // Rounding twice gives the same value.
  const double once = RoundToCoordFormat(st, 2.0 / 7.0);
  EXPECT_EQ(RoundToCoordFormat(st, once), once);
  st.formats.CoordinateFormat = "0.0#";
  EXPECT_EQ(RoundToCoordFormat(st, 2.456), 2.46);
  EXPECT_EQ(RoundToShortFormat(st, 2.456), 2.46);
}

TEST(CommonFunctions, MinAndMaxBreakTiesByArgument) {
  EXPECT_EQ(MinOf(1.0, 2.0), 1.0);
  EXPECT_EQ(MaxOf(1.0, 2.0), 2.0);
  // Signed zeros tell the arguments of a tie apart: MinOf returns the second, MaxOf the first.
  EXPECT_TRUE(std::signbit(MinOf(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(MaxOf(0.0, -0.0)));
}

TEST(CommonFunctions, AnglesHaveFixedValuesAtTheirEdges) {
  struct Case {
    double value, expected;
  };
  for (const Case& c : {Case{ArcCos(1.0), 0.0}, {ArcCos(1.0000000001), 0.0}, {ArcCos(-1.0), kPi},
                       {ArcCos(-1.5), kPi}, {ArcCos(0.5), std::acos(0.5)}, {ArcCos(0.0), std::acos(0.0)},
                       {ArcSin(-1.0), -kPi / 2.0}, {ArcSin(1.0), kPi / 2.0}, {ArcSin(0.5), std::asin(0.5)},
                       {ArcTan2(0.0, 5.0), kPi / 2.0}, {ArcTan2(0.0, -5.0), -kPi / 2.0},
                       {ArcTan2(-2.0, 0.0), kPi}, {ArcTan2(0.0, 0.0), 0.0},
                       {ArcTan2(1.0, 1.0), std::atan(1.0)},
                       {ArcTan2(-1.0, 1.0), std::atan(-1.0) + kPi},
                       {ArcTan2(-1.0, -1.0), std::atan(1.0) - kPi}}) {
    EXPECT_NEAR(c.value, c.expected, 1e-14);
  }
}

Matrix2D MatrixOf(std::initializer_list<std::initializer_list<double>> rows) {
  Matrix2D A(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
  int i = 0;
  for (const auto& row : rows) {
    int j = 0;
    for (double v : row) A(i, j++) = v;
    ++i;
  }
  return A;
}

TEST(CommonFunctions, GaussEliminationSolvesRegularSystems) {
  Matrix2D A = MatrixOf({{0, 1}, {1, 0}});
  std::vector<double> b{2, 3}, x(2, -1.0);
  EXPECT_TRUE(GaussElimination(A, b, x, 2));
  EXPECT_DOUBLE_EQ(x[0], 3.0);
  EXPECT_DOUBLE_EQ(x[1], 2.0);

  // A 3 x 3 system with the solution (1, -2, 3).
  Matrix2D B = MatrixOf({{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}});
  std::vector<double> c{2 * 1 + 1 * -2 - 1 * 3, -3 * 1 - 1 * -2 + 2 * 3, -2 * 1 + 1 * -2 + 2 * 3};
  std::vector<double> y(3);
  EXPECT_TRUE(GaussElimination(B, c, y, 3));
  EXPECT_NEAR(y[0], 1.0, 1e-12);
  EXPECT_NEAR(y[1], -2.0, 1e-12);
  EXPECT_NEAR(y[2], 3.0, 1e-12);
}

TEST(CommonFunctions, GaussEliminationRefusesSingularSystems) {
  // Dependent rows: a zero diagonal remains.
  Matrix2D A = MatrixOf({{1, 2}, {2, 4}});
  std::vector<double> b{1, 2}, x{7, 7};
  EXPECT_FALSE(GaussElimination(A, b, x, 2));

  // A zero pivot column: false at once, x untouched.
  Matrix2D Z = MatrixOf({{0, 1, 0}, {0, 2, 0}, {0, 0, 1}});
  std::vector<double> bz{1, 1, 1}, xz{7, 7, 7};
  EXPECT_FALSE(GaussElimination(Z, bz, xz, 3));
  EXPECT_EQ(xz, (std::vector<double>{7, 7, 7}));

  // A diagonal of 1e-8 after elimination: false, x zero up to that row.
  Matrix2D S = MatrixOf({{1, 0, 0}, {0, 1e-8, 0}, {0, 0, 1}});
  std::vector<double> bs{1, 1, 1}, xs{7, 7, 7};
  EXPECT_FALSE(GaussElimination(S, bs, xs, 3));
  EXPECT_EQ(xs, (std::vector<double>{0, 0, 7}));
}

TEST(CommonFunctions, MatrixSubscriptsAreChecked) {
  Matrix2D A(2, 3);
  EXPECT_THROW(A(2, 0), vb::VbError);
  EXPECT_THROW(A(0, 3), vb::VbError);
  EXPECT_THROW(A(-1, 0), vb::VbError);
  std::vector<double> b(1), x(1);
  EXPECT_THROW(GaussElimination(A, b, x, 2), vb::VbError);
}

}  // namespace
}  // namespace korvane
