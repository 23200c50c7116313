// The run's shared streams: the log stream (debug.out), the progress stream (progress.out,
// flushed after every record because the interactive program follows it) and the console.
// Like the units of a Fortran program they are process-wide; a stream that is not open
// swallows its records, so routines can be driven from tests without a run.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fortio.h"

namespace tovel {

struct Store;

struct RunIO {
  fio::TextWriter log;
  fio::TextWriter progress;
  std::ostream* console = nullptr;  // standard output unless a test redirects it
  int process = 0;                  // process number: only process 0 writes the streams and the console
  std::string missingphase;         // the phase this build lacks that the run asked for
  // The log's first record is a blank reservation for the status line, so that ENDCODE can
  // put the status line in place even when no room is left for a copy of the log.
  bool logreserved = false;
  std::vector<std::filesystem::path> unwritten;  // files whose writing failed in this run
};

// Length of the reserved first record of the log.
inline constexpr int kStatusLineLength = 64;

RunIO& Streams();

// One record to the log stream, the progress stream or the console.
void LogRecord(std::string_view record);
void ProgressRecord(std::string_view record);
void ConsoleRecord(std::string_view record);
// A progress word: the free-format record " word".
void ProgressWord(std::string_view word);

// The user's stop request: when the file "stop" exists in the working folder it is deleted,
// RUNFLAGS element 13 is set and the result is true.
bool CheckStopFile(Store& store);
// Whether process 0 found the stop file (found, from CheckStopFile), shared with every
// process, each of which then sets the user stop; with one process found as it is.
bool SHARESTOP(Store& store, bool found);
// The same, cheap enough to call for every element of a long loop: true once the user stop
// is set; the stop file itself is looked at no more often than every 0.2 seconds.
bool PollStopFile(Store& store);
// The next PollStopFile looks at the file whatever the time (a loop starts).
void ResetStopPoll();

// A phase that this build does not contain yet: writes a log message naming it and fails
// the run (status -1), so that a missing phase is never taken for a success; the main
// program ends the run when it finds the name.
void PhaseNotBuilt(const char* phase, int& status);

inline constexpr const char* kLogFile = "debug.out";
inline constexpr const char* kLogScratchFile = "debug.tmp";
inline constexpr const char* kProgressFile = "progress.out";
inline constexpr const char* kStopFile = "stop";
inline constexpr const char* kInputFile = "tovel.dat";

}  // namespace tovel
