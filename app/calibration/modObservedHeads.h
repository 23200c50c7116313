// The observed-head surface and the estimated model error: the heads observed in monitoring
// wells and those the model prescribes along head-specified rivers and lake shores,
// interpolated onto the contouring grid by inverse distance weighting (power 3); the computed
// heads of the top layer minus that surface; and the root-mean-square residual of the head
// observations against the computed head grid.
#pragma once

#include <string>
#include <vector>

#include "model/modelstate.h"

namespace korvane::frmObservations {

inline constexpr const char* kNoObservedHeadsMessage =
    "No observation heads with which to create plot. Add observed heads.";
inline constexpr const char* kNoHeadGridMessage = "Head has not yet been plotted. Please plot first";
inline constexpr const char* kNoHeadsForRMSMessage =
    "Must first plot head contours. NOTE: RMS errors depend upon head contour resolution";

// A data point of the observed-head surface.
struct HeadDatum {
  double x = 0.0;
  double y = 0.0;
  double head = 0.0;
};

// The data points in order: four along every segment of each enabled head-specified river
// (at 1/8, 3/8, 5/8, 7/8, heads interpolated), four along every shore edge of each enabled
// head-specified polygonal lake (the lake's head), then the head observations.
std::vector<HeadDatum> ObservedHeadData(const ModelState& st);

// Rebuilds ObservedHeadGrid on the grid window at the grid resolution: every node (inside the
// contour mask when the mask is on) weighs the data points within the search window (the grid
// window grown by half its size on each side) by 1/d^3; a node with no such point is blank.
// The contour range is the range of all data values. Without data: a message, the grid
// untouched; a window of no width or height: nothing. The progress window moves every row.
void CreateObservedHeadsGrid(ModelState& st);
// ModelErrorGrid := the top layer's computed heads minus ObservedHeadGrid (at the observed
// grid's node count); a message when no computed heads were read.
void CreateHeadDiffGrid(ModelState& st);

// The observed-head contours on the map: the grid is built first when it is not loaded.
void PlotObservedHeads(ModelState& st);
// The model error on the map: the error grid is rebuilt and contoured.
void PlotModelError(ModelState& st);

struct HeadResiduals {
  double rms = 0.0;   // 0 with no observation on the grid
  int compared = 0;   // observations on the computed head grid
  int outside = 0;    // observations off it (or on blank nodes), left out
  bool headsLoaded = false;
};
// The root-mean-square residual of the head observations against the computed head grid of
// the top layer (interpolated in the cell).
HeadResiduals CompareHeads(const ModelState& st);
// The head comparison panel's Calculate: the figure formatted "##.####", after the message
// that the computed heads must be plotted first, or that observations off the grid were left
// out. Empty when no computed heads were loaded.
std::string CalculateRMS(const ModelState& st);

}  // namespace korvane::frmObservations
