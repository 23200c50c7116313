// Fuzz target of the well import: arbitrary bytes as a CSV and as a blank-separated well file
// must never crash or hang the import, nor the zoom and redraw after it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzfolder.h"
#include "fuzzdialogs.h"
#include "fuzzmodel.h"
#include "modelfile/modReadInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-wellfile-fuzz");
  namespace fs = std::filesystem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  korvane::State st;
  fuzzmodel::NewModel(st);
  fuzzdialogs::ChooseFile dialogs(korvane::platform::Answer::OK);
  st.platform.dialogs = &dialogs;
  for (const char* name : {"wells.csv", "wells.txt"}) {
    fuzzfolder::WriteFile(name, text);
    dialogs.file = (fs::current_path() / name).string();
    korvane::modReadInput::ReadWellFile(st);
  }
  return 0;
}
