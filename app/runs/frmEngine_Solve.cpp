#include "runs/frmEngine_Solve.h"

#include <cmath>
#include <limits>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "model/modExecuteEngine.h"
#include "modelfile/modModelFolderFiles.h"
#include "platform/vbruntime.h"

namespace korvane::frmEngine_Solve {

namespace {

int RoundedInt(double v) {
  const double r = vb::RoundHalfEven(v);
  if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}


}  // namespace

EngineControls LoadEngineControls(ModelState& st) {
  SolutionOptions& s = st.model.Solution;
  EngineControls c;
  const bool solution = modFileManagement::SolutionFileExists(st);
  if (!solution) s.WarmStart = false;
  c.warmStartEnabled = solution;
  c.warmStartChecked = solution && s.WarmStart;
  c.transientEnabled = st.model.Aquifer.LayerCount == 1 && s.Engine == Engine::Ferrow;
  c.transientTypesEnabled = c.outputTimesEnabled = s.Transient;
  return c;
}

std::optional<std::string> SolveDataChanged(ModelState& st, int index, const std::string& text) {
  if (modCreateInput::TextToNum(text) < 0.0) return modCreateInput::NumToText(std::fabs(vb::Val(text)));
  SolutionOptions& s = st.model.Solution;
  if (index == 0) s.MaxIterations = RoundedInt(vb::Val(text));
  if (index == 1) s.MinIterations = RoundedInt(vb::Val(text));
  if (index == 2) s.Tolerance = modCreateInput::TextToNum(text);
  return std::nullopt;
}

void RelaxChanged(ModelState& st, const std::string& text) {
  if (vb::Val(text) > 0.0) st.model.Solution.Relaxation = modCreateInput::TextToNum(text);
}

bool CheckInputClicked(ModelState& st, bool checked) {
  if (checked) {
    st.model.Solution.CheckBeforeRun = true;
    return true;
  }
  const platform::Answer answer =
      MsgBox(st, kAutoCheck, platform::mb::YesNo | platform::mb::DefaultButton2);
  if (answer == platform::Answer::Yes) {
    st.model.Solution.CheckBeforeRun = false;
    return false;
  }
  st.model.Solution.CheckBeforeRun = true;
  return true;
}

void TransientClicked(ModelState& st, int index) {
  SolutionOptions& s = st.model.Solution;
  if (index == 0) {
    s.Transient = false;
    st.view.DisplayedTimeIndex = 0;
    return;
  }
  if (!s.Transient) MsgBox(st, kTransient, platform::mb::OKOnly | platform::mb::Exclamation);
  s.Transient = true;
}

void EngineClicked(ModelState& st, int index) {
  const int engines[] = {Engine::Ferrow, Engine::Tovel, Engine::TimML};
  if (index < 0 || index > 2) return;
  modExecuteEngine::SetEngine(st, engines[index]);
}

bool MaySolve(ModelState& st, std::string& relaxText) {
  SolutionOptions& s = st.model.Solution;
  if (s.MinIterations >= s.MaxIterations) {
    MsgBox(st, kIterations);
    return false;
  }
  if (vb::Val(relaxText) < 0.0) {
    MsgBox(st, kRelaxation);
    s.Relaxation = 1.0;
    relaxText.assign(1, '1');
  }
  return true;
}

bool MaySolveOnEnter(ModelState& st) {
  const SolutionOptions& s = st.model.Solution;
  if (s.MinIterations < s.MaxIterations) return true;
  MsgBox(st, kIterations);
  return false;
}

void RunSolve(const modExecuteEngine::RunCall& run) {
  if (run) run(true, false, false, false, false);
}

}  // namespace korvane::frmEngine_Solve
