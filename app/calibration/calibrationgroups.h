// The parameter groups of a calibration run: which elements' values the calibration program
// varies together, within which range and from which first guess.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace korvane {

struct CalibrationGroup {
  std::string Name;
  int ParameterType = 0;
  std::vector<int> MemberTypes;
  std::vector<int> MemberIndices;
  int MemberCount = 0;
  double Low = 0.0;
  double High = 0.0;
  double InitialGuess = 0.0;
  bool operator==(const CalibrationGroup&) const = default;
};

// The model's six calibration groups (calibration).
struct CalibrationState {
  static constexpr int kGroups = 6;
  std::array<CalibrationGroup, kGroups> Groups;
};

}  // namespace korvane
