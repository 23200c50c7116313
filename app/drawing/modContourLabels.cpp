// Value labels along the contour lines.
#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

#include "drawing/modContour.h"
#include "drawing/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputLabels.h"
#include "mapwindow/modZoom.h"
#include "platform/vbruntime.h"

namespace korvane::modContour {

namespace {

constexpr double kHalfTurn = 3.14159265359;
// A node is on a level when it lies within this part of the level spacing.
constexpr double kOnLevel = 0.03;

// The text angle in whole degrees along the contour through node (i, j): across the gradient,
// turned so that the text never reads upside down.
int LabelAngle(const GridRecord& g, int i, int j) {
  // Central differences need a neighbour on each side, which the caller's test on ip and jp
  // grants. With both differences 1, a is 45, then the angle goes from -45 to 315, at right angles
  // to the gradient.
  const double dzx = g.Z(i + 1, j) - g.Z(i - 1, j);
  const double dzy = g.Z(i, j + 1) - g.Z(i, j - 1);
  double a = 0.0;
  if (dzx == 0.0) {
    a = 90.0;
  } else if (dzy == 0.0) {
    a = 0.0;
  } else {
    a = std::atan(dzy / dzx) * 180.0 / kHalfTurn;
  }
  double angle = a - 90.0;
  if (angle < 0.0) angle += 360.0;
  if (angle > 90.0 && angle < 180.0) angle += 180.0;
  if (angle >= 180.0 && angle < 270.0) angle -= 180.0;
  return vb::CLng(angle);
}

}  // namespace

void DrawContourLabels(const State& st, const GridRecord& grid, int n, const std::vector<double>& levels,
                       const NodeRange& range) {
  // Two levels are needed because their distance d scales the tolerances below.
  if (n <= 1 || static_cast<int>(levels.size()) < n || !grid.HasValues()) return;
  platform::Picture* picture = nullptr;
  const int target = modGraphicsOutput::GetOutputTarget(st);
  if (target == 1 || target == 4) picture = st.graphics.targets[static_cast<std::size_t>(target)];
  if (picture == nullptr) return;
  try {
    const auto level = [&](int k) { return levels[static_cast<std::size_t>(k)]; };
    const double d = level(1) - level(0);
    ExtentsRecord view;
    modZoom::GetViewWindow(st, view);
    // One sample at least across each direction, however little of the view the grid covers.
    const auto count = [](double extent, double viewExtent) {
      // A grid half as wide as the view gets 3 samples, one twice as wide gets 6. The cap comes
      // before the conversion, so a huge ratio stays within range.
      return std::max(1, static_cast<int>(vb::CLng(std::min(6.0, vb::RoundHalfEven(6.0 * extent / viewExtent)))));
    };
    const int na = count(grid.XMax() - grid.XMin(), view.east - view.west);
    const int nb = count(grid.YMax() - grid.YMin(), view.north - view.south);
    // At least one node, or the loops below would not advance: 60 columns with 6 samples give
    // steps of 10.
    const int si = vb::CLng(std::max(static_cast<double>(range.iLast - range.iFirst) / na, 1.0));
    const int sj = vb::CLng(std::max(static_cast<double>(range.jLast - range.jFirst) / nb, 1.0));
    const int nx = grid.NX(), ny = grid.NY();
    const auto clamped = [&](int i, int j) { return grid.Z(std::clamp(i, 0, nx - 1), std::clamp(j, 0, ny - 1)); };
    // About 0.4 of the smaller step, so that searches from neighbouring samples stay apart: steps
    // of 10 give 4, and r runs from 0 to 3.
    const int searchRadius = vb::CLng(std::min(0.8 * si, 0.8 * sj) / 2.0);

    for (int i = vb::CLng(si / 2.0 + range.iFirst); i <= nx - 1; i += si) {
      for (int j = vb::CLng(sj / 2.0 + range.jFirst); j <= ny - 1; j += sj) {
        const double v = clamped(i, j);
        int k = n - 2;
        for (int c = 0; c < n; ++c) {
          if (level(c) >= v) {
            k = c;
            break;
          }
        }
        // The level below wins if it is nearer: with levels 10 and 20, v = 13 goes to 10 while 15
        // stays with 20.
        if (k > 0 && std::fabs(level(k - 1) - v) < std::fabs(level(k) - v)) --k;
        const double nearest = level(k);
        int ip = -1, jp = -1;
        if (std::fabs(v - nearest) / d < kOnLevel) {
          ip = i;
          jp = j;
        } else {
          for (int r = 0; r < searchRadius && ip < 0; ++r) {
            // The test on ip ends the search only between distances, so of several hits at one
            // distance the last in this list wins. A node outside the grid is read at the border
            // and dropped below.
            for (const auto& [ci, cj] : {std::pair{i + r, j}, std::pair{i - r, j}, std::pair{i, j + r}, std::pair{i, j - r}}) {
              if (std::fabs(clamped(ci, cj) - nearest) < kOnLevel * d) {
                ip = ci;
                jp = cj;
              }
            }
          }
        }
        // Also drops samples without a hit (-1); border nodes lack the neighbours that LabelAngle
        // reads.
        if (ip < 1 || ip >= nx - 1 || jp < 1 || jp >= ny - 1) continue;
        const double x = grid.XMin() + (grid.XMax() - grid.XMin()) * ip / (nx - 1);
        const double y = grid.YMin() + (grid.YMax() - grid.YMin()) * jp / (ny - 1);
        modGraphicsOutput::DrawContourLabel(st, *picture, vb::Format(nearest, "#0.0#"), static_cast<float>(x),
                                            static_cast<float>(y), "Arial", 13, 400, LabelAngle(grid, ip, jp),
                                            grid.ContourColor);
      }
    }
  } catch (const std::exception&) {
    // Labelling ends; the labels drawn stay.
  }
}

}  // namespace korvane::modContour
