/*
 * Applies the tracking dialog's entries to the model's tracking settings, which the walk in
 * QuickTrack reads later, and supplies the captions and states the dialog shows. Activate comes
 * first, since it may change the stored direction before the controls display it; MayTrack has to
 * agree before RunTrack starts the engine.
 */
#include "runs/frmEngine_Tracking.h"

#include <cmath>
#include <limits>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "model/frmUnitsCalculator.h"
#include "model/modEditElementsHelp.h"
#include "modelfile/modModelFolderFiles.h"
#include "platform/vbruntime.h"

namespace korvane::frmEngine_Tracking {

namespace {
// The status hint's mode for choosing the tracking parameters.
constexpr int kTrackingHintMode = 6;
}  // namespace

Activation Activate(ModelState& st) {
  TrackingSettings& t = st.model.Tracking;
  Activation a;
  bool capture = false;
  for (int i = 0; i < st.model.Wells.Count(); ++i) capture = capture || st.model.Wells[i].CaptureZone;
  // Here 1 means backward, unlike kForward, which is a mouse button number. The direction is
  // written to the model and stays when the capture zone is later removed.
  if (capture) t.Direction = 1;
  a.forwardEnabled = !capture;
  a.direction = t.Direction;
  a.durationCaption = "Time Duration " + frmUnitsCalculator::UnitsCaption(st, frmUnitsCalculator::UnitKind::Time, true);
  a.quickTrackForDuration = t.QuickTrackForDurationOnly;
  modEditElements::SetStatusHint(st, 0, kTrackingHintMode, false);
  return a;
}

std::string ConvertDuration(const ConvertCall& convert, const std::string& text) {
  if (!convert) return text;
  return modCreateInput::NumToText(convert(text, frmUnitsCalculator::UnitKind::Time));
}

void DurationChanged(ModelState& st, const std::string& text) {
  const double v = std::fabs(vb::Val(text));
  // An infinite or undefined number is dropped and the last duration kept.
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
  // Only the third flag is set, where RunSolve sets the first; an empty call does nothing.
  if (run) run(false, false, true, false, false);
}

}  // namespace korvane::frmEngine_Tracking
