// Fuzz target of the BNA-to-shapefile conversion: arbitrary bytes as a BNA file must never
// crash or hang the conversion into the shapefile ConvertedBNA and its table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "gis/modGraphicsOutputConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-bnaconvert-fuzz");
  const std::filesystem::path here = std::filesystem::current_path();
  korvane::State st;
  fuzzmodel::NewModel(st);
  st.workspace.ProgramFolder = here;
  st.workspace.UserDataFolder = here;
  fuzzfolder::WriteFile("map.bna", std::string_view(reinterpret_cast<const char*>(data), size));
  korvane::modGraphicsOutput::ConvertBNAToShapefile(st, here / "map.bna");
  return 0;
}
