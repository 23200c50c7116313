// Drawing of the polygon family: outline, fill, edit view and label.
#include <exception>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryPolygon.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

// Draws a ring from its stored world coordinates. PlotPolygon carries the main path: it tries
// FillPolygonRegion on the map picture and falls back to drawing the edges when there is no
// picture or the fill fails. PlotPolygonNodes reuses that outline with filling off and puts its
// marks on top. Draw style and width are state shared with other drawing, so PlotPolygon ends with
// a solid style and, after a thick outline, width 1.
std::size_t At(int i) { return static_cast<std::size_t>(i); }


}  // namespace

void PlotPolygon(const GeometryState& st, const PolygonRecord& ring, Colour colour, int fillStyle,
                 bool fill, bool disabled, bool thick, bool otherLayer) {
  using namespace modGraphicsOutput;
  if (!ApplyLayerAndDisabledStyle(st, colour, fill, disabled, otherLayer)) return;
  if (!disabled && fill) {
    SetDrawStyle(st, platform::kSolid);
    bool filled = false;
    if (auto* map = MapPicture(st)) {
      try {
        filled = FillPolygonRegion(st, *map, ring, fillStyle, colour);
      } catch (const std::exception&) {
        filled = false;  // drawing goes on with the outline
      }
    }
    if (filled) {
      SetDrawStyle(st, platform::kSolid);
      return;
    }
  }
  // A disabled ring skips this, so its edges keep the style in force after
  // ApplyLayerAndDisabledStyle.
  if (!disabled && !fill) SetDrawStyle(st, platform::kSolid);
  if (thick) SetDrawWidth(st, 2);
  const int n = HeldNodes(ring);
  // The closing node repeats node 0, so a square with 5 stored nodes gives 4 lines, the last one
  // closing it.
  for (int i = 0; i + 1 < n; ++i)
    DrawLine(st, ring.x[At(i)], ring.y[At(i)], ring.x[At(i + 1)], ring.y[At(i + 1)], colour);
  if (thick) SetDrawWidth(st, 1);
  SetDrawStyle(st, platform::kSolid);
}

bool FillPolygonRegion(const GeometryState& st, platform::Picture& picture,
                       const PolygonRecord& ring, int fillStyle, Colour colour) {
  const int n = HeldNodes(ring);
  // A triangle stores 4 nodes and is the smallest ring that passes.
  if (n <= 3) return false;
  // Device points of the corners; the closing node is left out.
  std::vector<platform::PixelPoint> points;
  points.reserve(At(n - 1));
  for (int i = 0; i < n - 1; ++i) {
    double px = 0.0, py = 0.0;
    modGraphicsOutput::WorldToPixel(ring.x[At(i)], ring.y[At(i)], px, py, picture);
    points.push_back({vb::CLng(px), vb::CLng(py)});
  }
  const platform::FillBrush brush = modGraphicsOutput::CreateFillBrush(st, fillStyle, colour);
  return picture.FillPolygon(points, brush);
}

void PlotPolygonNodes(const GeometryState& st, const PolygonRecord& ring, double markerSize,
                      int selectedNode, bool disabled) {
  PlotPolygon(st, ring, kEditColour, -1, false, disabled, true, false);
  const int n = HeldNodes(ring);
  for (int i = 0; i < n; ++i) PlotNodeMark(st, ring.x[At(i)], ring.y[At(i)], markerSize);
  // An index such as -1 means no selection and must not reach the coordinate vectors.
  if (selectedNode >= 0 && selectedNode < n)
    PlotSelectedNodeRings(st, ring.x[At(selectedNode)], ring.y[At(selectedNode)], markerSize);
}

void PlotPolygonLabel(const GeometryState& st, const PolygonRecord& ring, const std::string& text) {
  double xc = 0.0, yc = 0.0;
  // For a concave ring this point can lie outside the outline.
  CalcPolygonCentroid(ring, xc, yc);
  modGraphicsOutput::DrawText(st, static_cast<float>(xc), static_cast<float>(yc), text, 8,
                              st.colours.LabelColor, modGraphicsOutput::kCentred);
}

}  // namespace korvane::modGeometry
