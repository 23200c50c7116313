// Fuzz target of the interactive program's grid readers: arbitrary bytes as a Surfer grid file
// must never crash or hang the reading, nor the contouring, labelling, sampling, flooding,
// vector plot and subtraction of what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "drawing/modGridOutputSampling.h"
#include "fuzzfolder.h"
#include "state/state.h"
#include "nullpicture.h"

namespace {

using namespace korvane;
using fuzzpicture::NullPicture;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-grid-fuzz");
  fuzzfolder::WriteFile("g.grd", std::string_view(reinterpret_cast<const char*>(data), size));
  NullPicture picture;
  State st;
  st.graphics.targets[1] = &picture;
  st.graphics.OutputTarget = 1;
  GridRecord g;
  modGridOutput::InitGridRecord(g, "Hydraulic Head", false);
  if (!modGridOutput::ReadSurferGrid(st, "g.grd", g, false)) return 0;
  // Keep each input quick: the plots' work grows with the nodes.
  if (g.grid.nodes() > 40000) return 0;
  // The map shows the grid's window (or stays as it is for a window that is none).
  if (g.XMax() > g.XMin() && g.YMax() > g.YMin()) {
    st.view.ViewWindow = {g.YMax(), g.XMax(), g.XMin(), g.YMin()};
    picture.SetScale({g.XMin(), g.YMax(), g.XMax() - g.XMin(), g.YMin() - g.YMax()});
  }
  g.ShowLabels = true;
  g.ZeroContour = true;
  st.labels.BoldContours = true;
  modGridOutput::PlotContours(st, g, 1);
  g.ContourMode = 2;
  g.ContourCount = 7;
  modGridOutput::PlotContours(st, g, 1);
  for (const int mode : {0, 1, 2})
    for (const double f : {0.0, 0.37, 1.0})
      modGridOutput::GetGridValue(g, static_cast<float>(g.XMin() + f * (g.XMax() - g.XMin())),
                                  static_cast<float>(g.YMin() + f * (g.YMax() - g.YMin())), mode, true);
  modGridOutput::PlotGridFlood(st, g, false, false, false, 1);
  modGridOutput::PlotGridFlood(st, g, true, false, false, 2);
  int density = 20;
  GridRecord y = g;
  modGridOutput::VectorPlot(st, g, y, density);
  GridRecord difference;
  modGridOutput::SubtractGrids(st, g, y, difference, 12);
  return 0;
}
