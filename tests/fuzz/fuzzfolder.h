// What the fuzz targets share: a scratch folder of their own, entered once with the console
// silenced, and files written there byte for byte.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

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

// Enters a new folder /tmp/<prefix>-XXXXXX the first time it is called; later calls do nothing.
inline void EnterScratchFolder(const char* prefix) {
  static bool entered = false;
  if (entered) return;
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  const char* folder = mkdtemp(pattern.data());
  if (folder == nullptr) std::abort();
  std::filesystem::current_path(folder);
  static NullBuffer nullBuffer;
  static std::ostream nullStream(&nullBuffer);
  tovel::Streams().console = &nullStream;
  entered = true;
}

}  // namespace fuzzfolder
