// The result grids of a run on the map: each quantity's Surfer grid is loaded from the model
// folder into its record on first use (and again under the reload rules of the quantity), then
// contoured, flooded or drawn as vectors; the pathlines are drawn from the track file. The
// displayed layer and output time are the map window's.
#pragma once

#include <array>
#include <string>

#include "platform/picture.h"

#include "model/modelstate.h"

namespace korvane::modGraphicsOutput {

// The file of a per-layer quantity ("Head", "Leakage", "Qx", "Qy"): Head.grd for layer 0 at
// time 0, Head_3.grd for layer 2 at time 0, Head_1-5.grd for any layer at time 4.
std::string LayerGridFileName(const std::string& stem, int layer, int time);
// The recharge file at the time; Leakage.grd whatever the time with the Tovel engine.
std::string RechargeGridFileName(const ModelState& st, int time);
// The concentration of a species (0-based) at a transport output time: Conc-1-0.grd.
std::string ConcentrationGridFileName(int species, int time);

// True when the file exists; with read the record is read too (a missing file is then reported
// by the reader) and a failed read gives false. Layers outside 0-10 give false.
bool LoadHeadGrid(ModelState& st, int layer, int time, bool read);
bool LoadLeakageGrid(ModelState& st, int layer, int time, bool read);
bool LoadDischargeGrids(ModelState& st, int layer, int time, bool read);
bool LoadRechargeGrid(ModelState& st, int time, bool read);
// Reads the concentration grid when its file exists (no message otherwise); with headerOnly the
// record is marked not loaded. Species outside 0-6 give false.
bool LoadConcentrationGrid(ModelState& st, int species, int time, bool headerOnly);

// The plot commands.
void PlotHeadContours(ModelState& st);
void PlotStreamFunction(ModelState& st);
void PlotLeakageContours(ModelState& st);
void PlotRecharge(ModelState& st);
void PlotSaltwaterInterface(ModelState& st);
void PlotDepthGrid(ModelState& st);
void PlotFlowVectors(ModelState& st);
void PlotPathlines(ModelState& st);
// The elevation model: plain contours after its read, then green contours, or with fill a green
// flood under black contours.
void PlotTopography(ModelState& st, bool fill);

// What the map's concentration frame sets for the concentration plots: one colour scale for
// every output time (half the species' largest value at its top), a logarithmic scale, a colour
// flood under the contours with its resolution (0 to 4, the slider), and where the legend goes
// (the colour strip, its five labels and the units caption; each may be missing).
struct ConcentrationPlotOptions {
  bool consistentColors = false;
  bool logScale = false;
  bool fill = false;
  int resolution = 0;
  platform::Picture* strip = nullptr;
  std::array<std::string, 5>* labels = nullptr;
  std::string* units = nullptr;
};

// The sorbed concentration of a species at a transport output time: sorbed-1-0.grd.
std::string SorbedGridFileName(int species, int time);
// The concentration of the species (0-based) at the transport output time: its legend, a flood
// when asked for and contours. A missing file draws nothing and says nothing.
void PlotConcentration(ModelState& st, int species, int time, const ConcentrationPlotOptions& options);
// The sorbed concentration, on a scale from 0, in mg/kg; a missing file is reported.
void PlotSorbedConcentration(ModelState& st, int species, int time, const ConcentrationPlotOptions& options);
// The largest concentration of each species over the transport output times, from the grid
// headers alone; the map's concentration record is left as it is.
void FindMaxConcentrations(ModelState& st);

// The legend of a flood of the grid on the strip (x 0 to 1 from the minimum to the maximum):
// bands from red to blue, or in the grid's ramp, with ticks, and the five label texts under
// it (ends and quarters; natural logarithms with logScale). A grid whose contour range is empty
// or inverted leaves the strip blank and the labels as they were.
void DrawColorScale(const ModelState& st, const GridRecord& grid, bool logScale, platform::Picture& strip,
                    std::array<std::string, 5>& labels);

}  // namespace korvane::modGraphicsOutput
