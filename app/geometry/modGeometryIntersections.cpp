#include "geometry/modGeometryIntersections.h"

#include <cmath>
#include <complex>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::ArcCos;
using modCommonFunctions::MinOf;
using modCommonFunctions::RoundToCoordFormat;

constexpr double kHalfPi = 1.57079632679;

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Distance from p to the segment ab and, unless p lies within tol of an end, the nearest point.
struct Nearest {
  double distance = 0.0;
  bool hasPoint = false;
  double x = 0.0;
  double y = 0.0;
};

Nearest NearestOnSegment(double px, double py, double ax, double ay, double bx, double by,
                         double tol) {
  Nearest n;
  const double dA = Distance(px, py, ax, ay);
  const double dB = Distance(px, py, bx, by);
  // A point on an end point is at distance 0 of the segment, also with a zero tolerance.
  if (dA < tol || dB < tol || dA == 0.0 || dB == 0.0) {
    n.distance = MinOf(dA, dB);
    return n;
  }
  const double L = Distance(ax, ay, bx, by);
  n.hasPoint = true;
  if (L == 0.0) {
    n.distance = dA;
    n.x = ax;
    n.y = ay;
    return n;
  }
  const double angB = ArcCos((dB * dB + L * L - dA * dA) / 2.0 / dB / L);
  const double angA = ArcCos((dA * dA + L * L - dB * dB) / 2.0 / dA / L);
  n.distance = dB * std::sin(angB);
  n.x = ax + (bx - ax) * dA * std::cos(angA) / L;
  n.y = ay + (by - ay) * dA * std::cos(angA) / L;
  if (angB > kHalfPi) {
    n.distance = dB;
    n.x = bx;
    n.y = by;
  }
  if (angA > kHalfPi) {
    n.distance = dA;
    n.x = ax;
    n.y = ay;
  }
  return n;
}

// Sign changes of the Sturm sequence at y.
int SturmSignChanges(double y, double A, double B, double C, double D, const double (&t)[6]) {
  const double p[5] = {SturmQuartic(y, A, B, C, D), SturmCubic(y, A, B, C),
                       SturmQuadratic(y, A, B, C, D),
                       SturmLinear(y, t[0], t[1], t[2], t[3], t[4], t[5]),
                       SturmConstant(t[0], t[1], t[2], t[3], t[4], t[5])};
  int changes = 0;
  for (int i = 0; i < 4; ++i)
    if (p[i + 1] * p[i] < 0.0) ++changes;
  return changes;
}

bool ValidEllipse(const EllipseRecord& e) {
  return std::isfinite(e.xc) && std::isfinite(e.yc) && std::isfinite(e.angle) &&
         std::isfinite(e.a) && std::isfinite(e.b) && e.a > 0.0 && e.b > 0.0;
}

// Below this relative spread of ellipse 2's quadratic form in the frame where ellipse 1 is the
// unit circle, the two ellipses have the same axis ratio and direction: the quartic's leading
// coefficient vanishes and the pair is decided as two circles.
constexpr double kSimilarSpread = 1e-12;

// Two ellipses of one axis ratio and direction: with y scaled by a1 / b1 in ellipse 1's frame
// both are circles, ellipse 1 of radius a1, ellipse 2 of its semi-axis along ellipse 1's
// major axis. Two circles are compared in world units as they stand.
bool SameShapeCross(const EllipseRecord& e1, const EllipseRecord& e2, double h, double k,
                    double phi) {
  if (e1.a == e1.b && e2.a == e2.b) {
    const double d = Distance(e1.xc, e1.yc, e2.xc, e2.yc);
    return std::fabs(e1.a - e2.a) <= d && d <= e1.a + e2.a;
  }
  const double r2 = std::fabs(std::cos(phi)) >= std::fabs(std::sin(phi)) ? e2.a : e2.b;
  const double d = std::hypot(h, k * e1.a / e1.b);
  return std::fabs(e1.a - r2) <= d && d <= e1.a + r2;
}

// Whether ellipse 2's equation, g(t) = Aq u^2 + Eq u v + Cq v^2 + Dq u + Fq v + FF at
// (u, v) = (cos t, sin t) on ellipse 1's outline, takes both signs or vanishes. Its extremes lie
// where g'(t) = 0, that is at the roots on the unit circle of
//   (-2P + 2iQ) z^4 + (-Dq + iFq) z^3 + (Dq + iFq) z + (2P + 2iQ),  z = e^(it),
// with P = (Aq - Cq) / 2 and Q = Eq / 2. All four roots are found, and g is evaluated at the
// angle of each: a double or nearly double root (mirror-image crossings) moves its extreme
// value by a rounding error only.
bool OutlineChangesSide(double Aq, double Cq, double Eq, double Dq, double Fq, double FF) {
  using Complex = std::complex<double>;
  const double P = (Aq - Cq) / 2.0, Q = Eq / 2.0;
  const Complex lead(-2.0 * P, 2.0 * Q);
  const Complex c[4] = {Complex(2.0 * P, 2.0 * Q) / lead, Complex(Dq, Fq) / lead, 0.0,
                        Complex(-Dq, Fq) / lead};
  auto p = [&](Complex z) { return (((z + c[3]) * z + c[2]) * z + c[1]) * z + c[0]; };
  double bound = 1.0;
  for (const Complex& ci : c) bound = std::fmax(bound, 1.0 + std::abs(ci));
  Complex roots[4];
  for (int i = 0; i < 4; ++i) roots[i] = std::pow(Complex(0.4, 0.9), i) * bound;
  for (int iteration = 0; iteration < 500; ++iteration) {
    double change = 0.0;
    for (int i = 0; i < 4; ++i) {
      Complex denominator = 1.0;
      for (int j = 0; j < 4; ++j)
        if (j != i) denominator *= roots[i] - roots[j];
      if (denominator == 0.0) denominator = 1e-300;
      const Complex step = p(roots[i]) / denominator;
      roots[i] -= step;
      change = std::fmax(change, std::abs(step));
    }
    if (change <= 1e-15 * bound) break;
  }
  auto g = [&](double t) {
    const double u = std::cos(t), v = std::sin(t);
    return Aq * u * u + Eq * u * v + Cq * v * v + Dq * u + Fq * v + FF;
  };
  double lo = g(0.0), hi = lo;
  for (const Complex& z : roots) {
    const double value = g(std::arg(z));
    lo = std::fmin(lo, value);
    hi = std::fmax(hi, value);
  }
  return lo <= 0.0 && hi >= 0.0;
}

}  // namespace

bool NearestPointOnSegment(const CommonState& st, double px, double py, double ax, double ay,
                           double bx, double by, double tol, double& distance, double& x,
                           double& y) {
  const Nearest n = NearestOnSegment(px, py, ax, ay, bx, by, tol);
  distance = n.distance;
  if (n.hasPoint) {
    x = RoundToCoordFormat(st, n.x);
    y = RoundToCoordFormat(st, n.y);
  }
  return distance <= tol;
}

bool PointNearSegment(double px, double py, double ax, double ay, double bx, double by, double tol) {
  const double dA = Distance(px, py, ax, ay);
  const double dB = Distance(px, py, bx, by);
  const double L = Distance(ax, ay, bx, by);
  // Every point within tol of the segment has dA + dB <= L + 2 tol; a bound of L + tol would
  // turn away points beyond an end that lie between tol / 2 and tol from it.
  if (dA + dB > L + 2.0 * tol) return false;
  return NearestOnSegment(px, py, ax, ay, bx, by, tol).distance <= tol;
}

bool IntersectSegments(const CommonState& st, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4, double& x, double& y) {
  const double denom = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  double t = 0.0;
  double s = 0.0;
  if (denom != 0.0) {
    t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / denom;
    s = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / denom;
  }
  x = RoundToCoordFormat(st, x1 + (x2 - x1) * t);
  y = RoundToCoordFormat(st, y1 + (y2 - y1) * t);
  return t > 0.0 && t < 1.0 && s > 0.0 && s < 1.0;
}

void IntersectLines(const CommonState& st, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4, double& x, double& y) {
  IntersectSegments(st, x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}

bool SegmentCircleRoots(double x1, double y1, double x2, double y2, double cx, double cy, double r, double& t1,
                        double& t2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double ox = x1 - cx;
  const double oy = y1 - cy;
  const double qa = dx * dx + dy * dy;
  const double qb = 2.0 * (dx * ox + dy * oy);
  const double qc = ox * ox + oy * oy - r * r;
  const double disc = qb * qb - 4.0 * qa * qc;
  if (disc < 0.0 || qa == 0.0) return false;
  t1 = (-qb + std::sqrt(disc)) / (2.0 * qa);
  t2 = (-qb - std::sqrt(disc)) / (2.0 * qa);
  return true;
}

bool IntersectSegmentCircle(const CommonState& st, double x1, double y1, double x2, double y2,
                            double cx, double cy, double r, double& xa, double& ya, double& xb,
                            double& yb) {
  double t1 = 0.0, t2 = 0.0;
  if (!SegmentCircleRoots(x1, y1, x2, y2, cx, cy, r, t1, t2)) return false;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const bool in1 = t1 > 0.0 && t1 < 1.0;
  const bool in2 = t2 > 0.0 && t2 < 1.0;
  xa = in1 ? RoundToCoordFormat(st, x1 + t1 * dx) : 0.0;
  ya = in1 ? RoundToCoordFormat(st, y1 + t1 * dy) : 0.0;
  xb = in2 ? RoundToCoordFormat(st, x1 + t2 * dx) : 0.0;
  yb = in2 ? RoundToCoordFormat(st, y1 + t2 * dy) : 0.0;
  return in1 || in2;
}

bool IntersectSegmentEllipse(const CommonState& st, double x1, double y1, double x2, double y2,
                             const EllipseRecord& ellipse, double& xa, double& ya, double& xb,
                             double& yb) {
  const double a = ellipse.a;
  const double b = ellipse.b;
  if (a < b) return false;
  if (b == 0.0) vb::Raise(vb::kDivisionByZero);
  const double c = std::cos(ellipse.angle);
  const double s = std::sin(ellipse.angle);
  // Into the frame where the ellipse is the circle of radius a about the origin.
  auto toFrame = [&](double x, double y, double& u, double& w) {
    u = (x - ellipse.xc) * c + (y - ellipse.yc) * s;
    w = ((y - ellipse.yc) * c - (x - ellipse.xc) * s) * a / b;
  };
  double uA, wA, uB, wB;
  toFrame(x1, y1, uA, wA);
  toFrame(x2, y2, uB, wB);
  double ua = uA, wa = wA, ub = uB, wb = wB;
  const bool hit = IntersectSegmentCircle(st, uA, wA, uB, wB, 0.0, 0.0, a, ua, wa, ub, wb);
  auto back = [&](double u, double w, double& x, double& y) {
    w = w * b / a;
    x = RoundToCoordFormat(st, c * u - s * w + ellipse.xc);
    y = RoundToCoordFormat(st, s * u + c * w + ellipse.yc);
  };
  back(ua, wa, xa, ya);
  back(ub, wb, xb, yb);
  return hit;
}

bool IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2, double& xa,
                      double& ya, double& xb, double& yb) {
  const double d = Distance(x1, y1, x2, y2);
  if (!(r1 + r2 >= d && std::fabs(r1 - r2) <= d && d != 0.0)) return false;
  const double m = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
  // Touching circles can leave r1^2 - m^2 a rounding error below zero.
  const double h = std::sqrt(std::fmax(0.0, r1 * r1 - m * m));
  const double px = x1 + m * (x2 - x1) / d;
  const double py = y1 + m * (y2 - y1) / d;
  xa = px + h * (y1 - y2) / d;
  ya = py - h * (x1 - x2) / d;
  xb = px - h * (y1 - y2) / d;
  yb = py + h * (x1 - x2) / d;
  return true;
}

bool CheckEllipseIntersection(const CommonState& st, const EllipseRecord& e1,
                              const EllipseRecord& e2) {
  if (!ValidEllipse(e1) || !ValidEllipse(e2)) {
    MsgBox(st, "An error has occured in the check ellipse-ellipse intersection module");
    return false;
  }
  const double a1 = e1.a, b1 = e1.b, a2 = e2.a, b2 = e2.b;
  const double th1 = e1.angle;
  // Ellipse 2 in the frame of ellipse 1.
  const double h = (e2.xc - e1.xc) * std::cos(th1) + (e2.yc - e1.yc) * std::sin(th1);
  const double k = (e2.yc - e1.yc) * std::cos(th1) - (e2.xc - e1.xc) * std::sin(th1);
  const double phi = th1 - e2.angle;

  const double ia2 = 1.0 / (a2 * a2);
  const double ib2 = 1.0 / (b2 * b2);
  const double cp = std::cos(phi), sp = std::sin(phi), s2 = std::sin(2.0 * phi);
  const double AA = cp * cp * ia2 + sp * sp * ib2;
  const double CC = sp * sp * ia2 + cp * cp * ib2;
  const double BB = s2 * (ib2 - ia2);
  const double DD = -2.0 * h * AA - (ib2 - ia2) * s2 * k;
  const double EE = -2.0 * k * CC - (ib2 - ia2) * s2 * h;
  const double FF = h * h * AA + k * k * CC + h * k * BB - 1.0;

  // With u = x / a1 and v = y / b1 ellipse 1 is the unit circle and ellipse 2 is
  // Aq u^2 + Eq u v + Cq v^2 + Dq u + Fq v + FF = 0.
  const double Aq = AA * a1 * a1;
  const double Cq = CC * b1 * b1;
  const double Eq = BB * a1 * b1;
  const double Dq = DD * a1;
  const double Fq = EE * b1;
  const double spread = ((Aq - Cq) * (Aq - Cq) + Eq * Eq) / ((Aq + Cq) * (Aq + Cq));
  if (spread <= kSimilarSpread) return SameShapeCross(e1, e2, h, k, phi);

  const double a1s = a1 * a1, b1s = b1 * b1;
  const double c4 = (a1s * AA / b1s - CC) * (a1s * AA / b1s - CC) + (a1 * BB / b1) * (a1 * BB / b1);
  const double c3 = 2.0 * CC * EE - 2.0 * a1s * AA * EE / b1s + 2.0 * a1s * BB * DD / b1s;
  const double c2 = EE * EE + 2.0 * a1s * AA * CC - 2.0 * a1s * a1s * AA * AA / b1s -
                    2.0 * a1s * AA * FF / b1s + 2.0 * CC * FF + a1s * DD * DD / b1s - a1s * BB * BB;
  const double c1 = 2.0 * a1s * AA * EE + 2.0 * EE * FF - 2.0 * a1s * BB * DD;
  const double c0 = (a1s * AA + FF) * (a1s * AA + FF) - (a1 * DD) * (a1 * DD);
  const double A = c3 / c4, B = c2 / c4, C = c1 / c4, D = c0 / c4;
  const double t[6] = {9.0 * A * A * A + 48.0 * C - 32.0 * A * B,
                       6.0 * A * A * B + 64.0 * D - 16.0 * B * B - 4.0 * A * C,
                       (3.0 * A * A - 8.0 * B) * C,
                       3.0 * A * A - 8.0 * B,
                       2.0 * A * B - 12.0 * C,
                       A * C - 16.0 * D};

  // Every point of ellipse 1 has |y| <= b1 in its frame; roots of the quartic beyond that are
  // no crossings.
  const double Y = b1 * (1.0 + 1e-12);
  if (SturmSignChanges(-Y, A, B, C, D, t) != SturmSignChanges(Y, A, B, C, D, t)) return true;
  // Crossings at nearly the same y (mirror-image pairs, as of ellipses with parallel axes and
  // centres on one axis line) are nearly double roots, which rounding can hide from the count.
  return OutlineChangesSide(Aq, Cq, Eq, Dq, Fq, FF);
}

double SturmQuartic(double y, double A, double B, double C, double D) {
  return y * y * y * y + A * y * y * y + B * y * y + C * y + D;
}

double SturmCubic(double y, double A, double B, double C) {
  return 4.0 * y * y * y + 3.0 * A * y * y + 2.0 * B * y + C;
}

double SturmQuadratic(double y, double A, double B, double C, double D) {
  return (3.0 * A * A - 8.0 * B) * y * y + (2.0 * A * B - 12.0 * C) * y + (A * C - 16.0 * D);
}

double SturmLinear(double y, double t1, double t2, double t3, double t4, double t5, double t6) {
  return (t1 * t5 - t2 * t4) * y + (t1 * t6 - t3 * t4);
}

double SturmConstant(double t1, double t2, double t3, double t4, double t5, double t6) {
  return (t1 * t5 * t5 - t2 * t4 * t5 - t1 * t4 * t6 + t3 * t4 * t4) * (t1 * t6 - t3 * t4) -
         (t1 * t5 - t2 * t4) * (t1 * t5 - t2 * t4) * t6;
}

}  // namespace korvane::modGeometry
