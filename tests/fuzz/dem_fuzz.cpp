// Fuzz target of the DEM import: arbitrary bytes as the grid file the user chooses must never
// crash or hang the copy, the reading, the checks against the model and the zoom to it; a
// refused file leaves no temporary file behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzdialogs.h"
#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "gis/modSurferInterface.h"
#include "platform/wholefile.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  namespace fs = std::filesystem;
  fuzzfolder::EnterFolderOnce("korvane-dem-fuzz");
  fs::create_directories("source");
  fuzzfolder::WriteFile("source/valley.grd", std::string_view(reinterpret_cast<const char*>(data), size));
  State st;
  fuzzmodel::NewModel(st);
  st.grids.TopographyGrid.Name = "Topography";
  fuzzdialogs::ChooseFile dialogs;
  dialogs.file = (fs::current_path() / "source" / "valley.grd").string();
  st.platform.dialogs = &dialogs;
  bool exists = false, asked = true;
  modSurferInterface::SurferFlags flags{exists, asked, {}};
  modSurferInterface::ImportDEM(st, flags);
  if (fs::exists(platform::TemporaryNameOf(st.workspace.ModelDirectory / "topo.grd"))) __builtin_trap();
  return 0;
}
