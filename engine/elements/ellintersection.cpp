#include "elements/ellintersection.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"

namespace tovel {

namespace {

constexpr int kTrue = -1;
constexpr int kFalse = 0;

// Below this relative size of the quartic's leading coefficient the two ellipses count as of
// the same shape and orientation; the quartic then loses its leading terms to rounding.
constexpr double kSimilar = 1e-12;

// A point of the plane in the frame of an ellipse: centre at the origin, axis a along x.
struct Frame {
  double cosine, sine;
  std::complex<double> centre;
  std::complex<double> local(std::complex<double> z) const {
    const double dx = z.real() - centre.real();
    const double dy = z.imag() - centre.imag();
    return {dx * cosine + dy * sine, dy * cosine - dx * sine};
  }
};

bool Inside(std::complex<double> p, double a, double b) {
  const double u = p.real() / a;
  const double v = p.imag() / b;
  return u * u + v * v < 1.0;
}

// Sign changes of the Sturm sequence at t; a zero member adds none.
int SignChanges(double t, double P3, double P2, double P1, double P0, const double (&s)[6]) {
  const double values[5] = {F0(t, P3, P2, P1, P0), F1(t, P3, P2, P1), F2(t, P3, P2, P1, P0),
                            F3(t, s[0], s[1], s[2], s[3], s[4], s[5]),
                            F4(s[0], s[1], s[2], s[3], s[4], s[5])};
  int changes = 0;
  for (int i = 0; i < 4; ++i)
    if (values[i] * values[i + 1] < 0.0) ++changes;
  return changes;
}

}  // namespace

double F0(double t, double P3, double P2, double P1, double P0) {
  return (((t + P3) * t + P2) * t + P1) * t + P0;
}

double F1(double t, double P3, double P2, double P1) {
  return ((4.0 * t + 3.0 * P3) * t + 2.0 * P2) * t + P1;
}

double F2(double t, double P3, double P2, double P1, double P0) {
  return ((3.0 * P3 * P3 - 8.0 * P2) * t + (2.0 * P2 * P3 - 12.0 * P1)) * t + (P3 * P1 - 16.0 * P0);
}

double F3(double t, double A, double B, double C, double D, double E, double F) {
  return (A * E - B * D) * t + (A * F - C * D);
}

double F4(double A, double B, double C, double D, double E, double F) {
  const double lead = A * E - B * D;
  return (A * F - C * D) * (D * D * C + A * E * E - B * D * E - A * D * F) - lead * lead * F;
}

void ELLINTERSECTION(double a1, double b1, double theta1, std::complex<double> c1, double a2,
                     double b2, double theta2, std::complex<double> c2, int& intersects,
                     int& contained) {
  const double rad = pi / 180.0;
  const Frame frame1{std::cos(theta1 * rad), std::sin(theta1 * rad), c1};
  const Frame frame2{std::cos(theta2 * rad), std::sin(theta2 * rad), c2};
  const std::complex<double> centre2 = frame1.local(c2);
  const double X0 = centre2.real();
  const double Y0 = centre2.imag();
  const double phi = (theta1 - theta2) * rad;

  // Ellipse 2 as A x^2 + E x y + C y^2 + Bx x + By y + F = 0 in the frame of ellipse 1.
  const double cp = std::cos(phi), sp = std::sin(phi);
  const double ia2 = 1.0 / (a2 * a2), ib2 = 1.0 / (b2 * b2);
  const double A = cp * cp * ia2 + sp * sp * ib2;
  const double C = cp * cp * ib2 + sp * sp * ia2;
  const double E = std::sin(2.0 * phi) * (ib2 - ia2);
  const double Bx = -(2.0 * X0 * A + Y0 * E);
  const double By = -(2.0 * Y0 * C + X0 * E);
  const double F = X0 * Y0 * E + X0 * X0 * A + Y0 * Y0 * C - 1.0;

  // With u = x/a1, v = y/b1 ellipse 1 is the unit circle and ellipse 2 has the quadratic form
  // Aq u^2 + Eq u v + Cq v^2: a circle exactly when the quartic's leading coefficient vanishes.
  const double Aq = A * a1 * a1;
  const double Cq = C * b1 * b1;
  const double Eq = E * a1 * b1;
  const double spread = ((Cq - Aq) * (Cq - Aq) + Eq * Eq) / ((Cq + Aq) * (Cq + Aq));
  if (spread <= kSimilar) {
    const double rho = std::sqrt(2.0 / (Aq + Cq));
    const double d = std::hypot(X0 / a1, Y0 / b1);
    const double gap = std::abs(1.0 - rho);
    if (d >= gap && d <= 1.0 + rho) {
      intersects = kTrue;
    } else {
      intersects = kFalse;
      contained = d < gap ? kTrue : kFalse;
    }
    return;
  }

  // Q(y) = G^2 - H^2 (a1^2 - k y^2), x eliminated with x^2 = a1^2 - k y^2.
  const double k = a1 * a1 / (b1 * b1);
  const double g0 = A * a1 * a1 + F;
  const double g1 = By;
  const double g2 = C - A * k;
  const double lead = g2 * g2 + k * E * E;
  const double P3 = (2.0 * g1 * g2 + 2.0 * k * E * Bx) / lead;
  const double P2 = (g1 * g1 + 2.0 * g0 * g2 - a1 * a1 * E * E + k * Bx * Bx) / lead;
  const double P1 = (2.0 * g0 * g1 - 2.0 * a1 * a1 * E * Bx) / lead;
  const double P0 = (g0 * g0 - a1 * a1 * Bx * Bx) / lead;

  const double Dp = 3.0 * P3 * P3 - 8.0 * P2;
  const double sturm[6] = {9.0 * P3 * P3 * P3 + 48.0 * P1 - 32.0 * P3 * P2,
                           6.0 * P3 * P3 * P2 + 64.0 * P0 - 16.0 * P2 * P2 - 4.0 * P3 * P1,
                           P1 * Dp,
                           Dp,
                           2.0 * P2 * P3 - 12.0 * P1,
                           P3 * P1 - 16.0 * P0};

  // Every intersection lies on ellipse 1, so |y| <= b1; a real root beyond is no intersection
  // (there the conic's x-term vanishes together with the rest, as for concentric ellipses).
  const double bound = b1 * (1.0 + 1e-12);
  if (SignChanges(-bound, P3, P2, P1, P0, sturm) != SignChanges(bound, P3, P2, P1, P0, sturm)) {
    intersects = kTrue;
    return;
  }

  // No root counted. Without an intersection one ellipse lies wholly inside the other or
  // both lie apart, and a vertex and the centre of each must agree with that. Multiple roots
  // (symmetric crossings) can hide from the count; disagreeing points reveal them.
  const std::complex<double> centre1 = frame2.local(c1);
  const bool centre2In1 = Inside(centre2, a1, b1);
  const bool centre1In2 = Inside(centre1, a2, b2);
  // The four vertices of each ellipse: all inside the other or all outside it.
  auto vertices = [](std::complex<double> centre, double a, double b, double turn, double A,
                     double B, int& in) {
    const std::complex<double> axis = std::polar(1.0, turn);
    const std::complex<double> points[4] = {centre + a * axis, centre - a * axis,
                                            centre + std::complex<double>(0.0, b) * axis,
                                            centre - std::complex<double>(0.0, b) * axis};
    in = 0;
    for (const auto& p : points) in += Inside(p, A, B);
  };
  int vertices2In1 = 0, vertices1In2 = 0;
  vertices(centre2, a2, b2, -phi, a1, b1, vertices2In1);
  vertices(centre1, a1, b1, phi, a2, b2, vertices1In2);
  const bool twoInOne = vertices2In1 == 4 && vertices1In2 == 0 && centre2In1;
  const bool oneInTwo = vertices1In2 == 4 && vertices2In1 == 0 && centre1In2;
  const bool apart = vertices2In1 == 0 && vertices1In2 == 0 && !centre2In1 && !centre1In2;
  if (!twoInOne && !oneInTwo && !apart) {
    intersects = kTrue;
    return;
  }
  intersects = kFalse;
  contained = centre2In1 || centre1In2 ? kTrue : kFalse;
}

}  // namespace tovel
