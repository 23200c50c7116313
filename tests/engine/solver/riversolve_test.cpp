// The river solve: a river perched above the water table loses its depth through the bed
// resistance, a river in contact with the aquifer meets its head through that resistance,
// and the water the river loses or gains crosses any contour round it.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/status.h"
#include "elements/headq.h"
#include "elements/linetype.h"
#include "solvefixture.h"
#include "solver/solve.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::Evaluate;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using testing_support::ScratchFolder;

std::string Number(double v) { return std::to_string(v); }

// An unconfined aquifer (base 0, thickness 50, K 5) with its head given far away and a
// straight river of two elements from (-50, 0) to (50, 0), river head hr and depth D; the bed
// of thickness 1 and width 10 has conductivity c1, so the bed resistance is c2/c1 with
// c2 = 1/10.
const double kResistance = 0.1 / 0.1;  // c2 / c1
const double kLength = 100.0;

std::string Model(double href, double hr, double depth, int precision = 2, double bed = 1.0) {
  const std::string vertex = " " + Number(hr) + " " + Number(depth) + "\n";
  return "BASEANDTHICKNESS 0 50\nCONDUCTIVITY 5\nREFERENCEPOINT 1000 0 " + Number(href) + "\nSOLVEONLY\n" +
         "RIVER r\n " + Number(bed) + " 10\n 0.1\n -50 0" + vertex + " 0 0" + vertex + " 50 0" + vertex + "& " + std::to_string(precision) + "\nENDINPUT\n";
}

// Net discharge out of the circle of radius r about the origin.
double Outflow(Store& store, double r) {
  const int n = 4000;
  double outflow = 0.0;
  for (int k = 0; k < n; ++k) {
    const double t = 2.0 * pi * (k + 0.5) / n;
    const complex W = Evaluate(store, std::polar(r, t)).W;
    outflow += (W.real() * std::cos(t) - W.imag() * std::sin(t)) * r * 2.0 * pi / n;
  }
  return outflow;
}

double RiverExtraction(Store& store) {
  double total = 0.0;
  const StringRecord& river = store.STRINGDATA(1);
  for (int k = 1; k <= river.nlines; ++k) total += LineExtraction(store.LINEDATA(river.line(k)));
  return total;
}

// The aquifer head just beside the river at x.
double HeadBeside(Store& store, double x) { return Head(store, complex(x, 1e-6)); }

// With the water table far below the bed the river loses D/(c2/c1) per unit length whatever
// the aquifer head; a cold start linearises the first iteration about the river head, above
// the bed, and the solve has to switch.
TEST(RiverSolveTest, PerchedRiverLosesItsDepthThroughTheBed) {
  for (const bool cold : {false, true}) {
    SCOPED_TRACE(cold ? "cold start" : "warm start");
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const double hr = 30.0, D = 1.0;
    ASSERT_EQ(solvefixture::Read(store, Model(10.0, hr, D)), kSuccess);
    store.RUNFLAGS[kRunColdStart] = cold;
    int status = kSuccess;
    SOLVE(store, LastRun(), status, 0, 0);
    ASSERT_EQ(status, kSuccess);
    const double loss = D / kResistance * kLength;
    EXPECT_NEAR(RiverExtraction(store), -loss, 1e-9 * loss);
    EXPECT_NEAR(Outflow(store, 200.0), loss, 1e-8 * loss);
    // The strength is uniform: the loss through each half is half the whole.
    EXPECT_NEAR(LineExtraction(store.LINEDATA(store.STRINGDATA(1).line(1))), -0.5 * loss, 1e-9 * loss);
    // The water table stays below the bed along the whole river.
    for (const double x : {-49.0, -20.0, 0.0, 35.0, 49.0}) EXPECT_LT(HeadBeside(store, x), hr - D);
    EXPECT_LT(LastRun().solve.largesterror, 1e-9);
  }
}

// A river in contact with the aquifer: the head under it plus the bed resistance times the
// infiltration rate is the river head, between the control points as well, and the river
// gains or loses what crosses a contour round it. The constant term of a river element only
// shifts the potential by a constant; left free, it took up the head mismatch in place of
// the inflow and the solve never converged.
TEST(RiverSolveTest, RiverInContactMeetsItsHeadThroughTheBed) {
  struct Case {
    const char* name;
    double href, hr, D, bed;
  };
  // Without bed resistance the river holds the aquifer at its head, perched or not.
  for (const Case& c : {Case{"gaining", 35.0, 30.0, 1.0, 1.0}, Case{"losing", 25.0, 30.0, 10.0, 1.0},
                        Case{"no bed resistance", 10.0, 30.0, 1.0, 0.0}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const double D = c.D;
    ASSERT_EQ(ReadAndSolve(store, Model(c.href, c.hr, D, 4, c.bed)), kSuccess);
    const StringRecord& river = store.STRINGDATA(1);
    double largest = 0.0;
    for (int k = 1; k <= river.nlines; ++k) {
      const LineRecord& line = store.LINEDATA(river.line(k));
      const int N = line.order;
      for (const double X : {-0.9, -0.4, 0.1, 0.6, 0.95}) {
        const double x = 0.5 * (line.x1 + line.x2) + 0.5 * X * (line.x2 - line.x1);
        // Infiltration rate (2/L) f'(X) from the series of the element function.
        double slope = 0.0;
        for (int j = 1; j <= N; ++j) {
          // T_j'(X) = j U_{j-1}(X), with U by its recurrence.
          double u0 = 1.0, u1 = 2.0 * X, u = j == 1 ? u0 : u1;
          for (int m = 3; m <= j; ++m) {
            u = 2.0 * X * u1 - u0;
            u0 = u1;
            u1 = u;
          }
          slope += line.coef[static_cast<std::size_t>(j)] * j * u;
        }
        const double sigma = (2.0 / (line.x2 - line.x1)) * slope;
        const double h = HeadBeside(store, x);
        EXPECT_GT(h, c.hr - D);
        largest = std::max(largest, std::abs(h + c.bed * kResistance * sigma - c.hr));
      }
    }
    // Without resistance the inflow peaks at the river's ends, which the series meets less well.
    EXPECT_LT(largest, c.bed > 0.0 ? 1e-5 : 1e-3);
    // Gaining: the river extracts; losing: it infiltrates. Either way the contour sees it.
    const double extraction = RiverExtraction(store);
    EXPECT_EQ(extraction > 0.0, c.href > c.hr);
    EXPECT_NEAR(Outflow(store, 200.0), -extraction, 1e-8 * std::abs(extraction));
  }
}

// A river over a zone without conductivity exchanges no water.
TEST(RiverSolveTest, RiverOverAZoneWithoutConductivityExchangesNothing) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  std::string text = Model(35.0, 30.0, 1.0);
  text.insert(text.find("RIVER"), "CIRCULARINHOMOGENEITY dry\n 0 0 0 80\n&\n");
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  const StringRecord& river = store.STRINGDATA(1);
  for (int k = 1; k <= river.nlines; ++k) {
    for (const double a : store.LINEDATA(river.line(k)).coef) EXPECT_NEAR(a, 0.0, 1e-12);
  }
  EXPECT_NEAR(RiverExtraction(store), 0.0, 1e-12);
}

}  // namespace
}  // namespace tovel
