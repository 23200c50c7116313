// The calibration program's report PlvOutput0.txt as the result charts read it: the
// observation and parameter counts, the residuals of the head observations, the normalized
// residuals, the optimal parameter set and the linear confidence intervals. Every number is
// taken from the report unchanged.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/commonstate.h"

namespace korvane {

// What the last reports read held; it outlives the charts window, and a report overwrites
// only what its lines reach. The residual tables have rows 1..NumObservations (row 0 unused)
// and columns 1 and 2 (column 0 unused); the parameter arrays indices 0..NumParameters, the
// last a spare.
struct CalibrationResults {
  using Row = std::array<double, 3>;
  int NumObservations = 0;
  int NumParameters = 0;
  std::vector<Row> ObsResiduals;
  std::vector<Row> NormResiduals;
  std::vector<std::string> ParamNames = std::vector<std::string>(1);
  std::vector<double> OptimalValues = std::vector<double>(1);
  std::vector<double> LowerCI = std::vector<double>(1);
  std::vector<double> UpperCI = std::vector<double>(1);
};

namespace modPelvaneReport {

// Reads the report into the results. A missing report says so and reads nothing; a read
// error (a number that is not one, a normalized residual beyond the last row, a residual
// section without observations, a count out of range or larger than the report's lines) says
// so and keeps what was read before.
void ParsePelvaneOutputFile(const CommonState& st, const std::filesystem::path& report, CalibrationResults& results);

inline constexpr const char* kReadErrorMessage =
    "There was a runtime error during the input file read. Please copy input file and send to ";

}  // namespace modPelvaneReport
}  // namespace korvane
