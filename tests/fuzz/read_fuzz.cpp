// Fuzz target of the input reader: arbitrary bytes as tovel.dat must never crash or hang
// READ. A part after a line "=====" is also offered as the reuse files circle.tmp and
// ellipse.tmp to the completion steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "base/runio.h"
#include "base/store.h"
#include "driver/input.h"
#include "driver/read.h"

namespace {

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void writeFile(const char* name, std::string_view text) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void enterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/tovel-read-fuzz-XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (folder == nullptr) std::abort();
  std::filesystem::current_path(folder);
  static NullBuffer nullBuffer;
  static std::ostream nullStream(&nullBuffer);
  tovel::Streams().console = &nullStream;
  entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enterScratchFolder();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find("\n=====\n");
  const std::string_view input = text.substr(0, split);
  writeFile("tovel.dat", input);
  std::filesystem::remove("solution");

  tovel::Streams().log.open("debug.out");
  {
    tovel::Store store;
    int status = 0;
    tovel::RunState run;
    tovel::READ(store, run, status);
  }
  if (split != std::string_view::npos) {
    const std::string_view reuse = text.substr(split + 7);
    writeFile("circle.tmp", reuse);
    writeFile("ellipse.tmp", reuse);
    tovel::Store store;
    tovel::InputContext in;
    in.circlereuse = in.circlefile.open("circle.tmp");
    in.ellipsereuse = in.ellipsefile.open("ellipse.tmp");
    int status = tovel::kSuccess;
    tovel::COMPLETEINPUT(store, in, status);
  }
  tovel::Streams().log.close();
  return 0;
}
