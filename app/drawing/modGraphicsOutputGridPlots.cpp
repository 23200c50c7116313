/*
 * Reads grid files and hands them to modGridOutput to be drawn on the map as contours, arrows or a
 * colour flood. Two of the plots read into local records that vanish on return, while the
 * conductivity plot fills the grid held in the model state and leaves its drawing settings changed
 * there. A plot whose read fails ends before anything is drawn.
 */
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
  // Both reads run before the test, so a failure of the first does not keep the second file from
  // being read.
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
  // The red part alone is enough because each ramp entry uses one level for all three channels.
  // Without a settings window the levels run from 0 to 255.
  const int hi = colours != nullptr ? RedOf(colours->GetInhomColor(grid.ZMax(), false)) : 255;
  const int lo = colours != nullptr ? RedOf(colours->GetInhomColor(grid.ZMin(), false)) : 0;
  for (int k = 0; k <= 4; ++k) {
    // With lo 0 and hi 255 the levels are 0, 64, 128, 191 and 255.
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
  // The flood comes first so that the contour lines lie on top of it.
  grid.ContourColor = 0x7D7D7D;
  grid.ContourMode = 0;
  grid.ShowLabels = true;
  grid.UseColorRamp = false;
  modGridOutput::SetContourInterval(st, grid, 0.0, grid.ContourCount);
  modGridOutput::PlotContours(st, grid, kMapTarget);
}

}  // namespace korvane::modGraphicsOutput
