// Fuzz target of the well import: arbitrary bytes as a CSV and as a blank-separated well file
// must never crash or hang the import, nor the zoom and redraw after it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzfolder.h"
#include "platform/dialogs.h"
#include "fuzzmodel.h"
#include "modelfile/modReadInput.h"

namespace {

// The open-file dialog chooses the given file; message boxes are answered with OK.
class ChooseFile : public korvane::platform::Dialogs {
 public:
  std::string file;
  korvane::platform::Answer MessageBox(const std::string&, int, const std::string&) override {
    return korvane::platform::Answer::OK;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const korvane::platform::OpenFileRequest&) override { return file; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return ""; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-wellfile-fuzz");
  namespace fs = std::filesystem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  korvane::State st;
  fuzzmodel::NewModel(st);
  ChooseFile dialogs;
  st.platform.dialogs = &dialogs;
  for (const char* name : {"wells.csv", "wells.txt"}) {
    fuzzfolder::WriteFile(name, text);
    dialogs.file = (fs::current_path() / name).string();
    korvane::modReadInput::ReadWellFile(st);
  }
  return 0;
}
