// An example of examples/ run through the engine program named by TOVEL_BIN in the current
// folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "base/runio.h"
#include "scratch.h"

namespace examplerun {

// Copies the example's tovel.dat here and runs the program, its console into console.txt;
// the status and phase word of the first line of debug.out, or {0, ""} when the program
// could not be run.
inline std::pair<int, std::string> Run(const std::string& bin, const std::string& example) {
  std::filesystem::copy_file(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples" / example / "tovel.dat",
                             tovel::kInputFile);
  if (std::system(("\"" + bin + "\" > console.txt 2>&1").c_str()) != 0) return {0, ""};
  const auto lines = testing_support::readLines(tovel::kLogFile);
  if (lines.empty()) return {0, ""};
  std::istringstream first(lines.front());
  int status = 0;
  std::string word;
  first >> status >> word;
  return {status, word};
}

}  // namespace examplerun
