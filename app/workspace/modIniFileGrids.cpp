/*
 * Fills the result grid records with their names, label settings and colour ramps. Start-up and a
 * new model share the same helpers, and a newModel flag selects the few values that differ. The
 * travel-time grid is set up at start-up only, and ResetConcentrationGrids serves a new transport
 * set-up.
 */
#include "workspace/modIniFileGrids.h"

#include "drawing/modGridOutput.h"
#include "platform/vbruntime.h"

namespace korvane::modIniFile {

namespace {

// The grids of the layers the program uses (0 to 9; layer 10 is never set).
constexpr int kLayersSet = 10;

void InitLayerGrids(ResultGrids& g, bool newModel) {
  for (int layer = 0; layer < kLayersSet; ++layer) {
    GridRecord& head = g.HeadGrids[static_cast<std::size_t>(layer)];
    modGridOutput::InitGridRecord(head, "Hydraulic Head", false);
    head.ShowLabels = true;
    // Only a new model sets the time index; at start-up this function leaves it to InitGridRecord.
    if (newModel) head.TimeIndex = -1;
    modGridOutput::InitGridRecord(g.LeakageGrids[static_cast<std::size_t>(layer)], "Leakage", true);
    modGridOutput::InitGridRecord(g.QxGrids[static_cast<std::size_t>(layer)], "Qx", false);
    modGridOutput::InitGridRecord(g.QyGrids[static_cast<std::size_t>(layer)], "Qy", false);
  }
}

// The ramp is set after InitGridRecord, so nothing that call does to the record can undo it.
void InitConcentrationGrid(GridRecord& grid, const std::string& name, const ColorRampTable& ramp) {
  modGridOutput::InitGridRecord(grid, name, false);
  grid.UseColorRamp = true;
  grid.Ramp = ramp;
}

}  // namespace

ColorRampTable TravelTimeRamp() {
  ColorRampTable ramp;
  for (int i = 0; i <= 4; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    // Rounding leaves each channel at 0 or 255, with no shades between. For entry 1 red is 0.75,
    // rounded to 1, so 255. For entry 2 both channels are 0.5, which goes to the even 0 and gives
    // black. The five entries are red, red, black, blue, blue.
    ramp.R[entry] = 255 * static_cast<int>(vb::RoundHalfEven(1.0 - i / 4.0));
    ramp.G[entry] = 0;
    ramp.B[entry] = 255 * static_cast<int>(vb::RoundHalfEven(i / 4.0));
  }
  return ramp;
}

namespace {

// The single grids of both occasions; a new model labels the saltwater interface.
void InitSingleGrids(ResultGrids& g, bool newModel) {
  modGridOutput::InitGridRecord(g.StreamGrid, "Stream Function", false);
  modGridOutput::InitGridRecord(g.RechargeGrid, "Recharge", false);
  modGridOutput::InitGridRecord(g.TopographyGrid, "Topography", false);
  modGridOutput::InitGridRecord(g.ObservedHeadGrid, "Observed Heads", false);
  modGridOutput::InitGridRecord(g.ModelErrorGrid, "Estimated Model Error", true);
  modGridOutput::InitGridRecord(g.SaltwaterGrid, "Saltwater Elevation", false);
  g.SaltwaterGrid.ShowLabels = newModel;
  modGridOutput::InitGridRecord(g.DepthGrid, "Depth to Water Table", false);
  modGridOutput::InitGridRecord(g.XSectHeadGrid, "Hydraulic Head", false);
  modGridOutput::InitGridRecord(g.XSectStreamGrid, "Stream Function", false);
  InitConcentrationGrid(g.ConcentrationGrid, "Concentration", g.DefaultColorRamp);
  InitConcentrationGrid(g.SorbedGrid, "Sorbed Concentration", g.DefaultColorRamp);
}

}  // namespace

// DefaultColorRamp must be filled before this call, since InitSingleGrids hands it to the
// concentration grids as it stands.
void SetStartupGrids(State& st) {
  ResultGrids& g = st.grids;
  InitLayerGrids(g, false);
  InitSingleGrids(g, false);
  InitConcentrationGrid(g.TravelTimeGrid, "Travel Time", TravelTimeRamp());
  g.TravelTimeGrid.ContourColor = RGB(120, 35, 0);
}

void ResetModelGrids(State& st) {
  InitLayerGrids(st.grids, true);
  InitSingleGrids(st.grids, true);
}

// Changes these four fields only, so the names and colour ramps from InitConcentrationGrid stay.
void ResetConcentrationGrids(State& st) {
  for (GridRecord* grid : {&st.grids.ConcentrationGrid, &st.grids.SorbedGrid}) {
    grid->grid = tovel::NodeGrid{};
    grid->Loaded = false;
    grid->ShowLabels = false;
    grid->Interval = 0.0;
  }
}

}  // namespace korvane::modIniFile
