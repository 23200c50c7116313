// The engine progress window's logic, apart from its controls: one run followed tick by tick
// from progress.out and the engine's process, the captions and values of its four panels, the
// STOP and Close rules and the end of the run. The window (runs/ui) owns the timer and draws
// what this gives.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/modelstate.h"
#include "runs/frmEngine_ProgressRead.h"

namespace korvane {

namespace platform {
class RunningProgram;
}

namespace frmEngine_Progress {

// A point of a chart: x the iteration or step, y the plotted value.
using ChartPoints = std::vector<std::pair<double, double>>;

// What the window shows, rebuilt at every tick.
struct ProgressDisplay {
  std::string solveCaption = "Iteration: 0 of 100", gridCaption = "0% Gridded",
              trackCaption = "0 Particles Tracked", transportCaption;
  int solveBar = 0, gridBar = 0, trackBar = 0, transportBar = 0;
  std::string currentChange = "####", tolerance = "####";
  std::string currentNetExtraction = "####", targetNetExtraction = "####";
  std::string elapsed = "0:00", remaining = "0:00";
  bool showTransport = false, initializing = false;
  std::string transportTime;
  // The mass balance table: initial, total, net gain, sources, sinks, boundaries, sorbed,
  // reaction, numerical error, apparent error.
  std::vector<std::string> massBalance;
  bool massBalanceErrorRed = false;
  // Convergence: the change curve (floored at log10 tolerance - 2) and the tolerance line;
  // empty when nothing is drawn.
  ChartPoints changeCurve, errorCurve;
  double toleranceLine = 0.0;
  bool convergenceDrawn = false;
  ChartPoints netExtractionCurve;
  bool netExtractionDrawn = false;
  ChartPoints totalMassCurve;  // ln of the total mass per step
  std::string endText;          // "Simulation Complete" or "Stopped by User"
  std::string endStatus;        // the engine's status when it is a failure
  bool stopVisible = true;
};

// log10 |x|, -99 for 0.
double Log10(double x);
// The number picture "#.###E+##".
std::string FormatE(double x);

class ProgressRun {
 public:
  using Clock = std::function<double()>;  // seconds on a monotonic clock
  ProgressRun(ModelState& st, platform::RunningProgram* engine, Clock clock = {});

  // One timer tick: the watch over finishes the run, else the file is read and the display
  // rebuilt. True when the window must now close.
  bool Tick();
  // The interval of the next tick in milliseconds.
  int Interval() const { return follower_.state().transportSteps <= 1 ? 20 : 150; }
  // The STOP button: true when the window must close (the watch was already over).
  bool Stop();
  // "Close Window" and the close box: true when the window may close.
  bool Close();
  bool Finished() const { return finished_; }
  bool WatchOver() const { return follower_.state().watchOver; }
  const ProgressState& state() const { return follower_.state(); }
  const ProgressDisplay& display() const { return display_; }
  // The large window (a solve, or a transport run outside diagnostics).
  bool LargeWindow() const;

 private:
  void UpdateDisplay();
  void UpdateSolve(const ProgressState& s);
  void UpdateTransport(const ProgressState& s);
  // Returns true when the window closes by itself.
  bool FinishRun();
  ReadInputs Inputs() const;
  void Failure(const std::string& routine);

  ModelState& st_;
  platform::RunningProgram* engine_;
  Clock clock_;
  double start_ = 0.0;
  int lastRemainingSecond_ = 0;
  bool stopped_ = false;
  bool finished_ = false;
  bool failureShown_ = false;
  ProgressFollower follower_;
  ProgressDisplay display_;
};

}  // namespace frmEngine_Progress
}  // namespace korvane
