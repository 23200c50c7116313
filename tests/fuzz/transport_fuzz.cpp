// Fuzz target of the transport import: arbitrary bytes as a transport input must never crash
// or hang the reader, nor the writing of what it read, nor the reading of that text again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "modelfile/modTransportInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-transport-fuzz");
  namespace fs = std::filesystem;
  namespace io = korvane::modTransportInput;
  fuzzfolder::WriteFile("model.brl", std::string_view(reinterpret_cast<const char*>(data), size));
  korvane::State st;
  fuzzmodel::NewModel(st);
  std::string message;
  io::ReadTransportFile(st, fs::current_path() / "model.brl", message);
  std::string text;
  if (io::TransportFileText(st, text, message)) {
    fuzzfolder::WriteFile("again.brl", text);
    korvane::State again;
    fuzzmodel::NewModel(again);
    io::ReadTransportFile(again, fs::current_path() / "again.brl", message);
  }
  return 0;
}
