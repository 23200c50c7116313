/*
 * Carries the solution options between the model and the dialog: the loading functions turn them
 * into texts and indices, and the edit functions parse what was typed or clicked and store it. The
 * state they share is the model's solution options; nothing is held back until the dialog closes.
 * Entries are checked singly as they change, while the two iteration limits are compared only when
 * a solve is asked for. MaySolve or MaySolveOnEnter therefore has to return true before the caller
 * goes on to RunSolve.
 */
#include "runs/frmEngine_Solve.h"

#include <cmath>
#include <limits>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modExecuteEngine.h"
#include "modelfile/modModelFolderFiles.h"
#include "platform/vbruntime.h"

namespace korvane::frmEngine_Solve {

namespace {

int RoundedInt(double v) {
  const double r = vb::RoundHalfEven(v);
  // Written as a negated comparison so that a NaN, which fails every comparison, also ends here;
  // converting it, or a value outside the range of int, would be undefined.
  if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}


// One hint per page, in the order of kTabs; a page moved there must move here too.
constexpr const char* kHints[4] = {
    "Termination criteria determines when the iterative solution is forced to end (with max iterations) and when it "
    "automatically ends (with tolerance, a measure of the maximum change in the solution from iteration to "
    "iteration)",
    "The algorithm determines how many iterations the model takes to converge. Gauss-Seidel is much faster than "
    "Jacobi (except in parallel). The 'Direct Flux' option reduces the number of iterations but increases the time "
    "per iteration",
    "Relaxation helps to smooth out non-linearities in the solution process. If a problem is not converging, reduce "
    "the relaxation by a factor of 10% until it will converge. Reducing the relaxation too low will slow down the "
    "model",
    "Nested superblocks significantly speed up the duration of a single iteration for larger models (>50 elements). "
    "More levels will slow down the system for small problems, but speed it up for large ones"};

std::string NumberText(double v) { return modCreateInput::NumToText(v); }

}  // namespace

// A tab outside 0 to 3 gets an empty text, never a null pointer or a read past the array.
const char* TabHint(int tab) { return tab >= 0 && tab < 4 ? kHints[tab] : ""; }

// The inverse of the engine array in EngineClicked; the two orders must agree, or the dialog would
// show another engine than the one clicked.
int EngineOption(int engine) {
  switch (engine) {
    case Engine::Ferrow: return 0;
    case Engine::Tovel: return 1;
    case Engine::TimML: return 2;
    default: return -1;
  }
}

DialogValues LoadValues(const ModelState& st) {
  const SolutionOptions& s = st.model.Solution;
  DialogValues v;
  v.autoSave = s.AutoSave;
  v.autoCheck = s.CheckBeforeRun;
  v.engineOption = EngineOption(s.Engine);
  v.transient = s.Transient;
  v.transientKind = s.TransientMode;
  v.precision = s.Precision;
  v.maxIterations = NumberText(s.MaxIterations);
  v.minIterations = NumberText(s.MinIterations);
  v.tolerance = NumberText(s.Tolerance);
  v.relaxation = NumberText(s.Relaxation);
  v.relaxationKind = s.RelaxationKind;
  v.algorithm = s.Algorithm;
  v.directFlux = s.ExplicitFlux;
  v.directSolver = s.ConstraintSolver;
  v.fluxPoints = s.ConstraintPoints;
  v.superblocksOn = s.SuperblocksOn;
  v.superblocksExplicit = s.SuperblocksExplicit;
  v.nestLevels = NumberText(s.SuperblockNestLevels);
  v.superblockPrecision = NumberText(s.SuperblockPrecision);
  return v;
}

// Takes the model as writable because a missing solution file also clears the stored WarmStart,
// not just the tick. The "Transient" choice needs a single layer and the Ferrow engine, whereas
// its types and output times follow the stored Transient flag alone.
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
  // A negative entry returns before anything is stored, so the option keeps its former value: "-5"
  // changes nothing and hands back the text of 5.
  if (modCreateInput::TextToNum(text) < 0.0) return modCreateInput::NumToText(std::fabs(vb::Val(text)));
  SolutionOptions& s = st.model.Solution;
  if (index == 0) s.MaxIterations = RoundedInt(vb::Val(text));
  if (index == 1) s.MinIterations = RoundedInt(vb::Val(text));
  if (index == 2) s.Tolerance = modCreateInput::TextToNum(text);
  return std::nullopt;
}

void RelaxChanged(ModelState& st, const std::string& text) {
  // Zero, a negative number or text without a leading number leaves the old relaxation in the
  // model, so box and model can differ; MaySolve looks at the box's text for that reason.
  if (vb::Val(text) > 0.0) st.model.Solution.Relaxation = modCreateInput::TextToNum(text);
}

void NestLevelsChanged(ModelState& st, const std::string& text) {
  st.model.Solution.SuperblockNestLevels = RoundedInt(vb::Val(text));
}

void SuperblockPrecisionChanged(ModelState& st, const std::string& text) {
  st.model.Solution.SuperblockPrecision = RoundedInt(vb::Val(text));
}

// An index other than 0 or 1 changes nothing; the caller gets the stored kind back and can set its
// option buttons by it.
int RelaxKindClicked(ModelState& st, int index) {
  SolutionOptions& s = st.model.Solution;
  if (index == 1 && s.Engine != Engine::Tovel) {
    MsgBox(st, kRhsRelaxation);
    s.RelaxationKind = 0;
  } else if (index == 0 || index == 1) {
    s.RelaxationKind = index;
  }
  return s.RelaxationKind;
}

bool CheckInputClicked(ModelState& st, bool checked) {
  if (checked) {
    st.model.Solution.CheckBeforeRun = true;
    return true;
  }
  // The second button, No, is the default, so confirming without choosing keeps the check on; only
  // an explicit Yes turns it off.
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
    // PrepareGrids and other users of the index load grids by it; a steady solution is shown at
    // index 0.
    st.view.DisplayedTimeIndex = 0;
  } else {
    // Tested before the flag is set below; the other way round the warning would never appear.
    if (!s.Transient) MsgBox(st, kTransient, platform::mb::OKOnly | platform::mb::Exclamation);
    s.Transient = true;
  }
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

void EngineClicked(ModelState& st, int index) {
  const int engines[] = {Engine::Ferrow, Engine::Tovel, Engine::TimML};
  if (index < 0 || index > 2) return;
  modExecuteEngine::SetEngine(st, engines[index]);
}

bool MaySolve(ModelState& st, std::string& relaxText) {
  SolutionOptions& s = st.model.Solution;
  // Equal limits are refused as well: minimum 9 with maximum 10 passes, 10 with 10 does not. This
  // return comes before the relaxation is touched.
  if (s.MinIterations >= s.MaxIterations) {
    MsgBox(st, kIterations);
    return false;
  }
  // A negative relaxation does not refuse the solve: model and text are both set to 1 and the
  // function still returns true.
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
