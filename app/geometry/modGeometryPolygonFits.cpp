#include "geometry/modGeometryPolygonFits.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "geometry/modGeometryPolygonTransforms.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::ArcCos;
using modCommonFunctions::ArcTan2;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

double NodeDistance(const PolygonRecord& ring, int i, int j) {
  return std::hypot(ring.x[At(i)] - ring.x[At(j)], ring.y[At(i)] - ring.y[At(j)]);
}

// The share of the outline that each corner 0..n-2 stands for; all 0 for a ring without length.
std::vector<double> NodeWeights(const PolygonRecord& ring) {
  const int corners = HeldNodes(ring) - 1;
  std::vector<double> w(corners > 0 ? At(corners) : 0, 0.0);
  const double P = CalcPolygonPerimeter(ring);
  if (!(P > 0.0)) return w;
  for (int i = 0; i < corners; ++i)
    w[At(i)] = (NodeDistance(ring, i, PrevRingNode(ring, i)) / 2.0 +
                NodeDistance(ring, NextRingNode(ring, i), i) / 2.0) /
               P;
  return w;
}

// Newton steps on the cubic from a root of the closed formulas, which lose digits to
// cancellation when the coefficients differ widely in size; a step is kept only while it
// brings the cubic nearer to 0.
double PolishCubicRoot(double X, double B, double C, double D) {
  auto p = [&](double t) { return ((t + B) * t + C) * t + D; };
  for (int k = 0; k < 4; ++k) {
    const double dp = (3.0 * X + 2.0 * B) * X + C;
    if (dp == 0.0 || !std::isfinite(dp)) break;
    const double next = X - p(X) / dp;
    if (!(std::fabs(p(next)) < std::fabs(p(X)))) break;
    X = next;
  }
  return X;
}

}  // namespace

std::vector<double> RealCubicRoots(double B, double C, double D) {
  const double Q = (3.0 * C - B * B) / 9.0;
  const double R = (9.0 * B * C - 27.0 * D - 2.0 * B * B * B) / 54.0;
  const double disc = Q * Q * Q + R * R;
  if (disc > 0.0)
    return {PolishCubicRoot(std::cbrt(R + std::sqrt(disc)) + std::cbrt(R - std::sqrt(disc)) -
                                B / 3.0,
                            B, C, D)};
  if (Q == 0.0) return {-B / 3.0};
  const double c = std::fmax(-1.0, std::fmin(1.0, R / std::sqrt(-Q * Q * Q)));
  const double phi = std::acos(c);
  std::vector<double> roots;
  for (int k = 0; k < 3; ++k)
    roots.push_back(
        PolishCubicRoot(2.0 * std::sqrt(-Q) * std::cos((phi + kTwoPi * k) / 3.0) - B / 3.0, B, C, D));
  return roots;
}

void FitEllipseToPolygon(const CommonState& st, EllipseRecord& ellipse, const PolygonRecord& ring,
                         double& misfit) {
  ellipse = EllipseRecord{0.0, 0.0, 0.0, 0.0, 0.0};
  const int corners = HeldNodes(ring) - 1;
  double xc = 0.0, yc = 0.0;
  CalcPolygonCentroid(ring, xc, yc);
  const double A = CalcPolygonArea(ring);
  const std::vector<double> w = NodeWeights(ring);

  // Direction of the longest chord, in [0, pi].
  double longest = 0.0, theta = 0.0;
  for (int i = 0; i < corners; ++i)
    for (int j = 0; j < i; ++j)
      if (NodeDistance(ring, i, j) > longest) {
        longest = NodeDistance(ring, i, j);
        theta = ArcTan2(ring.x[At(i)] - ring.x[At(j)], ring.y[At(i)] - ring.y[At(j)]);
        if (theta < 0.0) theta += kPi;
      }
  std::vector<double> u(w.size()), v(w.size());
  for (int i = 0; i < corners; ++i) {
    const double dx = ring.x[At(i)] - xc, dy = ring.y[At(i)] - yc;
    u[At(i)] = dx * std::cos(theta) + dy * std::sin(theta);
    v[At(i)] = dy * std::cos(theta) - dx * std::sin(theta);
  }

  // Node i lies on the ellipse of X = a^2 and b = A / (pi a) when
  // f = X^2 - s X + s u^2 = 0 with s = (A / (pi v))^2; the weighted sum of f^2 is least where
  // its derivative, the cubic X^3 + B X^2 + C X + D, vanishes. The weight s^2 of a node grows
  // without bound as it nears the long axis (v -> 0), where it pins X to u^2; such nodes decide
  // X alone (their weighted mean of u^2), since the cubic's coefficients lose all precision.
  const double axisTolerance = 1e-6 * longest;
  double axisWeight = 0.0, axisSum = 0.0, axisNodes = 0.0, axisPlain = 0.0;
  std::vector<double> s(w.size(), 0.0);
  double B = 0.0, C = 0.0, D = 0.0;
  for (int i = 0; i < corners; ++i) {
    const double ui2 = u[At(i)] * u[At(i)];
    if (std::fabs(v[At(i)]) <= axisTolerance) {
      axisWeight += w[At(i)];
      axisSum += w[At(i)] * ui2;
      axisNodes += 1.0;
      axisPlain += ui2;
      continue;
    }
    const double si = (A / (v[At(i)] * kPi)) * (A / (v[At(i)] * kPi));
    s[At(i)] = si;
    B += -1.5 * w[At(i)] * si;
    C += w[At(i)] * (0.5 * si * si + si * ui2);
    D += -0.5 * w[At(i)] * si * si * ui2;
  }
  auto objective = [&](double X) {
    double sum = 0.0;
    for (int i = 0; i < corners; ++i) {
      const double f = X * X - s[At(i)] * X + s[At(i)] * u[At(i)] * u[At(i)];
      sum += w[At(i)] * f * f;
    }
    return sum;
  };
  double X = 0.0;
  if (axisNodes > 0.0 && A > 0.0) {
    X = axisWeight > 0.0 ? axisSum / axisWeight : axisPlain / axisNodes;
  } else {
    // Of several real roots the one of the least misfit; D <= 0 makes one of them >= 0.
    bool found = false;
    for (double root : RealCubicRoots(B, C, D)) {
      if (!std::isfinite(root) || root < 0.0) continue;
      if (!found || objective(root) < objective(X)) X = root;
      found = true;
    }
  }
  const double a = std::sqrt(X);
  if (!(a > 0.0) || !std::isfinite(a)) {
    MsgBox(st, "Poly-to-Ellipse simplification failed: negative axis");
    return;
  }
  const double b = A / kPi / a;
  if (b > a) {
    MsgBox(st, "Poly-to-Ellipse simplification failed: aspect ratio <1");
    return;
  }
  ellipse = EllipseRecord{xc, yc, theta, a, b};
  double sum = 0.0;
  for (int i = 0; i < corners; ++i) {
    const double e = (u[At(i)] / a) * (u[At(i)] / a) + (v[At(i)] / b) * (v[At(i)] / b) - 1.0;
    sum += w[At(i)] * e * e;
  }
  misfit = sum;
}

void FitCircleToPolygon(CircleRecord& circle, const PolygonRecord& ring, double& misfit) {
  double xc = 0.0, yc = 0.0;
  CalcPolygonCentroid(ring, xc, yc);
  const double r = std::sqrt(CalcPolygonArea(ring) / kPi);
  const std::vector<double> w = NodeWeights(ring);
  circle = CircleRecord{xc, yc, r};
  double sum = 0.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double dx = ring.x[i] - xc, dy = ring.y[i] - yc;
    const double e = dx * dx + dy * dy - r * r;
    sum += w[i] * e * e;
  }
  misfit = sum;
}

void CalcConvexHull(const CommonState& st, PolygonRecord& hull, const PolygonRecord& ring) {
  PolygonRecord work = ring;
  if (IsPolygonClockwise(work)) ReversePolygonNodes(work);
  const int n = HeldNodes(work);
  const int corners = n - 1;
  const auto X = [&](int k) { return work.x[At(k)]; };
  const auto Y = [&](int k) { return work.y[At(k)]; };

  int start = 0;
  double lowest = 1e100;
  for (int i = 0; i < corners; ++i)
    if (Y(i) < lowest) {
      lowest = Y(i);
      start = i;
    }
  PolygonRecord out;
  if (corners < 1) {
    hull = out;
    return;
  }
  AddPolygonNode(st, out, X(start), Y(start));
  int prev = start, cur = start, next = 0;
  // The walk starts at the lowest node heading west and always takes the smallest turn, so it
  // runs clockwise round the hull.
  while (true) {
    double best = kTwoPi;
    double ex = -1.0, ey = 0.0;
    const double L = std::hypot(X(cur) - X(prev), Y(cur) - Y(prev));
    if (prev != cur && L > 0.0) {
      ex = (X(cur) - X(prev)) / L;
      ey = (Y(cur) - Y(prev)) / L;
    }
    for (int k = 0; k < corners; ++k) {
      if (k == cur || k == prev) continue;
      const double d = std::hypot(X(k) - X(cur), Y(k) - Y(cur));
      if (d == 0.0) continue;
      const double turn = ArcCos(ex * (X(k) - X(cur)) / d + ey * (Y(k) - Y(cur)) / d);
      if (turn < best) {
        best = turn;
        next = k;
      }
    }
    if (out.nNodes > n) {
      hull = ring;
      MsgBox(st, "convex hull failed");
      return;
    }
    AddPolygonNode(st, out, X(next), Y(next));
    prev = cur;
    cur = next;
    if (next == start) break;
  }
  ReversePolygonNodes(out);
  hull = out;
}

}  // namespace korvane::modGeometry
