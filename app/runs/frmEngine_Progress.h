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
  // empty when nothing is drawn. With "show global" also the error curve (log10 of the error)
  // and, beside the net extraction, its target curve.
  ChartPoints changeCurve, errorCurve;
  double toleranceLine = 0.0;
  bool convergenceDrawn = false;
  ChartPoints netExtractionCurve, targetCurve;
  bool netExtractionDrawn = false;
  // The net extraction panel follows the solve only under the zero-net-extraction condition;
  // under a reference point it shows "*****" and stands greyed out.
  bool netExtractionFollowed = true;
  // The "show global" check box chkGlobalC: shown once a run has finished in the research mode.
  bool globalCheckVisible = false;
  // The mass balance graph: per step from step 1 on, ln of the total mass, the mass added by
  // sources, removed by sinks, lost through boundaries and the rest of the balance; the dotted
  // reference lines at ln of the initial mass and at 0; the top of the scale (its bottom is 2).
  enum MassCurve { kTotal, kSources, kSinks, kBoundaries, kResidual, kMassCurves };
  ChartPoints massCurves[kMassCurves];
  double massReference = 0.0, massTop = 0.0;
  int massSteps = 0;
  bool massBalanceDrawn = false;
  // "Simulation Complete" when the engine's status says it did its work, "Stopped by User", or
  // "Simulation Failed"; beside it the engine's status when that is not a plain success.
  std::string endText;
  std::string endStatus;
  bool stopVisible = true;
};

// log10 |x|, -99 for 0.
double Log10(double x);
// ln |x|, with 1e-7 in place of 0.
double LogMagnitude(double x);
// The number picture "#.###E+##".
std::string FormatE(double x);

class ProgressRun {
 public:
  using Clock = std::function<double()>;  // seconds on a monotonic clock
  ProgressRun(ModelState& st, platform::RunningProgram* engine, Clock clock = {});

  // One timer tick: the file is read and the display rebuilt; once the watch is over and the
  // engine has written its status (or has ended), the run is finished. True when the window
  // must now close.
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
  // Reviewing the last transport run: its transport panel is drawn whatever the phase, until
  // the run is finished.
  bool ReviewMode() const { return reviewMode_; }
  void SetReviewMode(bool review) { reviewMode_ = review; }
  // The output time of a transport run that the display has reached (0-based).
  int OutputTimeIndex() const { return outputTimeIndex_; }
  // The check box chkGlobalC: the global curves are drawn from the next display on.
  void SetShowGlobal(bool on) { showGlobal_ = on; }
  bool ShowGlobal() const { return showGlobal_; }
  // The research mode of the program (TwexMode), which shows chkGlobalC when the run finishes.
  void SetResearchMode(bool on) { researchMode_ = on; }
  // The preview: the first species' concentration at that output time read into the
  // concentration grid and flooded on the map. False when the grid could not be read (the
  // reader has told why).
  bool Preview();

 private:
  void UpdateDisplay();
  void UpdateSolve(const ProgressState& s);
  void UpdateTransport(const ProgressState& s);
  void UpdateMassBalanceGraph(const ProgressState& s, int k);
  void UpdateElapsed();
  // Returns true when the window closes by itself.
  bool FinishRun();
  ReadInputs Inputs() const;
  void Failure(const std::string& routine);

  ModelState& st_;
  platform::RunningProgram* engine_;
  Clock clock_;
  double start_ = 0.0;
  int lastRemainingSecond_ = 0;
  int shownIterations_ = 0;  // the iterations the solve panel shows
  bool stopped_ = false;
  bool finished_ = false;
  bool died_ = false;  // the engine ended without its end marker
  bool failureShown_ = false;
  bool reviewMode_ = false;
  bool showGlobal_ = false;
  bool researchMode_ = false;
  int outputTimeIndex_ = 0;
  ProgressFollower follower_;
  ProgressDisplay display_;
};

}  // namespace frmEngine_Progress
}  // namespace korvane
