// What the fuzz targets share: a scratch folder of their own, entered once (for the engine's
// targets with its console silenced), and files written there byte for byte.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

#include <stdlib.h>

#include "base/runio.h"

namespace fuzzfolder {

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

inline void WriteFile(const char* name, std::string_view text) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Enters a new folder <temporary folder>/<prefix>-XXXXXX the first time it is called and returns
// true; later calls do nothing and return false. The temporary folder is TMPDIR's (the run
// script points it into the fuzz build, so that a run cut short by a time-out or a crash leaves
// nothing in the system's), else /tmp.
inline bool EnterFolderOnce(const char* prefix) {
  static bool entered = false;
  if (entered) return false;
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  const char* folder = mkdtemp(pattern.data());
  if (folder == nullptr) std::abort();
  std::filesystem::current_path(folder);
  entered = true;
  return true;
}

// Enters the scratch folder the first time with the engine's console silenced.
inline void EnterScratchFolder(const char* prefix) {
  if (!EnterFolderOnce(prefix)) return;
  static NullBuffer nullBuffer;
  static std::ostream nullStream(&nullBuffer);
  tovel::Streams().console = &nullStream;
}

}  // namespace fuzzfolder
