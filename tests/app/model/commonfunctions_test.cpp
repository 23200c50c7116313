/*
 * Pins down the shared helpers for rounding to display formats, angles, linear systems, text and
 * check boxes, and sorting, with emphasis on their edges: ties, signed zeros, singular matrices,
 * counts beyond an array and text that is no number. Most tests call one helper directly with
 * literal values; the solver and the sorts also run over random systems and full sets of
 * permutations. Where a helper reports to the user, TestState records the dialogs, so a test can
 * check both the result and the messages shown. The coordinate box tests share a fixture with a
 * small model and view.
 */
#include "common/modCommonFunctions.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fakecontrols.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElementsExtents.h"
#include "platform/vbruntime.h"
#include "state/state.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modCommonFunctions;

TEST(CommonFunctions, RoundToCoordFormatCarriesTheDisplayPrecision) {
  State st;
  EXPECT_EQ(RoundToCoordFormat(st, 3.0), 3.0);
  EXPECT_EQ(RoundToCoordFormat(st, 1234.56789), 1234.5679);
  EXPECT_EQ(RoundToCoordFormat(st, 10.0 / 3.0), 3.3333);
  // A half goes away from zero, so -0.00005 becomes -0.0001 and not 0.
  EXPECT_EQ(RoundToCoordFormat(st, -0.00005), -0.0001);
  EXPECT_EQ(RoundToCoordFormat(st, 123456789.123449), 123456789.1234);
  // Rounding twice gives the same value.
  const double once = RoundToCoordFormat(st, 2.0 / 7.0);
  EXPECT_EQ(RoundToCoordFormat(st, once), once);
  st.formats.CoordinateFormat = "0.0#";
  EXPECT_EQ(RoundToCoordFormat(st, 2.456), 2.46);
  EXPECT_EQ(RoundToShortFormat(st, 2.456), 2.46);
}

// The formats' pictures are read once and kept per thread: a format changed to a text of the
// same length, or one long enough not to be kept, and threads rounding to different formats at
// the same time all round as the picture's text does.
TEST(CommonFunctions, RoundingFollowsTheFormatsOnEveryThread) {
  // The list mixes values that need no rounding, exact halves such as 0.125 and -2.5, and
  // 99999.99995, whose rounding can carry through all its digits.
  const std::vector<double> values = {3.0, 1234.56789, 10.0 / 3.0, -0.00005, 2.456, 0.125, -2.5, 99999.99995};
  const auto expectRoundsAs = [&](const State& st) {
    for (const double x : values) {
      ASSERT_EQ(RoundToCoordFormat(st, x), vb::RoundToPicture(x, st.formats.CoordinateFormat))
          << x << " in " << st.formats.CoordinateFormat;
      ASSERT_EQ(RoundToShortFormat(st, x), vb::RoundToPicture(x, st.formats.ShortFormat))
          << x << " in " << st.formats.ShortFormat;
    }
  };
  State st;
  // "0.0###" and "00.0##" have the same length, so a kept picture recognised by length alone would
  // give the wrong rounding. Coming back to the first format after the long one checks that
  // nothing stale is used.
  for (const char* coordinates : {"0.0###", "00.0##", "0.0###", "0.000000000000000000000000000000000#", "0.0###"}) {
    st.formats.CoordinateFormat = coordinates;
    expectRoundsAs(st);
  }
  st.formats.ShortFormat = "#0.00";
  expectRoundsAs(st);

  const std::vector<std::pair<std::string, std::string>> formats = {
      {"0.0###", "0.0#"}, {"0.00", "0"}, {"0.0", "0.000"}, {"00.0##", "#0.0"}};
  std::vector<std::thread> threads;
  // Each thread writes only its own element, so no lock is needed, and the counts are read only
  // after the joins.
  std::vector<int> mismatches(formats.size(), 0);
  for (std::size_t t = 0; t < formats.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs. The
    // vectors taken by reference outlive the threads, which are joined below.
    threads.emplace_back([&, t] {
      State own;
      own.formats.CoordinateFormat = formats[t].first;
      own.formats.ShortFormat = formats[t].second;
      for (int round = 0; round < 2000; ++round) {
        for (const double x : values) {
          if (RoundToCoordFormat(own, x) != vb::RoundToPicture(x, formats[t].first)) ++mismatches[t];
          if (RoundToShortFormat(own, x) != vb::RoundToPicture(x, formats[t].second)) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(formats.size(), 0));
}

// 0.0 == -0.0 holds, so EXPECT_EQ could not tell which argument came back; signbit can.
TEST(CommonFunctions, MinAndMaxBreakTiesByArgument) {
  EXPECT_EQ(MinOf(1.0, 2.0), 1.0);
  EXPECT_EQ(MaxOf(1.0, 2.0), 2.0);
  // Signed zeros tell the arguments of a tie apart: MinOf returns the second, MaxOf the first.
  EXPECT_TRUE(std::signbit(MinOf(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(MaxOf(0.0, -0.0)));
}

// ArcTan2 takes x first and y second, the reverse of std::atan2: (0, 5) points straight up and
// gives pi / 2, (-1, 1) gives 3 pi / 4. The origin gives 0. ArcCos takes arguments just past 1 or
// below -1 as the limit itself instead of returning NaN.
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

// The first row sets the number of columns, so the list needs at least one row. A longer later row
// would run into the subscript check of Matrix2D.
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
  // The zero in the first pivot place forces an exchange of rows; dividing by it directly would
  // fail.
  Matrix2D A = MatrixOf({{0, 1}, {1, 0}});
  std::vector<double> b{2, 3}, x(2, -1.0);
  EXPECT_TRUE(GaussElimination(A, b, x, 2));
  EXPECT_DOUBLE_EQ(x[0], 3.0);
  EXPECT_DOUBLE_EQ(x[1], 2.0);

  // A 3 x 3 system with the solution (1, -2, 3).
  Matrix2D B = MatrixOf({{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}});
  // The right side is written out as each row times (1, -2, 3), which gives -3, 5 and 2.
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
  // The 7s in x are markers here and below: they show how far a refused call got before it
  // returned.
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
  // A refused call can thus leave x partly overwritten, so a caller must look at the result before
  // using x. The last entry, where back substitution would begin, still holds its 7.
  EXPECT_EQ(xs, (std::vector<double>{0, 0, 7}));
}

// A random n x n system with a known solution; the matrix scaled by `scale`.
struct RandomSystem {
  Matrix2D A;
  std::vector<double> x, b;
  // b starts at zero and collects A times x, so the system has the solution x apart from rounding.
  // Only A carries the scale, and b inherits it through the product.
  RandomSystem(std::mt19937_64& rng, int n, double scale) : A(n, n), x(n), b(n, 0.0) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) A(i, j) = scale * u(rng);
      x[static_cast<std::size_t>(i)] = u(rng);
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        b[static_cast<std::size_t>(i)] += A(i, j) * x[static_cast<std::size_t>(j)];
  }
};

TEST(CommonFunctions, GaussEliminationOfRandomSystems) {
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937_64 rng(20240611);
  for (double scale : {1.0, 1e-9, 1e6}) {
    for (int n = 1; n <= 12; ++n) {
      for (int trial = 0; trial < 20; ++trial) {
        RandomSystem s(rng, n, scale);
        // The solver gets copies, so that the residual below is taken against the system as it was
        // built.
        Matrix2D A = s.A;
        std::vector<double> b = s.b, x(static_cast<std::size_t>(n));
        ASSERT_TRUE(GaussElimination(A, b, x, n)) << n << " " << scale;
        // The residual of the original system, relative to its scale.
        for (int i = 0; i < n; ++i) {
          double r = -s.b[static_cast<std::size_t>(i)];
          for (int j = 0; j < n; ++j) r += s.A(i, j) * x[static_cast<std::size_t>(j)];
          // The residual is tested and not the distance to s.x: a random matrix may be badly
          // conditioned, and then x can be off although the equations are met closely. Dividing by
          // the scale lets one limit serve all three.
          EXPECT_LT(std::fabs(r) / scale, 1e-12) << n << " " << scale;
        }
      }
    }
  }
}

TEST(CommonFunctions, GaussEliminationTestsPivotsAgainstTheMatrixScale) {
  // A well-posed system in small units: every entry is below 1e-7.
  Matrix2D A = MatrixOf({{2e-9, 1e-9}, {1e-9, 3e-9}});
  // The solution is (1, 3): 2 + 3 = 5 and 1 + 9 = 10, in units of 1e-9. A fixed limit on the
  // pivots suited to entries near 1 would refuse this system.
  std::vector<double> b{5e-9, 10e-9}, x(2);
  ASSERT_TRUE(GaussElimination(A, b, x, 2));
  EXPECT_NEAR(x[0], 1.0, 1e-12);
  EXPECT_NEAR(x[1], 3.0, 1e-12);
  // Nearly dependent rows at any scale are still refused.
  for (double scale : {1.0, 1e-9, 1e9}) {
    // Elimination leaves a second pivot of about 2e-12 times the scale, which is tiny against the
    // other entries whether the scale is 1e-9 or 1e9.
    Matrix2D S = MatrixOf({{scale, 2 * scale}, {scale, 2 * scale * (1 + 1e-12)}});
    std::vector<double> c{scale, scale}, y(2);
    EXPECT_FALSE(GaussElimination(S, c, y, 2)) << scale;
  }
  // A zero matrix.
  Matrix2D Z(1, 1);
  // With all entries zero there is no scale to compare a pivot with, and the answer must still be
  // false.
  std::vector<double> z{1.0}, xz{7.0};
  EXPECT_FALSE(GaussElimination(Z, z, xz, 1));
}

TEST(CommonFunctions, MatrixSubscriptsAreChecked) {
  Matrix2D A(2, 3);
  EXPECT_THROW(A(2, 0), vb::VbError);
  EXPECT_THROW(A(0, 3), vb::VbError);
  EXPECT_THROW(A(-1, 0), vb::VbError);
  // The matrix is large enough for n = 2; b and x, with one element each, are what is too short.
  std::vector<double> b(1), x(1);
  EXPECT_THROW(GaussElimination(A, b, x, 2), vb::VbError);
}

TEST(CommonFunctions, RoundAwayFromZeroAndLog10) {
  struct Case {
    double x;
    int expected;
  };
  // Unlike rounding to nearest, any fraction moves to the next whole number outward, even 1e-300,
  // while whole numbers stay.
  for (const Case& c : {Case{2.1, 3}, {-2.1, -3}, {2.0, 2}, {0.0, 0}, {-0.1, -1}, {1e-300, 1}}) {
    EXPECT_EQ(RoundAwayFromZero(c.x), c.expected) << c.x;
  }
  // 3e9 is beyond the largest 32-bit int, 2147483647, and raises an error instead of wrapping.
  EXPECT_THROW(RoundAwayFromZero(3e9), vb::VbError);
  // Zero has no logarithm and gets the fixed value -99. A negative argument counts by its size, so
  // -100 gives 2.
  EXPECT_EQ(Log10(0.0), -99.0);
  EXPECT_NEAR(Log10(-100.0), 2.0, 1e-15);
  EXPECT_NEAR(Log10(1000.0), 3.0, 1e-15);
  EXPECT_NEAR(Log10(0.01), -2.0, 1e-15);
}

TEST(CommonFunctions, ScientificFormat) {
  State st;
  // Two decimals, and an exponent without plus sign or padding zeros, unlike the e+04 of printf.
  EXPECT_EQ(FormatScientific(st, 12345.0), "1.23e4");
  EXPECT_EQ(FormatScientific(st, 0.00012), "1.20e-4");
  EXPECT_EQ(FormatScientific(st, -2.5), "-2.50e0");
}

TEST(CommonFunctions, ListAndCheckBoxes) {
  doubles::ValueListBox list;
  EXPECT_EQ(FirstSelectedIndex(list), -1);
  list.selected = {false, false, false, false, false, false};
  EXPECT_EQ(FirstSelectedIndex(list), -1);
  list.selected[2] = list.selected[5] = true;
  EXPECT_EQ(FirstSelectedIndex(list), 2);

  EXPECT_TRUE(CheckBoxToBoolean(doubles::ValueCheckBox(1)));
  EXPECT_FALSE(CheckBoxToBoolean(doubles::ValueCheckBox(0)));
  EXPECT_FALSE(CheckBoxToBoolean(doubles::ValueCheckBox(2)));  // grey
  // As an integer only -1 counts as true, the value of True in Visual Basic, so 1 gives 0. A bool
  // is judged as a bool: passing true gives 1, but the same value converted to int first would
  // give 0.
  EXPECT_EQ(IsTrue(-1), 1);
  EXPECT_EQ(IsTrue(1), 0);
  EXPECT_EQ(IsTrue(0), 0);
  EXPECT_EQ(IsTrue(true), 1);
  EXPECT_EQ(IsTrue(false), 0);
}

// A model whose extent in x runs from 0 to 0.1, viewed from -0.05 to 0.15.
struct CoordinateBox : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  void SetUp() override {
    RiverRecord& river = st.model.Rivers[st.model.Rivers.Append()];
    modGeometry::AddPolylineNode(st, river.Line, 0.0, 0.0);
    modGeometry::AddPolylineNode(st, river.Line, 0.1, 0.2);
    // The order is top, right, left, bottom: y from 0 to 0.2 and x from -0.05 to 0.15.
    st.view.ViewWindow = {0.2, 0.15, -0.05, 0.0};
  }
  // Setting text directly does not add to box.writes, so that counter shows only what
  // TextBoxToCoordinate wrote back.
  double Enter(const std::string& text, int axis, doubles::ValueTextBox& box) {
    box.text = text;
    ExtentsRecord model;
    modEditElements::ModelExtent(st, model);
    return TextBoxToCoordinate(st, box, axis, model);
  }
};

constexpr const char* kCorrected =
    "The point you have just entered is well outside the model and viewing extents, and has been "
    "corrected. To re-enter, modify viewing extents";

TEST_F(CoordinateBox, EntriesOutsideAreClampedWithOneMessage) {
  doubles::ValueTextBox box;
  // The limit lies 200 beyond the view's edge, 1000 times its width of 0.2: 0.15 + 200 on the
  // right, -0.05 - 200 on the left.
  EXPECT_DOUBLE_EQ(Enter("300", 1, box), 200.15);
  EXPECT_EQ(box.text, "200.15");
  EXPECT_EQ(box.writes, 1);
  EXPECT_DOUBLE_EQ(Enter("-1e6", 1, box), -200.05);
  EXPECT_EQ(box.text, "-200.05");
  ASSERT_EQ(ts.dialogs.Messages().size(), 2u);
  EXPECT_EQ(ts.dialogs.Messages()[0], kCorrected);
  EXPECT_EQ(ts.dialogs.shown[0].title, "Korvane");
  // The rewritten text reads back as the number returned.
  EXPECT_DOUBLE_EQ(Enter(box.text, 1, box), -200.05);
  // An entry exactly on the limit is accepted, so a corrected box does not bring up the message
  // again when it is read once more.
  EXPECT_EQ(ts.dialogs.Messages().size(), 2u);
}

TEST_F(CoordinateBox, EntriesInsideStay) {
  doubles::ValueTextBox box;
  EXPECT_EQ(Enter("123.4", 1, box), 123.4);
  // An empty box counts as 0 without a message and is left empty.
  EXPECT_EQ(Enter("", 1, box), 0.0);
  EXPECT_EQ(box.writes, 0);
  EXPECT_TRUE(ts.dialogs.shown.empty());
  // Text after the number is dropped, and the box says what was taken.
  EXPECT_EQ(Enter("12abc", 1, box), 12.0);
  EXPECT_EQ(box.text, "12");
  EXPECT_EQ(ts.dialogs.Messages().size(), 1u);
}

TEST_F(CoordinateBox, TheYAxisUsesNorthAndSouth) {
  doubles::ValueTextBox box;
  // Model y from 0 to 0.2, view 0 to 0.2: bounds -200 and 200.2.
  EXPECT_DOUBLE_EQ(Enter("1000", 0, box), 200.2);
  EXPECT_DOUBLE_EQ(Enter("-1000", 0, box), -200.0);
  EXPECT_EQ(Enter("5", 2, box), 0.0);  // no such axis: nothing touched
  EXPECT_EQ(box.text, "5");
}

TEST(CommonFunctions, CoordinateBoxOfAnEmptyModelFollowsTheView) {
  doubles::TestState ts;
  ts.st.view.ViewWindow = {10.0, 10.0, 0.0, 0.0};
  doubles::ValueTextBox box("20000");
  ExtentsRecord model;
  modEditElements::ModelExtent(ts.st, model);
  // The view is 10 wide, so the margin is 10000 on either side. A model without elements does not
  // shift these limits.
  EXPECT_DOUBLE_EQ(TextBoxToCoordinate(ts.st, box, 1, model), 10010.0);
  box.text = "-20000";
  EXPECT_DOUBLE_EQ(TextBoxToCoordinate(ts.st, box, 1, model), -10000.0);
}

TEST(CommonFunctions, PositiveBox) {
  doubles::ValueTextBox box("-3.5");
  EXPECT_EQ(TextBoxToPositive(box), 3.5);
  EXPECT_EQ(box.text, "3.5");
  box.text = "abc";
  // Text that is no number gives 0 but stays in the box; only a change of sign is written back.
  EXPECT_EQ(TextBoxToPositive(box), 0.0);
  EXPECT_EQ(box.text, "abc");
  box.text = "2.25";
  // The correction of -3.5 above already wrote to the box, so the count restarts here.
  box.writes = 0;
  EXPECT_EQ(TextBoxToPositive(box), 2.25);
  EXPECT_EQ(box.writes, 0);
}

TEST(CommonFunctions, HeapsortOfEveryPermutation) {
  State st;
  for (int n = 0; n <= 8; ++n) {
    // Distinct values, then values with repeats.
    for (bool repeats : {false, true}) {
      std::vector<double> values(static_cast<std::size_t>(n));
      // The values start in ascending order, which next_permutation needs to visit every
      // arrangement before it returns false. The repeats are 0, 0, 0, 1, 1, 1, 2, 2 for n = 8.
      for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] = repeats ? i / 3 : i * 1.5 - 4;
      std::vector<double> sorted = values;
      do {
        std::vector<double> v = values;
        // -100 is smaller than all the values, so a sort reaching one place too far would carry it
        // to the front.
        v.push_back(-100.0);  // past n: untouched
        Heapsort(st, v, n);
        ASSERT_TRUE(std::equal(sorted.begin(), sorted.end(), v.begin())) << n;
        ASSERT_EQ(v.back(), -100.0);
      } while (std::next_permutation(values.begin(), values.end()));
    }
  }
}

TEST(CommonFunctions, HeapsortGroupMovesTheCompanions) {
  State st;
  std::vector<int> keys{3, -1, 2}, c1{30, -10, 20}, c2{300, -100, 200};
  HeapsortGroup(st, keys, c1, c2, 3);
  EXPECT_EQ(keys, (std::vector<int>{-1, 2, 3}));
  EXPECT_EQ(c1, (std::vector<int>{-10, 20, 30}));
  EXPECT_EQ(c2, (std::vector<int>{-100, 200, 300}));

  for (int n = 0; n <= 8; ++n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), -3);
    do {
      std::vector<int> k = order, a, b;
      for (int key : k) {
        a.push_back(10 * key);
        // The keys run from -3 to 4, so squares alone would not tell -2 from 2; the 1000 added for
        // negative keys makes each companion belong to one key.
        b.push_back(key * key + 1000 * (key < 0));
      }
      HeapsortGroup(st, k, a, b, n);
      ASSERT_TRUE(std::is_sorted(k.begin(), k.end()));
      for (std::size_t i = 0; i < k.size(); ++i) {
        ASSERT_EQ(a[i], 10 * k[i]);
        ASSERT_EQ(b[i], k[i] * k[i] + 1000 * (k[i] < 0));
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }

  // Equal keys keep each key with its own companions.
  std::vector<int> k{2, 1, 2, 1}, a{0, 1, 2, 3}, b{4, 5, 6, 7};
  HeapsortGroup(st, k, a, b, 4);
  EXPECT_EQ(k, (std::vector<int>{1, 1, 2, 2}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b[i], a[i] + 4);
  // The two keys of 1 came with companions 1 and 3. Only their sum is checked, since a heapsort
  // need not keep equal keys in their first order.
  EXPECT_EQ(a[0] + a[1], 1 + 3);
}

TEST(CommonFunctions, HeapsortsRefuseACountBeyondTheArrays) {
  doubles::TestState ts;
  std::vector<double> v{3.0, 1.0, 2.0};
  Heapsort(ts.st, v, 4);
  EXPECT_EQ(v, (std::vector<double>{3.0, 1.0, 2.0}));
  // Only the second companion is too short for a count of 2, and that is enough to leave the keys
  // as they were.
  std::vector<int> k{2, 1}, a{0, 1}, b{0};
  HeapsortGroup(ts.st, k, a, b, 2);
  EXPECT_EQ(k, (std::vector<int>{2, 1}));
  const std::vector<std::string> expected{
      "An undefined error has occured in modGeometry::Heapsort",
      "An undefined error has occured in modGeometry::HeapsortGroup"};
  EXPECT_EQ(ts.dialogs.Messages(), expected);
}

}  // namespace
}  // namespace korvane
