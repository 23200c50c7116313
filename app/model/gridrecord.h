// The regular grids of values that the program shows on the map (result grids of the engines,
// the elevation model, grids the program computes), each with the settings of its contour and
// colour-flood plots, and the program's own grid records, one per quantity.
#pragma once

#include <array>
#include <string>

#include "common/modGraphicsOutputColours.h"
#include "formats/nodegrid.h"
#include "platform/colour.h"

namespace korvane {

// One grid. The nodes are `grid` (columns from the west, rows from the south; node (i, j) at
// x = XMin + (XMax - XMin) i / (NX - 1)); a value above 1e30 counts as blank, and the blank
// that the program writes and returns is kGridBlank.
struct GridRecord {
  std::string Name;
  tovel::NodeGrid grid;
  bool Loaded = false;
  double ContourMin = 0.0;
  double ContourMax = 0.0;
  bool ShowLabels = false;
  bool NodeFlag = false;
  double Interval = 0.0;
  int ContourCount = 10;
  int ContourMode = 0;  // 0 natural levels, 1 fixed interval, 2 fixed number of contours
  int TimeIndex = -1;   // the output time the values were loaded for; -1 none
  Colour ContourColor = kBlack;
  bool ZeroContour = false;  // the zero contour bold, levels of 0 and below in NegativeColor
  Colour NegativeColor = kBlack;
  bool UseColorRamp = false;
  ColorRampTable Ramp;

  int NX() const { return grid.columns; }
  int NY() const { return grid.rows; }
  double XMin() const { return grid.xmin; }
  double XMax() const { return grid.xmax; }
  double YMin() const { return grid.ymin; }
  double YMax() const { return grid.ymax; }
  double ZMin() const { return grid.zmin; }
  double ZMax() const { return grid.zmax; }
  double& Z(int i, int j) { return grid.z(i, j); }
  double Z(int i, int j) const { return grid.z(i, j); }
  // The record holds a value for every node (a header alone holds none).
  bool HasValues() const { return NX() > 0 && NY() > 0 && grid.values.size() == grid.nodes(); }
};

constexpr double kGridBlank = 1.7014100091878e+38;
// Values above this count as blank in memory.
constexpr double kGridBlankThreshold = 1e30;

// The aquifer layers of the per-layer grids: 0 (top) to 10.
constexpr int kGridLayers = 11;

// The program's grid records (drawing): one per quantity, the per-layer quantities one per
// aquifer layer.
struct ResultGrids {
  std::array<GridRecord, kGridLayers> HeadGrids;
  std::array<GridRecord, kGridLayers> LeakageGrids;
  std::array<GridRecord, kGridLayers> QxGrids;
  std::array<GridRecord, kGridLayers> QyGrids;
  GridRecord StreamGrid;
  GridRecord RechargeGrid;
  GridRecord TopographyGrid;
  GridRecord ObservedHeadGrid;
  GridRecord ModelErrorGrid;
  GridRecord ConcentrationGrid;
  GridRecord SorbedGrid;
  GridRecord SaltwaterGrid;
  GridRecord DepthGrid;
  GridRecord TravelTimeGrid;
  GridRecord XSectHeadGrid;
  GridRecord XSectStreamGrid;
  GridRecord ConductivityGrid;
  // The largest concentration of each species, kept for a fixed colour scale of its plots.
  std::array<double, 7> MaxConcentration{};
  // The ramp that the colour settings set and new ramps copy.
  ColorRampTable DefaultColorRamp = DefaultRamp();
};

}  // namespace korvane
