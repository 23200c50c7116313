/*
 * Writes the run's records and handles the user's stop request. The streams are reached through
 * the one RunIO object of Streams. A stop file found by process 0 becomes a flag in the store,
 * which SHARESTOP sets in the other processes too and which PollStopFile answers from afterwards
 * without looking at the file.
 */
#include "base/runio.h"

#include <chrono>
#include <iostream>
#include <system_error>

#include "base/mpi.h"
#include "base/status.h"
#include "base/store.h"

namespace tovel {

RunIO& Streams() {
  static RunIO streams;
  return streams;
}

void LogRecord(std::string_view record) { Streams().log.write(record); }

void ProgressRecord(std::string_view record) { Streams().progress.write(record); }

void ConsoleRecord(std::string_view record) {
  std::ostream& out = Streams().console ? *Streams().console : std::cout;
  out << record << '\n';
  out.flush();
}

void ProgressWord(std::string_view word) { ProgressRecord(fio::Record() << word); }

void PhaseNotBuilt(const char* phase, int& status) {
  LogRecord(fio::Record() << "the " << phase << " phase is not part of this build of Tovel");
  Streams().missingphase = phase;
  status = kComputationFailed;
}

bool CheckStopFile(Store& store) {
  if (Streams().process != 0) return false;
  // The error_code overloads report a file-system failure instead of throwing it. A failed look
  // counts as no file, and the stop stands even when the deletion fails.
  std::error_code ec;
  if (!std::filesystem::exists(kStopFile, ec)) return false;
  std::filesystem::remove(kStopFile, ec);
  store.RUNFLAGS[kRunUserStop] = true;
  return true;
}

bool SHARESTOP(Store& store, bool found) {
  if (ProcessCount() <= 1) return found;
  found = SHAREFLAG(found);
  if (found) store.RUNFLAGS[kRunUserStop] = true;
  return found;
}

namespace {

using StopClock = std::chrono::steady_clock;
StopClock::time_point& LastStopPoll() {
  static StopClock::time_point last{};
  return last;
}

}  // namespace

bool PollStopFile(Store& store) {
  if (store.run(kRunUserStop)) return true;
  // With several processes the stop is looked for only where it is shared with all of them.
  if (ProcessCount() > 1) return false;
  const StopClock::time_point now = StopClock::now();
  if (now - LastStopPoll() < std::chrono::milliseconds(200)) return false;
  // The time is noted whether or not the file is found: with polls at 0, 150 and 250 ms, only the
  // second skips the look.
  LastStopPoll() = now;
  return Streams().process == 0 && CheckStopFile(store);
}

void ResetStopPoll() { LastStopPoll() = StopClock::time_point{}; }

}  // namespace tovel
