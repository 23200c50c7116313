#include "geometry/modGeometryPoint.h"

#include <utility>
#include <vector>

#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryPolygon.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

void MovePointNode(const CommonState& st, PointRecord& point, double x, double y) {
  point.x = modCommonFunctions::RoundToCoordFormat(st, x);
  point.y = modCommonFunctions::RoundToCoordFormat(st, y);
}

void GetPointNode(const PointRecord& point, double& x, double& y) {
  x = point.x;
  y = point.y;
}

void GetPointExtents(const PointRecord& point, ExtentsRecord& rect) {
  ResetExtents(rect);
  rect.east = rect.west = point.x;
  rect.north = rect.south = point.y;
}

bool PointInExtents(const PointRecord& point, const ExtentsRecord& rect) {
  return rect.west < point.x && point.x < rect.east && rect.south < point.y &&
         point.y < rect.north;
}

bool PointInSelectionWindow(const GeometryState& st, const PointRecord& point,
                            const ExtentsRecord& rect, int typeId, bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  return PointInExtents(point, rect);
}

bool HitTestPoint(const GeometryState& st, PickReceiver* picks, const PointRecord& point, double x,
                  double y, double tol, int typeId, int index, bool snapSearch, bool disabled,
                  bool pickFlag) {
  if (!IsPickable(st, typeId, disabled)) return false;
  if (!(PointDistance(point.x, point.y, x, y) < tol)) return false;
  if (pickFlag)
    ReportPick(picks, typeId, index, -1, 0, snapSearch);
  else
    ReportPick(picks, typeId, index, 0, -1, snapSearch);
  return true;
}

namespace {

// A closed ring of the corners, the first repeated at the end; not rounded.
PolygonRecord Shape(std::initializer_list<std::pair<double, double>> corners) {
  PolygonRecord ring;
  for (auto [x, y] : corners) {
    ring.x.push_back(x);
    ring.y.push_back(y);
  }
  ring.x.push_back(ring.x.front());
  ring.y.push_back(ring.y.front());
  ring.nNodes = static_cast<int>(ring.x.size());
  return ring;
}

PolygonRecord Diamond(double x, double y, double s) {
  return Shape({{x - 0.7 * s, y}, {x, y - 0.7 * s}, {x + 0.7 * s, y}, {x, y + 0.7 * s}});
}

void Plus(const GeometryState& st, double x, double y, double h, Colour colour) {
  modGraphicsOutput::DrawLine(st, x + h, y, x - h, y, colour);
  modGraphicsOutput::DrawLine(st, x, y + h, x, y - h, colour);
}

void FilledShape(const GeometryState& st, const PolygonRecord& ring, Colour colour) {
  PlotPolygon(st, ring, colour, -1, true, false, false, false);
}

// The flag of symbol 10 in the box of a glyph: fractions of the width (rightwards) and height
// (downwards) of the letter "H" from the box's top-left corner. A pole with its foot just below
// the point and a waving cloth at its top, as one outline.
constexpr std::pair<double, double> kFlagOutline[] = {
    {0.12, 0.88}, {0.12, 0.04}, {0.32, 0.04}, {0.32, 0.10}, {0.62, 0.00}, {0.92, 0.16},
    {1.25, 0.06}, {1.25, 0.48}, {0.92, 0.58}, {0.62, 0.42}, {0.32, 0.52}, {0.32, 0.88}};

// Symbol 10 is a glyph of the letter's size: the flag's box lies a fifth of a letter width left
// of the point and 0.7 of a letter height above it. Like text it always goes to the map
// picture, is solid whatever the line style and leaves the font size at 14.
void PlotFlagSymbol(const GeometryState& st, double x, double y, Colour colour) {
  platform::Picture* map = modGraphicsOutput::MapPicture(st);
  if (map == nullptr) return;
  map->SetForeColour(colour);
  map->SetFontSize(9);
  const double w = map->TextWidth("H");
  const double h = map->TextHeight("H");
  const double left = x - 0.2 * w;
  const double top = y - 0.7 * h;  // the height is negative on a north-up picture
  // A glyph far outside the picture shows nothing; its pixels need not fit an integer.
  double px = 0.0, py = 0.0;
  modGraphicsOutput::WorldToPixel(x, y, px, py, *map);
  const double margin = 1000.0;
  if (px > -margin && px < map->PixelWidth() + margin && py > -margin &&
      py < map->PixelHeight() + margin) {
    std::vector<platform::PixelPoint> points;
    for (auto [fx, fy] : kFlagOutline) {
      modGraphicsOutput::WorldToPixel(left + fx * w, top + fy * h, px, py, *map);
      points.push_back({vb::CLng(px), vb::CLng(py)});
    }
    map->FillPolygon(points, modGraphicsOutput::CreateFillBrush(st, -1, colour));
  }
  map->SetFontSize(14);
}

}  // namespace

void PlotPointSymbol(const GeometryState& st, const PointRecord& point, Colour colour, int symbol,
                     double size, bool disabled, bool otherLayer) {
  using modGraphicsOutput::DrawCircle;
  using modGraphicsOutput::DrawLine;
  bool fill = false;
  if (!ApplyLayerAndDisabledStyle(st, colour, fill, false, otherLayer)) return;
  SetDisabledStyle(st, disabled);
  const double x = point.x, y = point.y, s = size;
  switch (symbol) {
    case 1:
      Plus(st, x, y, s, colour);
      break;
    case 2:
      DrawCircle(st, x, y, s, colour);
      break;
    case 3:
      DrawLine(st, x + 1.2 * s, y + 1.2 * s, x - 1.2 * s, y - 1.2 * s, colour);
      DrawLine(st, x - 1.2 * s, y + 1.2 * s, x + 1.2 * s, y - 1.2 * s, colour);
      DrawCircle(st, x, y, 1.4 * s, colour);
      break;
    case 4:
      DrawCircle(st, x, y, 0.5 * s, colour);
      DrawCircle(st, x, y, 0.25 * s, colour);
      break;
    case 5:
      DrawLine(st, x + 2 * s, y + 2 * s, x - 2 * s, y - 2 * s, colour);
      DrawCircle(st, x, y, s, colour);
      break;
    case 6:
      FilledShape(st,
                  Shape({{x - 0.7 * s, y - 0.7 * s}, {x + 0.7 * s, y - 0.7 * s},
                         {x + 0.7 * s, y + 0.7 * s}, {x - 0.7 * s, y + 0.7 * s}}),
                  colour);
      break;
    case 7: {
      // A target in fixed colours whatever the element's colour: red, orange, yellow, green,
      // blue from the inside out.
      const struct {
        double radius;
        Colour colour;
      } rings[] = {{0.2, 0xFF}, {0.4, 0x2C8FFE}, {0.6, 0x16F0F5}, {0.8, 0xFF00}, {1.0, 0xFF0000}};
      for (const auto& ring : rings) DrawCircle(st, x, y, ring.radius * s, ring.colour);
      break;
    }
    case 8:
      Plus(st, x, y, s, colour);
      DrawCircle(st, x, y, s, colour);
      break;
    case 9:
      DrawCircle(st, x, y, 0.5 * s, colour);
      DrawLine(st, x + s, y, x + 0.5 * s, y, colour);
      DrawLine(st, x - s, y, x - 0.5 * s, y, colour);
      DrawLine(st, x, y + s, x, y + 0.5 * s, colour);
      DrawLine(st, x, y - s, x, y - 0.5 * s, colour);
      break;
    case 10:
      PlotFlagSymbol(st, x, y, colour);
      break;
    case 11:
      FilledShape(st, Diamond(x, y, s), colour);
      break;
    case 12: {
      // The outline keeps the line style of a disabled element.
      const PolygonRecord ring = Diamond(x, y, s);
      for (int i = 0; i + 1 < ring.nNodes; ++i)
        DrawLine(st, ring.x[static_cast<std::size_t>(i)], ring.y[static_cast<std::size_t>(i)],
                 ring.x[static_cast<std::size_t>(i) + 1], ring.y[static_cast<std::size_t>(i) + 1],
                 colour);
      break;
    }
    case 13:
      Plus(st, x, y, 1.2 * s, colour);
      DrawCircle(st, x, y, 1.2 * s, colour);
      break;
    case 21:
      FilledShape(st,
                  Shape({{x - 0.7 * s, y + 0.45 * s}, {x + 0.7 * s, y + 0.45 * s},
                         {x, y - 0.95 * s}}),
                  colour);
      break;
    default:
      break;
  }
  modGraphicsOutput::SetDrawStyle(st, platform::kSolid);
}

void PlotPointNodes(const GeometryState& st, const PointRecord& point, double markerSize) {
  using modGraphicsOutput::DrawCircle;
  modGraphicsOutput::SetDrawWidth(st, 2);
  DrawCircle(st, point.x, point.y, 2.0 * markerSize / 3.0, kEditColour);
  modGraphicsOutput::SetDrawWidth(st, 1);
  DrawCircle(st, point.x, point.y, markerSize, st.colours.HighlightColor);
  DrawCircle(st, point.x, point.y, st.view.PickTolerance, st.colours.HighlightColor);
}

void PlotPointLabel(const GeometryState& st, const PointRecord& point, const std::string& text) {
  modGraphicsOutput::DrawText(st, static_cast<float>(point.x),
                              static_cast<float>(point.y - 0.9 * st.view.SymbolSize), text, 8,
                              st.colours.LabelColor, modGraphicsOutput::kCentred);
}

}  // namespace korvane::modGeometry
