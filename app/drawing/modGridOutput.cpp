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

namespace {

// The records that the start and a new model initialise alike.
void InitCommonRecords(ResultGrids& g) {
  for (int layer = 0; layer < kGridLayers - 1; ++layer) {
    const auto k = static_cast<std::size_t>(layer);
    InitGridRecord(g.HeadGrids[k], "Hydraulic Head", false);
    g.HeadGrids[k].ShowLabels = true;
    InitGridRecord(g.LeakageGrids[k], "Leakage", true);
    InitGridRecord(g.QxGrids[k], "Qx", false);
    InitGridRecord(g.QyGrids[k], "Qy", false);
  }
  InitGridRecord(g.StreamGrid, "Stream Function", false);
  InitGridRecord(g.RechargeGrid, "Recharge", false);
  InitGridRecord(g.TopographyGrid, "Topography", false);
  g.TopographyGrid.NodeFlag = true;
  InitGridRecord(g.ObservedHeadGrid, "Observed Heads", false);
  InitGridRecord(g.ModelErrorGrid, "Estimated Model Error", true);
  InitGridRecord(g.ConcentrationGrid, "Concentration", false);
  g.ConcentrationGrid.UseColorRamp = true;
  g.ConcentrationGrid.Ramp = g.DefaultColorRamp;
  InitGridRecord(g.SorbedGrid, "Sorbed Concentration", false);
  g.SorbedGrid.UseColorRamp = true;
  g.SorbedGrid.Ramp = g.DefaultColorRamp;
  g.SorbedGrid.NodeFlag = true;
  InitGridRecord(g.SaltwaterGrid, "Saltwater Elevation", false);
  InitGridRecord(g.DepthGrid, "Depth to Water Table", false);
  InitGridRecord(g.XSectHeadGrid, "Hydraulic Head", false);
  InitGridRecord(g.XSectStreamGrid, "Stream Function", false);
}

}  // namespace

void SetStartupGridRecords(ResultGrids& grids) {
  InitCommonRecords(grids);
  GridRecord& travel = grids.TravelTimeGrid;
  InitGridRecord(travel, "Travel Time", false);
  travel.UseColorRamp = true;
  travel.Ramp = grids.DefaultColorRamp;
  travel.NodeFlag = true;
  travel.ContourColor = RGB(120, 35, 0);
}

void ResetModelGridRecords(ResultGrids& grids) {
  InitCommonRecords(grids);
  for (GridRecord& head : grids.HeadGrids) head.TimeIndex = -1;
  grids.SaltwaterGrid.ShowLabels = true;
}

}  // namespace korvane::modGridOutput
