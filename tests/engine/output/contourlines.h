// Contour lines traced in memory, and grids of known fields for the contour tests.
#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "base/constants.h"
#include "output/contour.h"

namespace contourlines {

using tovel::complex;

struct Line {
  int number = 0;
  double level = 0.0;
  std::vector<complex> points;

  bool closed() const { return points.size() > 1 && points.front() == points.back(); }
};

// A grid of NX x NY nodes over [xmin, xmin + (NX-1) dx] x [ymin, ...] holding f(x, y), blank
// where blank(x, y) holds.
inline tovel::ContourGrid Grid(int NX, int NY, double xmin, double ymin, double dx, double dy,
                               const std::function<double(double, double)>& f,
                               const std::function<bool(double, double)>& blank = {}) {
  tovel::ContourGrid g;
  g.NX = NX;
  g.NY = NY;
  g.xmin = xmin;
  g.ymin = ymin;
  g.dx = dx;
  g.dy = dy;
  g.z.resize(static_cast<std::size_t>(NX) * static_cast<std::size_t>(NY));
  for (int j = 1; j <= NY; ++j)
    for (int i = 1; i <= NX; ++i) {
      const double x = g.x(i), y = g.y(j);
      g.z[static_cast<std::size_t>((j - 1) * NX + (i - 1))] = blank && blank(x, y) ? tovel::blank : f(x, y);
    }
  return g;
}

// Every line of one level, with the status and the last line number.
struct Traced {
  std::vector<Line> lines;
  int status = 0;
  int lineNumber = 0;
};

inline Traced Trace(const tovel::ContourGrid& g, double level, int firstNumber = 0,
                    std::size_t maxPoints = tovel::kMaxContourPoints) {
  Traced t;
  t.lineNumber = firstNumber;
  tovel::ContourMarks marks;
  tovel::CONTOUR(g, level, marks, t.status, t.lineNumber,
                 [&t](int number, double lvl, const std::vector<complex>& points) { t.lines.push_back({number, lvl, points}); },
                 maxPoints);
  return t;
}

// The winding number of a closed line about a point.
inline int Winding(const Line& line, complex p) {
  double sum = 0.0;
  for (std::size_t k = 1; k < line.points.size(); ++k) sum += std::arg((line.points[k] - p) / (line.points[k - 1] - p));
  return static_cast<int>(std::lround(sum / (2.0 * tovel::pi)));
}

}  // namespace contourlines
