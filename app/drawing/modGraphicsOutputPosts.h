// Posts of the engine's result tables on the map: one symbol a row at its x and y, sized by the
// magnitude of the chosen column and coloured by its sign, with a legend box in the map's top
// left corner (successive legends side by side); and the transect analysis as offset profiles.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/modelstate.h"
#include "platform/colour.h"

namespace korvane::modGraphicsOutput {

// The colour of selection rectangles, sketches and transect profiles: black on a white map,
// white otherwise.
Colour SelectionWindowColor(const ModelState& st);

// One posted table.
struct XYZSeriesRecord {
  std::vector<double> x, y, z;
  int count = 0;
  double zMin = 1e38;
  double zMax = -1e38;
  bool loaded = false;
  std::string title;
  int unitsKind = 0;
  bool gradeColours = true;
  bool gradeSizes = true;
  bool signedValues = true;
  bool logScale = false;
  Colour positiveColour = 0;
  Colour negativeColour = 0;
};

// Reads a table (comma-separated when the path ends in "csv", else blank-separated): a header
// line of at least column + 1 and 3 words, then rows of x, y and the column; rows of fewer than
// column + 1 words are skipped. Messages: " does not exist", " is empty", " not in correct
// format". True when the whole file was read.
bool ReadXYZFile(const ModelState& st, const std::filesystem::path& path, const std::string& title,
                 XYZSeriesRecord& series, int unitsKind, int column);

Colour ChartSymbolColor(const XYZSeriesRecord& series, double z);
double ChartSymbolSize(const ModelState& st, const XYZSeriesRecord& series, double z);
// The symbol of every row, sized by the magnitude of its value and coloured by its sign.
void PlotXYSymbols(const ModelState& st, const XYZSeriesRecord& series);
// The symbols of every row, then the legend.
void PlotXYChart(ModelState& st, const XYZSeriesRecord& series);
void DrawChartLegend(ModelState& st, const XYZSeriesRecord& series);

// The four posts of errors.csv and extract.csv; a table that failed to read or holds no row
// draws nothing.
void PlotHeadErrors(ModelState& st);
void PlotTransientHeadErrors(ModelState& st);
void PlotCumulativeExtraction(ModelState& st);
void PlotExtraction(ModelState& st);
// The flows of TransectAnalysis.csv drawn as profiles offset from each transect.
void PlotTransectAnalysis(ModelState& st);

}  // namespace korvane::modGraphicsOutput
