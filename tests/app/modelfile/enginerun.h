// Running the engine built here on a model file in a folder, and reading what it leaves: the
// status of the run, the lines it listed as unrecognised and its head grid.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "scratch.h"

namespace modelfile_test {

// The engine program: TOVEL_BIN when set, else the one built with the tests.
inline std::string EnginePath() {
  const char* bin = std::getenv("TOVEL_BIN");
  return bin != nullptr ? bin : TOVEL_BUILT_BIN;
}

// Writes the text as tovel.dat into the folder and runs the engine there; the shell's status.
inline int RunEngineOn(const std::filesystem::path& folder, const std::string& text) {
  testing_support::writeFile(folder / "tovel.dat", text);
  const std::string command = "cd '" + folder.string() + "' && '" + EnginePath() + "' > console.txt 2>&1";
  return std::system(command.c_str());
}

// The status line that the run wrote first into debug.out; 0 without one.
inline int StatusOfRun(const std::filesystem::path& folder) {
  const std::vector<std::string> log = testing_support::readLines(folder / "debug.out");
  if (log.empty()) return 0;
  return std::atoi(log.front().c_str());
}

// A Surfer binary grid (DSBB): node values row by row from the south.
struct SurferGrid {
  int nx = 0, ny = 0;
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  std::vector<float> z;
  double x(int i) const { return xlo + (xhi - xlo) * i / (nx - 1); }
  double y(int j) const { return ylo + (yhi - ylo) * j / (ny - 1); }
  double at(int i, int j) const { return z[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i)]; }
};

inline SurferGrid ReadSurferBinary(const std::filesystem::path& path) {
  const std::string bytes = testing_support::readFile(path);
  SurferGrid g;
  if (bytes.size() < 56 || bytes.compare(0, 4, "DSBB") != 0) return g;
  std::int16_t n[2];
  std::memcpy(n, bytes.data() + 4, 4);
  double box[6];
  std::memcpy(box, bytes.data() + 8, 48);
  g.nx = n[0];
  g.ny = n[1];
  g.xlo = box[0];
  g.xhi = box[1];
  g.ylo = box[2];
  g.yhi = box[3];
  g.z.resize(static_cast<std::size_t>(g.nx) * static_cast<std::size_t>(g.ny));
  if (bytes.size() != 56 + 4 * g.z.size()) return SurferGrid{};
  std::memcpy(g.z.data(), bytes.data() + 56, 4 * g.z.size());
  return g;
}

// The lines that the engine listed as unrecognised in debug.out, without their indent.
inline std::multiset<std::string> UnrecognisedLines(const std::filesystem::path& debug) {
  std::multiset<std::string> listed;
  bool inBlock = false;
  for (const std::string& line : testing_support::readLines(debug)) {
    const std::string text = testing_support::rtrim(line);
    if (text.find("StartUnrecognizedCommands") != std::string::npos) {
      inBlock = true;
    } else if (text.find("EndUnrecognizedCommands") != std::string::npos) {
      inBlock = false;
    } else if (inBlock && text.size() > 3) {
      listed.insert(text.substr(3));
    }
  }
  return listed;
}

}  // namespace modelfile_test
