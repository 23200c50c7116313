// The progress window of a calibration run: once a second it re-reads the three text files
// that the calibration program keeps rewriting in the model folder (its algorithm output, the
// summary of the model runs, the current model run) and watches for the end: a line "Optimal
// Parameter Set" in the algorithm output is success, the error file is failure. Either ends
// the watch with a message and shows the file. The first click on the close box while
// watching only ends the watch; the program itself is never stopped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "workspace/workspaceforms.h"

namespace korvane {

class frmPelvaneProgress {
 public:
  explicit frmPelvaneProgress(WorkspaceAreaState& st) : st_(st) {}

  // The window is loaded (the watch starts) and activated (the lists are read at once).
  void Load();
  void Activate();
  // The timer's tick, every second while the timer runs.
  void Tick();
  // A request to close the window; fromCloseBox: its own close command. False keeps it open.
  bool QueryUnload(bool fromCloseBox);

  // Re-reads the three files (each line trimmed); a missing file gives no lines, and a read
  // that fails keeps what it reached.
  void ReadPlvProgress(const std::filesystem::path& outputFile, const std::filesystem::path& modelFile,
                       const std::filesystem::path& exeFile);
  int GetNumExe() const { return Count(exe_); }
  std::string GetExeLine(int index) const { return Line(exe_, index); }
  int GetNumRes() const { return Count(output_); }
  std::string GetResLine(int index) const { return Line(output_, index); }
  int GetNumMod() const { return Count(model_); }
  std::string GetModLine(int index) const { return Line(model_, index); }

  bool WatchEnded() const { return watchEnded_; }
  bool TimerEnabled() const { return timerEnabled_; }
  // Counts the refreshes, so that the window refills its lists only after one.
  int Generation() const { return generation_; }

  static constexpr int kIntervalMilliseconds = 1000;
  static constexpr const char* kCompletionLine = "Optimal Parameter Set";
  static constexpr const char* kCompleteMessage = "Calibration is complete!";
  static constexpr const char* kErrorMessage = "An error occured during calibration. Please see Pelvane error file.";

 private:
  static int Count(const std::vector<std::string>& lines) { return static_cast<int>(lines.size()); }
  static std::string Line(const std::vector<std::string>& lines, int index) {
    return index >= 0 && index < Count(lines) ? lines[static_cast<std::size_t>(index)] : std::string();
  }
  bool ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines) const;
  std::filesystem::path File(const char* name) const { return st_.workspace.ModelDirectory / name; }
  void EndWatch(const char* message, const char* file);

  WorkspaceAreaState& st_;
  std::vector<std::string> exe_;
  std::vector<std::string> model_;
  std::vector<std::string> output_;
  bool watchEnded_ = false;
  bool timerEnabled_ = false;
  int generation_ = 0;
};

}  // namespace korvane
