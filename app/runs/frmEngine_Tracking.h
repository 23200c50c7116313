// The particle-tracking options: the rules of the dialog's activation, edits and Track button,
// apart from its controls (runs/ui holds the window).
#pragma once

#include <string>

#include "model/modelstate.h"
#include "runs/modExecuteEngineRun.h"

namespace korvane::frmEngine_Tracking {

inline constexpr const char* kNoSolution =
    "Must Solve system before particles may be tracked or capture zones delineated";

// What activation sets: a capture-zone well forces backward tracking and disables "Forward ".
struct Activation {
  bool forwardEnabled = true;
  int direction = 0;
  std::string durationCaption;  // "Time Duration " and the time unit in brackets
  bool quickTrackForDuration = false;
};
Activation Activate(ModelState& st);

// The duration box: the absolute value of its leading number (the box keeps what was typed).
void DurationChanged(ModelState& st, const std::string& text);
// The resolution box: the absolute value of its leading number, rounded.
void StepsChanged(ModelState& st, const std::string& text);

// Track: without a solution the run is refused with the message (false: the dialog stays);
// otherwise true, and the caller closes the dialog and calls RunTrack.
bool MayTrack(ModelState& st);
void RunTrack(const modExecuteEngine::RunCall& run);

}  // namespace korvane::frmEngine_Tracking
