// The working state of one model check and the phases that the check's files share. Only the
// check's own sources include it.
#pragma once

#include <string>

#include "common/georecords.h"
#include "model/modelstate.h"
#include "platform/dialogs.h"
#include "runs/modCheckInput.h"

namespace korvane::modCheckInput {

inline constexpr const char* kFlowTitle = "Flow Model Quality Check";
inline constexpr const char* kTransportTitle = "Transport Model Quality Check";
inline constexpr const char* kAlgorithmTitle = "Algorithm Quality Check";
inline constexpr const char* kMeshTitle = "Mesh Generation Quality Check";

// The box styles of the check.
namespace box {
inline constexpr int kWarning = platform::mb::Exclamation | platform::mb::OKOnly;
inline constexpr int kQuestion = platform::mb::Exclamation | platform::mb::YesNo;
inline constexpr int kQuestionNoDefault = kQuestion | platform::mb::DefaultButton2;
inline constexpr int kWarningSecondDefault = kWarning | platform::mb::DefaultButton2;
inline constexpr int kPlain = platform::mb::OKOnly;
inline constexpr int kPlainQuestion = platform::mb::YesNo;
}  // namespace box

// The purple of nodes below the aquifer base and of headwaters away from rivers.
inline constexpr Colour kPurple = RGB(255, 0, 255);

struct CheckRun {
  CheckRun(ModelState& state, ModelCheckLists& checkLists, SearchMode searchMode)
      : st(state), lists(checkLists), mode(searchMode) {}

  ModelState& st;
  ModelCheckLists& lists;
  SearchMode mode;

  bool CheckPassed = true;   // nothing sets it back once a stopping problem cleared it
  bool ProblemShown = false;  // any message or question was shown
  bool RewriteInput = false;  // a repair changed what the engine input holds
  int ElementsVisited = 0;
  int TransientWellCount = 0;
  int ResistanceRiverCount = 0;
  int DrainCount = 0;
  bool NodesBelowBase = false;
  bool BadResistanceLake = false;
  bool BadResistanceRiver = false;
  ExtentsRecord ModelBox;

  // A message box of the check: every one counts as a problem shown. An empty title shows the
  // program's.
  platform::Answer Tell(const std::string& text, int flags, const std::string& title = kFlowTitle);
  // A warning that stops the run, and one that lets it go ahead.
  void Stop(const std::string& text, const std::string& title = kFlowTitle);
  void Warn(const std::string& text, const std::string& title = kFlowTitle);
  // The progress window's value and caption; false when the user cancelled.
  bool Progress(double value, const std::string& caption);
};

// Phases 8 to 14: aquifer, inhomogeneity conductivities, uniform flow, far field and the
// survey's verdicts, headwaters, tracking and observations, submodels, layers. False when the
// user cancelled.
bool FlowModelChecks(CheckRun& run);
// Phases 15 to 19: transport, solution algorithm, element kinds per engine, mesh generation,
// transient flow.
void EngineChecks(CheckRun& run);

}  // namespace korvane::modCheckInput
