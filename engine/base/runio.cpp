#include "base/runio.h"

#include <iostream>
#include <system_error>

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
  std::error_code ec;
  if (!std::filesystem::exists(kStopFile, ec)) return false;
  std::filesystem::remove(kStopFile, ec);
  store.RUNFLAGS[kRunUserStop] = true;
  return true;
}

}  // namespace tovel
