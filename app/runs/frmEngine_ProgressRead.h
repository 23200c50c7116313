// What the progress window knows of a run: the engine's progress.out read line by line into the
// phase, the iteration series, the grid percentage, the particle counts and the transport
// series, and the rule that ended the watch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/modelsettings.h"

namespace korvane::frmEngine_Progress {

// What the reader takes from the model: the run's phases, the iteration limit and the end of
// the transport time.
struct ReadInputs {
  RunFlags flags;
  int maxIterations = 0;
  double transportTimeStep = 0.0;
  double lastOutputTime = 0.0;  // the last transport output time
};

struct ProgressState {
  bool solvePhase = false, gridPhase = false, trackPhase = false, transportPhase = false;
  bool watchOver = false;
  std::string endReason;  // the rule that ended the watch
  int iterationCount = 0;
  std::vector<double> change, error, netExtraction, target;
  int gridPercent = 0;
  long long particlesTracked = 0, particlesTotal = 0;
  int transportSteps = 0;
  int transportIndex = 0;  // the next transport entry; 0 again at a "transport" line
  std::vector<double> totalMass, sourceMass, sinkMass, boundaryMass, numericalError;
  double currentTransportTime = 0.0, firstTransportTime = 0.0, sorbedMass = 0.0;
  // A "done" or "finished" line was read: the remaining time is shown as "0 sec".
  bool remainingCleared = false;
  // The solve phase ended with its "done" line: the engine has solved.
  bool solveDone = false;
  // The engine's end mark, "finished", was read: its status line is written.
  bool engineFinished = false;
};

// Ends the watch with the reason.
void EndWatch(ProgressState& state, std::string reason);

// Reads the lines of the text, as one read of the whole file does: the phases start False,
// every line is classified by the first rule that matches, and the read stops once the watch
// is over. The series restart at index 0 with the text.
void ReadProgressText(std::string_view text, const ReadInputs& inputs, ProgressState& state);

// Follows a growing progress.out: each Read takes the lines appended since the last one, so a
// tick costs the new lines only, and gives the state that reading the whole file again would.
// A file that has become shorter (a new run) is read again from its first line, the state
// reset to `initial`. Once the watch is over, a Read only looks for the engine's end mark.
class ProgressFollower {
 public:
  explicit ProgressFollower(std::filesystem::path file, ProgressState initial = {});
  // False when the file does not exist (the state stays as it was).
  bool Read(const ReadInputs& inputs);
  const ProgressState& state() const { return shown_.empty() ? committed_ : shownState_; }
  // Ends the watch (the STOP button, an engine that has ended).
  void EndWatch(std::string reason);
  // The remaining time has been shown as "0 sec".
  void ClearRemaining();

 private:
  std::filesystem::path file_;
  ProgressState initial_;
  ProgressState committed_;  // after the complete lines read so far
  std::uintmax_t offset_ = 0;  // the end of the last complete line
  std::string shown_;          // an unfinished last line, read on top of the committed state
  ProgressState shownState_;
};

}  // namespace korvane::frmEngine_Progress
