// The settings of the outside calibration program, kept in the model store
// (CalibrationState::Settings) and grouped after the sections of its input file: the model
// section, the parameters, the observations, the search methods and the mathematics. The
// validating setters store nothing when they refuse: they show one message naming the routine
// or the value and return false. PlvMain resets everything and writes plvIn.txt.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/modelstate.h"

namespace korvane {

// The name tables of the input file.
namespace PlvNames {
inline constexpr std::array<std::string_view, 9> kProgramTypes{
    "GridObjectiveFunction", "GeneticAlgorithm", "SimulatedAnnealing", "Levenberg-Marquardt", "Powell",
    "Steepest-Descent",      "Fletcher-Reeves",  "ZoneOfConvergence",  "RegressionStatistics"};
// The section prefix of program types 0 to 7 (type 8 writes no search-method section).
inline constexpr std::array<std::string_view, 8> kSectionPrefixes{
    "NULL", "GeneticAlg", "SimulatedAlg", "LevMar", "PowellAlg", "SteepDescAlg", "FletchReevesAlg", "LevMar"};
inline constexpr std::array<std::string_view, 3> kObjectiveFunctions{"user", "sawe", "wsse"};
inline constexpr std::array<std::string_view, 3> kTransforms{"none", "log10", "ln"};
inline constexpr std::array<std::string_view, 4> kDiffTypes{"forward", "outside", "parabolic", "best-fit"};
inline constexpr std::array<std::string_view, 11> kStatistics{
    "StdDev", "StdErr", "CorrCoeff", "NormPlot", "Beale", "Linssen", "CooksD", "DFBETAS", "Matrices", "ANOVA",
    "Confidence"};
}  // namespace PlvNames

namespace PlvModelGroup {
int GetProgramType(const ModelState& st);
bool SetProgramType(ModelState& st, int type);
// The model program must exist; a relative path is taken from runFolder, the folder where the
// calibration program runs.
bool SetExecutable(ModelState& st, const std::string& path, const std::filesystem::path& runFolder = {});
bool SetObjFunc(ModelState& st, int index);
// The most characters the two names of a file pair may have together.
inline constexpr std::size_t kMaxFilePairLength = 100;
// Replaces both names of pair `index`. Refused for equal names, names longer than 100
// characters together, a name with "/" or "\", and a pair that does not exist.
bool ModifyFilePair(ModelState& st, int index, const std::string& templateName, const std::string& inputName);
}  // namespace PlvModelGroup

namespace PlvParamGroup {
int GetNumParameters(const ModelState& st);
// Appends a parameter. Refused for an empty name and for a name with a blank, which could not
// match the template's names in the input file's blank-separated lines.
bool AddParameter(ModelState& st, const std::string& name, int transform, double low, double initial, double high);
bool DeleteParameter(ModelState& st, int index);
}  // namespace PlvParamGroup

namespace PlvObsGroup {
int GetNumObservations(const ModelState& st);
// Appends an observation; nothing is checked.
bool AddObservation(ModelState& st, const std::string& name, double value, double weight, const std::string& file,
                    const std::string& keyword, int line, int column);
bool DeleteObservation(ModelState& st, int index);
}  // namespace PlvObsGroup

// The search methods. The convergence and iteration settings are those of
// Levenberg-Marquardt (3), Powell (4), steepest descent (5) and Fletcher-Reeves (6); the line
// search convergence those of 4 to 6.
namespace PlvAlgGroup {
bool SetConvergence(ModelState& st, int programType, double value);
double GetConvergence(const ModelState& st, int programType);
bool SetMaxIterations(ModelState& st, int programType, int count);
int GetMaxIterations(const ModelState& st, int programType);
bool Set1dSearchConvergence(ModelState& st, int programType, double value);
double Get1dSearchConvergence(const ModelState& st, int programType);
bool SetInitialLambda(ModelState& st, double value);
bool SetLambdaScaleFactor(ModelState& st, double value);
bool SetMoveLimit(ModelState& st, double value);
bool SetLambdaPhiRatio(ModelState& st, double value);
double GetInitialLambda(const ModelState& st);
double GetLambdaScaleFactor(const ModelState& st);
double GetMoveLimit(const ModelState& st);
double GetLambdaPhiRatio(const ModelState& st);
}  // namespace PlvAlgGroup

namespace PlvMathGroup {
bool SetStat(ModelState& st, int index, bool flag);
bool GetStat(const ModelState& st, int index);
}  // namespace PlvMathGroup

namespace PlvMain {
// The defaults of every group, the five calibration groups included; the model program is
// this build's Tovel engine.
void InitAllGroups(ModelState& st);
// The text of plvIn.txt (CR LF line ends).
std::string InputFileText(const ModelState& st);
// Writes plvIn.txt into the folder, replacing an earlier one; false when it cannot be written.
bool WriteInputFile(const ModelState& st, const std::filesystem::path& modelFolder);
inline constexpr const char* kInputFileName = "plvIn.txt";
}  // namespace PlvMain

}  // namespace korvane
