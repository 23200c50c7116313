#include "runs/frmEngine_ProgressRead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "common/modCreateInputNumbers.h"
#include "formats/bytemark.h"
#include "platform/vbruntime.h"

namespace korvane::frmEngine_Progress {

namespace fs = std::filesystem;

namespace {

// The words of a line cut at blanks (tabs are no separators); at most kMax are kept, the count
// goes on.
constexpr int kMaxWords = 8;
struct Words {
  std::array<std::string_view, kMaxWords> word{};
  int count = 0;
};

Words Split(std::string_view line) {
  Words w;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && line[i] == ' ') ++i;
    if (i >= n) break;
    const std::size_t start = i;
    while (i < n && line[i] != ' ') ++i;
    if (w.count < kMaxWords) w.word[static_cast<std::size_t>(w.count)] = line.substr(start, i - start);
    ++w.count;
  }
  return w;
}

// The entry i of the series, the series grown to hold it.
double& Entry(std::vector<double>& series, int i) {
  const auto index = static_cast<std::size_t>(i);
  if (series.size() <= index) series.resize(index + 1, 0.0);
  return series[index];
}

bool Contains(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

// The counts and percentages of progress.out are whole numbers that a double holds exactly;
// a word beyond that (an engine's fault, a damaged file) stands at the bound, so that no
// conversion or later product leaves the range of the integers.
constexpr double kLargestCount = 9007199254740992.0;  // 2^53

long long RoundedLeading(std::string_view word) {
  const double v = vb::Val(word);
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(std::clamp(vb::RoundHalfEven(v), -kLargestCount, kLargestCount));
}

int Percent(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The rules that classify a line, the first that matches.
enum class Rule { Solve, Grid, Track, Transport, Done, Finished, Data };

Rule Classify(std::string_view line, const Words& w) {
  const std::string_view first = w.count > 0 ? w.word[0] : std::string_view{};
  if (first == "solve") return Rule::Solve;
  if (Contains(line, "grid")) return Rule::Grid;
  if (Contains(line, "track")) return Rule::Track;
  if (first == "transport") return Rule::Transport;
  if (Contains(line, "done")) return Rule::Done;
  if (Contains(line, "finished")) return Rule::Finished;
  return Rule::Data;
}

std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

void EndOfPhase(const ReadInputs& in, ProgressState& s) {
  const RunFlags& f = in.flags;
  if (s.solvePhase && !f.Grid && !f.Track && !f.Transport) EndWatch(s, "Solve done found");
  if (s.trackPhase && !f.Transport) EndWatch(s, "Track done found");
  if (s.transportPhase) EndWatch(s, "Transport done found");
}

void DataLine(const Words& w, const ReadInputs& in, ProgressState& s) {
  const RunFlags& f = in.flags;
  if (s.solvePhase) {
    if (w.count != 4 && w.count != 5) return;
    const int i = s.iterationCount;
    Entry(s.change, i) = std::fabs(vb::Val(w.word[1]));
    Entry(s.error, i) = modCreateInput::TextToNum(w.word[2]);
    Entry(s.netExtraction, i) = modCreateInput::TextToNum(w.word[3]);
    Entry(s.target, i) = w.count == 5 ? modCreateInput::TextToNum(w.word[4]) : 0.0;
    s.iterationCount = i + 1;
    if (s.iterationCount >= in.maxIterations && !f.Grid && !f.Track && !f.Transport)
      EndWatch(s, "Max iterations reached");
  } else if (s.gridPhase) {
    if (w.count != 1) return;
    const long long percent = RoundedLeading(w.word[0]);
    if (percent != 0) s.gridPercent = Percent(percent);
  } else if (s.trackPhase) {
    if (w.count == 2) {
      s.particlesTracked = RoundedLeading(w.word[0]);
      s.particlesTotal = RoundedLeading(w.word[1]);
    }
    if (s.particlesTracked == s.particlesTotal && !f.Transport) EndWatch(s, "All particles tracked");
  } else if (s.transportPhase) {
    if (w.count == 7) {
      const int j = s.transportIndex;
      s.currentTransportTime = modCreateInput::TextToNum(w.word[0]);
      Entry(s.totalMass, j) = modCreateInput::TextToNum(w.word[1]);
      Entry(s.sourceMass, j) = modCreateInput::TextToNum(w.word[2]);
      Entry(s.sinkMass, j) = modCreateInput::TextToNum(w.word[3]);
      Entry(s.boundaryMass, j) = modCreateInput::TextToNum(w.word[4]);
      Entry(s.numericalError, j) = modCreateInput::TextToNum(w.word[5]);
      s.sorbedMass = modCreateInput::TextToNum(w.word[6]);
      if (s.transportSteps == 0) s.firstTransportTime = s.currentTransportTime;
      s.transportIndex = j + 1;
      s.transportSteps = j + 1;
    }
    if ((s.transportSteps - 1) * in.transportTimeStep > in.lastOutputTime)
      EndWatch(s, "Transport simulation endtime reached");
  }
}

void ReadLine(std::string_view line, const ReadInputs& in, ProgressState& s) {
  line = WithoutLineEnd(line);
  const Words w = Split(line);
  switch (Classify(line, w)) {
    case Rule::Solve:
      s.solvePhase = true;
      s.solveDone = false;
      s.iterationCount = 0;
      break;
    case Rule::Grid:
      s.gridPhase = true;
      break;
    case Rule::Track:
      s.trackPhase = true;
      break;
    case Rule::Transport:
      s.transportPhase = true;
      s.transportIndex = 0;
      break;
    case Rule::Done:
      if (s.solvePhase) s.solveDone = true;
      EndOfPhase(in, s);
      s.solvePhase = s.gridPhase = s.trackPhase = false;
      s.remainingCleared = true;
      break;
    case Rule::Finished:
      s.engineFinished = true;
      EndWatch(s, "Finished found");
      s.solvePhase = s.gridPhase = s.trackPhase = false;
      s.remainingCleared = true;
      break;
    case Rule::Data:
      DataLine(w, in, s);
      break;
  }
}

// Reads the complete lines of the text; returns the length read (up to the last line end).
std::size_t ReadLines(std::string_view text, const ReadInputs& in, ProgressState& s) {
  std::size_t pos = 0;
  while (!s.watchOver) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;
    ReadLine(text.substr(pos, end - pos), in, s);
    pos = end + 1;
  }
  return pos;
}

// After the watch is over: looks through the complete lines of the text for the engine's end
// mark only; returns the length read (up to the last line end).
std::size_t ScanForEndMark(std::string_view text, ProgressState& s) {
  std::size_t pos = 0;
  while (!s.engineFinished) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;
    const std::string_view line = WithoutLineEnd(text.substr(pos, end - pos));
    if (Classify(line, Split(line)) == Rule::Finished) s.engineFinished = true;
    pos = end + 1;
  }
  return pos;
}

}  // namespace

void EndWatch(ProgressState& state, std::string reason) {
  state.watchOver = true;
  state.endReason = std::move(reason);
}

void ReadProgressText(std::string_view text, const ReadInputs& inputs, ProgressState& state) {
  state.solvePhase = state.gridPhase = state.trackPhase = state.transportPhase = false;
  state.transportSteps = 0;
  state.transportIndex = 0;
  text = tovel::WithoutByteOrderMark(text);
  const std::size_t read = ReadLines(text, inputs, state);
  if (!state.watchOver && read < text.size()) ReadLine(text.substr(read), inputs, state);
}

ProgressFollower::ProgressFollower(fs::path file, ProgressState initial)
    : file_(std::move(file)), initial_(std::move(initial)), committed_(initial_) {}

bool ProgressFollower::Read(const ReadInputs& inputs) {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return false;
  if (committed_.engineFinished) return true;
  const std::uintmax_t size = fs::file_size(file_, ec);
  if (ec) return true;
  if (size < offset_) {
    // Rewritten from its start: the lines read so far are gone.
    committed_ = initial_;
    offset_ = 0;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) return true;
  in.seekg(static_cast<std::streamoff>(offset_));
  std::string text(static_cast<std::size_t>(size - offset_), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::string_view unread = text;
  if (offset_ == 0) unread = tovel::WithoutByteOrderMark(unread);
  const std::size_t mark = text.size() - unread.size();
  std::size_t read = committed_.watchOver ? 0 : ReadLines(unread, inputs, committed_);
  // Once the watch is over, the engine still goes on to its status line and its end mark.
  if (committed_.watchOver) read += ScanForEndMark(unread.substr(read), committed_);
  offset_ += mark + read;
  shown_.clear();
  if (!committed_.watchOver && read < unread.size()) {
    // An unfinished last line counts as the whole file's read would count it, but is read
    // again once complete.
    shown_ = unread.substr(read);
    shownState_ = committed_;
    ReadLine(shown_, inputs, shownState_);
  }
  return true;
}

void ProgressFollower::EndWatch(std::string reason) {
  frmEngine_Progress::EndWatch(committed_, reason);
  frmEngine_Progress::EndWatch(shownState_, std::move(reason));
}

void ProgressFollower::ClearRemaining() { committed_.remainingCleared = shownState_.remainingCleared = false; }

}  // namespace korvane::frmEngine_Progress
