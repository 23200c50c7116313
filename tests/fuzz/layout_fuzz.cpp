// Fuzz target of the layout of a model in the stand-in for Surfer: arbitrary bytes as the files
// of the model folder that a layout shows (the topography, a basemap, the elements' layout
// file, the head, stream-function and discharge grids, the pathlines and the posted tables,
// cut at each line "%%") must never crash, hang or exhaust the memory of the layout: the
// maps it adds, their levels and the page drawn and written as a PDF, which replaces the
// earlier one whole or not at all.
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
  fuzzstandin::StartQt();
  fuzzfolder::EnterFolderOnce("korvane-layout-fuzz");
  static const char* const kFiles[] = {"topo.grd", "basemap 1.bna", "elements.bna", "Head.grd", "Stream.grd",
                                       "Qx.grd",   "Qy.grd",        "tracks.bna",   "errors.csv", "extract.csv"};
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (const char* file : kFiles) {
    fs::remove(file);
    if (rest.empty()) continue;
    const std::size_t cut = rest.find("\n%%\n");
    fuzzfolder::WriteFile(file, rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 4);
  }
  fuzzstandin::Program program;
  State& st = program.st;
  st.model.Basemaps.Spare().Visible = true;
  st.model.Basemaps.Spare().Nickname = "Roads";
  st.model.Basemaps.Append();
  // The head and the topography contoured in the program, the stream function not.
  for (GridRecord* grid : {&st.grids.HeadGrids[0], &st.grids.TopographyGrid}) {
    grid->ContourMin = 0.0;
    grid->ContourMax = 100.0;
    grid->Interval = 10.0;
  }
  modSurferInterface::MapShown shown;
  shown.topography = shown.basemaps = shown.topographyFlood = size % 2 == 0;
  shown.results.fill(true);
  modSurferInterface::ExportToSurfer(st, program.flags, shown);
  const fs::path pdf = st.workspace.ModelDirectory / "Korvane Model Results.pdf";
  if (fs::exists(platform::TemporaryNameOf(pdf))) __builtin_trap();
  fs::remove(pdf);
  return 0;
}
