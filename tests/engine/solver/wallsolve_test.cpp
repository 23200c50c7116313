// The leaky-wall solve against the exact solution of a closed circular wall in uniform flow,
// with and without a conductivity contrast across it, and the phreatic vertex moves.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/status.h"
#include "solvefixture.h"
#include "solver/inhomsolve.h"
#include "solver/solve.h"
#include "solver/solvework.h"
#include "solver/wallsolve.h"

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

const double K = 5.0, H = 20.0, R = 10.0;
const complex zc(15.0, -5.0), Q0(1.0, 0.4);

// A regular 24-gon about zc of the area of the circle of radius R; closed = the first vertex
// repeated at the end.
std::vector<complex> Ring(bool closed) {
  const int n = 24;
  const double Rv = R * std::sqrt(2.0 * pi / (n * std::sin(2.0 * pi / n)));
  std::vector<complex> p;
  for (int k = 0; k < n; ++k) p.push_back(zc + std::polar(Rv, 2.0 * pi * (k + 0.5) / n));
  if (closed) p.push_back(p.front());
  return p;
}

// A circular wall of conductivity c1 and thickness c2 round a zone of conductivity Kc in an
// aquifer of conductivity K, heads above the top (confined flow, Phi/K = H h - H^2/2). The
// discharge through the wall is (c1/c2)(Phi_in/Kc - Phi_out/K); with the outside potential
// -Re(conj(Q0) z) + dipole and uniform flow inside, continuity of the normal discharge and
// the wall condition give the inside discharge
//   Qin = (2 g/K) Q0 / (1 + g (1/Kc + 1/K)),  g = c1 R / c2.
// Outside, the dipole -(Q0 - Qin) R^2/(z - zc) adds to the uniform flow.
complex InsideDischarge(double c1, double c2, double Kc) {
  const double g = c1 * R / c2;
  return (2.0 * g / K) * Q0 / (1.0 + g * (1.0 / Kc + 1.0 / K));
}

// Exact W = Qx - i Qy.
complex ExactW(double c1, double c2, double Kc, complex z) {
  const complex Qin = InsideDischarge(c1, c2, Kc);
  if (std::abs(z - zc) < R) return std::conj(Qin);
  const complex d = z - zc;
  return std::conj(Q0) - (Q0 - Qin) * R * R / (d * d);
}

std::string Model(double c1, double c2, double Kc, int precision) {
  std::string text = "BASEANDTHICKNESS 0 " + Number(H) + "\nCONDUCTIVITY " + Number(K) + "\nUNIFORM " +
                     Number(Q0.real()) + " " + Number(Q0.imag()) + "\nREFERENCEPOINT 1500 -300 60\nSOLVEONLY\n";
  if (Kc != K) text += "INHOMOGENEITY p\n " + Number(Kc) + "\n" + Vertices(Ring(false)) + "& " + std::to_string(precision) + "\n";
  text += "LEAKYWALL w\n " + Number(c2) + "\n " + Number(c1) + "\n" + Vertices(Ring(true)) + "& " +
          std::to_string(precision) + "\nENDINPUT\n";
  return text;
}

// Largest deviation of the discharge from the exact one, relative to |Q0|, inside the wall
// and well outside it (the polygon's corners disturb the flow near the wall).
double Deviation(Store& store, double c1, double c2, double Kc) {
  double largest = 0.0;
  for (const double t : {0.2, 1.5, 2.8, 4.0, 5.5}) {
    for (const double r : {0.0, 4.0, 7.0, 20.0, 40.0}) {
      const complex z = zc + std::polar(r, t);
      largest = std::max(largest, std::abs(Evaluate(store, z).W - ExactW(c1, c2, Kc, z)) / std::abs(Q0));
    }
  }
  return largest;
}

// The wall's conductance c1/c2 weighs the conductivity contrast as well as the jump: with
// c1 alone on the contrast (consistent only for a thickness of 1) the wall round the less
// permeable zone reversed the flow inside (Qin = -1.25 Q0 instead of Q0/4), and round the more
// permeable zone the iteration diverged.
TEST(LeakyWallSolveTest, ClosedWallInUniformFlowMatchesTheCircularWall) {
  struct Case {
    const char* name;
    double c1, c2, Kc;
  };
  for (const Case& c : {Case{"leaky", 1.0, 4.0, K}, Case{"leaky round a less permeable zone", 1.0, 4.0, 1.0},
                        Case{"leaky round a more permeable zone", 1.0, 4.0, 10.0},
                        Case{"impermeable", 0.0, 4.0, K},
                        // The inside holds no water: the wall keeps the potential there at 0.
                        Case{"leaky round a zone without conductivity", 1.0, 4.0, 0.0}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    ASSERT_EQ(solvefixture::Read(store, Model(c.c1, c.c2, c.Kc, 3)), kSuccess);
    // A large contrast behind a resistance converges slowly.
    store.SOLVECONTROL.maxsolveiterations = 1000;
    int status = kSuccess;
    SOLVE(store, LastRun(), status, 0, 0);
    ASSERT_EQ(status, kSuccess);
    // The 24-gon differs from the circle by about 1e-3 of the flow.
    EXPECT_LT(Deviation(store, c.c1, c.c2, c.Kc), 2e-3);
    EXPECT_LT(LastRun().solve.largesterror, 5e-3 * std::abs(Q0));
    if (c.Kc == 0.0) {
      for (const double t : {0.5, 3.0}) EXPECT_NEAR(Evaluate(store, zc + std::polar(5.0, t)).omega.real(), 0.0, 1e-5);
    }
  }
}

// The flux check of the wall falls as the precision class rises, while the flow stays at the
// circle's.
TEST(LeakyWallSolveTest, FluxErrorFallsWithThePrecisionClass) {
  std::vector<double> errors;
  for (const int precision : {1, 2, 3, 4}) {
    ScratchFolder folder;
    LogCapture log;
    Store store;
    ASSERT_EQ(ReadAndSolve(store, Model(1.0, 4.0, K, precision)), kSuccess) << precision;
    EXPECT_LT(Deviation(store, 1.0, 4.0, K), 2e-3) << precision;
    errors.push_back(LastRun().solve.largesterror);
  }
  for (std::size_t k = 1; k < errors.size(); ++k) EXPECT_LT(errors[k], 0.5 * errors[k - 1]) << k;
}

}  // namespace
}  // namespace tovel

namespace tovel {
namespace {

// The phreatic step: the inner vertices of a PHREATIC string of more than one element move a
// tenth of the way to the head just below them, on a cold start, after iteration 20 or in
// iteration mode 1 only; a string of one element keeps its vertices.
TEST(PhreaticSolveTest, InnerVerticesMoveATenthOfTheWayToTheHead) {
  ScratchFolder folder;
  LogCapture log;
  Store solved;
  const std::string text = "BASEANDTHICKNESS 0 100\nCONDUCTIVITY 1\nUNIFORM 0.05 0\nREFERENCEPOINT 500 0 40\n"
                           "SOLVEONLY\nPHREATIC two\n 1\n 1\n 0 45\n 10 44\n 20 43\n&\n"
                           "PHREATIC one\n 1\n 1\n 30 45\n 40 44\n&\nENDINPUT\n";
  ASSERT_EQ(ReadAndSolve(solved, text), kSuccess);
  const StringRecord& two = solved.STRINGDATA(1);
  ASSERT_EQ(two.nlines, 2);
  const int a = two.line(1), b = two.line(2);
  // The solve has brought the vertex close to the head: lift it off.
  solved.LINEDATA(a).y2 = solved.LINEDATA(b).y1 = solved.LINEDATA(a).y2 + 2.0;
  const LineRecord& la = solved.LINEDATA(a);
  const LineRecord& lb = solved.LINEDATA(b);
  const double x = la.x2, y = la.y2;

  // The head just below the vertex once the string is solved, and the vertex's new height.
  Store still = solved;
  still.RUNFLAGS[kRunColdStart] = false;
  StringPass pass;
  pass.iteration = 5;
  double change = 0.0, error = 0.0;
  TYPE6SOLVE(still, 1, pass, change, error);
  ASSERT_EQ(still.LINEDATA(a).y2, y);
  const double Lm = std::max(std::hypot(la.x2 - la.x1, la.y2 - la.y1), std::hypot(lb.x2 - lb.x1, lb.y2 - lb.y1));
  const double h = Head(still, complex(x, y - 5.5e-6 * Lm));
  ASSERT_GT(std::abs(h - y), 1.0);
  const double moved = y + 0.10000000149011612 * (h - y);

  struct Case {
    const char* name;
    int iteration, mode;
    bool cold, moves;
  };
  for (const Case& c : {Case{"iteration 20", 20, 0, false, false}, Case{"iteration 21", 21, 0, false, true},
                        Case{"iteration mode 1", 2, 1, false, true}, Case{"cold start", 1, 0, true, true}}) {
    SCOPED_TRACE(c.name);
    Store store = solved;
    store.RUNFLAGS[kRunColdStart] = c.cold;
    StringPass p;
    p.iteration = c.iteration;
    p.iterationmode = c.mode;
    TYPE6SOLVE(store, 1, p, change, error);
    TYPE6SOLVE(store, 2, p, change, error);
    const double expected = c.moves ? moved : y;
    EXPECT_DOUBLE_EQ(store.LINEDATA(a).y2, expected);
    EXPECT_DOUBLE_EQ(store.LINEDATA(b).y1, expected);
    EXPECT_EQ(store.LINEDATA(a).x2, x);
    EXPECT_EQ(store.LINEDATA(b).x1, x);
    // The outer vertices and the string of one element stay.
    EXPECT_EQ(store.LINEDATA(a).y1, 45.0);
    EXPECT_EQ(store.LINEDATA(b).y2, 43.0);
    const LineRecord& single = store.LINEDATA(store.STRINGDATA(2).line(1));
    EXPECT_EQ(single.y1, solved.LINEDATA(solved.STRINGDATA(2).line(1)).y1);
    EXPECT_EQ(single.y2, solved.LINEDATA(solved.STRINGDATA(2).line(1)).y2);
  }
}

}  // namespace
}  // namespace tovel
