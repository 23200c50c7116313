// What the model store keeps for a calibration by the outside calibration program: the five
// calibration groups (elements whose calibrated values are varied together as one parameter,
// with one range and first guess) and the settings from which the calibration program's input
// file is written. Both live in memory only and are reset with the model store.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace korvane {

struct CalibrationGroup {
  std::string Name;
  int ParameterType = 0;  // 0 empty, 1 conductivity, 2 recharge, 3 resistance (river bed)
  std::vector<int> MemberTypes{0};
  std::vector<int> MemberIndices{0};
  int MemberCount = 0;  // members are entries 0 .. MemberCount - 1 of the two lists
  double Low = 0.0;
  double High = 0.0;
  double InitialGuess = 0.0;
  bool operator==(const CalibrationGroup&) const = default;
};

// One calibrated parameter of the input file. Transform indexes "none", "log10", "ln".
struct CalibParameter {
  std::string Name;
  int Transform = 0;
  double Initial = 0.0;
  double Low = 0.0;
  double High = 0.0;
  bool operator==(const CalibParameter&) const = default;
};

// One observation of the input file, with where the calibration program finds its computed
// counterpart (a file, a keyword in it, a line and a column counted from there).
struct CalibObservation {
  std::string Name;
  double Value = 0.0;
  double Weight = 0.0;
  std::string File;
  std::string Keyword;
  int Line = 0;
  int Column = 0;
  bool operator==(const CalibObservation&) const = default;
};

struct CalibFilePair {
  std::string Template;
  std::string Input;
  bool operator==(const CalibFilePair&) const = default;
};

// The three line-search methods share the layout of their settings: Powell, steepest descent,
// Fletcher-Reeves (program types 4, 5, 6).
struct LineSearchSettings {
  double Convergence = 0.000001;
  int MaxIterations = 20;
  double SearchConvergence = 0.0001;
  bool operator==(const LineSearchSettings&) const = default;
};

struct CalibrationSettings {
  static constexpr int kStatistics = 11;
  // The model section.
  int ProgramType = 3;  // Levenberg-Marquardt
  std::string ModelExecutable;
  std::string ModelSubdir = ".";
  int ObjectiveFunction = 2;  // "wsse"
  std::vector<CalibFilePair> FilePairs{{"tovel.tpl", "tovel.dat"}};
  // The observed heads, under the name the model-file writer gives them.
  std::vector<std::string> ExtraFiles{"Head.dat"};
  // The parameter and observation lists.
  std::vector<CalibParameter> Parameters;
  std::vector<CalibObservation> Observations;
  // The search methods.
  int PopulationSize = 50;
  double MutationRate = 0.05;
  int Survivors = 1;
  double InitialAcceptProb = 0.85;
  int NumInitialTrials = 100;
  double ZoomFactor = 0.75;
  double TemperatureScaleFactor = 0.9;
  int OuterIterations = 20;
  int InnerIterations = 10;
  double InitialLambda = 10.0;
  double LambdaScaleFactor = 1.1;
  double MoveLimit = 0.1;
  double LevMarConvergence = 0.0001;
  double LambdaPhiRatio = 0.3;
  double LambdaRelReduction = 0.01;
  int MaxLambdas = 10;
  int LevMarMaxIterations = 30;
  std::array<LineSearchSettings, 3> LineSearch{};
  // Mathematics and statistics.
  int DiffType = 0;  // "forward"
  double DiffRelIncrement = 0.001;
  double ConfidencePct = 95.0;
  std::array<bool, kStatistics> Statistics{true, true, true};
  bool operator==(const CalibrationSettings&) const = default;
};

struct CalibrationState {
  static constexpr int kGroups = 5;
  std::array<CalibrationGroup, kGroups> Groups;
  CalibrationSettings Settings;

  // The group that holds the element (type, index) as a member; -1 none.
  int GroupOf(int typeId, int index) const;
  // Takes the element out of group g: the later members move down one place. Nothing when
  // the element is not a member of g or g is no group.
  void RemoveFromGroup(int typeId, int index, int g);
  // Element `index` of the type was deleted: it leaves its group and the higher indices of
  // its type in every group move down one, as the element array's do.
  void ElementDeleted(int typeId, int index);
};

// Group g after a reset: "Grouping #" g + 1, empty, bounds 0.
CalibrationGroup EmptyCalibrationGroup(int g);
// The settings' defaults, the model program being `executable` (the engine's program name).
void ResetCalibrationSettings(CalibrationSettings& settings, const std::string& executable);
// The reset of a new or opened model: five empty groups and the settings' defaults.
void ResetCalibration(CalibrationState& calibration, const std::string& executable);

}  // namespace korvane
