// The levels of a grid's contour plot and the plot itself.
#pragma once

#include <vector>

#include "model/gridrecord.h"
#include "drawing/modContour.h"
#include "model/modelstate.h"

namespace korvane::modGridOutput {

// Sets the record's interval and count (and in natural mode its contour range) by its contour
// mode: 0 natural levels of the value range; 1 the given interval, the count from the contour
// range (30000 for an interval of 0, at most 32000); 2 the given count, the interval from the
// contour range rounded to seven decimals. Callers pass the record's own interval and count.
void SetContourInterval(const ModelState& st, GridRecord& grid, double interval, int count);

// The x (or y) of the n nodes of a grid line from the first to the last node.
std::vector<double> NodeCoordinates(double first, double last, int n);

// The node columns and rows that cover the current view window, one node beyond each edge;
// the whole grid on target 4 (the cross-section picture).
NodeRange GetVisibleNodeRange(const ModelState& st, const GridRecord& grid);

// Draws the contours of the record on the target (which stays selected): its levels, then with
// the label settings' bold contours every n-th level again at pen width 2, then with the
// zero-contour flag the level 0 at width 2, then with the record's labels the labels. More than
// 500 levels give a message and 10 levels evenly over the contour range. The progress window
// follows the passes.
void PlotContours(ModelState& st, GridRecord& grid, int target);

}  // namespace korvane::modGridOutput
