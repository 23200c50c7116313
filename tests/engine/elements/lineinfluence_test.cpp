// The influences of single coefficients of a line element, summed with any coefficient set,
// give what OW_LINE gives for that set once its far field is the one GETFAR computes.

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "elements/line.h"
#include "elements/lineinfluence.h"
#include "elements/linefar.h"
#include "elements/linetype.h"

namespace tovel {
namespace {

TEST(LineInfluenceTest, SumOfInfluencesIsTheElementsPotentialAndDischarge) {
  FGTables fg;
  F_AND_G(fg);
  SolverSettings settings;
  FarFieldData far;
  const complex zref(300.0, -40.0);
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  struct Case {
    int kind, order;
    int forceNear;
  };
  // Forced near fields are asked for order 1 only (the head-line constants): the near series
  // of higher orders far from the element is lost to cancellation in either sum.
  for (const Case c : {Case{kLineDoublet, 2, 0}, Case{2, 2, 0}, Case{3, 2, 0}, Case{kLineDoublet, 5, 0},
                       Case{2, 10, 0}, Case{3, 20, 0}, Case{2, 30, 0}, Case{kLineDoublet, 30, 0}, Case{2, 1, 1},
                       Case{3, 1, 1}, Case{kLineDoublet, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " order " << c.order << " forced near " << c.forceNear);
    LineRecord line;
    line.kind = c.kind;
    line.order = c.order;
    line.x1 = 10.0, line.y1 = 5.0, line.x2 = 40.0, line.y2 = 25.0;
    for (int n = 0; n <= c.order; ++n) line.coef[n] = u(rng) / (1.0 + n);
    GETFAR(line, fg, far, FARMOMENTS(), settings);
    int isSink = 0, hasEnds = 0, singleEnd = 0;
    GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
    const LineInfluenceGeometry g = LINEINFLUENCEGEOMETRY(line, zref);
    // Points on the element, beside it, out to the far field, and at an end point and within
    // its guard distance, where the end sinks' discharge and the series' cancel to a few
    // digits less.
    struct Point {
      complex z;
      double tolerance;
    };
    for (const Point p : {Point{{25.0, 15.0}, 1e-12}, Point{{26.0, 14.0}, 1e-12}, Point{{24.0, 17.5}, 1e-12},
                          Point{{60.0, 30.0}, 1e-12}, Point{{-100.0, 200.0}, 1e-12}, Point{{2000.0, -1500.0}, 1e-12},
                          Point{{10.0, 5.0}, 1e-10}, Point{{10.000001, 5.0000005}, 1e-10},
                          Point{{40.0 + 1e-9, 25.0}, 1e-10}}) {
      double angle = 0.0;
      complex omega, W;
      OW_LINE(p.z, line, fg, &angle, zref, c.forceNear, isSink, hasEnds, singleEnd, -1, -1, omega, W);
      std::vector<double> phi(31), w(62);
      LINEINFLUENCE(p.z, g, fg, FARMOMENTS(), c.forceNear, true, true, phi.data(), w.data());
      double sumPhi = 0.0;
      complex sumW;
      double scale = 0.0, scaleW = 0.0;
      for (int n = 0; n <= c.order; ++n) {
        sumPhi += line.coef[n] * phi[n];
        sumW += line.coef[n] * complex(w[2 * n], w[2 * n + 1]);
        scale += std::abs(line.coef[n] * phi[n]);
        scaleW += std::abs(line.coef[n]) * std::abs(complex(w[2 * n], w[2 * n + 1]));
      }
      // The near series loses digits to cancellation as T_N grows off the element, in OW_LINE's
      // Clenshaw sums as in the influences.
      const complex Z = (2.0 * p.z - complex(line.x1, line.y1) - complex(line.x2, line.y2)) /
                        complex(line.x2 - line.x1, line.y2 - line.y1);
      const bool nearSeries = c.forceNear == 1 || std::abs(Z) < LineFarRadius(c.order);
      const double growth = c.forceNear || !nearSeries ? 1.0 : std::cosh(c.order * std::acosh(std::max(1.0, std::abs(Z))));
      const double tolerance = p.tolerance * growth;
      EXPECT_NEAR(sumPhi, omega.real(), tolerance * (scale + std::abs(omega.real()))) << p.z;
      EXPECT_NEAR(std::abs(sumW - W), 0.0, tolerance * (scaleW + std::abs(W))) << p.z;
    }
  }
}

TEST(LineInfluenceTest, NearTestFollowsTheFarRadiusAndADegenerateElementGivesNothing) {
  LineRecord line;
  line.kind = 3;
  line.order = 2;
  line.x1 = -1.0, line.x2 = 1.0;  // Z = z, far radius 12
  const LineInfluenceGeometry g = LINEINFLUENCEGEOMETRY(line, complex(100.0, 0.0));
  EXPECT_TRUE(LINEINFLUENCENEAR(complex(11.9, 0.0), g, 0));
  EXPECT_FALSE(LINEINFLUENCENEAR(complex(12.1, 0.0), g, 0));
  EXPECT_TRUE(LINEINFLUENCENEAR(complex(50.0, 0.0), g, 1));

  line.x2 = line.x1;
  FGTables fg;
  F_AND_G(fg);
  std::vector<double> phi(3, 7.0), w(6, 7.0);
  LINEINFLUENCE(complex(0.5, 0.5), LINEINFLUENCEGEOMETRY(line, complex(100.0, 0.0)), fg, FARMOMENTS(), 0, true, true,
                phi.data(), w.data());
  for (const double v : phi) EXPECT_EQ(v, 0.0);
  for (const double v : w) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace tovel
