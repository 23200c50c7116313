// The observed series over time beside the model: transient_heads.csv (the time, then one head
// per head observation) and observed_conc.csv (the time, then per concentration point each
// species' concentration), both in the model folder, and the charts drawn from them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/modelstate.h"
#include "platform/colour.h"

namespace korvane {

struct ObservedSeries {
  std::vector<double> times;
  std::vector<double> values;
};

inline constexpr const char* kTransientHeadsFile = "transient_heads.csv";
inline constexpr const char* kObservedConcFile = "observed_conc.csv";

// The heads of head observation `index` over time. The header and every line must hold
// N + 1 fields (N head observations); a line that does not ends the reading with the rows
// before it. Problems are reported by message, naming the file.
ObservedSeries ReadFromTransientHeadFile(const ModelState& st, int index);
// The concentrations of species `species` at concentration point `point`: field
// 1 + point x S + species of lines of P x S + 1 fields. With reportMissing false a missing
// file is passed over silently (the caller has said so once).
ObservedSeries ReadFromConcObsFile(const ModelState& st, int point, int species, bool reportMissing = true);

// A chart as the observation editors draw it: the user scale (left, top, width, height; the
// height negative, y growing upward), the zero line and one polyline per series.
struct ObservationChart {
  struct Curve {
    std::vector<std::pair<double, double>> points;
    Colour colour = 0;
    std::string name;
  };
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
  bool scaled = false;    // a valid scale was set and the zero line drawn
  std::vector<Curve> curves;
  std::vector<std::string> legend;  // the species names shown (concentration chart)
};

// The chart of one head series: the heads fill the height with 10 % of their range free above
// and 11 % below; a series of one value, or one row, draws no curve.
ObservationChart HeadChart(const ObservedSeries& series);
// The concentration chart of point `point`: one curve per species (at most six, in red, green,
// blue, yellow, magenta, orange), all on the scale of the largest concentration read; a
// missing file is reported once.
ObservationChart ConcentrationChart(const ModelState& st, int point);

}  // namespace korvane
