// Fuzz target of the DEM import through the stand-in for Surfer: arbitrary bytes as the USGS
// DEM (or SDTS transfer) the user chooses, converted by GDAL into the model's grid, must never
// crash, hang or exhaust the memory of the conversion, the reading of the grid made, the checks
// and the zoom; the model takes the DEM only with its grid written whole, and a refused file
// leaves no temporary file behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzzfolder.h"
#include "fuzzstandin.h"
#include "gis/modSurferInterface.h"
#include "platform/wholefile.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  namespace fs = std::filesystem;
  standin::KeepGdalLocal();
  fuzzfolder::EnterFolderOnce("korvane-demconvert-fuzz");
  fs::create_directories("source");
  fs::remove("topo.grd");
  // The first byte chooses the kind: a USGS DEM or an SDTS transfer's catalogue.
  const char* name = size > 0 && data[0] % 2 == 1 ? "source/valleyCATD.ddf" : "source/valley.dem";
  fuzzfolder::WriteFile(name, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzzstandin::Program program((fs::current_path() / name).string());
  State& st = program.st;
  st.grids.TopographyGrid.Name = "Topography";
  modSurferInterface::ImportDEM(st, program.flags);
  const fs::path topo = st.workspace.ModelDirectory / "topo.grd";
  if (fs::exists(platform::TemporaryNameOf(topo))) __builtin_trap();
  if (st.workspace.Models[0].HasDEM && (!fs::exists(topo) || !st.grids.TopographyGrid.Loaded)) __builtin_trap();
  return 0;
}
