/*
 * Edits, draws, picks and measures circles held as a centre and a radius. The node numbers 0 and 1
 * mean the same in the move, read, highlight and hit-test operations, so a node reported by a pick
 * can be handed straight to the others. Drawing goes through a sampled ring and the polygon
 * routine, while picking and measuring use the exact circle. Single picks and window selection
 * both pass the pick filter before any geometry is tested.
 */
#include "geometry/modGeometryCircle.h"

#include <cmath>

#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryPolygon.h"

namespace korvane::modGeometry {

namespace {
// Steps of 7.2 degrees put the middle of each chord about 0.2 % of the radius inside the true rim,
// for instance 0.2 at radius 100.
constexpr int kRingSteps = 50;
}

void MoveCircleNode(const CommonState& st, CircleRecord& circle, int node, double x, double y) {
  using modCommonFunctions::RoundToCoordFormat;
  if (node == 0) {
    circle.x = RoundToCoordFormat(st, x);
    circle.y = RoundToCoordFormat(st, y);
  } else if (node == 1) {
    // Only the distance counts, not the direction: with the centre at (10, 10), the point (13, 14)
    // gives radius 5, and the rim node then sits at (15, 10).
    circle.r = RoundToCoordFormat(st, PointDistance(circle.x, circle.y, x, y));
  }
}

void GetCircleNode(const CircleRecord& circle, int node, double& x, double& y) {
  if (node == 0) {
    x = circle.x;
  } else if (node == 1) {
    x = circle.x + circle.r;
  }
  y = circle.y;
}

void PlotCircle(const GeometryState& st, const CircleRecord& circle, Colour colour, int fillStyle,
                bool fill, bool disabled, bool thick, bool otherLayer, bool editing) {
  // Must come before the editing marks, which are drawn here and not by PlotPolygon; otherwise a
  // hidden circle would still show its nodes.
  if (otherLayer && !st.colours.OtherLayerVisible) return;
  const PolygonRecord ring = SampledRing(kRingSteps, [&](double a, double& x, double& y) {
    x = circle.x + circle.r * std::sin(a);
    y = circle.y + circle.r * std::cos(a);
  });
  PlotPolygon(st, ring, colour, fillStyle, fill, disabled, thick, otherLayer);
  if (editing)
    PlotEditingMarks(st, {{circle.x, circle.y}, {circle.x + circle.r, circle.y}},
                     0.6666 * st.view.SymbolSize);
}

void PlotCircleNodes(const GeometryState& st, const CircleRecord& circle, double markerSize,
                     int selectedNode, bool editing) {
  using modGraphicsOutput::DrawCircle;
  const Colour c = st.colours.HighlightColor;
  const double rimX = circle.x + circle.r;
  // The outline goes first so that the radius line and the handles are painted over it.
  PlotCircle(st, circle, kEditColour, -1, false, false, true, false, editing);
  modGraphicsOutput::DrawLine(st, circle.x, circle.y, rimX, circle.y, c);
  DrawCircle(st, circle.x, circle.y, markerSize, c);
  DrawCircle(st, rimX, circle.y, markerSize, c);
  if (selectedNode == 0) DrawCircle(st, circle.x, circle.y, st.view.PickTolerance, c);
  if (selectedNode == 1) DrawCircle(st, rimX, circle.y, st.view.PickTolerance, c);
}

void PlotCircleLabel(const GeometryState& st, const CircleRecord& circle, const std::string& text) {
  modGraphicsOutput::DrawText(st, static_cast<float>(circle.x), static_cast<float>(circle.y),
                              text, 8, st.colours.LabelColor, modGraphicsOutput::kCentred);
}

// The order decides overlaps: on a circle smaller than tol the centre wins. With centre (0, 0),
// radius 10 and tol 2, (9, 0) picks node 1, (0, 9) picks the rim as node -1, and (0, 5) misses
// because the interior is not pickable.
bool HitTestCircle(const GeometryState& st, PickReceiver* picks, const CircleRecord& circle,
                   double x, double y, double tol, int typeId, int index, bool snapSearch,
                   bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  const double d0 = PointDistance(circle.x, circle.y, x, y);
  if (d0 < tol) {
    ReportPick(picks, typeId, index, 0, -1, snapSearch);
    return true;
  }
  if (PointDistance(circle.x + circle.r, circle.y, x, y) < tol) {
    ReportPick(picks, typeId, index, 1, -1, snapSearch);
    return true;
  }
  if (!snapSearch && circle.r - tol < d0 && d0 < circle.r + tol) {
    ReportPick(picks, typeId, index, -1, -1, snapSearch);
    return true;
  }
  return false;
}

void GetCircleExtents(const CircleRecord& circle, ExtentsRecord& rect) {
  rect.north = circle.y + circle.r;
  rect.east = circle.x + circle.r;
  rect.west = circle.x - circle.r;
  rect.south = circle.y - circle.r;
}

double CalcCircleArea(const CircleRecord& circle) { return circle.r * kPi * circle.r; }

double CalcCircleCircumference(const CircleRecord& circle) { return circle.r * kTwoPi; }

// Tests the bounding square, so a circle just off a corner counts: for a rectangle from 0 to 10
// both ways, centre (11, 11) and radius 1.2 pass although the corner is 1.41 away.
bool CircleInExtents(const CircleRecord& circle, const ExtentsRecord& rect) {
  return IsInsideGrownExtents(rect, circle.x, circle.y, circle.r);
}

bool CircleInSelectionWindow(const GeometryState& st, const CircleRecord& circle,
                             const ExtentsRecord& rect, int typeId, bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  return CircleInExtents(circle, rect);
}

bool PointInCircle(const CircleRecord& circle, double x, double y) {
  return PointDistance(circle.x, circle.y, x, y) <= circle.r;
}

}  // namespace korvane::modGeometry
