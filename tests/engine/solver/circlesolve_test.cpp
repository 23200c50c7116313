// The circle solve against the exact solution of a circular inhomogeneity in uniform flow.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "base/constants.h"
#include "base/status.h"
#include "solvefixture.h"
#include "solver/circlesolve.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::Evaluate;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using testing_support::ScratchFolder;

// Uniform flow Q0 = (Qx0, Qy0) past a circle of conductivity Kc and radius R about zc in an
// aquifer of conductivity K, the head href given at zref. With V(z) = C + Re(g (z - zref)),
// g = -(Qx0 - i Qy0), the exact discharge potential is
//   outside: V(z) + beta Re(conj(g) R^2/(z - zc)),  beta = (K - Kc)/(K + Kc),
//   inside:  (Kc/K) V(zc) + (2 Kc/(K + Kc)) Re(g (z - zc)),
// so that the head Phi/K and the normal discharge are continuous at |z - zc| = R: the
// discharge inside is uniform, 2 Kc/(K + Kc) times the undisturbed one, and the head gradient
// inside is 2 K/(K + Kc) times the undisturbed gradient.
struct CircleFlow {
  double K, H, Kc, R;
  complex zc, Q0, zref;
  double href;

  complex g() const { return -std::conj(Q0); }
  double dipole(complex z) const { return (K - Kc) / (K + Kc) * (std::conj(g()) * R * R / (z - zc)).real(); }
  double C() const { return K * H * href - 0.5 * K * H * H - dipole(zref); }
  double V(complex z) const { return C() + (g() * (z - zref)).real(); }
  double phi(complex z) const {
    if (std::abs(z - zc) < R) return Kc / K * V(zc) + 2.0 * Kc / (K + Kc) * (g() * (z - zc)).real();
    return V(z) + dipole(z);
  }
  // W = Qx - i Qy = -dOmega/dz.
  complex W(complex z) const {
    if (std::abs(z - zc) < R) return -2.0 * Kc / (K + Kc) * g();
    const complex d = z - zc;
    return -g() + (K - Kc) / (K + Kc) * std::conj(g()) * R * R / (d * d);
  }
};

std::string Model(const CircleFlow& f, int precision, const std::string& extra) {
  return "BASEANDTHICKNESS 0 " + std::to_string(f.H) + "\nCONDUCTIVITY " + std::to_string(f.K) + "\nUNIFORM " +
         std::to_string(f.Q0.real()) + " " + std::to_string(f.Q0.imag()) + "\nREFERENCEPOINT " +
         std::to_string(f.zref.real()) + " " + std::to_string(f.zref.imag()) + " " + std::to_string(f.href) +
         "\nSOLVEONLY\n" + extra + "CIRCULARINHOMOGENEITY c\n " + std::to_string(f.zc.real()) + " " +
         std::to_string(f.zc.imag()) + " " + std::to_string(f.Kc) + " " + std::to_string(f.R) + "\n& " +
         std::to_string(precision) + "\nENDINPUT\n";
}

TEST(CircleSolveTest, InhomogeneityInUniformFlowMatchesTheExactSolution) {
  struct Case {
    const char* name;
    double Kc;
    std::string extra;
  };
  for (const Case& c : {Case{"more permeable", 20.0, ""}, Case{"less permeable", 1.0, ""},
                        Case{"under JACOBI", 20.0, "JACOBI\n"}, Case{"order 2", 0.5, ""}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    const CircleFlow f{5.0, 20.0, c.Kc, 8.0, {10.0, 20.0}, {1.0, 0.5}, {1000.0, 200.0}, 30.0};
    Store store;
    ASSERT_EQ(ReadAndSolve(store, Model(f, std::string(c.name) == "order 2" ? 1 : 3, c.extra)), kSuccess);
    // The potential scale of the disturbance: the undisturbed potential varies by |Q0| R
    // across the circle.
    const double scale = std::abs(f.Q0) * f.R;
    for (const double r : {0.0, 3.0, 7.9, 8.1, 12.0, 40.0, 300.0}) {
      for (const double t : {0.1, 1.3, 2.9, 4.4, 5.8}) {
        const complex z = f.zc + std::polar(r, t);
        const PointEval out = Evaluate(store, z);
        EXPECT_NEAR(out.omega.real(), f.phi(z), 1e-10 * scale) << "r " << r << " t " << t;
        EXPECT_NEAR(std::abs(out.W - f.W(z)), 0.0, 1e-10 * std::abs(f.Q0)) << "r " << r << " t " << t;
        EXPECT_DOUBLE_EQ(out.K, r < f.R ? f.Kc : f.K);
      }
    }
    // The solve's own head check along the circle.
    EXPECT_LT(store.CIRCLEDATA(1).maxerror, 1e-10 * scale / (f.K * f.H));
    EXPECT_LT(LastRun().solve.largesterror, 1e-10 * scale / (f.K * f.H));
  }
}

TEST(CircleSolveTest, EqualConductivitiesGiveZeroCoefficients) {
  ScratchFolder folder;
  LogCapture log;
  const CircleFlow f{5.0, 20.0, 5.0, 8.0, {10.0, 20.0}, {1.0, 0.5}, {1000.0, 200.0}, 30.0};
  Store store;
  ASSERT_EQ(ReadAndSolve(store, Model(f, 3, "")), kSuccess);
  const CircleRecord& circle = store.CIRCLEDATA(1);
  ASSERT_GT(circle.order, 0);
  for (int j = 0; j <= circle.order; ++j) EXPECT_EQ(circle.A[static_cast<std::size_t>(j)], complex(0.0, 0.0)) << j;
  EXPECT_EQ(circle.maxerror, 0.0);
}

// An impermeable circle: no water inside (potential 0 there), cylinder flow outside. The
// head check measures the potential inside, which must vanish.
TEST(CircleSolveTest, ImpermeableCircleHoldsNoWater) {
  ScratchFolder folder;
  LogCapture log;
  const CircleFlow f{5.0, 20.0, 0.0, 8.0, {10.0, 20.0}, {1.0, 0.5}, {1000.0, 200.0}, 30.0};
  Store store;
  ASSERT_EQ(ReadAndSolve(store, Model(f, 3, "")), kSuccess);
  const double scale = std::abs(f.Q0) * f.R;
  for (const double t : {0.3, 2.0, 4.0}) {
    EXPECT_NEAR(Evaluate(store, f.zc + std::polar(4.0, t)).omega.real(), 0.0, 1e-10 * scale);
    const complex z = f.zc + std::polar(8.5, t);
    EXPECT_NEAR(Evaluate(store, z).omega.real(), f.phi(z), 1e-10 * scale);
  }
  EXPECT_LT(store.CIRCLEDATA(1).maxerror, 1e-10 * scale);
}

// A circle inside an impermeable one sees no conductivity outside: it is cleared and counts
// as converged.
TEST(CircleSolveTest, CircleInAZoneWithoutConductivityIsCleared) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text =
      "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM 1 0\nREFERENCEPOINT 1000 0 30\nSOLVEONLY\n"
      "CIRCULARINHOMOGENEITY outer\n 0 0 0 50\n& 3\nCIRCULARINHOMOGENEITY inner\n 5 0 3 5\n& 3\nENDINPUT\n";
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  const CircleRecord& inner = store.CIRCLEDATA(2);
  for (int j = 0; j <= inner.order; ++j) EXPECT_EQ(inner.A[static_cast<std::size_t>(j)], complex(0.0, 0.0)) << j;
  double change = 1.0, error = 1.0;
  int status = 0;
  CIRSOL(store, 2, 1.0, change, error, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(change, 0.0);
  EXPECT_EQ(error, 0.0);
}

// A uniform outside potential V is answered by the constant term alone.
TEST(CircleSolveTest, UniformOutsidePotentialSetsOnlyTheConstant) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 4\nREFERENCEPOINT 1000 0 30\nSOLVEONLY\n"
                           "CIRCULARINHOMOGENEITY c\n 0 0 10 5\n& 1\nENDINPUT\n";
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  const CircleRecord& circle = store.CIRCLEDATA(1);
  const double V = 4.0 * 20.0 * 30.0 - 0.5 * 4.0 * 20.0 * 20.0;
  EXPECT_NEAR(circle.A[0].real(), (10.0 - 4.0) / 4.0 * V, 1e-12 * V);
  EXPECT_EQ(circle.A[0].imag(), 0.0);
  for (int j = 1; j <= circle.order; ++j) EXPECT_NEAR(std::abs(circle.A[static_cast<std::size_t>(j)]), 0.0, 1e-12 * V);
  // Order 2: 7 control points, each with its error.
  EXPECT_EQ(circle.order, 2);
  EXPECT_NEAR(circle.errors[7], 0.0, 1e-12);
}

}  // namespace
}  // namespace tovel
