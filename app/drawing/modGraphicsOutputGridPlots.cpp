#include "drawing/modGraphicsOutputGridPlots.h"

#include <algorithm>

#include "common/frmSettings_ColorsInterface.h"
#include "common/messages.h"
#include "common/modGraphicsOutputColours.h"
#include "drawing/modGraphicsOutputResults.h"
#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

namespace fs = std::filesystem;

namespace {

constexpr int kMapTarget = 1;

bool ReadInFolder(ModelState& st, const std::string& name, GridRecord& grid) {
  return modGridOutput::ReadSurferGrid(st, st.workspace.ModelDirectory / name, grid, false);
}

bool ValidSpecies(int species) { return species >= 0 && species <= 6; }

// The legend, the units and with fill the flood, then the contours of a concentration grid.
void DrawConcentration(ModelState& st, GridRecord& grid, ConcentrationPanel& panel, const char* units) {
  if (panel.strip != nullptr) DrawColorScale(st, grid, panel.logScale, *panel.strip, panel.labels);
  panel.units = units;
  if (panel.fillContours)
    modGridOutput::PlotGridFlood(st, grid, panel.logScale, true, true, std::max(1, 5 - panel.resolution));
  modGridOutput::PlotContours(st, grid, kMapTarget);
}

}  // namespace

void PlotOtherGrid(ModelState& st) {
  platform::OpenFileRequest request;
  request.title = "Load Grid File";
  request.filter = "Grid Files (*.grd)|*.grd|All Files (*.*)|*.*|";
  request.initialFolder = st.workspace.ModelDirectory.string();
  const std::string file = OpenFileDialog(st, request);
  if (file.empty()) return;
  GridRecord grid;
  grid.Name = file;
  if (!modGridOutput::ReadSurferGrid(st, file, grid, false)) return;
  modGridOutput::PlotContours(st, grid, kMapTarget);
}

void PlotEffectiveVelocity(ModelState& st) {
  GridRecord vy;
  GridRecord vx;
  const bool readY = ReadInFolder(st, "effective_vy_1.grd", vy);
  const bool readX = ReadInFolder(st, "effective_vx_1.grd", vx);
  if (!readX || !readY) return;
  int density = 30;
  modGridOutput::VectorPlot(st, vx, vy, density);
}

void PlotConductivity(ModelState& st) {
  GridRecord& grid = st.grids.ConductivityGrid;
  if (!ReadInFolder(st, "Conductivity_1.grd", grid)) return;
  st.colours.FillInhoms = true;
  st.colours.FillInhomsByCond = true;
  frmSettings_ColorsInterface* colours = st.windows.colourSettings;
  const int hi = colours != nullptr ? RedOf(colours->GetInhomColor(grid.ZMax(), false)) : 255;
  const int lo = colours != nullptr ? RedOf(colours->GetInhomColor(grid.ZMin(), false)) : 0;
  for (int k = 0; k <= 4; ++k) {
    const int level = k == 4 ? hi : lo + static_cast<int>(vb::RoundHalfEven(k * (hi - lo) / 4.0));
    const std::size_t i = static_cast<std::size_t>(k);
    grid.Ramp.R[i] = level;
    grid.Ramp.G[i] = level;
    grid.Ramp.B[i] = level;
  }
  grid.UseColorRamp = true;
  grid.ContourColor = 0x640064;
  grid.ContourCount = 10;
  grid.Loaded = true;
  modGridOutput::PlotGridFlood(st, grid, false, true, true, 1);
  grid.ContourColor = 0x7D7D7D;
  grid.ContourMode = 0;
  grid.ShowLabels = true;
  grid.UseColorRamp = false;
  modGridOutput::SetContourInterval(st, grid, 0.0, grid.ContourCount);
  modGridOutput::PlotContours(st, grid, kMapTarget);
}

void FindMaxConcentrations(ModelState& st) {
  const TransportStore& transport = st.model.Transport;
  const int species = std::min(transport.SpeciesCount, 7);
  const int times = std::min(transport.Settings.TransportOutputTimeCount,
                             static_cast<int>(transport.Settings.TransportOutputTimes.size()));
  for (int s = 0; s < species; ++s) {
    double& largest = st.grids.MaxConcentration[static_cast<std::size_t>(s)];
    largest = 0.0;
    for (int t = 0; t < times; ++t) {
      if (LoadConcentrationGrid(st, s, t, true)) largest = std::max(largest, st.grids.ConcentrationGrid.ZMax());
    }
  }
}

void PlotConcentration(ModelState& st, int species, int time, ConcentrationPanel& panel) {
  if (!ValidSpecies(species)) return;
  const double& largest = st.grids.MaxConcentration[static_cast<std::size_t>(species)];
  if (largest == 0.0 && panel.consistentColours) FindMaxConcentrations(st);
  if (!LoadConcentrationGrid(st, species, time, false)) return;
  GridRecord& grid = st.grids.ConcentrationGrid;
  if (panel.consistentColours) grid.ContourMax = 0.5 * largest;
  DrawConcentration(st, grid, panel, "mg/L");
}

void PlotSorbedConcentration(ModelState& st, int species, int time, ConcentrationPanel& panel) {
  if (!ValidSpecies(species)) return;
  GridRecord& grid = st.grids.SorbedGrid;
  if (!ReadInFolder(st, "sorbed-" + std::to_string(time + 1) + "-" + std::to_string(species) + ".grd", grid)) return;
  grid.ContourMin = 0.0;
  DrawConcentration(st, grid, panel, "mg/kg");
}

}  // namespace korvane::modGraphicsOutput
