// Contour levels and contour lines: the natural (round) interval of a value range, the tracing
// of levels over a grid by the CONREC scheme, and the value labels along the lines.
#pragma once

#include <vector>

#include "drawing/gridrecord.h"
#include "model/state.h"

namespace korvane {

// A range of node columns and rows of a grid, bounds included.
struct NodeRange {
  int iFirst = 0;
  int iLast = 0;
  int jFirst = 0;
  int jLast = 0;
};

// The colours in which the levels of a grid are traced.
struct LevelColours {
  Colour contourColor = kBlack;
  ColorRampTable ramp;
  bool zeroContour = false;  // levels above 0 in contourColor, the others in negativeColor
  Colour negativeColor = kBlack;
  bool useColorRamp = false;  // level k of n at the ramp's colour k / n

  static LevelColours Of(const GridRecord& grid) {
    return {grid.ContourColor, grid.Ramp, grid.ZeroContour, grid.NegativeColor, grid.UseColorRamp};
  }
};

}  // namespace korvane

namespace korvane::modContour {

// A round interval for the range zMin to zMax (1, 2, 2.5 or 5 times a power of ten, the one
// giving nearest to 12 contours) and the first level: zMin when it is a multiple of the
// interval, else the first multiple above it. Nothing is written for a range that is not
// positive.
void NaturalContours(const State& st, double zMin, double zMax, double& interval, double& firstLevel);

// Draws the levels (ascending) over the node range with modGraphicsOutput::DrawLine on the
// current target: every cell of s x s grid cells, s chosen so that about 500 cells lie across
// the view, is cut into four triangles about its centre, and each triangle gives at most one
// straight segment per level. Cells with a corner of 1e37 or more are left out. The progress
// window moves every third row; its Cancel ends the trace.
void TraceContours(const State& st, const tovel::NodeGrid& z, const std::vector<double>& x,
                   const std::vector<double>& y, const std::vector<double>& levels, const NodeRange& range,
                   const LevelColours& colours);

// Labels the first n levels at nodes about a sixth of the visible range apart that lie on (or,
// searching outwards, near) a level, turned along the contour so that they never read upside
// down; on target 1 on the map picture, on target 4 on the cross-section picture, elsewhere
// none. One level gets no labels; a failure ends the labelling silently.
void DrawContourLabels(const State& st, const GridRecord& grid, int n, const std::vector<double>& levels,
                       const NodeRange& range);

}  // namespace korvane::modContour
