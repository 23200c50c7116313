/*
 * Checks the calibration settings and stores them in the record inside the ModelState handed to
 * each call; nothing is kept here between calls. A validating setter tests its arguments, reports
 * a bad one through Refuse and otherwise writes the field that the input file is later built from.
 * The search-method functions take the program type as an argument and do not look at the stored
 * one, so the values of one method can be edited while another is selected.
 */
#include "calibration/PlvSettings.h"

#include <fstream>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "modelfile/modModelFolderFiles.h"

namespace korvane {

namespace {

// The two overloads pass on the constness of the model, so a getter cannot change the settings by
// mistake.
CalibrationSettings& Settings(ModelState& st) { return st.calibration.Settings; }
const CalibrationSettings& Settings(const ModelState& st) { return st.calibration.Settings; }

// Shows the refusal and gives false.
bool Refuse(const ModelState& st, const std::string& message) {
  MsgBox(st, message, platform::mb::OKOnly);
  return false;
}

// The settings of the line-search method of program type 4, 5 or 6; null for any other.
template <class S>
auto LineSearch(S& settings, int programType) -> decltype(&settings.LineSearch[0]) {
  // S is deduced as const or non-const settings and the returned pointer follows it, so one
  // template serves getters and setters. Callers must test for null before use.
  if (programType < 4 || programType > 6) return nullptr;
  // Types 4, 5 and 6 use slots 0, 1 and 2, the same mapping as in SearchMethodSection.
  return &settings.LineSearch[static_cast<std::size_t>(programType - 4)];
}

}  // namespace

namespace PlvModelGroup {

int GetProgramType(const ModelState& st) { return Settings(st).ProgramType; }

bool SetProgramType(ModelState& st, int type) {
  // The type is an index into PlvNames::kProgramTypes, so the limit of 9 must match the size of
  // that table: 0 to 8 are accepted.
  if (type < 0 || type >= 9) return Refuse(st, "SetProgramType() : Invalid value!");
  Settings(st).ProgramType = type;
  return true;
}

bool SetExecutable(ModelState& st, const std::string& path, const std::filesystem::path& runFolder) {
  // Joining with an absolute path yields that path alone, so runFolder matters only for a relative
  // one. The path is stored as given, not joined.
  if (!modFileManagement::FileExists(runFolder / path)) return Refuse(st, "SetExecutable() : Invalid file!");
  Settings(st).ModelExecutable = path;
  return true;
}

bool SetObjFunc(ModelState& st, int index) {
  // The valid values 0 to 2 are the indices of PlvNames::kObjectiveFunctions.
  if (index < 0 || index >= 3) return Refuse(st, "SetObjFunc() : Invalid value!");
  Settings(st).ObjectiveFunction = index;
  return true;
}

bool ModifyFilePair(ModelState& st, int index, const std::string& templateName, const std::string& inputName) {
  std::vector<CalibFilePair>& pairs = Settings(st).FilePairs;
  const auto hasSeparator = [](const std::string& name) { return name.find_first_of("/\\") != std::string::npos; };
  // The limit counts both names together: 60 and 40 characters pass, 60 and 41 are refused. The
  // index is tested here too, before it is used below.
  const bool refused = templateName == inputName || templateName.size() + inputName.size() > kMaxFilePairLength ||
                       hasSeparator(templateName) || hasSeparator(inputName) || index < 0 ||
                       index >= static_cast<int>(pairs.size());
  if (refused) return Refuse(st, "ModifyFilePair() : Unable to modify!");
  // The pair is replaced in place, so the order of the pairs in the file stays the same.
  pairs[static_cast<std::size_t>(index)] = {templateName, inputName};
  return true;
}

}  // namespace PlvModelGroup

namespace PlvParamGroup {

int GetNumParameters(const ModelState& st) { return static_cast<int>(Settings(st).Parameters.size()); }

bool AddParameter(ModelState& st, const std::string& name, int transform, double low, double initial, double high) {
  if (name.empty()) return Refuse(st, "AddParameter() : Invalid parameter!");
  // An observation name gets its blanks replaced when the file is written; a parameter name cannot
  // be changed that way, since it would no longer match the template, so it is refused here.
  if (name.find_first_of(" \t") != std::string::npos)
    return Refuse(st, "AddParameter() : Invalid parameter name \"" + name +
                          "\": a parameter name holds no blank, since it must match the template");
  // The record holds initial before low and high, unlike the argument list; swapping them would
  // compile without an error.
  Settings(st).Parameters.push_back({name, transform, initial, low, high});
  return true;
}

bool DeleteParameter(ModelState& st, int index) {
  std::vector<CalibParameter>& list = Settings(st).Parameters;
  if (index < 0 || index >= static_cast<int>(list.size())) return Refuse(st, "DeleteParameter() : Unable to delete!");
  // Later parameters move down by one: after deleting index 1 of three, the former index 2 is
  // index 1.
  list.erase(list.begin() + index);
  return true;
}

}  // namespace PlvParamGroup

namespace PlvObsGroup {

int GetNumObservations(const ModelState& st) { return static_cast<int>(Settings(st).Observations.size()); }

bool AddObservation(ModelState& st, const std::string& name, double value, double weight, const std::string& file,
                    const std::string& keyword, int line, int column) {
  // The name is stored with its blanks; they become underscores only in the input file.
  Settings(st).Observations.push_back({name, value, weight, file, keyword, line, column});
  return true;
}

bool DeleteObservation(ModelState& st, int index) {
  std::vector<CalibObservation>& list = Settings(st).Observations;
  if (index < 0 || index >= static_cast<int>(list.size()))
    return Refuse(st, "DeleteObservation() : Unable to delete!");
  // The observations behind the deleted one move down by one index.
  list.erase(list.begin() + index);
  return true;
}

}  // namespace PlvObsGroup

namespace PlvAlgGroup {

bool SetConvergence(ModelState& st, int programType, double value) {
  // Written as a negated comparison so that NaN is refused too; value <= 0.0 would let it through.
  if (!(value > 0.0)) return Refuse(st, "Invalid convergence value!");
  CalibrationSettings& s = Settings(st);
  // Type 3 has fields of its own, while 4 to 6 each have a LineSearchSettings slot. Any other type
  // is refused, 7 included, although its section in the file is written from the values of type 3.
  if (programType == 3) {
    s.LevMarConvergence = value;
  } else if (LineSearchSettings* l = LineSearch(s, programType)) {
    l->Convergence = value;
  } else {
    return Refuse(st, "Invalid algorithm!");
  }
  return true;
}

double GetConvergence(const ModelState& st, int programType) {
  const CalibrationSettings& s = Settings(st);
  if (programType == 3) return s.LevMarConvergence;
  const LineSearchSettings* l = LineSearch(s, programType);
  // Zero stands for a type without this setting; SetConvergence never stores it.
  return l != nullptr ? l->Convergence : 0.0;
}

bool SetMaxIterations(ModelState& st, int programType, int count) {
  // At least one iteration is required, so 0 is refused as well as a negative count.
  if (count <= 0) return Refuse(st, "Invalid value for max. # of iterations!");
  CalibrationSettings& s = Settings(st);
  if (programType == 3) {
    s.LevMarMaxIterations = count;
  } else if (LineSearchSettings* l = LineSearch(s, programType)) {
    l->MaxIterations = count;
  } else {
    return Refuse(st, "Invalid algorithm!");
  }
  return true;
}

int GetMaxIterations(const ModelState& st, int programType) {
  const CalibrationSettings& s = Settings(st);
  if (programType == 3) return s.LevMarMaxIterations;
  const LineSearchSettings* l = LineSearch(s, programType);
  // As in GetConvergence, 0 marks a type without the setting.
  return l != nullptr ? l->MaxIterations : 0;
}

bool Set1dSearchConvergence(ModelState& st, int programType, double value) {
  if (!(value > 0.0)) return Refuse(st, "Invalid convergence value!");
  LineSearchSettings* l = LineSearch(Settings(st), programType);
  // Type 3 has no line search and is refused here. The value was tested first, so a bad value with
  // a bad type reports the value.
  if (l == nullptr) return Refuse(st, "Invalid algorithm!");
  l->SearchConvergence = value;
  return true;
}

double Get1dSearchConvergence(const ModelState& st, int programType) {
  const LineSearchSettings* l = LineSearch(Settings(st), programType);
  return l != nullptr ? l->SearchConvergence : 0.0;
}

namespace {
// Stores a value that must exceed `above`, else refuses with the message.
bool SetAbove(ModelState& st, double& field, double value, double above, const char* message) {
  // The bound itself is refused: with above = 1.0, a value of 1.0 fails and 1.01 passes. NaN fails
  // as well. The field must belong to the settings of the same st.
  if (!(value > above)) return Refuse(st, message);
  field = value;
  return true;
}
}  // namespace

bool SetInitialLambda(ModelState& st, double value) {
  return SetAbove(st, Settings(st).InitialLambda, value, 0.0, "Invalid initial lambda!");
}
bool SetLambdaScaleFactor(ModelState& st, double value) {
  return SetAbove(st, Settings(st).LambdaScaleFactor, value, 1.0, "Invalid lambda scale factor!");
}
bool SetMoveLimit(ModelState& st, double value) {
  return SetAbove(st, Settings(st).MoveLimit, value, 0.0, "Invalid move limit!");
}
bool SetLambdaPhiRatio(ModelState& st, double value) {
  return SetAbove(st, Settings(st).LambdaPhiRatio, value, 0.0, "Invalid lambda phi ratio!");
}
double GetInitialLambda(const ModelState& st) { return Settings(st).InitialLambda; }
double GetLambdaScaleFactor(const ModelState& st) { return Settings(st).LambdaScaleFactor; }
double GetMoveLimit(const ModelState& st) { return Settings(st).MoveLimit; }
double GetLambdaPhiRatio(const ModelState& st) { return Settings(st).LambdaPhiRatio; }

}  // namespace PlvAlgGroup

namespace PlvMathGroup {

bool SetStat(ModelState& st, int index, bool flag) {
  // CalibrationSettings::kStatistics is a count, not the name table PlvNames::kStatistics. The
  // index is a position in that table; flag 10 also brings the CI_Pct line into the file.
  if (index < 0 || index >= CalibrationSettings::kStatistics) return Refuse(st, "SetStat() : Invalid stat index!");
  Settings(st).Statistics[static_cast<std::size_t>(index)] = flag;
  return true;
}

bool GetStat(const ModelState& st, int index) {
  if (index < 0 || index >= CalibrationSettings::kStatistics) return Refuse(st, "GetStat() : Invalid stat index!");
  // False can thus mean that the statistic is off or that the index was refused; only the refusal
  // shows a message.
  return Settings(st).Statistics[static_cast<std::size_t>(index)];
}

}  // namespace PlvMathGroup

namespace PlvMain {

void InitAllGroups(ModelState& st) {
  // The program name goes straight into the reset and not through SetExecutable, so no test for an
  // existing file is made here.
  ResetCalibrationSettings(Settings(st), modFileManagement::EngineProgramName(Engine::Tovel));
}

}  // namespace PlvMain

}  // namespace korvane
