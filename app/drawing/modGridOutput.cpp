/*
 * Resets a grid record to contour mode 0, so the next SetContourInterval derives its levels from
 * the value range.
 */
#include "drawing/modGridOutput.h"

namespace korvane::modGridOutput {

void InitGridRecord(GridRecord& grid, const std::string& name, bool zeroContour) {
  grid.Name = name;
  grid.Loaded = false;
  grid.ShowLabels = false;
  grid.Interval = 0.0;
  grid.ContourCount = 10;
  grid.ContourMode = 0;
  grid.ZeroContour = zeroContour;
  grid.grid.values.assign(1, 0.0);
}

}  // namespace korvane::modGridOutput
