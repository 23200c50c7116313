// Contour tracing by the CONREC scheme: each cell is cut into four triangles about its centre,
// whose value is the mean of the corners, and each triangle gives at most one straight segment
// of a level, so saddles need no special case and no lines are joined.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "common/modGraphicsOutputColours.h"
#include "drawing/modContour.h"
#include "common/modGraphicsOutput.h"
#include "platform/vbruntime.h"
#include "common/frm_ProgressBarInterface.h"

namespace korvane::modContour {

namespace {

// CONREC's case of a triangle from the signs (+1) of its three vertices: 0 no segment; 1 to 3
// the side m1-m2, m2-m3 or m3-m1 lies on the level; 4 to 6 from vertex m1, m2 or m3 to the
// crossing of the opposite side; 7 to 9 between the crossings of two sides.
constexpr int kCase[3][3][3] = {
    {{0, 0, 8}, {0, 2, 5}, {7, 6, 9}},
    {{0, 3, 4}, {1, 3, 1}, {4, 3, 0}},
    {{9, 6, 7}, {5, 2, 0}, {8, 0, 0}},
};

// The colour of each level.
std::vector<Colour> LevelColourList(const std::vector<double>& levels, const LevelColours& c) {
  std::vector<Colour> out;
  const double n = static_cast<double>(levels.size());
  for (std::size_t k = 0; k < levels.size(); ++k) {
    if (c.zeroContour) {
      out.push_back(levels[k] > 0.0 ? c.contourColor : c.negativeColor);
    } else if (c.useColorRamp) {
      out.push_back(modGraphicsOutput::ColorRamp(static_cast<double>(k) / n, c.ramp));
    } else {
      out.push_back(c.contourColor);
    }
  }
  return out;
}

int Sign(double h) { return h > 0.0 ? 1 : h < 0.0 ? -1 : 0; }

// The vertices of one cell for one level: 0 the centre, 1 to 4 the corners counter-clockwise
// from the lower left.
struct Cell {
  std::array<double, 5> h{}, x{}, y{};
  std::array<int, 5> sign{};

  double crossX(int p, int q) const { return (h[q] * x[p] - h[p] * x[q]) / (h[q] - h[p]); }
  double crossY(int p, int q) const { return (h[q] * y[p] - h[p] * y[q]) / (h[q] - h[p]); }
};

void DrawTriangle(const ModelState& st, const Cell& c, int m1, int m2, int m3, Colour colour) {
  double xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
  switch (kCase[c.sign[m1] + 1][c.sign[m2] + 1][c.sign[m3] + 1]) {
    case 1: xa = c.x[m1], ya = c.y[m1], xb = c.x[m2], yb = c.y[m2]; break;
    case 2: xa = c.x[m2], ya = c.y[m2], xb = c.x[m3], yb = c.y[m3]; break;
    case 3: xa = c.x[m3], ya = c.y[m3], xb = c.x[m1], yb = c.y[m1]; break;
    case 4: xa = c.x[m1], ya = c.y[m1], xb = c.crossX(m2, m3), yb = c.crossY(m2, m3); break;
    case 5: xa = c.x[m2], ya = c.y[m2], xb = c.crossX(m3, m1), yb = c.crossY(m3, m1); break;
    case 6: xa = c.x[m3], ya = c.y[m3], xb = c.crossX(m1, m2), yb = c.crossY(m1, m2); break;
    case 7: xa = c.crossX(m1, m2), ya = c.crossY(m1, m2), xb = c.crossX(m2, m3), yb = c.crossY(m2, m3); break;
    case 8: xa = c.crossX(m2, m3), ya = c.crossY(m2, m3), xb = c.crossX(m3, m1), yb = c.crossY(m3, m1); break;
    case 9: xa = c.crossX(m3, m1), ya = c.crossY(m3, m1), xb = c.crossX(m1, m2), yb = c.crossY(m1, m2); break;
    default: return;
  }
  modGraphicsOutput::DrawLine(st, xa, ya, xb, yb, colour);
}

}  // namespace

void TraceContours(const ModelState& st, const tovel::NodeGrid& z, const std::vector<double>& x,
                   const std::vector<double>& y, const std::vector<double>& levels, const NodeRange& range,
                   const LevelColours& colours) {
  if (x.size() < 2 || y.size() < 2 || z.values.size() != z.nodes()) return;
  const ExtentsRecord& view = st.view.ViewWindow;
  const double w = (view.east - view.west) / 500.0;
  // A step of nodes about a five-hundredth of the view; a grid far finer than the view (or of no
  // width) takes the step of its whole width, which no longer fits a whole number.
  const double nodesPerStep = w / (x[1] - x[0]);
  const int s = nodesPerStep >= 1.0
                    ? static_cast<int>(vb::CLng(std::min(nodesPerStep, static_cast<double>(x.size()))))
                    : 1;
  const int n = static_cast<int>(levels.size());
  if (n == 0) return;

  const int iFirst = std::max(range.iFirst, 0), jFirst = std::max(range.jFirst, 0);
  const int iLast = std::min(range.iLast, static_cast<int>(x.size()) - 1);
  const int jLast = std::min(range.jLast, static_cast<int>(y.size()) - 1);
  const int jTop = jLast - ((jLast - jFirst) % s);
  const int iRight = iLast - ((iLast - iFirst) % s);
  const std::vector<Colour> colour = LevelColourList(levels, colours);
  const bool ascending = std::is_sorted(levels.begin(), levels.end());
  frm_ProgressBarInterface* progress = st.windows.progressBar;

  Cell cell;
  for (int j = jTop - s; j >= jFirst; j -= s) {
    for (int i = iFirst; i <= iRight - s; i += s) {
      const std::array<double, 5> v{0.0, z.z(i, j), z.z(i + s, j), z.z(i + s, j + s), z.z(i, j + s)};
      double dmin = v[1], dmax = v[1];
      bool blank = false;
      for (int m = 1; m <= 4; ++m) {
        dmin = std::min(dmin, v[m]);
        dmax = std::max(dmax, v[m]);
        blank = blank || !(v[m] < 1e37);
      }
      if (blank || dmax < levels.front() || dmin > levels.back()) continue;
      cell.x = {(x[i] + x[i + s]) / 2.0, x[i], x[i + s], x[i + s], x[i]};
      cell.y = {(y[j] + y[j + s]) / 2.0, y[j], y[j], y[j + s], y[j + s]};
      // Ascending levels: only those from dmin up to dmax can cross the cell.
      const int kFrom = ascending ? static_cast<int>(std::lower_bound(levels.begin(), levels.end(), dmin) - levels.begin()) : 0;
      for (int k = kFrom; k < n; ++k) {
        const double level = levels[static_cast<std::size_t>(k)];
        if (level > dmax) {
          if (ascending) break;
          continue;
        }
        if (level < dmin) continue;
        for (int m = 1; m <= 4; ++m) cell.h[m] = v[m] - level;
        cell.h[0] = (cell.h[1] + cell.h[2] + cell.h[3] + cell.h[4]) / 4.0;
        for (int m = 0; m <= 4; ++m) cell.sign[m] = Sign(cell.h[m]);
        const Colour c = colour[static_cast<std::size_t>(k)];
        for (int m = 1; m <= 4; ++m) DrawTriangle(st, cell, m, 0, m == 4 ? 1 : m + 1, c);
      }
    }
    if (j % 3 == 0) {
      modGraphicsOutput::RefreshOutputTarget(st);
      const double percent = static_cast<double>(jTop - j) / (jTop - jFirst) * 100.0;
      if (progress != nullptr && !progress->UpdateValue(percent, "x")) return;
    }
  }
  modGraphicsOutput::RefreshOutputTarget(st);
}

}  // namespace korvane::modContour
