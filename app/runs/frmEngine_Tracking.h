// Particle tracking: the rules of the tracking-options dialog (activation, edits and its Track
// button, apart from its controls, which runs/ui holds), and tracking inside the program on the
// result grids the map has read (frmEngine_TrackingQuick.cpp): one particle walked in fixed
// steps along the seepage velocity of the displayed layer until a well, river, lake or
// horizontal well captures it or it leaves the grid, and the travel-time grid built from one
// such walk per node of the contouring grid.
#pragma once

#include <functional>
#include <string>

#include "mapwindow/maptools.h"
#include "model/modelstate.h"
#include "runs/modExecuteEngineRun.h"

namespace korvane::frmEngine_Tracking {

inline constexpr const char* kNoSolution =
    "Must Solve system before particles may be tracked or capture zones delineated";

// What activation sets: a capture-zone well forces backward tracking and disables "Forward ";
// the status hint tells how to choose the duration and resolution.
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

// The units calculator for a value text of a kind (frmUnitsCalculator::ConvertValue), which
// the program's workspace gives the dialog.
using ConvertCall = std::function<double(const std::string& text, int kind)>;
// The units button: the calculator for the duration box; the text the box then shows (its
// change rule stores the duration). Without a calculator the box keeps its text.
std::string ConvertDuration(const ConvertCall& convert, const std::string& text);

// Track: without a solution the run is refused with the message (false: the dialog stays);
// otherwise true, and the caller closes the dialog and calls RunTrack.
bool MayTrack(ModelState& st);
void RunTrack(const modExecuteEngine::RunCall& run);

// The mouse button of the map's QuickTrack mode: 1 (left) tracks forward, any other backward.
inline constexpr int kForward = 1;

// Tracks a particle released at (x, y) on the grids of the displayed layer and time (loading
// them when needed) and returns its travel time; 0 when the walk could not start. Unless
// noDraw, the path is drawn on the current drawing target, red forward and green backward; the
// capture message goes to the status hint.
double QuickTrack(ModelState& st, double x, double y, bool noDraw, int direction);

// Builds the travel-time grid over the contouring grid's window, one forward particle per
// node, and offers to export it as a Surfer grid.
void CreateTravelTimeGrid(ModelState& st);

// The map's QuickTrack mode hands its presses to QuickTrack on the program's state.
class QuickTracker : public frmEngine_TrackingInterface {
 public:
  explicit QuickTracker(ModelState& st) : st_(st) {}
  void QuickTrack(double x, double y, int button) override {
    frmEngine_Tracking::QuickTrack(st_, x, y, false, button);
  }

 private:
  ModelState& st_;
};

}  // namespace korvane::frmEngine_Tracking
