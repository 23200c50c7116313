/*
 * Reads one column of a comma-separated observation file as a series over time, and turns such
 * series into a scale and curves ready to draw. The two public readers only work out the file, the
 * expected field count and the column; ReadSeries does the reading, the checks and the messages.
 * The chart functions build on the series: HeadChart takes one already read, while
 * ConcentrationChart reads the file once per species and then scales all the curves together.
 */
#include "calibration/modObservationSeries.h"

#include <fstream>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"

namespace korvane {

namespace {

// Done means the end of the file was reached; Stopped means a message was shown and the series
// holds only the rows before the fault.
enum class Read { Done, Missing, Stopped };

// Reads the file's rows of `fields` fields, taking the time and field `column` of each; the
// messages name the kind of data file.
Read ReadSeries(const ModelState& st, const std::filesystem::path& path, int fields, int column,
                const std::string& what, const std::string& routine, bool reportMissing, ObservedSeries& series) {
  // Cleared first, so that every early return leaves an empty series rather than old rows.
  series = ObservedSeries{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (reportMissing) MsgBox(st, "The file " + path.string() + "does not exist", platform::mb::OKOnly);
    return Read::Missing;
  }
  tovel::SkipByteOrderMark(in);
  std::string line;
  if (!std::getline(in, line)) {
    MsgBox(st, what + " observation data file is empty", platform::mb::OKOnly);
    return Read::Stopped;
  }
  std::vector<std::string> words;
  const std::string malformed = what + " observation data file improperly formatted";
  // The header is checked only for its field count; its words are not used. A count that does not
  // match the model means the columns cannot be assigned to observations.
  if (modFileManagement::TokenizeLine(line, ',', words) != fields) {
    MsgBox(st, malformed, platform::mb::OKOnly);
    return Read::Stopped;
  }
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (modFileManagement::TokenizeLine(line, ',', words) != fields) {
      MsgBox(st, malformed + " (" + path.string() + ", line " + std::to_string(lineNumber) + ")",
             platform::mb::OKOnly);
      return Read::Stopped;
    }
    const std::string& time = words[0];
    // Within bounds because the row has exactly `fields` words and the callers pass a column below
    // that, provided their own index is valid.
    const std::string& value = words[static_cast<std::size_t>(column)];
    // Both fields are checked before either is stored, which keeps times and values the same
    // length; the charts index them in step.
    if (!modCreateInput::IsNumeric(time) || !modCreateInput::IsNumeric(value)) {
      MsgBox(st, "Undefined error in routine " + routine + " (" + path.string() + ", line " +
                     std::to_string(lineNumber) + ": a field is not a number)",
             platform::mb::OKOnly);
      return Read::Stopped;
    }
    series.times.push_back(modCreateInput::TextToNum(time));
    series.values.push_back(modCreateInput::TextToNum(value));
  }
  return Read::Done;
}

}  // namespace

ObservedSeries ReadFromTransientHeadFile(const ModelState& st, int index) {
  ObservedSeries series;
  const int n = st.model.HeadObservations.Count();
  // Field 0 is the time, hence the 1 added to both numbers: with 4 head observations a row has 5
  // fields, and observation 3 is in field 4.
  ReadSeries(st, st.workspace.ModelDirectory / kTransientHeadsFile, n + 1, index + 1, "Transient head",
             "ReadFromTransientHeadFile", true, series);
  return series;
}

ObservedSeries ReadFromConcObsFile(const ModelState& st, int point, int species, bool reportMissing) {
  ObservedSeries series;
  const int s = st.model.Transport.SpeciesCount;
  const int p = st.model.ConcObsPoints.Count();
  // Fields run through all species of one point before the next point. With 2 points and 3 species
  // a row has 7 fields, and point 1, species 2 is field 1 + 1 x 3 + 2 = 6, the last.
  ReadSeries(st, st.workspace.ModelDirectory / kObservedConcFile, p * s + 1, 1 + point * s + species,
             "Concentration", "ReadFromConcObsFile", reportMissing, series);
  return series;
}

ObservationChart HeadChart(const ObservedSeries& series) {
  ObservationChart chart;
  if (series.times.empty()) return chart;
  // Starting values beyond any real head, so that the first row replaces both.
  double highest = -1e30, lowest = 1e30;
  for (double h : series.values) {
    highest = std::max(highest, h);
    lowest = std::min(lowest, h);
  }
  chart.top = 0.0;
  chart.height = 0.0;
  if (highest != 0.0) {
    // Heads from 10 to 20 give top 21 and height -12.1, so the scale runs from 21 down to 8.9.
    chart.top = lowest + 1.1 * (highest - lowest);
    chart.height = -1.21 * (highest - lowest);
  }
  // A scale of no height or no width cannot be set: the chart stays empty.
  if (chart.height == 0.0 && highest != 0.0) return chart;
  chart.left = 0.0;
  // The time axis starts at 0 and ends at the last row's time, so the rows are taken to be in time
  // order.
  chart.width = series.times.back();
  if (chart.width == 0.0) return chart;
  chart.scaled = true;
  // A height below -0.1 means the heads span more than about 0.083; a flatter series gets its
  // scale but no curve.
  if (chart.height < -0.1 && series.times.size() > 1) {
    ObservationChart::Curve curve;
    curve.colour = RGB(255, 0, 255);
    for (std::size_t k = 0; k < series.times.size(); ++k) curve.points.push_back({series.times[k], series.values[k]});
    chart.curves.push_back(std::move(curve));
  }
  return chart;
}

ObservationChart ConcentrationChart(const ModelState& st, int point) {
  static constexpr Colour kColours[6] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                         RGB(245, 240, 22), RGB(255, 0, 255), RGB(254, 143, 44)};
  ObservationChart chart;
  // Capped at the number of colours, since the species number indexes kColours.
  const int species = std::min(st.model.Transport.SpeciesCount, 6);
  // Starts at 0 because the concentration scale is anchored at zero, not at the lowest value as
  // for heads.
  double highest = 0.0;
  bool missing = false;
  std::vector<ObservedSeries> read;
  for (int s = 0; s < species; ++s) {
    chart.legend.push_back(st.model.Transport.Species[static_cast<std::size_t>(s)].Name);
    // Only the missing-file message is silenced after the first time; an empty or badly formed
    // file is still reported.
    ObservedSeries series = ReadFromConcObsFile(st, point, s, !missing);
    // An empty series can also come from a file that exists but holds no usable rows, so the file
    // itself is checked.
    if (series.times.empty() &&
        !modFileManagement::FileExists(st.workspace.ModelDirectory / kObservedConcFile))
      missing = true;
    for (double c : series.values) highest = std::max(highest, c);
    // Stored even when empty, so that the position in the list stays the species number.
    read.push_back(std::move(series));
  }
  // A second pass, because the common scale needs the largest value of all species first.
  for (int s = 0; s < species; ++s) {
    const ObservedSeries& series = read[static_cast<std::size_t>(s)];
    if (series.times.empty()) continue;
    // A largest concentration of 50 gives top 55 and height -60.5, which leaves 5.5 below the zero
    // line.
    chart.top = highest != 0.0 ? 1.1 * highest : 0.0;
    chart.height = highest != 0.0 ? -1.21 * highest : 0.0;
    chart.left = 0.0;
    chart.width = series.times.back();
    if (chart.width == 0.0) break;
    chart.scaled = true;
    if (chart.height < -0.1 && series.times.size() > 1) {
      ObservationChart::Curve curve;
      // Colour and name go by species number, so a species keeps its colour when another has no
      // curve.
      curve.colour = kColours[s];
      curve.name = chart.legend[static_cast<std::size_t>(s)];
      for (std::size_t k = 0; k < series.times.size(); ++k)
        curve.points.push_back({series.times[k], series.values[k]});
      chart.curves.push_back(std::move(curve));
    }
  }
  return chart;
}

}  // namespace korvane
