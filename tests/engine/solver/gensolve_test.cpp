/*
 * Checks where control points are placed on an element, then checks GENSOLVE on a store holding
 * one line element. In the fixture tests, points() builds conditions from four weights and the
 * element's stored order, the test fills the right-hand sides and end values, and solve() writes
 * the kind to the store and runs GENSOLVE. The results come back in two places: status, change and
 * residual in the returned outcome, the coefficients in the element's own record. A test must
 * therefore set the order before it calls points(), and a second solve in the same test starts
 * from the coefficients the first one left.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "elements/line.h"
#include "elements/linecontrol.h"
#include "elements/linetype.h"
#include "modelfixture.h"
#include "solver/gensolve.h"
#include "solver/stringcommon.h"

namespace tovel {
namespace {

TEST(ControlPointsTest, CosineSpacedWithTheEndsKeptFree) {
  struct Case {
    int order, flag, n;
    double first;
  };
  const double c18 = std::cos(pi / 18.0);
  // The expected counts are 3 * (order + 1): 9 for order 2, 18 for order 5 and 93 for order 30.
  // The first point is cos(pi / 2n), so n = 9 gives cos(pi / 18), and flags 1 and 10 pull the
  // points in by the factor 0.975.
  for (const Case c : {Case{2, 0, 9, c18}, Case{2, 1, 9, 0.975 * c18}, Case{2, 10, 9, 0.975 * c18},
                       Case{30, 1, 93, 0.975 * std::cos(pi * 0.5 / 93)}, Case{5, 0, 18, std::cos(pi * 0.5 / 18)}}) {
    ControlPositions X{};
    int n = 0;
    GET_CONTROL(X, n, c.order, c.flag);
    EXPECT_EQ(n, c.n);
    EXPECT_DOUBLE_EQ(X[1], c.first);
    EXPECT_NEAR(X[static_cast<std::size_t>(n)], -c.first, 1e-15);
    // The points run strictly downwards from near +1 to near -1, with indices starting at 1.
    for (int j = 2; j <= n; ++j) EXPECT_LT(X[static_cast<std::size_t>(j)], X[static_cast<std::size_t>(j - 1)]);
  }
  ControlPositions X{};
  // A marker value: order -1 must set the count to 0 and write no point.
  X[1] = 7.0;
  int n = 5;
  GET_CONTROL(X, n, -1, 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(X[1], 7.0);
}

TEST(ControlPointsTest, HeadLinePointsAreMidpointsOfEqualParts) {
  SolverSettings settings;
  // The number of points comes from the settings, so two very different orders must give the same
  // four. Each part of [-1, 1] is 0.5 long, so the first runs from -1 to -0.5 with its midpoint at
  // -0.75. Unlike the cosine points, these ascend.
  for (const int order : {2, 30}) {
    settings.controlpoints = 4;
    std::vector<double> X;
    int m = 0;
    GET_LINECONTROL(X, m, order, settings);
    ASSERT_EQ(m, 4);
    EXPECT_DOUBLE_EQ(X[1], -0.75);
    EXPECT_DOUBLE_EQ(X[2], -0.25);
    EXPECT_DOUBLE_EQ(X[3], 0.25);
    EXPECT_DOUBLE_EQ(X[4], 0.75);
  }
  settings.controlpoints = 1;
  std::vector<double> X;
  int m = 0;
  GET_LINECONTROL(X, m, 5, settings);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(X[1], 0.0);
}

// One line element in an otherwise empty store.
class GensolveTest : public testing::Test {
 protected:
  void SetUp() override {
    modelfixture::Builder b{store};
    // The element spans 8 by 6, so its length is 10.
    e = b.line({-3.0, 1.0}, {5.0, 7.0}, 5);
    F_AND_G(store.FGTABLES);
    store.FARFIELDDATA.xref = 400.0;
    store.FARFIELDDATA.yref = -300.0;
  }
  // The kind is stored before the call so that the record agrees with the flags GET_TYPE derives
  // from it.
  LocalOutcome solve(LocalConditions& c, int kind, int stringType, double S = 1.0) {
    store.LINEDATA(e).kind = kind;
    int isSink, hasEnds, singleEnd;
    GET_TYPE(kind, isSink, hasEnds, singleEnd);
    LocalOutcome out;
    GENSOLVE(store, e, isSink, hasEnds, singleEnd, c, S, 1, CONTROLPHI(1), CONTROLDPHI(1), stringType, out);
    return out;
  }
  // As the tests use them, w0 weighs the function value, w1 its derivative, w2 a discharge
  // component and w3 the potential.
  LocalConditions points(double w0, double w1, double w2, double w3) {
    LocalConditions c;
    c.weights(w0, w1, w2, w3);
    GET_CONTROL(c.X, c.n, store.LINEDATA(e).order, 1);
    return c;
  }
  // The test framework makes a new fixture for each test, so changed orders, settings or
  // coefficients do not carry over.
  Store store;
  int e = 0;
};

TEST_F(GensolveTest, OrderZeroElementTakesTheFunctionValue) {
  store.LINEDATA(e).order = 0;
  LocalConditions c = points(1.0, 0.0, 0.0, 0.0);
  c.rhs.fill(1.0);
  const LocalOutcome out = solve(c, kLineDoublet, kInhomogeneity);
  EXPECT_EQ(out.status, 1);
  EXPECT_NEAR(store.LINEDATA(e).coef[0], 1.0, 1e-14);
  EXPECT_NEAR(out.residual, 0.0, 1e-14);
}

TEST_F(GensolveTest, SignedChangeOfLargestMagnitude) {
  store.LINEDATA(e).order = 0;
  store.LINEDATA(e).coef[0] = 0.5;
  LocalConditions c = points(1.0, 0.0, 0.0, 0.0);
  c.rhs.fill(0.2);
  EXPECT_NEAR(solve(c, kLineDoublet, kInhomogeneity).change, -0.3, 1e-14);
  // This solve starts from the 0.2 left by the one above. The coefficient rises by 0.4 to 0.6, and
  // with the argument -4 the reported change is 0.4 / -4 = -0.1.
  c.rhs.fill(0.6);
  EXPECT_NEAR(solve(c, kLineDoublet, kInhomogeneity, -4.0).change, -0.1, 1e-14);
}

TEST_F(GensolveTest, DerivativeAloneFixesTheConstantUnlessAnEndIsGiven) {
  // (2/L) f'(X) = 1 along the element: f = L/2 X + a0.
  const double L = std::abs(complex(8.0, 6.0));
  LocalConditions c = points(0.0, 1.0, 0.0, 0.0);
  c.rhs.fill(1.0);
  // A derivative condition says nothing about the constant, so a non-zero start shows that the
  // solve returns 0 rather than keeping the old value.
  store.LINEDATA(e).coef[0] = 3.0;
  ASSERT_EQ(solve(c, kLineSinkNoEndTerms, kExtraction).status, 1);
  // The reference stays bound to the stored record, so the checks after each later solve read that
  // solve's coefficients.
  const LineRecord& line = store.LINEDATA(e);
  EXPECT_NEAR(line.coef[0], 0.0, 1e-13);
  EXPECT_NEAR(line.coef[1], L / 2.0, 1e-12);
  LocalConditions d = points(0.0, 1.0, 0.0, 0.0);
  d.rhs.fill(1.0);
  d.on[1] = 1;
  // With slope L / 2 = 5, a value of 2.5 at X = -1 makes the constant 7.5.
  d.value[1] = 2.5;
  ASSERT_EQ(solve(d, kLineSinkNoEndTerms, kExtraction).status, 1);
  EXPECT_NEAR(ElementFunction(line.coef.data(), line.order, -1.0), 2.5, 1e-12);
  EXPECT_NEAR(line.coef[1], L / 2.0, 1e-12);
  // Both ends: the function runs from V1 to V2 whatever the fit would prefer.
  LocalConditions f = points(0.0, 0.0, 0.0, 1.0);
  f.rhs.fill(0.3);
  f.on[1] = f.on[2] = 1;
  f.value[1] = 0.0;
  f.value[2] = -4.0;
  ASSERT_EQ(solve(f, kLineSinkEndTerms, kHead).status, 1);
  EXPECT_NEAR(ElementFunction(line.coef.data(), line.order, -1.0), 0.0, 1e-12);
  EXPECT_NEAR(ElementFunction(line.coef.data(), line.order, 1.0), -4.0, 1e-12);
}

TEST_F(GensolveTest, SingularSystemLeavesTheElementUntouched) {
  LineRecord& line = store.LINEDATA(e);
  // Distinct starting values make any write to the coefficients visible.
  for (int k = 0; k <= line.order; ++k) line.coef[static_cast<std::size_t>(k)] = 0.1 * k;
  const auto before = line.coef;
  // With every weight zero each equation reads 0 = 1, so no coefficient can be determined.
  LocalConditions c = points(0.0, 0.0, 0.0, 0.0);
  c.rhs.fill(1.0);
  const LocalOutcome out = solve(c, kLineSinkEndTerms, kQNormal);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(line.coef, before);
}

// Coefficients a* of the element give, through the element function itself, values at the
// control points; GENSOLVE with those values as right-hand sides must find a* again. This
// ties the condition matrix to OW_LINE: the potential of a line sink with end terms (HEAD),
// the normal discharge of a line doublet (QNORMAL) and the tangential discharge of line
// sinks without and with end terms (QTANGENTIAL, HWELL).
TEST_F(GensolveTest, RecoversCoefficientsFromTheElementsOwnValues) {
  struct Case {
    int kind, type;
    double w2, w3;
    bool normal;
  };
  // A fixed seed keeps the coefficients the same from run to run.
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const Case k : {Case{kLineSinkEndTerms, kHead, 0.0, 1.0, false}, Case{kLineDoublet, kQNormal, 1.0, 0.0, true},
                       Case{kLineSinkNoEndTerms, kQTangential, 1.0, 0.0, false},
                       Case{kLineSinkEndTerms, kHWell, 1.0, 0.0, false}}) {
    for (const int order : {2, 10}) {
      LineRecord& line = store.LINEDATA(e);
      line.order = order;
      line.kind = k.kind;
      std::array<double, maxorder + 1> target{};
      // For kHead a(0) stays 0, and the solve must give 0 back for it. The other terms shrink as 1
      // / (1 + c), so term 10 is at most 1/11 in size.
      for (int c = k.type == kHead ? 1 : 0; c <= order; ++c) target[static_cast<std::size_t>(c)] = u(rng) / (1 + c);
      line.coef = target;
      int isSink, hasEnds, singleEnd;
      GET_TYPE(k.kind, isSink, hasEnds, singleEnd);
      LocalConditions c = points(0.0, 0.0, k.w2, k.w3);
      const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
      for (int j = 1; j <= c.n; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        double v = 0.0;
        // The value on the element is the mean of the values just to either side of it.
        for (const double side : {-1e-9, 1e-9}) {
          double angle;
          complex o, w;
          OW_LINE(OnElement(line, c.X[jj], side), line, store.FGTABLES, &angle, zref, 1, isSink, hasEnds, singleEnd, -1,
                  -1, o, w);
          v += 0.5 * (k.w3 != 0.0 ? o.real() : (k.normal ? NormalDischarge(line, w) : TangentialDischarge(line, w)));
        }
        c.rhs[jj] = v;
      }
      // A sink with end terms carries a(0) as a constant potential only: its ends fix it.
      if (k.type == kHWell) {
        c.on[1] = c.on[2] = 1;
        // The end values come from the target itself, so they agree with the right-hand sides.
        c.value[1] = ElementFunction(target.data(), order, -1.0);
        c.value[2] = ElementFunction(target.data(), order, 1.0);
      }
      // Cleared only now, because OW_LINE read these coefficients above. From here the target can
      // come back only through the solve.
      line.coef.fill(0.0);
      const LocalOutcome out = solve(c, k.kind, k.type);
      ASSERT_EQ(out.status, 1);
      for (int i = 0; i <= order; ++i)
        EXPECT_NEAR(line.coef[static_cast<std::size_t>(i)], target[static_cast<std::size_t>(i)], 1e-7)
            << "type " << k.type << " order " << order << " term " << i;
      EXPECT_LT(out.residual, 1e-7);
    }
  }
}

// Solves of one element one after the other, each changing one thing the conditions are
// made of, give the bits of the same solve on a thread of its own (which has solved nothing
// before): nothing of an earlier solve's conditions is taken for a later one's.
TEST_F(GensolveTest, EachSolveTakesItsOwnConditions) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  LineRecord& line = store.LINEDATA(e);
  line.order = 2;
  LocalConditions base = points(1.0, 0.0, 0.0, 1.0);
  int kind = kLineSinkEndTerms;
  // The changes add up: each step keeps those before it. The order step lowers the order to 1
  // while base keeps the nine points made for order 2.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first", [] {}},
      {"again", [] {}},
      {"weight", [&] { base.w3.fill(0.7); }},
      {"end point", [&] { line.x2 += 0.25; }},
      {"reference point", [&] { store.FARFIELDDATA.yref += 10.0; }},
      {"kind", [&] { kind = kLineSinkNoEndTerms; }},
      {"sink or doublet", [&] { kind = kLineDoublet; }},
      {"order", [&] { line.order = 1; }},
      {"control point", [&] { base.X[2] *= 0.99; }},
  };
  for (const auto& [what, change] : steps) {
    SCOPED_TRACE(what);
    change();
    // GENSOLVE takes the conditions by non-const reference, so each solve gets its own copy and
    // base stays as the steps left it.
    LocalConditions c = base;
    for (int j = 1; j <= c.n; ++j) c.rhs[static_cast<std::size_t>(j)] = u(rng);
    // Copied after the change but before the solve, so both solves start from the same element.
    Store alone = store;
    ASSERT_EQ(solve(c, kind, kHead).status, 1);
    // Joined at once, so the locals captured by reference outlive the thread.
    std::thread([&] {
      alone.LINEDATA(e).kind = kind;
      int isSink, hasEnds, singleEnd;
      GET_TYPE(kind, isSink, hasEnds, singleEnd);
      LocalConditions own = base;
      own.rhs = c.rhs;
      LocalOutcome out;
      GENSOLVE(alone, e, isSink, hasEnds, singleEnd, own, 1.0, 1, CONTROLPHI(1), CONTROLDPHI(1), kHead, out);
    }).join();
    // Compares the whole array bit by bit, including terms above the current order.
    EXPECT_EQ(std::memcmp(line.coef.data(), alone.LINEDATA(e).coef.data(), sizeof line.coef), 0);
  }
}

TEST_F(GensolveTest, JacobiWritesTheNewSet) {
  store.SOLVERSETTINGS.jacobi = true;
  store.LINEDATA(e).order = 0;
  store.LINEDATA(e).coef[0] = 0.25;
  LocalConditions c = points(1.0, 0.0, 0.0, 0.0);
  c.rhs.fill(2.0);
  ASSERT_EQ(solve(c, kLineDoublet, kInhomogeneity).status, 1);
  // Under Jacobi the old value must stay exactly in coef, while the solved 2.0 goes to newcoef.
  EXPECT_EQ(store.LINEDATA(e).coef[0], 0.25);
  EXPECT_NEAR(store.LINEDATA(e).newcoef[0], 2.0, 1e-14);
}

}  // namespace
}  // namespace tovel
