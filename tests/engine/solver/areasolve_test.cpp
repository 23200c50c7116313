// The area-sink solve: the rate fit, the bounding doublet string and the sink string, on
// models read from tovel.dat, against the closed-form mound of a recharged circle and the
// integral of the rate over the polygon.
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "base/constants.h"
#include "formats/fortio_format.h"
#include "base/status.h"
#include "elements/areasink.h"
#include "modelfixture.h"
#include "solvefixture.h"
#include "solver/areasolve.h"
#include "solver/gensolve.h"
#include "solver/solve.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::Evaluate;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using solvefixture::Vertices;
using testing_support::ScratchFolder;

// A convex pentagon (counter-clockwise) and rates at four points inside it.
const std::vector<complex> kPentagon{{0.0, 0.0}, {100.0, -10.0}, {140.0, 60.0}, {70.0, 120.0}, {-10.0, 80.0}};
struct RatePoint {
  complex z;
  double rate;
};
const std::vector<RatePoint> kRates{
    {{30.0, 20.0}, 0.002}, {{100.0, 30.0}, 0.0005}, {{70.0, 90.0}, -0.001}, {{20.0, 70.0}, 0.0015}};

std::string AreaBlock(const std::vector<complex>& polygon, const std::vector<RatePoint>& rates) {
  std::string text = "AREASINK area\n" + Vertices(polygon) + "&\n";
  for (const RatePoint& r : rates)
    text += " " + std::to_string(r.z.real()) + " " + std::to_string(r.z.imag()) + " " + std::to_string(r.rate) + "\n";
  return text + "&\n";
}

const std::string kAquifer = "BASEANDTHICKNESS 0 10\nCONDUCTIVITY 10\nREFERENCEPOINT 10000 0 30\nSOLVEONLY\n";

// The integral of |z - zj| over the polygon as a sum of signed triangles (zj, a, b), each
// integrated in polar coordinates about zj: r^3/3 over the swept angle, by Simpson's rule
// along the edge. Independent of the solve's closed form.
double ConeIntegral(const std::vector<complex>& polygon, complex zj) {
  double total = 0.0;
  const int n = 4000;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const complex a = polygon[k] - zj, b = polygon[(k + 1) % polygon.size()] - zj, d = b - a;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
      const complex q = a + (static_cast<double>(i) / n) * d;
      const double f = std::abs(q) * (std::conj(q) * d).imag() / 3.0;
      sum += (i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) * f;
    }
    total += sum / (3.0 * n);
  }
  return total;
}

double PolygonArea(const std::vector<complex>& polygon) {
  double s = 0.0;
  for (std::size_t k = 0; k < polygon.size(); ++k)
    s += (std::conj(polygon[k]) * polygon[(k + 1) % polygon.size()]).imag();
  return s / 2.0;
}

double RateIntegral(const AreaSinkRecord& area, const std::vector<complex>& polygon) {
  double total = area.rate * PolygonArea(polygon);
  for (int j = 1; j <= area.nbasis; ++j)
    total += area.gamma[static_cast<std::size_t>(j)] * ConeIntegral(polygon, complex(area.basisx[j], area.basisy[j]));
  return total;
}

double StartValue(const LineRecord& line) {
  double s = 0.0;
  for (int c = 0; c <= line.order; ++c) s += (c % 2 == 0 ? 1.0 : -1.0) * line.coef[static_cast<std::size_t>(c)];
  return s;
}
double EndValue(const LineRecord& line) {
  double s = 0.0;
  for (int c = 0; c <= line.order; ++c) s += line.coef[static_cast<std::size_t>(c)];
  return s;
}

// One control point (an AREASINK with one point, a RESERVOIR): the rate is that point's,
// the same everywhere.
TEST(AreaRateTest, OneControlPointGivesAUniformRate) {
  struct Case {
    const char* name;
    std::string block;
    double rate;
  };
  const auto square = modelfixture::Square({0.0, 0.0}, 50.0);
  for (const Case& c : {Case{"area sink", AreaBlock(square, {{{10.0, 10.0}, 0.003}}), 0.003},
                        Case{"reservoir", "RESERVOIR r\n 5\n" + Vertices(square) + "&\n", 5.0 / 2500.0}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const int status = ReadAndSolve(store, kAquifer + c.block + "ENDINPUT\n");
    ASSERT_EQ(status, kSuccess);
    const AreaSinkRecord& area = store.AREASINKDATA(1);
    EXPECT_DOUBLE_EQ(area.rate, c.rate);
    EXPECT_EQ(area.gamma[1], 0.0);
    for (const complex z : {complex(1.0, 1.0), complex(25.0, 40.0), complex(49.0, 2.0)}) {
      complex omega, W;
      double N = 0.0;
      MQUADRIC(z, omega, W, N, area);
      EXPECT_DOUBLE_EQ(N, c.rate);
      EXPECT_DOUBLE_EQ(Evaluate(store, z).rate, c.rate);
    }
  }
}

// Several control points: the fitted coefficients sum to zero and the rate meets the
// specified rate at every control point (the basis points are the control points).
TEST(AreaRateTest, FittedRateSumsToZeroAndMeetsTheControlPoints) {
  AreaSinkRecord area;
  area.nbasis = area.nbasis2 = static_cast<int>(kRates.size());
  for (std::size_t i = 0; i < kRates.size(); ++i) {
    area.basisx[i + 1] = area.basisx[i + 101] = kRates[i].z.real();
    area.basisy[i + 1] = area.basisy[i + 101] = kRates[i].z.imag();
    area.gamma[i + 101] = kRates[i].rate;
  }
  ASSERT_TRUE(FITAREARATE(area));
  double sum = 0.0, scale = 0.0;
  for (int j = 1; j <= area.nbasis; ++j) {
    sum += area.gamma[static_cast<std::size_t>(j)];
    scale += std::abs(area.gamma[static_cast<std::size_t>(j)]);
  }
  EXPECT_LT(std::abs(sum), 1e-14 * scale);
  for (const RatePoint& r : kRates) {
    complex omega, W;
    double N = 0.0;
    MQUADRIC(r.z, omega, W, N, area);
    EXPECT_NEAR(N, r.rate, 1e-12);
  }
  // The specified rates are only read.
  for (std::size_t i = 0; i < kRates.size(); ++i) EXPECT_EQ(area.gamma[i + 101], kRates[i].rate);
}

// A varying rate over a pentagon: the doublet string closes, the sink string runs from 0 to
// minus the total, that total is the integral of the rate, and head and normal discharge are
// continuous across the boundary.
TEST(AreaSolveTest, BoundaryStringsCloseAndCarryTheIntegralOfTheRate) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  ASSERT_EQ(ReadAndSolve(store, kAquifer + "PRECISION 4\n" + AreaBlock(kPentagon, kRates) + "ENDINPUT\n"), kSuccess);
  const AreaSinkRecord& area = store.AREASINKDATA(1);
  const StringRecord& outer = store.STRINGDATA(area.outerstring);
  const StringRecord& inner = store.STRINGDATA(area.innerstring);
  ASSERT_EQ(outer.nlines, 5);
  ASSERT_EQ(inner.nlines, 5);

  // The doublet function is continuous along the closed polygon, and so is the sink's.
  for (int p = 1; p <= 5; ++p) {
    const int q = p % 5 + 1;
    EXPECT_NEAR(EndValue(store.LINEDATA(outer.line(p))), StartValue(store.LINEDATA(outer.line(q))), 1e-12) << p;
    if (q != 1) {
      EXPECT_NEAR(EndValue(store.LINEDATA(inner.line(p))), StartValue(store.LINEDATA(inner.line(q))), 1e-12) << p;
    }
  }
  EXPECT_NEAR(StartValue(store.LINEDATA(inner.line(1))), 0.0, 1e-12);

  const double Q = RateIntegral(area, kPentagon);
  double total = 0.0;
  for (int p = 1; p <= 5; ++p) total += LineExtraction(store.LINEDATA(inner.line(p)));
  EXPECT_NEAR(total, Q, 1e-9 * std::abs(Q));
  EXPECT_NEAR(EndValue(store.LINEDATA(inner.line(5))), -Q, 1e-9 * std::abs(Q));

  // Across every edge, just inside and just outside: the same head and normal discharge.
  double largestJump = 0.0, largestQn = 0.0, headRange = 0.0, qScale = 0.0;
  for (int p = 1; p <= 5; ++p) {
    const LineRecord& line = store.LINEDATA(outer.line(p));
    const complex z1(line.x1, line.y1), z2(line.x2, line.y2), d = z2 - z1, left = complex(0.0, 1.0) * d / std::abs(d);
    for (const double t : {0.1, 0.33, 0.5, 0.77, 0.9}) {
      const complex z = z1 + t * d;
      const PointEval in = Evaluate(store, z + 1e-6 * left), out = Evaluate(store, z - 1e-6 * left);
      EXPECT_EQ(in.area, 1);
      EXPECT_EQ(out.area, 0);
      largestJump = std::max(largestJump, std::abs(Head(store, z + 1e-6 * left) - Head(store, z - 1e-6 * left)));
      headRange = std::max(headRange, std::abs(Head(store, z) - 30.0));
      // Qn along the left normal from W = Qx - iQy.
      auto qn = [&](complex W) { return W.real() * left.real() - W.imag() * left.imag(); };
      largestQn = std::max(largestQn, std::abs(qn(in.W) - qn(out.W)));
      qScale = std::max(qScale, std::abs(qn(out.W)));
    }
  }
  EXPECT_GT(headRange, 0.01);
  EXPECT_LT(largestJump, 1e-6 * headRange);
  // The normal discharge is met in the least-squares sense by an order-10 series: close, not
  // exact (order 5 is some fifty times further off).
  EXPECT_LT(largestQn, 1e-4 * qScale);

  // Mass balance: the flow out through a far circle is minus the extraction.
  double outflow = 0.0;
  const int n = 4000;
  const double R = 1000.0;
  const complex c(60.0, 50.0);
  for (int k = 0; k < n; ++k) {
    const double t = 2.0 * pi * (k + 0.5) / n;
    const complex W = Evaluate(store, c + std::polar(R, t)).W;
    outflow += (W.real() * std::cos(t) - W.imag() * std::sin(t)) * R * 2.0 * pi / n;
  }
  EXPECT_NEAR(-outflow, Q, 1e-8 * std::abs(Q));
}

// A right triangle with a uniform rate: the centre of its box lies on the hypotenuse, across
// which the particular solution (radial about the centre) carries no water, so the sink
// function is constant there; the doublet string, its last element tied at both ends, closes.
TEST(AreaSolveTest, TriangleWithItsCentreOnAnEdge) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::vector<complex> triangle{{0.0, 0.0}, {100.0, 0.0}, {0.0, 100.0}};
  ASSERT_EQ(ReadAndSolve(store, kAquifer + AreaBlock(triangle, {{{20.0, 20.0}, 0.002}}) + "ENDINPUT\n"), kSuccess);
  const AreaSinkRecord& area = store.AREASINKDATA(1);
  EXPECT_DOUBLE_EQ(area.x0, 50.0);
  EXPECT_DOUBLE_EQ(area.y0, 50.0);
  const StringRecord& outer = store.STRINGDATA(area.outerstring);
  const StringRecord& inner = store.STRINGDATA(area.innerstring);
  ASSERT_EQ(inner.nlines, 3);
  const LineRecord& hypotenuse = store.LINEDATA(inner.line(2));
  ASSERT_DOUBLE_EQ(hypotenuse.x1, 100.0);
  const double Q = 0.002 * 5000.0;
  for (int c = 1; c <= hypotenuse.order; ++c)
    EXPECT_NEAR(hypotenuse.coef[static_cast<std::size_t>(c)], 0.0, 1e-12 * Q) << c;
  EXPECT_NEAR(LineExtraction(hypotenuse), 0.0, 1e-12 * Q);
  double total = 0.0;
  for (int p = 1; p <= 3; ++p) total += LineExtraction(store.LINEDATA(inner.line(p)));
  EXPECT_NEAR(total, Q, 1e-9 * Q);
  for (int p = 1; p <= 3; ++p) {
    const int q = p % 3 + 1;
    EXPECT_NEAR(EndValue(store.LINEDATA(outer.line(p))), StartValue(store.LINEDATA(outer.line(q))), 1e-12) << p;
  }
}

// A circle (64-sided polygon) of uniform recharge N in a confined aquifer with a reference
// point far away: Phi = Phi_ref + Q/(2 pi) ln(r/r_ref) outside, Q = N A, and
// Phi(R) + N (r^2 - R^2)/4 inside, with A = pi R^2 the polygon's area.
TEST(AreaSolveTest, RechargedCircleRaisesTheClosedFormMound) {
  ScratchFolder folder;
  LogCapture log;
  const double K = 10.0, H = 10.0, N = -0.001, href = 30.0, rref = 10000.0;
  const int sides = 64;
  std::vector<complex> circle;
  for (int k = 0; k < sides; ++k) circle.push_back(std::polar(100.0, 2.0 * pi * k / sides));
  const double A = PolygonArea(circle), R = std::sqrt(A / pi), Q = N * A;
  auto exact = [&](double r) {
    const double phiref = K * H * href - 0.5 * K * H * H;
    const double phi = r >= R ? phiref + Q / (2.0 * pi) * std::log(r / rref)
                              : phiref + Q / (2.0 * pi) * std::log(R / rref) + N * (r * r - R * R) / 4.0;
    return (phi + 0.5 * K * H * H) / (K * H);
  };
  Store store;
  ASSERT_EQ(ReadAndSolve(store, kAquifer + AreaBlock(circle, {{{0.0, 0.0}, N}}) + "ENDINPUT\n"), kSuccess);
  const double mound = exact(0.0) - exact(1000.0);
  ASSERT_GT(mound, 0.1);
  for (const double r : {0.0, 30.0, 60.0, 90.0})
    EXPECT_NEAR(Head(store, std::polar(r, 0.3)), exact(r), 2e-3 * mound) << r;
  for (const double r : {150.0, 300.0, 1000.0, 5000.0})
    for (const double t : {0.0, 1.0, 2.5})
      EXPECT_NEAR(Head(store, std::polar(r, t)), exact(r), 1e-6 * mound) << r << " " << t;
  EXPECT_NEAR(Head(store, complex(rref, 0.0)), href, 1e-9);
}

// Under JACOBI both coefficient sets of every boundary element agree after the solve.
TEST(AreaSolveTest, BothSetsAgreeInEitherJacobiMode) {
  for (const bool jacobi : {false, true}) {
    SCOPED_TRACE(jacobi);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    ASSERT_EQ(solvefixture::Read(store, kAquifer + AreaBlock(kPentagon, kRates) + "ENDINPUT\n"), kSuccess);
    store.SOLVERSETTINGS.jacobi = jacobi;
    int status = kSuccess;
    SOLVE(store, status, 0, 0);
    ASSERT_EQ(status, kSuccess);
    for (int l = 1; l <= store.nlines; ++l) {
      const LineRecord& line = store.LINEDATA(l);
      EXPECT_EQ(line.coef, line.newcoef) << l;
      EXPECT_EQ(line.nfar, line.newnfar) << l;
      EXPECT_EQ(line.far, line.newfar) << l;
      EXPECT_NE(line.coef[0], 0.0) << l;
    }
  }
}

// A singular fit (two control points at one place) or a singular boundary element (order 0
// with both ends constrained) fails the solve with -1 and a message; the solve ends before
// the iteration and writes no reports.
TEST(AreaSolveTest, SingularSystemFailsTheSolve) {
  struct Case {
    const char* name;
    std::vector<RatePoint> rates;
    int order;
    std::vector<std::string> messages;
  };
  for (const Case& c : {Case{"fit",
                             {{{30.0, 20.0}, 0.001}, {{30.0, 20.0}, 0.002}},
                             -1,
                             {" can not invert MQuadric matrix", " singular solve of area sink           1"}},
                        Case{"element",
                             {{{30.0, 20.0}, 0.001}},
                             0,
                             {" singular local solve of line element           9 of string           1",
                              " singular solve of area sink           1"}}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    ASSERT_EQ(solvefixture::Read(store, kAquifer + AreaBlock(kPentagon, c.rates) + "ENDINPUT\n"), kSuccess);
    if (c.order >= 0)
      for (int l = 1; l <= store.nlines; ++l) store.LINEDATA(l).order = c.order;
    SOLVEWORK().iterations = 0;
    int status = kSuccess;
    SOLVE(store, status, 0, 0);
    EXPECT_EQ(status, kComputationFailed);
    EXPECT_EQ(SOLVEWORK().iterations, 0);
    EXPECT_FALSE(std::filesystem::exists("errors.csv"));
    const std::string text = log.text();
    for (const std::string& m : c.messages) EXPECT_NE(text.find(m + "\n"), std::string::npos) << m << "\n" << text;
    if (c.order == 0) {
      // The bounding elements before the failing last one are solved (lines 1, 3, 5, 7); it
      // and the sink string keep their coefficients.
      for (int l = 1; l <= store.nlines; ++l) EXPECT_EQ(store.LINEDATA(l).coef[0] != 0.0, l % 2 == 1 && l < 9) << l;
    } else {
      for (int l = 1; l <= store.nlines; ++l) EXPECT_EQ(store.LINEDATA(l).coef[0], 0.0) << l;
    }
  }
}

}  // namespace
}  // namespace tovel
