/*
 * Builds, draws, picks and tests two-point segments whose x and y arrays hold endpoint 0 and
 * endpoint 1. Points enter through AddSegmentNode and MoveSegmentNode, which round them, and the
 * line-drawing routines do nothing until nDefined says both ends are placed. Drawing runs between
 * StartSegmentDrawing, which settles colour and pen, and EndSegmentDrawing, which resets the
 * shared pen for whoever draws next. Hit tests and window selection ask IsPickable first, then
 * work on the coordinates alone.
 */
#include "geometry/modGeometrySegment.h"

#include <cmath>

#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygonTests.h"

namespace korvane::modGeometry {

namespace {

bool IsEndpoint(int node) { return node == 0 || node == 1; }
std::size_t At(int node) { return static_cast<std::size_t>(node); }
bool IsDefined(const SegmentRecord& segment) { return segment.nDefined == 2.0; }

// The other-layer and disabled rules; false when nothing is to be drawn.
bool StartSegmentDrawing(const GeometryState& st, Colour& colour, bool disabled, bool thick,
                         bool otherLayer) {
  bool fill = false;
  // The colour goes in by reference because these rules may replace it, and the caller then draws
  // with the result; fill is passed along but not used afterwards.
  if (!ApplyLayerAndDisabledStyle(st, colour, fill, false, otherLayer)) return false;
  SetDisabledStyle(st, disabled);
  if (thick) modGraphicsOutput::SetDrawWidth(st, 2);
  return true;
}

void EndSegmentDrawing(const GeometryState& st) {
  modGraphicsOutput::SetDrawWidth(st, 1);
  modGraphicsOutput::SetDrawStyle(st, platform::kSolid);
}

void DrawSegmentLine(const GeometryState& st, const SegmentRecord& segment, Colour colour) {
  modGraphicsOutput::DrawLine(st, segment.x[0], segment.y[0], segment.x[1], segment.y[1], colour);
}

}  // namespace

// Endpoint 0 has to come first: node 1 sets nDefined to 2.0 without looking whether endpoint 0 was
// placed. Placing endpoint 0 again drops nDefined to 1.0, which hides the segment until endpoint 1
// is added anew.
void AddSegmentNode(const CommonState& st, SegmentRecord& segment, int node, double x, double y) {
  if (!IsEndpoint(node)) return;
  MoveSegmentNode(st, segment, node, x, y);
  segment.nDefined = node == 0 ? 1.0 : 2.0;
}

void MoveSegmentNode(const CommonState& st, SegmentRecord& segment, int node, double x, double y) {
  if (!IsEndpoint(node)) return;
  segment.x[At(node)] = modCommonFunctions::RoundToCoordFormat(st, x);
  segment.y[At(node)] = modCommonFunctions::RoundToCoordFormat(st, y);
}

// For a node other than 0 or 1, x and y keep the values the caller gave them.
void GetSegmentNode(const SegmentRecord& segment, int node, double& x, double& y) {
  if (!IsEndpoint(node)) return;
  x = segment.x[At(node)];
  y = segment.y[At(node)];
}

void PlotSegment(const GeometryState& st, const SegmentRecord& segment, Colour colour,
                 bool disabled, bool thick, bool otherLayer) {
  if (!IsDefined(segment)) return;
  if (!StartSegmentDrawing(st, colour, disabled, thick, otherLayer)) return;
  DrawSegmentLine(st, segment, colour);
  EndSegmentDrawing(st);
}

void PlotPlaneSource(const GeometryState& st, const SegmentRecord& segment, Colour colour,
                     bool disabled, bool thick, bool otherLayer) {
  if (!IsDefined(segment)) return;
  if (!StartSegmentDrawing(st, colour, disabled, thick, otherLayer)) return;
  // This early exit skips the end of the function, so it has to reset the pen itself.
  if (thick || disabled || otherLayer) {
    DrawSegmentLine(st, segment, colour);
    EndSegmentDrawing(st);
    return;
  }
  const double s = st.view.SymbolSize;
  for (int end = 0; end < 2; ++end)
    PlotPointSymbol(st, {segment.x[At(end)], segment.y[At(end)]}, colour, 7, 0.8 * s, false, false);
  DrawSegmentLine(st, segment, kRed);
  // Unit vector across the source.
  const double dx = segment.x[1] - segment.x[0];
  const double dy = segment.y[1] - segment.y[0];
  // A source with dy = 0 keeps the normal (0, 1), which avoids dividing by zero below and also
  // covers a source of zero length.
  double nx = 0.0, ny = 1.0;
  if (dy != 0.0) {
    // The vector (-cos t, sin t) is perpendicular to the source: dx = 3, dy = 4 gives (-0.8, 0.6),
    // and -0.8 * 3 + 0.6 * 4 = 0. Its sign does not matter, as each band is drawn on both sides.
    const double t = std::atan(dx / dy);
    nx = -std::cos(t);
    ny = std::sin(t);
  }
  const struct {
    double offset;
    Colour colour;
  } bands[] = {{0.2, 0x2C8FFE}, {0.4, 0x16F0F5}, {0.6, 0xFF00}, {0.8, 0xFF0000}};
  for (const auto& band : bands) {
    for (double k : {band.offset, -band.offset}) {
      const double ox = k * s * nx, oy = k * s * ny;
      modGraphicsOutput::DrawLine(st, segment.x[0] + ox, segment.y[0] + oy, segment.x[1] + ox,
                                  segment.y[1] + oy, band.colour);
    }
  }
  EndSegmentDrawing(st);
}

void PlotSegmentNodes(const GeometryState& st, const SegmentRecord& segment, double markerSize,
                      int selectedNode, bool disabled) {
  if (!IsDefined(segment)) return;
  // PlotSegment resets the pen after its line, so the circles below are not drawn thick or in the
  // disabled style.
  PlotSegment(st, segment, kEditColour, disabled, true, false);
  const Colour c = st.colours.HighlightColor;
  for (int end = 0; end < 2; ++end)
    modGraphicsOutput::DrawCircle(st, segment.x[At(end)], segment.y[At(end)], markerSize, c);
  if (IsEndpoint(selectedNode))
    modGraphicsOutput::DrawCircle(st, segment.x[At(selectedNode)], segment.y[At(selectedNode)],
                                  st.view.PickTolerance, c);
}

bool HitTestSegment(const GeometryState& st, PickReceiver* picks, const SegmentRecord& segment,
                    double x, double y, double tol, int typeId, int index, bool snapSearch,
                    bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  // The ends are tried before the line, so that a click near an end picks the node. Order decides,
  // not nearness: with ends (0, 0) and (6, 0) and tol 5, a click at (4, 0) reports endpoint 0.
  for (int end = 0; end < 2; ++end) {
    if (PointDistance(segment.x[At(end)], segment.y[At(end)], x, y) < tol) {
      ReportPick(picks, typeId, index, end, -1, snapSearch);
      return true;
    }
  }
  if (!snapSearch &&
      PointNearSegment(x, y, segment.x[0], segment.y[0], segment.x[1], segment.y[1], tol)) {
    ReportPick(picks, typeId, index, -1, -1, snapSearch);
    return true;
  }
  return false;
}

void PlotSegmentLabel(const GeometryState& st, const SegmentRecord& segment,
                      const std::string& text) {
  modGraphicsOutput::DrawText(st, static_cast<float>((segment.x[0] + segment.x[1]) / 2.0),
                              static_cast<float>((segment.y[0] + segment.y[1]) / 2.0), text, 8,
                              st.colours.LabelColor, modGraphicsOutput::kStartsAtPoint);
}

// Overwrites rect instead of widening it, and sorts the sides so that the direction in which the
// segment was drawn does not matter.
void GetSegmentExtents(const SegmentRecord& segment, ExtentsRecord& rect) {
  using modCommonFunctions::MaxOf;
  using modCommonFunctions::MinOf;
  rect.south = MinOf(segment.y[0], segment.y[1]);
  rect.north = MaxOf(segment.y[0], segment.y[1]);
  rect.west = MinOf(segment.x[0], segment.x[1]);
  rect.east = MaxOf(segment.x[0], segment.x[1]);
}

// Crossing is not enough: for a rectangle from 0 to 10 both ways, the segment from (-5, 5) to (15,
// 5) gives false.
bool SegmentInExtents(const SegmentRecord& segment, const ExtentsRecord& rect) {
  for (int end = 0; end < 2; ++end)
    if (PointInExtents({segment.x[At(end)], segment.y[At(end)]}, rect)) return true;
  return false;
}

bool SegmentInSelectionWindow(const GeometryState& st, const SegmentRecord& segment,
                              const ExtentsRecord& rect, int typeId, bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  return SegmentInExtents(segment, rect);
}

bool SegmentInPolygon(const SegmentRecord& segment, const PolygonRecord& ring) {
  return PointInPolygon(ring, (segment.x[0] + segment.x[1]) * 0.5,
                        (segment.y[0] + segment.y[1]) * 0.5);
}

}  // namespace korvane::modGeometry
