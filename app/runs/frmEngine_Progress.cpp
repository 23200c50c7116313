#include "runs/frmEngine_Progress.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "drawing/modGraphicsOutputResults.h"
#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputPlots.h"
#include "formats/bytemark.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/modEditElementsExtents.h"
#include "platform/shell.h"
#include "platform/vbruntime.h"
#include "runs/modExecuteEngineRun.h"

namespace korvane::frmEngine_Progress {

namespace fs = std::filesystem;

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long long Rounded(double x) { return static_cast<long long>(vb::RoundHalfEven(x)); }

std::string Text(long long n) { return std::to_string(n); }

// The shortest text of a number, as the table's plain boxes show it.
std::string Plain(double x) { return modCreateInput::NumToText(x); }

double LastOutputTime(const TransportSettings& t) {
  return t.TransportOutputTimes.empty() ? 0.0 : t.TransportOutputTimes.back();
}

// The engine's status codes of a run that did its work: success, and the iteration limit,
// which the engine accepts after its solve (the window warns of it).
constexpr double kEngineSucceeded = 1.0;
constexpr double kEngineAtIterationLimit = -3.0;

// The first line of debug.out: the status code and the phase word; empty when absent, and
// while the engine runs (it keeps the line blank until its end).
std::string StatusLine(const fs::path& folder) {
  std::ifstream in(folder / "debug.out", std::ios::binary);
  tovel::SkipByteOrderMark(in);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  const auto first = line.find_first_not_of(' ');
  const auto last = line.find_last_not_of(" \r");
  return first == std::string::npos ? std::string{} : line.substr(first, last - first + 1);
}

}  // namespace

double Log10(double x) { return x == 0.0 ? -99.0 : std::log10(std::fabs(x)); }

double LogMagnitude(double x) { return std::log(x == 0.0 ? 1e-7 : std::fabs(x)); }

std::string FormatE(double x) { return vb::Format(x, "#.###E+##"); }

ProgressRun::ProgressRun(ModelState& st, platform::RunningProgram* engine, Clock clock)
    : st_(st),
      engine_(engine),
      clock_(clock ? std::move(clock) : Clock(SteadySeconds)),
      follower_(st.workspace.ModelDirectory / "progress.out", [&] {
        ProgressState initial;
        initial.particlesTotal = modExecuteEngine::TotalParticleCount(st.model);
        return initial;
      }()) {
  start_ = clock_();
  const RunFlags& f = st_.model.Run;
  display_.solveCaption = f.Solve ? "Iteration: 0 of 100" : "Not Solving";
  display_.gridCaption = f.Grid ? "0% Gridded" : "Not Gridding";
  display_.trackCaption = f.Track ? "0 Particles Tracked" : "Not Tracking";
  display_.transportCaption = f.Transport ? "" : "Not Transporting";
  display_.elapsed = "0 sec";
}

bool ProgressRun::LargeWindow() const {
  const ModelStore& m = st_.model;
  return m.Run.Solve || (m.Run.Transport && !m.DiagnosticsRun);
}

ReadInputs ProgressRun::Inputs() const {
  const ModelStore& m = st_.model;
  ReadInputs in;
  in.flags = m.Run;
  in.maxIterations = m.Solution.MaxIterations;
  in.transportTimeStep = m.Transport.Settings.TransportTimeStep;
  in.lastOutputTime = LastOutputTime(m.Transport.Settings);
  return in;
}

// A failed read or draw is told once in a run; the timer goes on.
void ProgressRun::Failure(const std::string& routine) {
  if (failureShown_) return;
  failureShown_ = true;
  MsgBox(st_, RoutineErrorText(st_, routine));
}

bool ProgressRun::Tick() {
  if (finished_) return false;
  const ProgressState& before = follower_.state();
  // The run ends as the engine's status says, read only once the engine has written it (its
  // end mark) or has ended: a rule that ends the watch early (the solve's "done", the last
  // particle) leaves the engine writing its files, and a failure there fails the run. A stop
  // ends the run at once, and so does a review, which follows no engine.
  if (before.watchOver && (stopped_ || died_ || before.engineFinished || engine_ == nullptr)) return FinishRun();
  const bool watching = !before.watchOver;
  // Whether the engine has ended is asked before the read, so the read sees all it wrote.
  const bool ended = engine_ != nullptr && !engine_->Running();
  try {
    follower_.Read(Inputs());
  } catch (const std::exception&) {
    Failure("frmEngine_Progress::ReadProgress");
  }
  if (ended && !follower_.state().engineFinished) {
    // The engine ended without its end mark: the run failed, whatever it wrote first.
    if (!follower_.state().watchOver) follower_.EndWatch("Engine ended");
    died_ = true;
    const std::string status = StatusLine(st_.workspace.ModelDirectory);
    MsgBox(st_, "The engine stopped before it finished." +
                    (status.empty() ? std::string(" It wrote no status to debug.out.")
                                    : " Its status in debug.out: " + status));
  }
  if (!watching) return false;
  try {
    UpdateDisplay();
  } catch (const std::exception&) {
    Failure("frmEngine_Progress::ReadProgress");
  }
  return false;
}

void ProgressRun::UpdateDisplay() {
  const ProgressState& s = follower_.state();
  const ModelStore& m = st_.model;
  if (m.FarField.ReferenceMode == 0) display_.currentNetExtraction = display_.targetNetExtraction = "*****";
  display_.netExtractionFollowed = m.FarField.ReferenceMode == 1;
  // A solve that ended within one read (an engine faster than a tick) still shows its iterations.
  const bool solveUnshown = !s.solvePhase && s.iterationCount > shownIterations_;
  if ((s.solvePhase || solveUnshown) && m.Run.Solve) {
    UpdateSolve(s);
  } else if ((s.transportPhase && m.Run.Transport) || reviewMode_) {
    UpdateTransport(s);
  }
  // A solve that has ended with its "done" line is complete, however few of the allowed
  // iterations it took.
  if (m.Run.Solve && s.solveDone) display_.solveBar = 100;
  if (m.Run.Solve && s.iterationCount >= 1) UpdateElapsed();
  if (s.remainingCleared) {
    display_.remaining = "0 sec";
    follower_.ClearRemaining();
  }
  if (m.Run.Grid) {
    const int percent = std::min(s.gridPercent, 100);
    display_.gridBar = percent;
    display_.gridCaption = Text(percent) + "% gridded";
  }
  if (m.Run.Track) {
    if (s.particlesTotal != 0) {
      display_.trackBar = static_cast<int>(s.particlesTracked * 100 / s.particlesTotal);
      display_.trackCaption = Text(s.particlesTracked) + " of " + Text(s.particlesTotal) + " Particles Tracked";
    } else {
      display_.trackBar = 100;
      display_.trackCaption = "No Particles to Track";
    }
  }
}

void ProgressRun::UpdateSolve(const ProgressState& s) {
  const SolutionOptions& o = st_.model.Solution;
  display_.showTransport = false;
  const int n = s.iterationCount;
  if (n < 1) return;
  shownIterations_ = n;
  const auto last = static_cast<std::size_t>(n - 1);
  display_.currentChange = FormatE(s.change[last]);
  display_.tolerance = FormatE(o.Tolerance);
  display_.solveBar = o.MaxIterations > 0 ? static_cast<int>(Rounded(n * 100.0 / o.MaxIterations)) : 0;
  display_.solveCaption = o.Algorithm == 2
                              ? Text(n) + " of " + Text(modEditElements::CountElementSegments(st_, true)) + " elements"
                              : Text(n) + " of " + Text(o.MaxIterations) + " iterations";
  const long long elapsed = Rounded(clock_() - start_);
  const long long remaining = Rounded(static_cast<double>(o.MaxIterations) / n * static_cast<double>(elapsed)) - elapsed;
  if (elapsed > lastRemainingSecond_) {
    display_.remaining = Text(remaining) + " sec";
    lastRemainingSecond_ = static_cast<int>(elapsed);
  }

  // Convergence on a log scale, a change of 0 drawn at the floor below the tolerance.
  double cmax = -1e24, cmin = 1e24, emax = -1e24;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cmax = std::max(cmax, Log10(s.change[k]));
    cmin = std::min(cmin, Log10(s.change[k]));
    emax = std::max(emax, Log10(s.error[k]));
  }
  const double logTolerance = Log10(o.Tolerance);
  cmin = std::min(cmin, logTolerance);
  display_.changeCurve.clear();
  display_.errorCurve.clear();
  display_.toleranceLine = logTolerance;
  display_.convergenceDrawn = cmax != 0.0 && emax != 0.0 && cmax != cmin;
  if (display_.convergenceDrawn) {
    for (int i = 0; i < n; ++i)
      display_.changeCurve.emplace_back(i, std::max(Log10(s.change[static_cast<std::size_t>(i)]), logTolerance - 2.0));
    if (showGlobal_)
      for (int i = 0; i < n; ++i) display_.errorCurve.emplace_back(i, Log10(s.error[static_cast<std::size_t>(i)]));
  }

  display_.netExtractionCurve.clear();
  display_.targetCurve.clear();
  display_.netExtractionDrawn = false;
  if (st_.model.FarField.ReferenceMode == 1) {
    display_.currentNetExtraction = FormatE(s.netExtraction[last]);
    display_.targetNetExtraction = FormatE(0.0);
    double nmax = 0.0, nmin = 0.0;
    for (int i = 0; i < n; ++i) {
      nmax = std::max(nmax, s.netExtraction[static_cast<std::size_t>(i)]);
      nmin = std::min(nmin, s.netExtraction[static_cast<std::size_t>(i)]);
    }
    display_.netExtractionDrawn = nmax != 0.0 && nmax != nmin;
    if (display_.netExtractionDrawn) {
      for (int i = 0; i < n; ++i)
        display_.netExtractionCurve.emplace_back(i, std::clamp(s.netExtraction[static_cast<std::size_t>(i)], -5e8, 5e8));
      if (showGlobal_)
        for (int i = 0; i < n; ++i) display_.targetCurve.emplace_back(i, s.target[static_cast<std::size_t>(i)]);
    }
  }
}

// The time since the window loaded, in whole seconds. Kept up to the end of the run, so the
// window shows how long the whole run took, not only the part its solve panel saw.
void ProgressRun::UpdateElapsed() {
  display_.elapsed = Text(Rounded(clock_() - start_)) + " sec";
}

void ProgressRun::UpdateTransport(const ProgressState& s) {
  const TransportSettings& t = st_.model.Transport.Settings;
  display_.showTransport = true;
  const int k = s.transportSteps;
  outputTimeIndex_ = 0;
  display_.initializing = k <= 0;
  if (k <= 0) return;
  const double last = LastOutputTime(t);
  const std::vector<double>& times = t.TransportOutputTimes;
  // One output time has no interval of its own: the time step stands for it.
  const double dtOut = times.size() >= 2 ? std::min(t.TransportTimeStep, times[1] - times[0]) : t.TransportTimeStep;
  for (std::size_t j = 0; j < times.size(); ++j)
    if ((k - 1) * dtOut > times[j]) outputTimeIndex_ = static_cast<int>(j);
  display_.transportBar =
      last > 0.0 ? static_cast<int>(std::min<long long>(Rounded(dtOut * k * 100.0 * t.TransportWriteInterval / last), 100))
                 : 100;
  const double span = last - s.firstTransportTime;
  const long long percent = span != 0.0 ? Rounded((s.currentTransportTime - s.firstTransportTime) * 100.0 / span) : 100;
  display_.transportCaption = Text(percent) + "% transported";
  const std::string unit = frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Time, false);
  display_.transportTime = "Time: " + vb::Format(s.currentTransportTime, "##.00") + " " + unit + " of " +
                           vb::Format(last, "##.00") + " " + unit;

  const auto at = [](const std::vector<double>& v, int i) { return v[static_cast<std::size_t>(i)]; };
  const double total0 = at(s.totalMass, 0), total = at(s.totalMass, k - 1);
  const double source = at(s.sourceMass, k - 1), sink = at(s.sinkMass, k - 1), boundary = at(s.boundaryMass, k - 1);
  const double numerical = at(s.numericalError, k - 1);
  std::string error = "0";
  display_.massBalanceErrorRed = false;
  if (source + total0 > 0.0) {
    const double percentError = 100.0 * numerical /
                                (std::fabs(source) + total + total0 + std::fabs(sink) + std::fabs(boundary) +
                                 std::fabs(s.sorbedMass) + 1e-12);
    error = vb::Format(percentError, "0.000");
    display_.massBalanceErrorRed = std::fabs(percentError) > 2.0;
  }
  display_.massBalance = {Plain(total0 / 1000),
                          Plain(total / 1000),
                          vb::Format((total - total0) / 1000, "0.0###"),
                          Plain(source / 1000),
                          Plain(sink / 1000),
                          Plain(boundary / 1000),
                          Plain(s.sorbedMass / 1000),
                          "N/A",
                          vb::Format(numerical / 1000, "0.0###"),
                          error};
  UpdateMassBalanceGraph(s, k);
}

void ProgressRun::UpdateMassBalanceGraph(const ProgressState& s, int k) {
  const auto at = [](const std::vector<double>& v, int i) { return v[static_cast<std::size_t>(i)]; };
  double tmax = -1e24, tmin = 1e24, smax = -1e24, smin = 1e24, kmax = -1e24, bmax = -1e24;
  for (int j = 0; j < k; ++j) {
    tmax = std::max(tmax, LogMagnitude(at(s.totalMass, j)));
    tmin = std::min(tmin, LogMagnitude(at(s.totalMass, j)));
    smax = std::max(smax, LogMagnitude(at(s.sourceMass, j)));
    smin = std::min(smin, at(s.sourceMass, j));  // the mass itself, not its logarithm
    kmax = std::max(kmax, LogMagnitude(at(s.sinkMass, j)));
    bmax = std::max(bmax, LogMagnitude(at(s.boundaryMass, j)));
  }
  for (ChartPoints& curve : display_.massCurves) curve.clear();
  display_.massSteps = k;
  display_.massBalanceDrawn = tmax != 0.0 && std::min(tmin, smin) < std::max(tmax, smax);
  if (!display_.massBalanceDrawn) return;
  display_.massTop = 1.1 * std::max({tmax, smax, kmax, bmax, 0.1});
  const double total0 = at(s.totalMass, 0);
  display_.massReference = LogMagnitude(total0);
  for (int j = 1; j < k; ++j) {
    const double total = at(s.totalMass, j), source = at(s.sourceMass, j), sink = at(s.sinkMass, j),
                 boundary = at(s.boundaryMass, j);
    const double values[] = {total, source, sink, boundary, total - total0 - source - sink - boundary};
    for (int c = 0; c < ProgressDisplay::kMassCurves; ++c)
      display_.massCurves[c].emplace_back(j, LogMagnitude(values[c]));
  }
}

bool ProgressRun::Preview() {
  const fs::path path = st_.workspace.ModelDirectory / modGraphicsOutput::ConcentrationGridFileName(0, outputTimeIndex_);
  GridRecord& grid = st_.grids.ConcentrationGrid;
  if (!modGridOutput::ReadSurferGrid(st_, path, grid, false)) return false;
  modGridOutput::PlotGridFlood(st_, grid, false, false, false, 1);
  return true;
}

bool ProgressRun::FinishRun() {
  ModelStore& m = st_.model;
  finished_ = true;
  const std::string status = StatusLine(st_.workspace.ModelDirectory);
  const double code = status.empty() ? 0.0 : vb::Val(status);
  const bool failed = !stopped_ && code != kEngineSucceeded && code != kEngineAtIterationLimit;
  display_.endText = stopped_ ? "Stopped by User" : failed ? "Simulation Failed" : "Simulation Complete";
  if (status.empty()) {
    if (!stopped_) display_.endStatus = "No status in debug.out";
  } else if (code != kEngineSucceeded) {
    display_.endStatus = "Engine status: " + status;
  }
  display_.stopVisible = false;
  if (m.Run.Solve && follower_.state().iterationCount >= m.Solution.MaxIterations) {
    MsgBox(st_,
           "Exceeded maximum iterations. It is suggested that you increase the maximum number of iterations and "
           "re-start the simulation using warm start",
           platform::mb::OKOnly | platform::mb::Exclamation);
  }
  display_.remaining = "0 sec";
  reviewMode_ = false;
  display_.globalCheckVisible = researchMode_;
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetButtons();
  // A failed run keeps the window open outside a batch, so that its status can be read.
  return m.BatchRunning || (!failed && !(m.Run.Solve || (m.Run.Transport && !m.DiagnosticsRun)));
}

bool ProgressRun::Stop() {
  if (follower_.state().watchOver) return true;
  ModelStore& m = st_.model;
  const fs::path stopFile = st_.workspace.ModelDirectory / "stop";
  m.BatchRunning = false;
  {
    std::ofstream out(stopFile, std::ios::binary | std::ios::trunc);
    if (!out) {
      // The engine was not told: it runs on, so the window goes on following it.
      MsgBox(st_, "Cannot create the file " + stopFile.string() +
                      ": the engine was not told to stop and goes on running.");
      return false;
    }
  }
  const ProgressState& s = follower_.state();
  const TransportSettings& t = m.Transport.Settings;
  const char* message = nullptr;
  if (m.Run.Solve && !s.gridPhase && s.iterationCount < m.Solution.MaxIterations) {
    message = "Engine Progress halted. Use warmstart to continue solving.";
  } else if (m.Run.Grid && !s.trackPhase && s.gridPercent < 100) {
    message = "Engine Progress halted. Change Grid resolution for shorter computation time";
  } else if (m.Run.Track && s.particlesTracked < s.particlesTotal) {
    message = "Engine Progress halted during tracking procedure.";
  } else if (m.Run.Transport && t.TransportTimeStep * s.transportSteps < LastOutputTime(t)) {
    message = "Engine Progress halted during transport simulation.";
  }
  if (message != nullptr) MsgBox(st_, message);
  stopped_ = true;
  follower_.EndWatch("Stop button clicked");
  return false;
}

bool ProgressRun::Close() {
  if (follower_.state().watchOver) return true;
  MsgBox(st_, "Cannot close this form until engine has stopped running. Click STOP to finish calculations.");
  return false;
}

}  // namespace korvane::frmEngine_Progress
