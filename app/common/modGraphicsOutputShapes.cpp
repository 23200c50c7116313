/*
 * Builds arcs and ticked lines out of straight segments passed to DrawLine, so both follow the
 * current drawing target. An arc is cut into chords of roughly equal angle. Ticks are placed in
 * two passes, one that measures and one that draws with adjusted steps.
 */
#include "common/modGraphicsOutputShapes.h"

#include <algorithm>
#include <cmath>

#include "drawing/modGraphicsOutput.h"
#include "model/modCommonFunctions.h"

namespace korvane::modGraphicsOutput {

namespace {

// The constants with which arcs are divided.
constexpr double kHalfTurn = 3.14159265359;
constexpr double kFullTurn = 6.28318530718;
// Bounds both passes of DrawTickedLine, so tiny spacings on a long line cannot loop almost
// endlessly.
constexpr int kMaxTickRounds = 1000;

}  // namespace

// The sign of the radius picks the side of the chord for the centre. From (0, 0) to (2, 0), radius
// sqrt(2) puts it at (1, -1) and the negative radius at (1, 1). The arc runs from the second point
// back to the first and never exceeds a half turn.
void DrawArc(const State& st, double x1, double y1, double x2, double y2, double radius, Colour colour) {
  if (radius == 0.0 || !std::isfinite(radius)) return;
  const double r = std::fabs(radius);
  const double s = radius / r;
  const double d = std::hypot(x2 - x1, y2 - y1);
  // Coincident points or a chord longer than the diameter allow no arc. Leaving here also keeps
  // the square root below from a negative argument and the divisions by d from zero.
  if (d == 0.0 || !(r >= d / 2.0)) {
    DrawLine(st, x1, y1, x2, y2, colour);
    return;
  }
  const double h = std::sqrt(radius * radius - d * d / 4.0);
  const double xc = (x1 + x2) / 2.0 + s * h / d * (y2 - y1);
  const double yc = (y1 + y2) / 2.0 - s * h / d * (x2 - x1);
  double a0 = 0.0;
  if (x2 - xc == 0.0) {
    a0 = y2 - yc < 0.0 ? -kHalfTurn / 2.0 : kHalfTurn / 2.0;
  } else {
    a0 = std::atan((y2 - yc) / (x2 - xc));
    // atan covers only the right half plane, so points left of the centre need the half turn
    // added.
    if (x2 - xc < 0.0) a0 += kHalfTurn;
  }
  const double sweep = 2.0 * modCommonFunctions::ArcSin(d / 2.0 / radius);
  // About 90 segments make a full turn: a quarter turn gives 22.5, cut to 22, and small arcs get
  // at least one.
  const int n = std::max(static_cast<int>(std::floor(std::fabs(sweep) * 90.0 / kFullTurn)), 1);
  const double step = sweep / n;
  double a = a0;
  for (int k = 0; k < n; ++k, a += step)
    DrawLine(st, xc + r * std::cos(a), yc + r * std::sin(a), xc + r * std::cos(a + step), yc + r * std::sin(a + step),
             colour);
}

void DrawTickedLine(const State& st, double x1, double y1, double x2, double y2, double t1, double t2,
                    Colour colour) {
  DrawLine(st, x1, y1, x2, y2, colour);
  if (!(t1 > 0.0 && t2 > 0.0)) return;
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length == 0.0) return;
  const double theta = y2 == y1 ? kHalfTurn / 2.0 : std::atan((x2 - x1) / (y2 - y1));
  double f = 0.0;
  double x = x1, y = y1;
  // The local spacing at the running point, from the fraction of the line that it has passed.
  const auto spacing = [&] {
    const double before = t1 + (t2 - t1) * f;
    f = y2 == y1 ? (x - x1 + before / 2.0) / (x2 - x1) : (y - y1 + before / 2.0) / (y2 - y1);
    return t1 + (t2 - t1) * f;
  };
  const auto travelled = [&] { return std::hypot(x - x1, y - y1); };

  // Measuring pass: where the unstretched steps end.
  int rounds = 0;
  while (travelled() < length) {
    const double s = spacing();
    x += (x2 - x1) * s / length;
    y += (y2 - y1) * s / length;
    // Too many steps leave the plain line, already drawn, without ticks.
    if (++rounds > kMaxTickRounds) return;
  }
  // The measuring pass stops at or beyond the end, so this factor is at most 1 and shrinks the
  // steps to fit. With both spacings 3 and length 10, four steps reach 12, the factor is 10/12 and
  // the steps become 2.5.
  const double stretch = length / travelled();

  // Drawing pass, with the fraction that the measuring pass left.
  const double half = 0.75 * st.view.SymbolSize;
  x = x1;
  y = y1;
  rounds = 0;
  while (travelled() < length) {
    const double s = spacing();
    x += (x2 - x1) * stretch * s / length;
    y += (y2 - y1) * stretch * s / length;
    // Leaves out the tick at the end point itself.
    if (travelled() < length)
      DrawLine(st, x + half * std::cos(theta), y - half * std::sin(theta), x - half * std::cos(theta),
               y + half * std::sin(theta), colour);
    if (++rounds > kMaxTickRounds) return;
  }
}

}  // namespace korvane::modGraphicsOutput
