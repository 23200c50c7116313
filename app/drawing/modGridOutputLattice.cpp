// The lattice of the contouring grid on the map.
#include <algorithm>
#include <cmath>

#include "drawing/modGraphicsOutput.h"
#include "drawing/modGridOutputPlots.h"
#include "mapwindow/modZoom.h"
#include "platform/picture.h"
#include "platform/vbruntime.h"

namespace korvane::modGridOutput {

void DrawGridLattice(const State& st, int resolution, const ExtentsRecord& window, Colour colour) {
  modGraphicsOutput::SetDrawStyle(st, platform::kSolid);
  const double w = window.east - window.west, h = window.north - window.south;
  if (resolution == 0 || w == 0.0 || h == 0.0) return;
  const double longer = std::max(w, h);
  const double d = longer / resolution;
  // The shorter side's cells; never more than the longer side's (a window that is no number
  // has none).
  const auto cells = [&](double side) {
    if (side == longer) return resolution;
    const double n = vb::RoundHalfEven(side * resolution / longer);
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, -1.0, std::fabs(static_cast<double>(resolution)))) : -1;
  };
  ExtentsRecord view;
  modZoom::GetViewWindow(st, view);
  for (int k = 0; k <= cells(h); ++k) {
    const double y = window.south + k * d;
    if (view.south < y && y < view.north) modGraphicsOutput::DrawLine(st, window.east, y, window.west, y, colour);
  }
  for (int k = 0; k <= cells(w); ++k) {
    const double x = window.west + k * d;
    if (view.west < x && x < view.east) modGraphicsOutput::DrawLine(st, x, window.south, x, window.north, colour);
  }
}

}  // namespace korvane::modGridOutput
