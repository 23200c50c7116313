// The ellipse solves against known solutions: uniform flow inside an elliptical
// inhomogeneity, an equipotential lake shore, the net discharge of a reservoir.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "base/constants.h"
#include "base/status.h"
#include "elements/ellipsecoords.h"
#include "solvefixture.h"
#include "solver/ellipsesolve.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::Evaluate;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using testing_support::ScratchFolder;

std::string Number(double v) { return std::to_string(v); }

// An ellipse with half-axes a > b about zc, its long axis at the angle (degrees).
struct Shape {
  complex zc;
  double a, b, angle;
  complex axis() const { return std::polar(1.0, angle * pi / 180.0); }
  // The point of the confocal ellipse at radial coordinate eta0 + d (d > 0 outside) and
  // angular coordinate psi, in the global frame.
  complex point(double psi, double d) const {
    const double f = std::sqrt(a * a - b * b);
    const double eta0 = std::atanh(b / a);
    double x = 0.0, y = 0.0;
    GETXANDY(f, psi, eta0 + d, x, y);
    return zc + complex(x, y) * axis();
  }
  std::string line(double value) const {
    return " " + Number(zc.real()) + " " + Number(zc.imag()) + " " + Number(value) + " " + Number(a) + " " +
           Number(b) + " " + Number(angle) + "\n";
  }
};

const std::string kAquifer = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nSOLVEONLY\n";

// In uniform flow an elliptical inhomogeneity holds uniform flow. With the discharge split
// along the axes, the inside discharge is Ke (a + b)/(K a + Ke b) times the undisturbed one
// along the long axis and Ke (a + b)/(K b + Ke a) times it along the short axis; the
// potential at the centre is Ke/K times the undisturbed one.
TEST(EllipseSolveTest, InhomogeneityInUniformFlowHoldsTheExactUniformFlow) {
  const double K = 5.0, H = 20.0;
  const complex Q0(0.8, -0.6), zref(900.0, 400.0);
  const double href = 30.0;
  struct Case {
    double Ke;
    Shape shape;
  };
  for (const Case& c : {Case{25.0, {{10.0, -5.0}, 12.0, 4.0, 30.0}}, Case{0.5, {{10.0, -5.0}, 12.0, 4.0, -75.0}},
                        Case{0.0, {{-20.0, 0.0}, 9.0, 8.0, 0.0}}}) {
    SCOPED_TRACE(c.Ke);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const std::string text = kAquifer + "UNIFORM " + Number(Q0.real()) + " " + Number(Q0.imag()) +
                             "\nREFERENCEPOINT " + Number(zref.real()) + " " + Number(zref.imag()) + " " +
                             Number(href) + "\nELLIPTICALINHOMOGENEITY e\n" + c.shape.line(c.Ke) + "& 3\nENDINPUT\n";
    ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
    const Shape& s = c.shape;
    // Undisturbed discharge in the ellipse's frame, and the inside one.
    const complex q = Q0 * std::conj(s.axis());
    const complex inside(q.real() * c.Ke * (s.a + s.b) / (K * s.a + c.Ke * s.b),
                         q.imag() * c.Ke * (s.a + s.b) / (K * s.b + c.Ke * s.a));
    const complex Qin = inside * s.axis();
    for (const double d : {-0.9, -0.3, -0.02}) {
      for (const double psi : {-2.5, -1.0, 0.2, 1.7, 3.0}) {
        const complex z = s.point(psi, d * std::atanh(s.b / s.a));
        const PointEval out = Evaluate(store, z);
        EXPECT_NEAR(out.W.real(), Qin.real(), 1e-10 * std::abs(Q0));
        EXPECT_NEAR(-out.W.imag(), Qin.imag(), 1e-10 * std::abs(Q0));
      }
    }
    // The undisturbed potential at the centre follows from the reference head and the
    // disturbance there, which the solve itself accounts for: compare heads instead.
    if (c.Ke > 0.0) {
      const PointEval centre = Evaluate(store, s.zc);
      EXPECT_DOUBLE_EQ(centre.K, c.Ke);
      // The head is continuous across the boundary.
      for (const double psi : {-2.0, 0.5, 2.2}) {
        const double hin = Head(store, s.point(psi, -1e-9)), hout = Head(store, s.point(psi, 1e-9));
        EXPECT_NEAR(hin, hout, 1e-7 * std::abs(Q0) * s.a / (K * H));
      }
    } else {
      EXPECT_NEAR(Evaluate(store, s.zc).omega.real(), 0.0, 1e-10 * std::abs(Q0) * s.a);
    }
    EXPECT_LT(store.ELLIPSEDATA(1).maxerror, 1e-10 * std::abs(Q0) * s.a);
  }
}

TEST(EllipseSolveTest, EqualConductivitiesGiveZeroCoefficients) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const Shape s{{0.0, 0.0}, 10.0, 6.0, 20.0};
  ASSERT_EQ(ReadAndSolve(store, kAquifer + "UNIFORM 1 0.3\nREFERENCEPOINT 800 0 30\nELLIPTICALINHOMOGENEITY e\n" +
                                    s.line(5.0) + "& 3\nENDINPUT\n"),
            kSuccess);
  const EllipseRecord& e = store.ELLIPSEDATA(1);
  for (int k = 0; k <= e.order; ++k) {
    EXPECT_EQ(e.inside[static_cast<std::size_t>(k)], complex(0.0, 0.0));
    if (k >= 1) {
      EXPECT_EQ(e.outside[static_cast<std::size_t>(k)], complex(0.0, 0.0));
    }
  }
}

// A lake in uniform flow and beside a well: its shore is an equipotential at the lake's own
// head, and the solve's head check agrees.
TEST(EllipseSolveTest, LakeShoreIsAnEquipotentialOfTheLakeHead) {
  for (const std::string& well : {std::string(""), std::string("WELL w\n 60 10 50 0.2\n&\n")}) {
    SCOPED_TRACE(well.empty() ? "uniform flow" : "with a well");
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const Shape s{{5.0, -3.0}, 30.0, 12.0, 35.0};
    const double hL = 25.0;
    ASSERT_EQ(ReadAndSolve(store, kAquifer + "UNIFORM 0.5 0.2\nREFERENCEPOINT 2000 -500 28\nELLIPTICALLAKE l\n" +
                                      s.line(hL) + "& 5\n" + well + "ENDINPUT\n"),
              kSuccess);
    // Exact with uniform flow alone; the well's field is met to the series' precision.
    const double tolerance = well.empty() ? 1e-10 : 1e-6;
    for (const double psi : {-3.0, -1.9, -0.4, 0.0, 1.1, 2.6}) {
      EXPECT_NEAR(Head(store, s.point(psi, 1e-13)), hL, tolerance);
      EXPECT_DOUBLE_EQ(Evaluate(store, s.point(psi, -0.1)).K, 0.0);
    }
    EXPECT_LT(store.ELLIPSEDATA(1).maxerror, tolerance);
  }
}

// A reservoir takes its discharge Q through its shore, and the shore is an equipotential.
TEST(EllipseSolveTest, ReservoirTakesItsDischargeThroughTheShore) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const Shape s{{0.0, 0.0}, 20.0, 10.0, -40.0};
  const double Q = 120.0;
  ASSERT_EQ(ReadAndSolve(store, kAquifer + "UNIFORM 0.3 0.1\nREFERENCEPOINT 1500 300 30\nELLIPTICALRESERVOIR r\n" +
                                    s.line(Q) + "& 4\nWELL w\n 70 0 30 0.2\n&\nENDINPUT\n"),
            kSuccess);
  EXPECT_NEAR(store.ELLIPSEDATA(1).outside[0].real(), Q / (2.0 * pi), 1e-12 * Q);
  // Inflow through a circle of radius 40 about the centre, which holds the reservoir but
  // not the well.
  const int n = 4000;
  const double R = 40.0;
  double inflow = 0.0;
  for (int k = 0; k < n; ++k) {
    const double t = 2.0 * pi * (k + 0.5) / n;
    const complex W = Evaluate(store, std::polar(R, t)).W;
    inflow -= (W.real() * std::cos(t) - W.imag() * std::sin(t)) * R * 2.0 * pi / n;
  }
  EXPECT_NEAR(inflow, Q, 1e-8 * Q);
  const double h0 = Head(store, s.point(0.0, 1e-10));
  for (const double psi : {-2.7, -1.0, 1.4, 2.9}) EXPECT_NEAR(Head(store, s.point(psi, 1e-10)), h0, 1e-6);
  EXPECT_LT(store.ELLIPSEDATA(1).maxerror, 1e-6);
}

// A reference point on the shore leaves the lake's discharge undetermined: the solve fails
// with a message instead of dividing by zero.
TEST(EllipseSolveTest, ReferencePointOnTheLakeShoreFailsTheSolve) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const Shape s{{0.0, 0.0}, 20.0, 10.0, 0.0};
  const int status = ReadAndSolve(store, kAquifer + "REFERENCEPOINT 20 0 30\nELLIPTICALLAKE l\n" + s.line(25.0) +
                                             "& 2\nENDINPUT\n");
  EXPECT_EQ(status, kComputationFailed);
  const std::string text = log.text();
  EXPECT_NE(text.find("reference point on the shore of elliptical lake           1"), std::string::npos) << text;
  for (const complex c : store.ELLIPSEDATA(1).outside) EXPECT_TRUE(std::isfinite(c.real()) && std::isfinite(c.imag()));
}

}  // namespace
}  // namespace tovel
