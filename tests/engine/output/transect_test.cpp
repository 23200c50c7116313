// Transects in flows whose discharge is known everywhere: uniform flow, confined and
// unconfined, partly dry, and the flow toward a well.
#include <cmath>
#include <gtest/gtest.h>

#include "base/constants.h"
#include "output/transect.h"
#include "uniformflow.h"

namespace {

using namespace tovel;
using uniformflow::Face;
using uniformflow::Flow;

TransectRecord Evaluate(Store& s, const TransectRecord& face) {
  s.ntransects = 1;
  s.TRANSECTDATA(1) = face;
  FIND_TRANSECT(s, 1);
  return s.TRANSECTDATA(1);
}

TEST(Transect, UniformFlowCrossesEachDivisionByItsShareOfTheDischarge) {
  struct Case {
    complex a, b;
  };
  const Case lines[] = {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}, {{0, 0}, {0, 10}}, {{0, 10}, {0, 0}},
                        {{-3, 2}, {5, 8}}, {{5, 8}, {-3, 2}}, {{4, -1}, {-2, 6}}, {{-2, 6}, {4, -1}}};
  for (const Flow flow : {Flow{}, Flow{0.7, -0.4}, Flow{-0.2, 1.3, 60.0}}) {  // the last is unconfined
    for (const Case& c : lines) {
      SCOPED_TRACE(testing::Message() << "Q0 " << flow.Q() << " from " << c.a << " to " << c.b);
      Store s = flow.store();
      const int n = 7;
      const TransectRecord t = Evaluate(s, Face(c.a, c.b, n));
      const complex along = (c.b - c.a) / std::abs(c.b - c.a);
      const complex left = along * complex(0.0, 1.0);
      const double h = std::abs(c.b - c.a) / n;
      const double normal = h * (flow.Qx0 * left.real() + flow.Qy0 * left.imag());
      const double tangential = h * (flow.Qx0 * along.real() + flow.Qy0 * along.imag());
      for (int m = 1; m <= n; ++m) {
        const std::size_t k = static_cast<std::size_t>(m);
        EXPECT_NEAR(t.qnormal[k], normal, 1e-12);
        EXPECT_NEAR(t.qtangential[k], tangential, 1e-12);
        const double phi = flow.C - flow.Qx0 * t.xm[k] - flow.Qy0 * t.ym[k];
        const double head = phi >= 0.5 * flow.K * flow.H * flow.H ? (phi + 0.5 * flow.K * flow.H * flow.H) / (flow.K * flow.H)
                                                                   : std::sqrt(2.0 * phi / flow.K);
        EXPECT_NEAR(t.head[k], head, 1e-12 * head);
      }
      EXPECT_NEAR(t.maxnormal, std::abs(normal), 1e-12);
    }
  }
  // The cases the signs are defined by: Qx = 1 along and across the axes.
  Store s = Flow{}.store();
  EXPECT_EQ(Evaluate(s, Face({0, 0}, {10, 0}, 4)).qtangential[1], 2.5);
  EXPECT_EQ(Evaluate(s, Face({0, 0}, {10, 0}, 4)).qnormal[1], 0.0);
  EXPECT_EQ(Evaluate(s, Face({10, 0}, {0, 0}, 4)).qtangential[1], -2.5);
  EXPECT_EQ(Evaluate(s, Face({0, 0}, {0, 10}, 4)).qnormal[1], -2.5) << "the flow crosses toward the right";
}

TEST(Transect, FlowTowardAWellThroughAFaceBesideIt) {
  // Through x = a, |y| <= b, a well of discharge Q at the origin draws Q atan(b/a) / pi,
  // crossing westward: toward the left of a face that runs north.
  Store s = Flow{0.0, 0.0}.store();
  modelfixture::Builder{s}.well({0.0, 0.0}, 50.0, 0.1);
  const double a = 4.0, b = 9.0;
  const TransectRecord t = Evaluate(s, Face({a, -b}, {a, b}, 100));
  double total = 0.0;
  for (int m = 1; m <= 100; ++m) total += t.qnormal[static_cast<std::size_t>(m)];
  EXPECT_NEAR(total, 50.0 * std::atan(b / a) / pi, 1e-4 * 50.0);
  EXPECT_NEAR(t.maxnormal, t.qnormal[50], 1e-12) << "largest next to the well";
}

TEST(Transect, DryDivisionsCarryNoFlow) {
  // Phi = 6 - x: dry from x = 6 on.
  Store s = Flow{1.0, 0.0, 6.0}.store();
  const TransectRecord t = Evaluate(s, Face({0, 0}, {10, 0}, 10));
  for (int m = 1; m <= 10; ++m) {
    const std::size_t k = static_cast<std::size_t>(m);
    if (t.xm[k] < 6.0) {
      EXPECT_NEAR(t.qtangential[k], 1.0, 1e-12);
      EXPECT_GT(t.head[k], 0.0);
    } else {
      EXPECT_EQ(t.qtangential[k], 0.0);
      EXPECT_EQ(t.qnormal[k], 0.0);
      EXPECT_EQ(t.head[k], -1.0);
    }
  }
}

TEST(Transect, DegenerateTransectsGiveDefinedResults) {
  Store s = Flow{0.6, 0.8}.store();
  // A face of no length carries no flow.
  TransectRecord t = Evaluate(s, Face({3, 4}, {3, 4}, 5));
  for (int m = 1; m <= 5; ++m) {
    EXPECT_EQ(t.qnormal[static_cast<std::size_t>(m)], 0.0);
    EXPECT_EQ(t.qtangential[static_cast<std::size_t>(m)], 0.0);
    EXPECT_TRUE(std::isfinite(t.head[static_cast<std::size_t>(m)]));
  }
  EXPECT_EQ(t.maxnormal, 0.0);
  // Without divisions only the largest flow is set.
  TransectRecord none = Face({0, 0}, {1, 0}, 0);
  none.maxnormal = 9.0;
  none.head[1] = 7.0;
  t = Evaluate(s, none);
  EXPECT_EQ(t.maxnormal, 0.0);
  EXPECT_EQ(t.head[1], 7.0);
}

}  // namespace
