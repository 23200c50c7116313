// The solution options: the rules of the dialog's loading, edits, Solve button and Enter key,
// apart from its controls (runs/ui holds the window). Every edit writes the model's solution
// options at once.
#pragma once

#include <optional>
#include <string>

#include "model/modelstate.h"
#include "runs/modExecuteEngineRun.h"

namespace korvane::frmEngine_Solve {

inline constexpr const char* kIterations = "Minimum iterations may not exceed maximum iterations";
inline constexpr const char* kRelaxation = "Relaxation may not be negative. Setting to 1";
inline constexpr const char* kTransient =
    "Warning: the Korvane engines have limited transient capabilities. Model errors will occur if elements other "
    "than uniform flow, recharge, and wells are included.";
inline constexpr const char* kAutoCheck =
    "Autochecking the input file is highly recommended for an accurate, fast, and solvable model. Are you sure you "
    "wish to disable this feature?";
inline constexpr const char* kRhsRelaxation =
    "Must turn RHS relaxation off. This option only available with the Tovel engine";
inline constexpr int kWidth = 5460;           // twips
inline constexpr int kCollapsedHeight = 2850;
inline constexpr int kExpandedHeight = 6585;

// The pages of the advanced panel, in tab order.
inline constexpr const char* kTabs[4] = {"Termination Criteria", "Algorithm", "Relaxation", "Nested Superblocks"};
// The hint of a page (0 to 3).
const char* TabHint(int tab);

// The option of an engine (0 Ferrow, 1 Tovel, 2 TimML); -1 for another engine number.
int EngineOption(int engine);

// The states of the warm start and simulation type controls (loading steps 2 and 5).
struct EngineControls {
  bool warmStartEnabled = false, warmStartChecked = false;
  bool transientEnabled = false;  // "Transient"
  bool transientTypesEnabled = false, outputTimesEnabled = false;
};
// Warm start is cleared when the engine's solution file is missing.
EngineControls LoadEngineControls(ModelState& st);

// What the controls show of the solution options when the dialog loads or is reset.
struct DialogValues {
  bool autoSave = true, autoCheck = true;
  int engineOption = -1;  // EngineOption
  bool transient = false;
  int transientKind = 0;
  int precision = 3;
  std::string maxIterations, minIterations, tolerance, relaxation;
  int relaxationKind = 0;
  int algorithm = 0;  // 0 Gauss-Seidel, 1 Jacobi, 2 Direct
  bool directFlux = false;
  int directSolver = 0;  // 0 SVD, 1 PCG
  int fluxPoints = 2;
  bool superblocksOn = false, superblocksExplicit = false;
  std::string nestLevels, superblockPrecision;
};
DialogValues LoadValues(const ModelState& st);

// An iteration or tolerance box changed (0 maximum, 1 minimum, 2 tolerance): the setting is
// stored; a negative entry gives the text the box must show instead.
std::optional<std::string> SolveDataChanged(ModelState& st, int index, const std::string& text);
// The relaxation box: stored only when its leading number is positive.
void RelaxChanged(ModelState& st, const std::string& text);
// The nesting levels and superblock precision boxes: the leading number, rounded.
void NestLevelsChanged(ModelState& st, const std::string& text);
void SuperblockPrecisionChanged(ModelState& st, const std::string& text);
// A relaxation kind chosen (0 coefficients, 1 right-hand sides) is stored. Right-hand-side
// relaxation is the Tovel engine's alone: under another engine it is refused with the engine
// choice's message and the kind stays 0. Returns the kind now stored.
int RelaxKindClicked(ModelState& st, int index);
// "AutoCheck Model Quality" clicked: the box's state afterwards (No to the question ticks it
// again).
bool CheckInputClicked(ModelState& st, bool checked);
// "Steady State" (0) or "Transient" (1) chosen; the warning comes once, when switching on. The
// map's buttons are reset.
void TransientClicked(ModelState& st, int index);
// An engine option (0 Ferrow, 1 Tovel, 2 TimML).
void EngineClicked(ModelState& st, int index);

// The Solve button: false when refused; a negative relaxation is set to 1 (relaxText then
// becomes "1") with the message. The caller hides the dialog and runs the solve.
bool MaySolve(ModelState& st, std::string& relaxText);
// Enter: false when refused (the relaxation is not looked at).
bool MaySolveOnEnter(ModelState& st);
void RunSolve(const modExecuteEngine::RunCall& run);

}  // namespace korvane::frmEngine_Solve
