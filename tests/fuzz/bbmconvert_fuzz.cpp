// Fuzz target of the BBM-to-BNA conversion: arbitrary bytes as a BBM file must never crash or
// hang the conversion, with the points kept in the basemap or apart (by the input's length),
// nor the conversion of the BNA text it gives into a shapefile.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzfolder.h"
#include "platform/dialogs.h"
#include "fuzzmodel.h"
#include "gis/modGraphicsOutputConvert.h"

namespace {

// Answers every question with the one answer.
class Answers : public korvane::platform::Dialogs {
 public:
  korvane::platform::Answer answer = korvane::platform::Answer::Yes;
  korvane::platform::Answer MessageBox(const std::string&, int, const std::string&) override { return answer; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const korvane::platform::OpenFileRequest&) override { return ""; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return ""; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-bbmconvert-fuzz");
  namespace go = korvane::modGraphicsOutput;
  const std::filesystem::path here = std::filesystem::current_path();
  korvane::State st;
  fuzzmodel::NewModel(st);
  st.workspace.ProgramFolder = here;
  st.workspace.UserDataFolder = here;
  Answers answers;
  answers.answer = size % 2 == 0 ? korvane::platform::Answer::Yes : korvane::platform::Answer::No;
  st.platform.dialogs = &answers;
  fuzzfolder::WriteFile("map.bbm", std::string_view(reinterpret_cast<const char*>(data), size));
  if (go::ReadBBMFile(st, here / "map.bbm", here / "fromBBM.bna", here / "points.bna")) {
    go::ConvertBNAToShapefile(st, here / "fromBBM.bna");
  }
  return 0;
}
