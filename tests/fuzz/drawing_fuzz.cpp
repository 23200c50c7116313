// Fuzz target of the basemap import through the stand-in for Surfer: arbitrary bytes as the
// AutoCAD DXF drawing the user chooses, read through OGR and exported as an Atlas BNA file,
// must never crash or hang the import; a basemap the import accepts has a numbered file that
// the program's own basemap reader reads, and a refused drawing leaves no numbered file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "drawing/modGraphicsOutputBasemap.h"
#include "fuzzfolder.h"
#include "fuzzstandin.h"
#include "gis/frmBasemap.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  namespace fs = std::filesystem;
  standin::KeepGdalLocal();
  fuzzfolder::EnterFolderOnce("korvane-drawing-fuzz");
  fs::create_directories("source");
  fuzzfolder::WriteFile("source/plan.dxf", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzzstandin::Program program((fs::current_path() / "source" / "plan.dxf").string());
  State& st = program.st;
  fs::remove(frmBasemap::BasemapFile(st, 0));
  frmBasemap::ImportBaseMap(st, program.flags);
  const fs::path file = frmBasemap::BasemapFile(st, 0);
  if (st.model.Basemaps.Count() == 0) {
    if (fs::exists(file)) __builtin_trap();
    return 0;
  }
  MapDataRecord read;
  if (!modGraphicsOutput::ReadBNAFile(st, file, read, "Basemap #1") || !read.Loaded) __builtin_trap();
  return 0;
}
