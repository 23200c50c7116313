// Fuzz target of the basemap reader the model's opening uses: arbitrary bytes as a BNA file
// must never crash or hang ReadBNAFile, nor the drawing of what it read (PlotBasemap, filled
// and not) and the drawing of the file straight from disk (PlotBNAFile).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drawing/modGraphicsOutputBasemap.h"
#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "nullpicture.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  fuzzfolder::EnterFolderOnce("korvane-basemap-fuzz");
  fuzzfolder::WriteFile("basemap 1.bna", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzzpicture::NullPicture picture;
  State st;
  fuzzmodel::NewModel(st);
  st.graphics.targets[1] = &picture;
  st.graphics.OutputTarget = 1;
  st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0};
  picture.SetScale({0.0, 100.0, 100.0, -100.0});
  MapDataRecord map;
  modGraphicsOutput::ReadBNAFile(st, "basemap 1.bna", map, "Basemap #1");
  modGraphicsOutput::PlotBasemap(st, map, "Basemap #1", kBlack, kWhite, false, true);
  modGraphicsOutput::PlotBasemap(st, map, "Basemap #1", kBlack, kWhite, true, false);
  modGraphicsOutput::PlotBNAFile(st, "basemap 1.bna", kBlack, "Basemap #1", "PARTICLES");
  return 0;
}
