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
#include "fuzzfolder.h"
#include "base/store.h"
#include "driver/input.h"
#include "driver/read.h"

namespace {

using fuzzfolder::WriteFile;

void enterScratchFolder() { fuzzfolder::EnterScratchFolder("tovel-read-fuzz"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enterScratchFolder();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find("\n=====\n");
  const std::string_view input = text.substr(0, split);
  WriteFile("tovel.dat", input);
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
    WriteFile("circle.tmp", reuse);
    WriteFile("ellipse.tmp", reuse);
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
