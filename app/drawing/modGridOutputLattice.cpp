// The lattice of the contouring grid on the map. It lies beneath what the map holds before it
// (the raster, the DEM and the basemaps of the kept background): its lines show between their
// lines and cut none of them into dashes; the elements are drawn over it.
#include <algorithm>
#include <cmath>

#include "common/modGraphicsOutput.h"
#include "drawing/modGridOutputPlots.h"
#include "platform/picture.h"
#include "platform/vbruntime.h"

namespace korvane::modGridOutput {

namespace {

// Lattice lines closer than this on the picture merge into a solid fill that hides the
// basemaps and images beneath.
constexpr double kMinLatticeGapPixels = 3.0;

// Every how many lines one is drawn so that drawn lines lie at least the gap apart, for lines
// spacing world units apart on a picture of pixelsPerUnit.
int LatticeStride(double spacing, double pixelsPerUnit, int cells) {
  const double pixels = std::fabs(spacing * pixelsPerUnit);
  if (!std::isfinite(pixels)) return 1;
  if (pixels >= kMinLatticeGapPixels) return 1;
  const double stride = std::ceil(kMinLatticeGapPixels / pixels);
  return stride > cells ? std::max(cells, 1) : static_cast<int>(stride);
}

// Line k of 0..cells is drawn at the stride, with both edges of the window; a line closer than
// the stride to the far edge gives way to the edge.
bool DrawnAtStride(int k, int cells, int stride) {
  if (k == 0 || k == cells) return true;
  return k % stride == 0 && cells - k >= stride;
}

}  // namespace

void DrawGridLattice(const ModelState& st, int resolution, const ExtentsRecord& window, Colour colour) {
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
  // Zoomed out, only as many lines as stay apart on the picture.
  double pixelsAcross = 0.0, pixelsUp = 0.0;
  if (const platform::Picture* picture = modGraphicsOutput::CurrentPicture(st)) {
    const platform::PictureScale scale = picture->Scale();
    if (scale.width != 0.0) pixelsAcross = picture->PixelWidth() / scale.width;
    if (scale.height != 0.0) pixelsUp = picture->PixelHeight() / scale.height;
  }
  const ExtentsRecord& view = st.view.ViewWindow;
  const int rows = cells(h), columns = cells(w);
  const int rowStride = pixelsUp != 0.0 ? LatticeStride(d, pixelsUp, rows) : 1;
  const int columnStride = pixelsAcross != 0.0 ? LatticeStride(d, pixelsAcross, columns) : 1;
  for (int k = 0; k <= rows; ++k) {
    const double y = window.south + k * d;
    if (DrawnAtStride(k, rows, rowStride) && view.south < y && y < view.north)
      modGraphicsOutput::DrawLineBeneath(st, window.east, y, window.west, y, colour);
  }
  for (int k = 0; k <= columns; ++k) {
    const double x = window.west + k * d;
    if (DrawnAtStride(k, columns, columnStride) && view.west < x && x < view.east)
      modGraphicsOutput::DrawLineBeneath(st, x, window.south, x, window.north, colour);
  }
}

}  // namespace korvane::modGridOutput
