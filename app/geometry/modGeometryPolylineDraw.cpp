// Drawing of the polyline family: segments with their decorations, edit view and label.
#include <cmath>
#include <cstddef>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryPolyline.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Ticks and barbs of the segment from (x1, y1) to (x2, y2), to the left of the direction of
// travel; S is the symbol size.
void DecorateSegment(const GeometryState& st, double x1, double y1, double x2, double y2,
                     int decoration, double S, Colour colour) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double L = std::sqrt(dx * dx + dy * dy);
  // Unit direction and the unit normal on its left; a segment without length points east.
  const double ux = L > 0.0 ? dx / L : 1.0, uy = L > 0.0 ? dy / L : 0.0;
  const double nx = -uy, ny = ux;
  if (decoration == kTicks) {
    const double mx = (x1 + x2) * 0.5, my = (y1 + y2) * 0.5;
    modGraphicsOutput::DrawLine(st, mx, my, mx + 2.0 * S * nx, my + 2.0 * S * ny, colour);
  } else if (decoration == kBarbs && S > 0.0) {
    // One barb every 2 S, the last at the end node; the count rounds halves to even.
    const double c = vb::RoundHalfEven(L / (2.0 * S));
    if (!std::isfinite(c)) return;
    for (double j = 1.0; j <= c; j += 1.0) {
      const double px = x1 + j / c * dx, py = y1 + j / c * dy;
      modGraphicsOutput::DrawLine(st, px, py, px + S * (1.5 * nx - ux), py + S * (1.5 * ny - uy),
                                  colour);
    }
  }
}

}  // namespace

void PlotPolyline(const GeometryState& st, const PolylineRecord& line, Colour colour,
                  int decoration, bool disabled, bool thick, bool otherLayer) {
  using namespace modGraphicsOutput;
  bool fill = false;
  if (!ApplyLayerAndDisabledStyle(st, colour, fill, disabled, otherLayer)) return;
  if (!disabled) SetDrawStyle(st, platform::kSolid);
  if (thick) SetDrawWidth(st, 2);
  const int n = HeldNodes(line);
  for (int i = 0; i + 1 < n; ++i)
    DrawLine(st, line.x[At(i)], line.y[At(i)], line.x[At(i + 1)], line.y[At(i + 1)], colour);
  if (decoration == kTicks || decoration == kBarbs) {
    for (int i = 0; i + 1 < n; ++i)
      DecorateSegment(st, line.x[At(i)], line.y[At(i)], line.x[At(i + 1)], line.y[At(i + 1)],
                      decoration, st.view.SymbolSize, colour);
  }
  if (thick) SetDrawWidth(st, 1);
  // The next caller draws solid unless it sets a style itself.
  SetDrawStyle(st, platform::kSolid);
}

void PlotPolylineNodes(const GeometryState& st, const PolylineRecord& line, double markerSize,
                       int selectedNode, bool disabled) {
  PlotPolyline(st, line, kEditColour, kNoDecoration, disabled, true, false);
  const int n = HeldNodes(line);
  for (int i = 0; i < n; ++i) PlotNodeMark(st, line.x[At(i)], line.y[At(i)], markerSize);
  if (selectedNode >= 0 && selectedNode < n)
    PlotSelectedNodeRings(st, line.x[At(selectedNode)], line.y[At(selectedNode)], markerSize);
}

void PlotPolylineLabel(const GeometryState& st, const PolylineRecord& line,
                       const std::string& text) {
  const int n = HeldNodes(line);
  if (n < 1) return;
  const int a = (n - 1) / 2, b = n / 2;
  modGraphicsOutput::DrawText(st, static_cast<float>((line.x[At(a)] + line.x[At(b)]) / 2.0),
                              static_cast<float>((line.y[At(a)] + line.y[At(b)]) / 2.0), text, 8,
                              st.colours.LabelColor, modGraphicsOutput::kEndsAtPoint);
}

}  // namespace korvane::modGeometry
