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

// The legend of a flood of the grid on the strip (x 0 to 1 from the minimum to the maximum):
// bands from red to blue, or in the grid's ramp, with ticks, and the five label texts under
// it (ends and quarters; natural logarithms with logScale). A grid whose contour range is empty
// or inverted leaves the strip blank and the labels as they were.
void DrawColorScale(const ModelState& st, const GridRecord& grid, bool logScale, platform::Picture& strip,
                    std::array<std::string, 5>& labels);

}  // namespace korvane::modGraphicsOutput
