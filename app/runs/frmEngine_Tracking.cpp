#include "runs/frmEngine_Tracking.h"

#include <cmath>
#include <limits>

#include "common/messages.h"
#include "model/frmUnitsCalculator.h"
#include "modelfile/modModelFolderFiles.h"
#include "platform/vbruntime.h"

namespace korvane::frmEngine_Tracking {

Activation Activate(ModelState& st) {
  TrackingSettings& t = st.model.Tracking;
  Activation a;
  bool capture = false;
  for (int i = 0; i < st.model.Wells.Count(); ++i) capture = capture || st.model.Wells[i].CaptureZone;
  if (capture) t.Direction = 1;
  a.forwardEnabled = !capture;
  a.direction = t.Direction;
  a.durationCaption = "Time Duration " + frmUnitsCalculator::UnitsCaption(st, frmUnitsCalculator::UnitKind::Time, true);
  a.quickTrackForDuration = t.QuickTrackForDurationOnly;
  return a;
}

void DurationChanged(ModelState& st, const std::string& text) {
  const double v = std::fabs(vb::Val(text));
  if (std::isfinite(v)) st.model.Tracking.Duration = v;
}

void StepsChanged(ModelState& st, const std::string& text) {
  const double v = vb::RoundHalfEven(std::fabs(vb::Val(text)));
  // The resolution is kept within the range of its whole number.
  st.model.Tracking.Steps = v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(v);
}

bool MayTrack(ModelState& st) {
  if (modFileManagement::SolutionFileExists(st)) return true;
  MsgBox(st, kNoSolution);
  return false;
}

void RunTrack(const modExecuteEngine::RunCall& run) {
  if (run) run(false, false, true, false, false);
}

}  // namespace korvane::frmEngine_Tracking
