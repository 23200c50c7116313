// The inhomogeneity string solve against the exact circular inhomogeneity in uniform flow:
// a regular polygon of the circle's area approaches it as the precision class rises.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/status.h"
#include "solvefixture.h"
#include "solver/inhomsolve.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::Evaluate;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using solvefixture::Vertices;
using testing_support::ScratchFolder;

std::string Number(double v) { return std::to_string(v); }

// The vertices of a regular n-gon about zc whose area is that of the circle of radius R.
std::vector<complex> Polygon(complex zc, double R, int n) {
  const double Rv = R * std::sqrt(2.0 * pi / (n * std::sin(2.0 * pi / n)));
  std::vector<complex> p;
  for (int k = 0; k < n; ++k) p.push_back(zc + std::polar(Rv, 2.0 * pi * (k + 0.5) / n));
  return p;
}

const double K = 5.0, H = 20.0, R = 10.0;
const complex zc(15.0, -5.0), Q0(1.0, 0.4);

std::string Model(double Kc, int precision) {
  return "BASEANDTHICKNESS 0 " + Number(H) + "\nCONDUCTIVITY " + Number(K) + "\nUNIFORM " + Number(Q0.real()) + " " +
         Number(Q0.imag()) + "\nREFERENCEPOINT 1500 -300 30\nSOLVEONLY\nINHOMOGENEITY p\n " + Number(Kc) + "\n" +
         Vertices(Polygon(zc, R, 24)) + "& " + std::to_string(precision) + "\nENDINPUT\n";
}

// Exact circle: the discharge inside is 2 Kc/(K + Kc) times the undisturbed one; outside a
// dipole of strength (K - Kc)/(K + Kc) R^2 adds to it.
complex ExactW(double Kc, complex z) {
  const complex g = -std::conj(Q0);
  if (std::abs(z - zc) < R) return -2.0 * Kc / (K + Kc) * g;
  const complex d = z - zc;
  return -g + (K - Kc) / (K + Kc) * std::conj(g) * R * R / (d * d);
}

// The 24-gon differs from the circle by a few 1e-4 of the flow at every class; the solve's
// own check of the head jump falls as the class rises (up to order 20; at order 30 the
// control points next to the corners dominate it).
TEST(InhomogeneitySolveTest, RegularPolygonApproachesTheCircleAsItsPrecisionRises) {
  for (const double Kc : {25.0, 1.0}) {
    SCOPED_TRACE(Kc);
    std::vector<double> errors;
    for (int precision = 1; precision <= maxpolyorder; ++precision) {
      SCOPED_TRACE(precision);
      ScratchFolder folder;
      LogCapture log;
      Store store;
      ASSERT_EQ(ReadAndSolve(store, Model(Kc, precision)), kSuccess);
      double largest = 0.0;
      for (const double t : {0.2, 1.5, 2.8, 4.0, 5.5}) {
        for (const double r : {0.0, 4.0, 7.0, 20.0, 40.0}) {
          const complex z = zc + std::polar(r, t);
          largest = std::max(largest, std::abs(Evaluate(store, z).W - ExactW(Kc, z)) / std::abs(Q0));
        }
      }
      EXPECT_LT(largest, 1e-3);
      errors.push_back(LastRun().solve.largesterror);
    }
    for (std::size_t k = 1; k < 4; ++k) EXPECT_LT(errors[k], 0.6 * errors[k - 1]) << k;
    EXPECT_LT(errors[3], 1e-5);
  }
}

// A square zone whose right edge lies on a HEAD string (drawn the other way round): the
// heads on both sides of that edge are the HEAD string's.
TEST(InhomogeneitySolveTest, EdgeOnAHeadStringTakesItsHeadOnBothSides) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM 0.5 0.1\nREFERENCEPOINT 800 0 30\n"
                           "SOLVEONLY\nINHOMOGENEITY p\n 20\n 0 0\n 10 0\n 10 10\n 0 10\n& 3\n"
                           "HEAD h\n 10 10 28\n 10 0 28\n& 3\nENDINPUT\n";
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  // Confined flow: Phi = K H h - K H^2/2 on each side.
  const double jump = (20.0 - 5.0) * (20.0 * 28.0 - 0.5 * 20.0 * 20.0);
  for (const double y : {1.0, 2.5, 5.0, 7.5, 9.0}) {
    const double inside = Evaluate(store, complex(10.0 - 1e-7, y)).omega.real();
    const double outside = Evaluate(store, complex(10.0 + 1e-7, y)).omega.real();
    EXPECT_NEAR(inside - outside, jump, 1e-6 * jump) << y;
    // Both sides at the HEAD string's head, to the precision of the head line by the corners.
    EXPECT_NEAR(Head(store, complex(10.0 - 1e-7, y)), 28.0, 1e-2) << y;
    EXPECT_NEAR(Head(store, complex(10.0 + 1e-7, y)), 28.0, 1e-2) << y;
  }
}

// A switched-off edge ends every iteration with no coefficients and no error.
TEST(InhomogeneitySolveTest, SwitchedOffEdgeCarriesNothing) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  std::string text = Model(25.0, 2);
  const std::string first = Vertices({Polygon(zc, R, 24).front()});
  text.replace(text.find(first), first.size() - 1, first.substr(0, first.size() - 1) + " DISABLED");
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  const LineRecord& edge = store.LINEDATA(store.STRINGDATA(1).line(1));
  ASSERT_EQ(edge.edgeon, 0);
  for (const double a : edge.coef) EXPECT_EQ(a, 0.0);
  EXPECT_EQ(edge.maxerror, 0.0);
  EXPECT_NE(store.LINEDATA(store.STRINGDATA(1).line(2)).coef[0], 0.0);
}

}  // namespace
}  // namespace tovel
