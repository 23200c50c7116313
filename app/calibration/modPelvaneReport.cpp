/*
 * Scans a text report once from top to bottom and stores its counts, residuals and parameter
 * values in the caller's results. The main loop recognises count lines and section headings, then
 * hands the same stream to a section reader, which takes lines until its table ends. Counts must
 * come before the sections, since they size the tables and arrays. A bad value throws from any
 * depth and ends the reading with one message, while whatever was stored by then stays.
 */
#include "calibration/modPelvaneReport.h"

#include <fstream>
#include <stdexcept>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "platform/vbruntime.h"

namespace korvane::modPelvaneReport {

namespace {

struct ReadError : std::runtime_error {
  ReadError() : std::runtime_error("report read error") {}
};

using Words = std::vector<std::string>;

class Report {
 public:
  explicit Report(const std::filesystem::path& path)
      : in_(modFileManagement::ResolveFileName(path), std::ios::binary),
        lines_(modFileManagement::CountFileLines(modFileManagement::ResolveFileName(path))) {}
  bool Open() const { return static_cast<bool>(in_); }
  // A count can be no larger than the report's lines: each counted row stands on a line.
  int Lines() const { return lines_; }
  // The next line's words; false at the end of the report.
  bool Next(Words& words) {
    std::string line;
    if (!std::getline(in_, line)) return false;
    Words all;
    const int n = modFileManagement::TokenizeLine(line, ' ', all);
    // Only the first n entries are the line's words, so the size tests of the section readers rely
    // on this cut.
    words.assign(all.begin(), all.begin() + n);
    return true;
  }

 private:
  std::ifstream in_;
  int lines_ = 0;
};

// A data word must be a number as a whole.
double Number(const std::string& word) {
  if (!modCreateInput::IsNumeric(word)) throw ReadError();
  return modCreateInput::TextToNum(word);
}

// A count word: its leading number, rounded halves to even; beyond the 16-bit range an error.
int Count(const std::string& word) {
  const double value = vb::Val(word);
  const double rounded = vb::RoundHalfEven(value);
  // Written as a negated range test so that a NaN is refused too. Halves go to the even neighbour:
  // 12.5 gives 12 and 13.5 gives 14.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw ReadError();
  return static_cast<int>(rounded);
}

bool Starts(const Words& w, std::initializer_list<const char*> heading) {
  if (w.size() < heading.size()) return false;
  std::size_t i = 0;
  for (const char* word : heading) {
    if (w[i++] != word) return false;
  }
  return true;
}

std::vector<CalibrationResults::Row> Table(int rows) {
  if (rows <= 0) throw ReadError();
  // One extra row lets the rows be numbered from 1: five observations give six rows.
  return std::vector<CalibrationResults::Row>(static_cast<std::size_t>(rows) + 1, CalibrationResults::Row{});
}

void ObservationResiduals(Report& report, CalibrationResults& r) {
  Words w;
  const bool heading = report.Next(w);
  // The table is replaced before the heading is judged, so a section with a bad heading still
  // clears the earlier residuals.
  r.ObsResiduals = Table(r.NumObservations);
  if (!heading || w.size() < 4) return;
  int filled = 0;
  while (report.Next(w) && w.size() >= 4) {
    // Unsuitable lines of four or more words are skipped without ending the table, and rows are
    // packed in order of appearance, whatever number follows HeadObs. The first line with fewer
    // than four words ends the section and is used up, so it cannot serve as the next heading.
    if (w.size() != 4 || w[0].rfind("HeadObs", 0) != 0 || filled >= r.NumObservations) continue;
    ++filled;
    r.ObsResiduals[static_cast<std::size_t>(filled)][1] = Number(w[1]);
    r.ObsResiduals[static_cast<std::size_t>(filled)][2] = Number(w[2]);
  }
}

void NormalizedResiduals(Report& report, CalibrationResults& r) {
  Words w;
  const bool heading = report.Next(w);
  r.NormResiduals = Table(r.NumObservations);
  if (!heading || w.size() != 2) return;
  std::size_t row = 0;
  while (report.Next(w) && w.size() == 2) {
    // Surplus rows are an error here, not skipped as above: with three observations the table has
    // size 4, and a fourth row throws.
    if (++row >= r.NormResiduals.size()) throw ReadError();
    r.NormResiduals[row][1] = Number(w[0]);
    r.NormResiduals[row][2] = Number(w[1]);
  }
}

// The optimal set (first and third words) or the confidence intervals (second and third).
void ParameterRows(Report& report, CalibrationResults& r, bool intervals) {
  Words w;
  report.Next(w);  // the column heading
  for (int i = 0; i < r.NumParameters; ++i) {
    // A short table ends quietly; the remaining entries keep their values.
    if (!report.Next(w) || w.size() != 3) return;
    const auto k = static_cast<std::size_t>(i);
    // The intervals take no names, so their rows must stand in the same order as the optimal set.
    // Indices start at 0 here, unlike the residual rows.
    if (intervals) {
      r.LowerCI[k] = Number(w[1]);
      r.UpperCI[k] = Number(w[2]);
    } else {
      r.ParamNames[k] = w[0];
      r.OptimalValues[k] = Number(w[2]);
    }
  }
}

void Read(Report& report, CalibrationResults& r) {
  Words w;
  while (report.Next(w)) {
    if (w.empty()) continue;
    if (w.size() == 5 && w[0] == "Number" && w[2] == "Parameters") {
      const int n = Count(w[4]);
      // A negative count must not reach the conversion to an unsigned size below.
      if (n < 0 || n > report.Lines()) throw ReadError();
      r.NumParameters = n;
      const auto size = static_cast<std::size_t>(n) + 1;
      r.ParamNames.assign(size, std::string());
      r.OptimalValues.assign(size, 0.0);
      r.LowerCI.assign(size, 0.0);
      r.UpperCI.assign(size, 0.0);
    } else if (w.size() == 5 && w[0] == "Number" && w[2] == "Observations") {
      const int n = Count(w[4]);
      // A count of zero or less passes here and is refused by Table once a residual section needs
      // it.
      if (n > report.Lines()) throw ReadError();
      r.NumObservations = n;
    } else if (Starts(w, {"Observation", "Residuals"})) {
      ObservationResiduals(report, r);
    } else if (Starts(w, {"Normalized", "Residuals"})) {
      NormalizedResiduals(report, r);
    } else if (Starts(w, {"Optimal", "Parameter", "Set"})) {
      ParameterRows(report, r, false);
    } else if (Starts(w, {"Linear", "Confidence", "Intervals"})) {
      ParameterRows(report, r, true);
    }
  }
}

}  // namespace

void ParsePelvaneOutputFile(const CommonState& st, const std::filesystem::path& report, CalibrationResults& results) {
  if (!modFileManagement::FileExists(report)) {
    MsgBox(st, report.string() + " does not exist");
    return;
  }
  Report file(report);
  try {
    // A report that exists but cannot be opened gets the same message as a bad number.
    if (!file.Open()) throw ReadError();
    Read(file, results);
  } catch (const std::exception&) {
    MsgBox(st, kReadErrorMessage + st.SupportContact);
  }
}

}  // namespace korvane::modPelvaneReport
