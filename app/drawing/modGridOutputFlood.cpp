// Colour floods: a grid painted as cells of a colour scale.
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "common/modGraphicsOutputColours.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGraphicsOutputRaster.h"
#include "drawing/modGridOutputPlots.h"
#include "common/messages.h"
#include "platform/vbruntime.h"
#include "common/frm_ProgressBarInterface.h"

namespace korvane::modGridOutput {

namespace {

// The opacity of a translucent flood, of 255.
constexpr int kFloodAlpha = 150;

// The position of a cell's mean on the grid's colour scale; above 1 for no colour.
double ScalePosition(const GridRecord& g, double mean, bool logScale) {
  const double lo = g.ContourMin, hi = g.ContourMax;
  if (hi - lo == 0.0) return 0.0;  // a uniform scale paints every cell at its bottom
  double t = 0.0;
  if (logScale) {
    const double top = std::log(std::max(hi, 1e-6));
    const double value = std::min(std::log(std::max(std::min(mean, hi), 1e-6)), top);
    t = (value - std::log(std::max(lo, 1e-6))) / (std::log(std::max(hi, 1.1e-6)) - std::log(std::max(lo, 1e-6)));
  } else {
    t = (std::min(mean, hi) - lo) / (hi - lo);
  }
  if (mean > hi) t = 1.0;
  if (mean > kGridBlankThreshold) t = 0.0;
  return t;
}

Colour CellColour(const GridRecord& g, double t) {
  if (g.UseColorRamp) return modGraphicsOutput::ColorRamp(t, g.Ramp);
  // Below the minimum (or on a scale without a finite range) the bottom colour, as the ramp
  // gives it.
  if (!(t > 0.0)) t = 0.0;
  return RGB(static_cast<int>(vb::RoundHalfEven(255.0 - 255.0 * t)), 0, static_cast<int>(vb::RoundHalfEven(255.0 * t)));
}

}  // namespace

void PlotGridFlood(const ModelState& st, const GridRecord& grid, bool logScale, bool translucent, bool showProgress,
                   int minStep) {
  if (!grid.Loaded) return;
  if (grid.ContourMin > grid.ContourMax) {
    MsgBox(st, "Grid minimum is greater than grid maximum. Adjust or re-grid");
    return;
  }
  if (grid.ContourMin == grid.ContourMax && grid.ContourMin != 0.0) {
    MsgBox(st, "Minimum and maximum gridded values for the contour plot are equivalent (i.e., the plotted function is "
               "uniform in space).");
    return;
  }
  platform::Picture* map = modGraphicsOutput::MapPicture(st);
  if (map == nullptr || grid.NX() < 2 || grid.NY() < 2 || !grid.HasValues()) return;
  frm_ProgressBarInterface* progress = showProgress ? st.windows.progressBar : nullptr;
  // A translucent flood is blended over the map as it is now, with whatever was plotted on it.
  const std::shared_ptr<const platform::PictureImage> before = translucent ? map->CopyImage() : nullptr;
  const auto blend = [&] {
    if (before != nullptr) modGraphicsOutput::PlotAsTransparency(st, *before, kFloodAlpha);
  };
  if (progress != nullptr) progress->SetupAndShow("Plotting " + grid.Name, 0.0, 100.0, 0.0);
  try {
    const float dx = static_cast<float>((grid.XMax() - grid.XMin()) / (grid.NX() - 1));
    const float dy = static_cast<float>((grid.YMax() - grid.YMin()) / (grid.NY() - 1));
    const ExtentsRecord& view = st.view.ViewWindow;
    const int fine = vb::CLng(std::max(1.0, vb::RoundHalfEven((view.east - view.west) / 300.0 / dx)));
    const int step = std::max(minStep, fine);
    const NodeRange range = GetVisibleNodeRange(st, grid);
    const platform::FillBrush solid;
    std::vector<platform::PixelPoint> corners(4);
    int rows = 0;
    for (int j = range.jFirst; j <= range.jLast - step; j += step) {
      for (int i = range.iFirst; i <= range.iLast - step; i += step) {
        const double mean =
            (grid.Z(i, j) + grid.Z(i, j + step) + grid.Z(i + step, j) + grid.Z(i + step, j + step)) / 4.0;
        if (!(mean <= 1e37 / 4.0)) continue;  // a blank corner
        const double t = ScalePosition(grid, mean, logScale);
        if (t > 1.0) continue;
        platform::FillBrush brush = solid;
        brush.colour = CellColour(grid, t);
        // A little larger than the cell, so that neighbouring cells leave no gaps.
        const double xc = grid.XMin() + (i + 0.5 * step) * dx, yc = grid.YMin() + (j + 0.5 * step) * dy;
        const double hx = 0.51 * step * dx, hy = 0.51 * step * dy;
        const double cx[4] = {xc - hx, xc + hx, xc + hx, xc - hx}, cy[4] = {yc - hy, yc - hy, yc + hy, yc + hy};
        for (std::size_t c = 0; c < 4; ++c) {
          double px = 0.0, py = 0.0;
          modGraphicsOutput::WorldToPixel(cx[c], cy[c], px, py, *map);
          corners[c] = {vb::CLng(px), vb::CLng(py)};
        }
        if (!map->FillPolygon(corners, brush)) {
          blend();
          if (progress != nullptr) progress->done();
          return;
        }
      }
      if (progress != nullptr) {
        if (++rows % 10 == 0) map->Refresh();
        if (!progress->UpdateValue(static_cast<double>(j) / grid.NY() * 100.0, "x")) {
          blend();
          map->Refresh();
          return;
        }
      }
    }
    blend();
    map->Refresh();
    if (progress != nullptr) progress->done();
  } catch (const std::exception&) {
    if (progress != nullptr) progress->done();
  }
}

}  // namespace korvane::modGridOutput
