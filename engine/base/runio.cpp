#include "base/runio.h"

#include <iostream>
#include <system_error>

#include "base/status.h"
#include "base/store.h"

namespace tovel {

RunIO& io() {
  static RunIO streams;
  return streams;
}

void logRecord(std::string_view record) { io().log.write(record); }

void progressRecord(std::string_view record) { io().progress.write(record); }

void consoleRecord(std::string_view record) {
  std::ostream& out = io().console ? *io().console : std::cout;
  out << record << '\n';
  out.flush();
}

void progressWord(std::string_view word) { progressRecord(fio::Record() << word); }

void PhaseNotBuilt(const char* phase, int& status) {
  logRecord(fio::Record() << "the " << phase << " phase is not part of this build of Tovel");
  io().missingphase = phase;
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
