// Fuzz target of the observation import: arbitrary bytes as a head file, a CSV head file and a
// keyword observations file must never crash or hang the readers (the plain reader falls back
// to the keyword reader), asked to append or to replace.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzzfolder.h"
#include "platform/dialogs.h"
#include "fuzzmodel.h"
#include "modelfile/modReadInput.h"

namespace {

// Answers every question of the import with Yes, then No, in turn.
class Answers : public korvane::platform::Dialogs {
 public:
  korvane::platform::Answer MessageBox(const std::string&, int, const std::string&) override {
    yes_ = !yes_;
    return yes_ ? korvane::platform::Answer::Yes : korvane::platform::Answer::No;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const korvane::platform::OpenFileRequest&) override { return ""; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return ""; }

 private:
  bool yes_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-observations-fuzz");
  namespace fs = std::filesystem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzzfolder::WriteFile("Head.dat", text);
  fuzzfolder::WriteFile("heads.csv", text);
  korvane::State st;
  fuzzmodel::NewModel(st);
  Answers answers;
  st.platform.dialogs = &answers;
  korvane::modReadInput::ReadObsFile(st, fs::current_path() / "Head.dat", false);
  korvane::modReadInput::ReadObsFile(st, fs::current_path() / "heads.csv", true);
  korvane::modReadInput::ReadObsFile(st, fs::current_path() / "Head.dat", true);
  korvane::modReadInput::ReadObservationFile(st, fs::current_path() / "Head.dat");
  return 0;
}
