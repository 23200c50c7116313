// Every element function returns finite values everywhere: on end points, on the element, at
// centres, foci and well points, and far away.
#include <gtest/gtest.h>
#include <vector>

#include "elementcheck.h"
#include "elements/areasink.h"
#include "elements/circle.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"
#include "elements/linefar.h"
#include "elements/uniform.h"
#include "elements/well.h"
#include "linefixture.h"

namespace tovel {
namespace {

using elementcheck::Finite;

// Points on and around a segment from z1 to z2.
std::vector<complex> SweepAround(complex z1, complex z2) {
  std::vector<complex> points;
  // The points are laid out in the segment's own scale: mid + half * X has X = -1 at z1 and X = 1
  // at z2. X runs from -3 to 3 in steps of 0.05, so i = -20 and i = 20 give the ends themselves.
  const complex mid = 0.5 * (z1 + z2), half = 0.5 * (z2 - z1);
  for (int i = -60; i <= 60; ++i) points.push_back(mid + half * (i / 20.0));  // on the line, ends included
  for (const complex end : {z1, z2}) {
    // Eight directions, 45 degrees apart, round each end. A distance of 1e-300 vanishes when added
    // to a coordinate such as 1.0 but survives beside a zero one; the larger distances reach past
    // the 1e-5 to which line elements move points off their ends.
    for (const double d : {0.0, 1e-300, 1e-11, 1e-10, 1e-6, 1e-5, 1e-3}) {
      for (int s = 0; s < 8; ++s) points.push_back(end + d * std::polar(1.0, s * 0.7853981633974483));
    }
  }
  // Just off the segment on its left and right, at X = 0.3, where the angle depends on the side.
  for (const double y : {1e-300, 1e-12, -1e-12, 1e-3}) points.push_back(mid + half * complex(0.3, y));
  for (const double r : {1e3, 1e6, 1e9}) points.push_back(mid + std::polar(r, 0.4));
  points.push_back(mid + half * complex(-0.0, -0.0));
  return points;
}

TEST(FiniteTest, LineElements) {
  std::mt19937_64 rng(91);
  const complex z1(1.0, 2.0), z2(4.0, 6.0);
  for (const int order : {2, 5, 10, 20, 30}) {
    for (const int kind : {kLineDoublet, kLineSinkEndTerms, kLineSinkNoEndTerms}) {
      for (const bool far : {false, true}) {
        LineRecord l = linefixture::MakeLine(z1, z2, linefixture::RandomCoefficients(order, rng), kind);
        if (far) GETFAR(l, linefixture::Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
        const auto flags = linefixture::FlagsOf(kind);
        // With the reference point on an end, the logarithm of its distance to that end is not
        // finite, so the constant taken from it is at risk too.
        for (const complex zref : {complex(0.0, 0.0), z1, z2, 0.5 * (z1 + z2)}) {
          for (const complex z : SweepAround(z1, z2)) {
            // forceNear = 1 keeps the near series even for the points 1e9 away; 0 lets the
            // distance decide.
            for (const int forceNear : {0, 1}) {
              complex omega, W;
              double angle = 0.0;
              OW_LINE(z, l, linefixture::Tables(), &angle, zref, forceNear, flags.isSink, flags.hasEnds, 0, -1, -1,
                      omega, W);
              ASSERT_TRUE(Finite(omega) && Finite(W) && std::isfinite(angle))
                  << "order " << order << " kind " << kind << " z " << z << " zref " << zref;
            }
          }
        }
      }
    }
  }
  // A degenerate element, and an element of zero coefficients.
  for (const auto& l : {linefixture::MakeLine(z1, z1, {1.0, 2.0, 3.0}, kLineSinkEndTerms),
                        linefixture::MakeLine(z1, z2, {0.0, 0.0, 0.0}, kLineSinkEndTerms)}) {
    // The sweep keeps to z1 and z2 for both records. In the degenerate one the ends coincide, so a
    // local coordinate divided by their difference would divide by zero.
    for (const complex z : SweepAround(z1, z2)) {
      complex omega, W;
      double angle = 0.0;
      OW_LINE(z, l, linefixture::Tables(), &angle, z1, 0, 1, 1, 0, -1, -1, omega, W);
      ASSERT_TRUE(Finite(omega) && Finite(W) && std::isfinite(angle)) << z;
    }
  }
  LineRecord degenerate = linefixture::MakeLine(z1, z1, {1.0, 2.0, 3.0}, kLineSinkEndTerms);
  GETFAR(degenerate, linefixture::Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
  for (int m = 1; m <= 80; ++m) ASSERT_TRUE(Finite(degenerate.far[static_cast<std::size_t>(m)]));
}

TEST(FiniteTest, WellsAndUniformFlow) {
  const complex zw(2.0, -1.0);
  for (const double rw : {0.0, 1e-9, 0.3}) {
    for (const complex zref : {complex(0.0, 0.0), zw}) {
      // For rw = 0 both ends fall on the well point, and only the rings and the far points differ
      // from it; for rw = 0.3 the second end lies on the well's rim.
      for (const complex z : SweepAround(zw, zw + complex(rw, 0.0))) {
        complex omega, W;
        int inside = 0;
        OW_WELL(z, zw, zref, 5.0, rw, -1, -1, omega, W, inside);
        ASSERT_TRUE(Finite(omega) && Finite(W)) << "rw " << rw << " z " << z << " zref " << zref;
        OW_UNIFORM(z, {1.0, -2.0}, zref, -1, -1, omega, W);
        ASSERT_TRUE(Finite(omega) && Finite(W));
      }
    }
  }
}

TEST(FiniteTest, Circles) {
  std::mt19937_64 rng(93);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const complex zc(-3.0, 2.0);
  const double R = 1.5;
  for (const int n : {1, 10, 100}) {
    std::vector<complex> a(static_cast<std::size_t>(n) + 1);
    for (auto& c : a) c = complex(u(rng), u(rng));
    // The midpoint is the centre zc and half is R, so the sweep follows a diameter with zeta from
    // -3 to 3 and meets the circle at both ends.
    for (const complex z : SweepAround(zc - R, zc + R)) {
      const complex zeta = (z - zc) / R;
      complex in, out, W;
      OUTSIDE(out, zeta, n, a.data());
      CI_W(W, z, zc, n, a.data(), R);
      ASSERT_TRUE(Finite(out) && Finite(W)) << "n " << n << " z " << z;
      if (std::norm(zeta) <= 1.0) {
        INSIDE(in, zeta, n, a.data());
        ASSERT_TRUE(Finite(in)) << "n " << n << " z " << z;
      }
    }
    // The outside series is taken on the circle for a point inside it.
    complex inner, onCircle;
    // The modulus of 0.2 + 0.15i is 0.25, and dividing by it gives 0.8 + 0.6i: the same direction,
    // on the circle.
    OUTSIDE(inner, {0.2, 0.15}, n, a.data());
    OUTSIDE(onCircle, {0.8, 0.6}, n, a.data());
    EXPECT_LT(std::abs(inner - onCircle), 1e-12 * n);
    complex centre, top;
    // The centre has no direction of its own; it is expected to count as the top point zeta = i,
    // to the bit.
    OUTSIDE(centre, {0.0, 0.0}, n, a.data());
    OUTSIDE(top, {0.0, 1.0}, n, a.data());
    EXPECT_EQ(centre, top);
  }
}

TEST(FiniteTest, Ellipses) {
  std::mt19937_64 rng(95);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // 25 - 9 = 16, so the foci at -f and f belong to this ellipse; in elliptic coordinates its rim
  // is eta0 = arcosh(5/4) = ln 2.
  const double a = 5.0, b = 3.0, f = 4.0;
  double psi0, eta0;
  GETPSIANDETA(f, psi0, eta0, a, 0.0);
  for (const int n : {1, 10, 100}) {
    std::vector<complex> cin(static_cast<std::size_t>(n) + 1), cout(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
      // The factor is 2^-k here. It offsets growth like exp(k eta) towards the rim, so that terms
      // of high order stay bounded there.
      cin[static_cast<std::size_t>(k)] = std::exp(-k * eta0) * complex(u(rng), u(rng));
      cout[static_cast<std::size_t>(k)] = complex(u(rng), u(rng));
    }
    std::vector<complex> points = SweepAround({-f, 0.0}, {f, 0.0});
    for (const complex p : SweepAround({0.0, -b}, {0.0, b})) points.push_back(p);
    for (const complex p : SweepAround({-a, 0.0}, {a, 0.0})) points.push_back(p);
    for (const complex z : points) {
      double psi, eta;
      GETPSIANDETA(f, psi, eta, z.real(), z.imag());
      ASSERT_TRUE(std::isfinite(psi) && std::isfinite(eta) && eta >= 0.0) << z;
      for (const int subtype : {1, 2, 3}) {
        complex omega, W;
        OMEGAOUTSIDE(z.real(), z.imag(), f, cout.data(), n, omega, W, -1, -1, subtype, 1.0);
        ASSERT_TRUE(Finite(omega) && Finite(W)) << "n " << n << " z " << z;
      }
      // eta0 came from the same function at (a, 0), so that vertex gives eta == eta0 and counts as
      // inside.
      if (eta <= eta0) {
        complex omega, W;
        OMEGAINSIDE(z.real(), z.imag(), f, cin.data(), n, omega, W, -1, -1);
        ASSERT_TRUE(Finite(omega) && Finite(W)) << "n " << n << " z " << z;
      }
    }
  }
}

TEST(FiniteTest, AreaSinks) {
  AreaSinkRecord area;
  area.nbasis = 3;
  area.rate = 0.01;
  area.x0 = 1.0;
  area.y0 = 1.0;
  // Basis points are stored from index 1 and lie at (1, 2), (2, 4) and (3, 6). The sweep below
  // meets them exactly, at i = -20, 0 and 20, where the distance to a basis point is zero.
  for (int j = 1; j <= 3; ++j) {
    area.gamma[static_cast<std::size_t>(j)] = 0.001 * j;
    area.basisx[static_cast<std::size_t>(j)] = j;
    area.basisy[static_cast<std::size_t>(j)] = 2.0 * j;
  }
  for (const complex z : SweepAround({1.0, 2.0}, {3.0, 6.0})) {
    complex omega, W;
    double N;
    MQUADRIC(z, omega, W, N, area);
    ASSERT_TRUE(Finite(omega) && Finite(W) && std::isfinite(N)) << z;
  }
}

}  // namespace
}  // namespace tovel
