/*
 * Loads the engine's result grids from the model folder into the shared grid records and draws
 * them on the map as contours, floods, vectors or pathlines. A typical plot takes the layer and
 * time shown in the graphics window, has a loader fill the record if needed, and then contours it;
 * some add a message when flat values leave no line to see. Records are kept between calls, so
 * head, leakage and depth plots read a file again only when nothing is loaded or a transient model
 * shows another time. The concentration plots read at each call and can also fill a colour scale.
 */
#include "drawing/modGraphicsOutputResults.h"

#include <algorithm>
#include <cmath>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "drawing/modGridOutputSampling.h"
#include "geometry/modGeometryExtents.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "common/modGraphicsOutput.h"
#include "common/modGraphicsOutputColours.h"
#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

namespace {

constexpr int kMapTarget = 1;

bool ValidLayer(int layer) { return layer >= 0 && layer < kGridLayers; }

// Without a graphics window the first layer stands in, as the first time does below.
int DisplayedLayer(const ModelState& st) {
  return st.windows.graphicsWindow != nullptr ? st.windows.graphicsWindow->GetViewLayer() : 0;
}
int DisplayedTime(const ModelState& st) {
  return st.windows.graphicsWindow != nullptr ? st.windows.graphicsWindow->GetViewTimeIndex() : 0;
}

std::filesystem::path InFolder(const ModelState& st, const std::string& name) {
  return st.workspace.ModelDirectory / name;
}

// The existence test, then with read the read itself.
bool Load(ModelState& st, const std::string& name, GridRecord& grid, bool read) {
  const std::filesystem::path path = InFolder(st, name);
  bool ok = modFileManagement::FileExists(path);
  // The read can only turn the result to false, so a missing file fails whatever the reader
  // returns.
  if (read && !modGridOutput::ReadSurferGrid(st, path, grid, false)) ok = false;
  return ok;
}

// Makes no existence test of its own; the result is the reader's.
bool ReadWhole(ModelState& st, const std::string& name, GridRecord& grid) {
  return modGridOutput::ReadSurferGrid(st, InFolder(st, name), grid, false);
}

void Contour(ModelState& st, GridRecord& grid) { modGridOutput::PlotContours(st, grid, kMapTarget); }

// Guards the messages about flat values: a grid without width gets none, since its equal minimum
// and maximum say nothing about the result.
bool HasExtent(const GridRecord& grid) { return grid.XMin() < grid.XMax(); }

// Loads the record when it is not loaded, or in a transient model holds another time; the time
// becomes the record's only after a good load, so old values never pass for a new time.
template <class LoadFile>
bool LoadedForTime(const ModelState& st, GridRecord& grid, int time, LoadFile load) {
  // A steady model ignores the time and reuses a loaded record. In a transient one, a record
  // holding time 2 is read again when time 3 is asked for.
  if (grid.Loaded && (!st.model.Solution.Transient || grid.TimeIndex == time)) return true;
  if (!load()) return false;
  grid.TimeIndex = time;
  return true;
}

}  // namespace

// A later time wins over the layer, which then drops out of the name: Head for layer 2 is
// Head_3.grd at time 0 but Head_1-5.grd at time 4.
std::string LayerGridFileName(const std::string& stem, int layer, int time) {
  if (time >= 1) return stem + "_1-" + std::to_string(time + 1) + ".grd";
  if (layer >= 1) return stem + "_" + std::to_string(layer + 1) + ".grd";
  return stem + ".grd";
}

std::string RechargeGridFileName(const ModelState& st, int time) {
  // This engine's file name does not depend on the time.
  if (st.model.Solution.Engine == Engine::Tovel) return "Leakage.grd";
  return time >= 1 ? "Recharge_1-" + std::to_string(time + 1) + ".grd" : "Recharge.grd";
}

std::string ConcentrationGridFileName(int species, int time) {
  // The time counts from 1 in the name but the species from 0: species 2 at time 0 is
  // Conc-1-2.grd.
  return "Conc-" + std::to_string(time + 1) + "-" + std::to_string(species) + ".grd";
}

bool LoadHeadGrid(ModelState& st, int layer, int time, bool read) {
  // The test must come before the layer is used as an index into the grid array.
  if (!ValidLayer(layer)) return false;
  return Load(st, LayerGridFileName("Head", layer, time), st.grids.HeadGrids[static_cast<std::size_t>(layer)], read);
}

bool LoadLeakageGrid(ModelState& st, int layer, int time, bool read) {
  if (!ValidLayer(layer)) return false;
  return Load(st, LayerGridFileName("Leakage", layer, time), st.grids.LeakageGrids[static_cast<std::size_t>(layer)],
              read);
}

bool LoadDischargeGrids(ModelState& st, int layer, int time, bool read) {
  if (!ValidLayer(layer)) return false;
  const std::size_t l = static_cast<std::size_t>(layer);
  // Both loads run before the results are combined, so a failing Qx does not keep Qy from being
  // read.
  const bool qx = Load(st, LayerGridFileName("Qx", layer, time), st.grids.QxGrids[l], read);
  const bool qy = Load(st, LayerGridFileName("Qy", layer, time), st.grids.QyGrids[l], read);
  return qx && qy;
}

bool LoadRechargeGrid(ModelState& st, int time, bool read) {
  return Load(st, RechargeGridFileName(st, time), st.grids.RechargeGrid, read);
}

bool LoadConcentrationGrid(ModelState& st, int species, int time, bool headerOnly) {
  if (species < 0 || species > 6) return false;
  const std::filesystem::path path = InFolder(st, ConcentrationGridFileName(species, time));
  if (!modFileManagement::FileExists(path)) return false;
  GridRecord& grid = st.grids.ConcentrationGrid;
  const bool ok = modGridOutput::ReadSurferGrid(st, path, grid, headerOnly);
  // After a header-only read the record must not pass for a fully loaded grid.
  if (headerOnly) grid.Loaded = false;
  return ok;
}

void PlotHeadContours(ModelState& st) {
  const int layer = DisplayedLayer(st);
  const int time = DisplayedTime(st);
  if (!ValidLayer(layer)) return;
  GridRecord& grid = st.grids.HeadGrids[static_cast<std::size_t>(layer)];
  if (!LoadedForTime(st, grid, time, [&] { return LoadHeadGrid(st, layer, time, true); })) return;
  Contour(st, grid);
  const double base = st.model.Aquifer.BaseElevation;
  if (!HasExtent(grid)) return;
  // The dry case is tested first because a dry grid is constant too. With the base at 10, a head
  // of 10 throughout reports a dry aquifer, and 12 throughout a constant head.
  if (grid.ZMax() == base && grid.ZMin() == base)
    MsgBox(st, "Head contours will not appear because the aquifer has gone dry in the plotting area");
  else if (grid.ZMax() == grid.ZMin())
    MsgBox(st, "Head contours will not appear because the head is constant");
}

void PlotStreamFunction(ModelState& st) {
  GridRecord& grid = st.grids.StreamGrid;
  // The file name carries no time, so a loaded record is reused in transient models as well.
  if (!grid.Loaded && !ReadWhole(st, "Stream.grd", grid)) return;
  Contour(st, grid);
  if (grid.ZMax() == 0.0 && grid.ZMin() == 0.0 && HasExtent(grid))
    MsgBox(st, "Stream function contours will not appear because there is recharge or leakage in the plotting area");
}

void PlotLeakageContours(ModelState& st) {
  const int layer = DisplayedLayer(st);
  const int time = DisplayedTime(st);
  if (!ValidLayer(layer)) return;
  GridRecord& grid = st.grids.LeakageGrids[static_cast<std::size_t>(layer)];
  // In a transient model the leakage follows the shown time, as the head does.
  if (!LoadedForTime(st, grid, time, [&] { return LoadLeakageGrid(st, layer, time, true); })) return;
  Contour(st, grid);
}

void PlotRecharge(ModelState& st) {
  GridRecord& grid = st.grids.RechargeGrid;
  // A transient model reads the grid at each call, as the time held by the record is not compared
  // here.
  if (!grid.Loaded || st.model.Solution.Transient) {
    if (!LoadRechargeGrid(st, DisplayedTime(st), true)) return;
  }
  Contour(st, grid);
}

void PlotSaltwaterInterface(ModelState& st) {
  GridRecord& grid = st.grids.SaltwaterGrid;
  if (!grid.Loaded && !ReadWhole(st, "Saltwater_1.grd", grid)) return;
  Contour(st, grid);
  if (!HasExtent(grid)) return;
  // All zeros must be tested before the constant case, which would match them as well.
  if (grid.ZMax() == 0.0 && grid.ZMin() == 0.0)
    MsgBox(st, "Saltwater interface contours will not appear because there is no intrusion into the aquifer");
  else if (grid.ZMax() == grid.ZMin())
    MsgBox(st, "Saltwater interface contours will not appear because the domain is inundated and all at sea level");
}

void PlotDepthGrid(ModelState& st) {
  // Depth uses layer 0 whatever layer the window shows.
  GridRecord& head = st.grids.HeadGrids[0];
  const int time = DisplayedTime(st);
  // The top layer's head of the shown time, never whatever the record held last.
  if (!LoadedForTime(st, head, time, [&] { return LoadHeadGrid(st, 0, time, true); })) return;
  // The depth is worked out anew at each call, so it follows the head just loaded.
  modGridOutput::SubtractGrids(st, st.grids.TopographyGrid, head, st.grids.DepthGrid, head.NX());
  Contour(st, st.grids.DepthGrid);
}

void PlotFlowVectors(ModelState& st) {
  const int layer = DisplayedLayer(st);
  if (!ValidLayer(layer)) return;
  const std::size_t l = static_cast<std::size_t>(layer);
  // The arrows need both components, so one missing grid reloads the pair. A transient model
  // reloads them each time, because the times are not compared.
  if (!st.grids.QxGrids[l].Loaded || !st.grids.QyGrids[l].Loaded || st.model.Solution.Transient) {
    if (!LoadDischargeGrids(st, layer, DisplayedTime(st), true)) return;
  }
  int density = 30;
  modGridOutput::VectorPlot(st, st.grids.QxGrids[l], st.grids.QyGrids[l], density);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

void PlotPathlines(ModelState& st) {
  const std::filesystem::path path = InFolder(st, "Tracks.bna");
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, "There is no pathline file available. Solve the model and/or track particles");
    return;
  }
  PlotBNAFile(st, path, st.colours.ParticleColor, "Pathlines", "PARTICLES");
}

void PlotTopography(ModelState& st, bool fill) {
  ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr || !model->HasDEM) {
    MsgBox(st, "There is no DEM file available. Please import a Digital Elevation Model");
    return;
  }
  GridRecord& grid = st.grids.TopographyGrid;
  if (grid.Loaded) {
    // The five ramp stops run from dark to light green and are set again at each drawing of a
    // loaded grid.
    const Colour greens[5] = {RGB(0, 50, 0), RGB(0, 100, 0), RGB(0, 150, 0), RGB(0, 200, 0), RGB(0, 225, 0)};
    for (std::size_t i = 0; i < 5; ++i) {
      grid.Ramp.R[i] = RedOf(greens[i]);
      grid.Ramp.G[i] = GreenOf(greens[i]);
      grid.Ramp.B[i] = BlueOf(greens[i]);
    }
    if (!fill) {
      grid.ContourColor = 0x54A331;
    } else {
      // The ramp is switched on for the flood alone and cleared before the contours are drawn over
      // it in black.
      grid.UseColorRamp = true;
      modGridOutput::PlotGridFlood(st, grid, false, false, true, 1);
      grid.UseColorRamp = false;
      grid.ContourColor = kBlack;
    }
    Contour(st, grid);
    return;
  }
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  if (progress != nullptr) progress->QuickShow("Reading DEM", 0, 0);
  if (ReadWhole(st, "topo.grd", grid)) {
    grid.Loaded = true;
    // The longer side makes the area square from its south-west corner: x from 0 to 3000 and y
    // from 0 to 2000 give a side of 3000, so the north edge moves up to 3000.
    const double side = std::max(grid.XMax() - grid.XMin(), grid.YMax() - grid.YMin());
    modGeometry::MakeSquareExtents(model->DEMExtents,
                                   {grid.YMin() + side, grid.XMin() + side, grid.XMin(), grid.YMin()});
    Contour(st, grid);
  }
  // Reached after a failed read too, so the progress window does not stay open.
  if (progress != nullptr) progress->QuickHide();
}

// Draws the scale as narrow upright bands from ContourMin on the left to ContourMax on the right,
// each with a tick at its foot. Labels 0 and 4 belong to the ends and are set first; labels 1 to 3
// are filled as the bands reach the quarter points.
void DrawColorScale(const ModelState& /*st*/, const GridRecord& grid, bool logScale, platform::Picture& strip,
                    std::array<std::string, 5>& labels) {
  strip.SetScale({0.0, 1.0, 1.0, -1.0});
  strip.Clear();
  // With an empty or NaN range the strip stays blank and the labels keep their earlier text.
  if (!(grid.ContourMin < grid.ContourMax)) return;
  if (logScale) {
    // The labels show natural logarithms. The floor keeps zero and negative limits out of the
    // logarithm: a minimum of 0 gives log(1e-6), about -13.8, shown as -14.
    labels[0] = vb::Format(std::log(std::max(grid.ContourMin, 1e-6)), "#0");
    labels[4] = vb::Format(std::log(std::max(grid.ContourMax, 1e-6)), "#0");
  } else {
    labels[0] = vb::Format(grid.ContourMin, "#.##E+#");
    labels[4] = vb::Format(grid.ContourMax, "#.##E+#");
  }
  const auto pixel = [&](double x, double y) {
    double px = 0.0, py = 0.0;
    WorldToPixel(x, y, px, py, strip);
    return platform::PixelPoint{static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
  };
  for (double f = 0.0; f <= 1.0; f += 0.01) {
    const double value = grid.ContourMin + f * (grid.ContourMax - grid.ContourMin);
    // Without a ramp the colour runs from red at the minimum to blue at the maximum; a quarter of
    // the way along it is 191 red and 64 blue.
    const Colour colour = grid.UseColorRamp ? ColorRamp(f, grid.Ramp)
                                            : RGB(static_cast<int>(vb::RoundHalfEven(255.0 - 255.0 * f)), 0,
                                                  static_cast<int>(vb::RoundHalfEven(255.0 * f)));
    // Rounding absorbs the small error that builds up from adding 0.01 repeatedly, so the quarter
    // points are hit exactly: f near 0.25 gives k = 50, which means the tallest tick and label 1.
    const int k = static_cast<int>(vb::RoundHalfEven(200.0 * f));
    const double tick = k % 50 == 0 ? 0.3 : k % 25 == 0 ? 0.2 : 0.1;
    if (k == 50 || k == 100 || k == 150) {
      labels[static_cast<std::size_t>(k / 50)] =
          logScale ? vb::Format(std::log(std::max(value, 1e-7)), "#.0") : vb::Format(value, "#.00E+#");
    }
    strip.Refresh();
    platform::FillBrush brush;
    brush.colour = colour;
    // A failed fill ends the drawing at once, so labels further right are not set.
    if (!strip.FillPolygon({pixel(f, 0.0), pixel(f + 0.01, 0.0), pixel(f + 0.01, 1.0), pixel(f, 1.0)}, brush)) return;
    strip.Line(f, tick, f, 0.0, kBlack);
  }
  strip.Refresh();
}

std::string SorbedGridFileName(int species, int time) {
  // Numbered like the concentration files: species 0 at time 2 is sorbed-3-0.grd.
  return "sorbed-" + std::to_string(time + 1) + "-" + std::to_string(species) + ".grd";
}

namespace {

// Steps shared by the two concentration plots once the grid is loaded: legend, units, flood
// and contours.
void PlotConcentrationGrid(ModelState& st, GridRecord& grid, const ConcentrationPlotOptions& o, const char* units) {
  // The scale reads ContourMin and ContourMax, so callers must have set the limits they want
  // before this point.
  if (o.strip != nullptr && o.labels != nullptr) DrawColorScale(st, grid, o.logScale, *o.strip, *o.labels);
  if (o.units != nullptr) *o.units = units;
  // A higher resolution lowers the last argument, but never below 1: resolution 2 passes 3, and 4
  // or more passes 1.
  if (o.fill) modGridOutput::PlotGridFlood(st, grid, o.logScale, true, true, std::max(1, 5 - o.resolution));
  Contour(st, grid);
}

}  // namespace

void PlotConcentration(ModelState& st, int species, int time, const ConcentrationPlotOptions& options) {
  // Needed here although the loader tests the species too, because the species indexes
  // MaxConcentration before the loader is called.
  if (species < 0 || species > 6) return;
  const std::size_t s = static_cast<std::size_t>(species);
  // A maximum of 0 counts as not yet found and starts the search through all output times; a
  // species whose values are all 0 is therefore searched again at each such plot.
  if (st.grids.MaxConcentration[s] == 0.0 && options.consistentColors) FindMaxConcentrations(st);
  if (!LoadConcentrationGrid(st, species, time, false)) return;
  GridRecord& grid = st.grids.ConcentrationGrid;
  grid.Loaded = true;
  grid.TimeIndex = time;
  // One upper limit for all times lets a colour mean the same concentration in each of them. A
  // largest value of 80 puts the limit at 40. It must be set after the load, which fills this same
  // record.
  if (options.consistentColors) grid.ContourMax = 0.5 * st.grids.MaxConcentration[s];
  PlotConcentrationGrid(st, grid, options, "mg/L");
}

void PlotSorbedConcentration(ModelState& st, int species, int time, const ConcentrationPlotOptions& options) {
  GridRecord& grid = st.grids.SorbedGrid;
  // The species only goes into the file name and indexes no array here, so it has no range test; a
  // name without a readable file ends the plot.
  if (!ReadWhole(st, SorbedGridFileName(species, time), grid)) return;
  grid.Loaded = true;
  grid.TimeIndex = time;
  // The scale starts at zero whatever the smallest value in the file.
  grid.ContourMin = 0.0;
  PlotConcentrationGrid(st, grid, options, "mg/kg");
}

void FindMaxConcentrations(ModelState& st) {
  const TransportStore& t = st.model.Transport;
  const int times = static_cast<int>(t.Settings.TransportOutputTimes.size());
  // Stops at seven species, the same 0 to 6 that the concentration loader accepts.
  for (int s = 0; s < std::min(t.SpeciesCount, 7); ++s) {
    double& largest = st.grids.MaxConcentration[static_cast<std::size_t>(s)];
    // Starting from 0 drops the maximum of an earlier solution; it also remains 0 when no file can
    // be read.
    largest = 0.0;
    for (int i = 0; i < times; ++i) {
      // Read into a record of its own: the map's concentration grid stays as it is.
      const std::filesystem::path path = InFolder(st, ConcentrationGridFileName(s, i));
      if (!modFileManagement::FileExists(path)) continue;
      GridRecord header;
      // The header is enough, since it supplies the grid's maximum. Times with maxima 3, 12 and 7
      // leave 12, and a file that fails to read is passed over.
      if (modGridOutput::ReadSurferGrid(st, path, header, true)) largest = std::max(largest, header.ZMax());
    }
  }
}

}  // namespace korvane::modGraphicsOutput
