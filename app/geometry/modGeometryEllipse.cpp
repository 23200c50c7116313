/*
 * Builds, edits, draws, hit-tests and measures ellipses stored as a centre, two semi-axes and an
 * angle. Creation goes through the nodes in the order 0, 1, 2, and later edits reuse the same node
 * moves. The tests turn a world point into offsets along and across the a axis, while drawing
 * samples the outline into a polygon ring. Extents and window selection use just the centre and a,
 * so they depend on a being the larger semi-axis.
 */
#include "geometry/modGeometryEllipse.h"

#include <cmath>

#include "drawing/modGraphicsOutput.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryPolygon.h"
#include "model/modCommonFunctions.h"
#include "model/modEditElements.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::MaxOf;
using modCommonFunctions::MinOf;
using modCommonFunctions::RoundToCoordFormat;

constexpr int kRingSteps = 50;

// Offsets of a point along the a axis (u) and across it (v).
void ToEllipseAxes(const EllipseRecord& e, double x, double y, double& u, double& v) {
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  u = (y - e.yc) * s + (x - e.xc) * c;
  v = (y - e.yc) * c - (x - e.xc) * s;
}

}  // namespace

// Node 0 must come first: its unit axes replace any old b, which would otherwise hold a up in the
// node 1 step. With b = 1, a point 10 away gives a = 10 and b = 5, and a point closer than 1 gives
// a = 1 and b = 0.5.
void AddEllipseNode(const State& st, EllipseRecord& ellipse, int node, double x, double y) {
  if (node == 0) {
    ellipse.xc = RoundToCoordFormat(st, x);
    ellipse.yc = RoundToCoordFormat(st, y);
    ellipse.angle = 0.0;
    ellipse.a = ellipse.b = 1.0;
  } else if (node == 1) {
    MoveEllipseNode(st, ellipse, 1, x, y);
    ellipse.b = RoundToCoordFormat(st, ellipse.a / 2.0);
  } else {
    MoveEllipseNode(st, ellipse, node, x, y);
  }
}

void MoveEllipseNode(const State& st, EllipseRecord& ellipse, int node, double x, double y) {
  if (node == 0) {
    ellipse.xc = RoundToCoordFormat(st, x);
    ellipse.yc = RoundToCoordFormat(st, y);
  } else if (node == 1) {
    const double d = PointDistance(ellipse.xc, ellipse.yc, x, y);
    // Taking the larger of d and b keeps a >= b when node 1 is dragged close to the centre.
    ellipse.a = RoundToCoordFormat(st, MaxOf(d, ellipse.b));
    // The full-quadrant direction, so that node 1 follows a point on either side of the centre.
    if (d > 0.0)
      ellipse.angle = RoundToCoordFormat(st, modCommonFunctions::ArcTan2(x - ellipse.xc, y - ellipse.yc));
  } else if (node == 2) {
    const double a = ellipse.a;
    double u = 0.0, v = 0.0;
    ToEllipseAxes(ellipse, x, y, u, v);
    // Limiting u to the range -a to a keeps a * a - u * u from going negative under the square
    // root below.
    u = MaxOf(MinOf(u, a), -a);
    v = MaxOf(MinOf(v, a), -a);
    const double d = PointDistance(ellipse.xc, ellipse.yc, x, y);
    // Solves u^2/a^2 + v^2/b^2 = 1 for b. With a = 5, u = 3 and v = 2, b = sqrt(4 * 25 / 16) =
    // 2.5. A point farther than a from the centre would need b > a, and one at an end of the a
    // axis would divide by zero, so both give a circle. Otherwise u^2 + v^2 <= a^2, which keeps b
    // <= a.
    if (a * a - u * u == 0.0 || u == a || d > a)
      ellipse.b = RoundToCoordFormat(st, a);
    else
      ellipse.b = RoundToCoordFormat(st, std::sqrt(v * v * a * a / (a * a - u * u)));
  }
}

// Node 2 lies a quarter turn counter-clockwise from node 1: at angle 0 they are (xc, yc + b) and
// (xc + a, yc).
void GetEllipseNode(const EllipseRecord& ellipse, int node, double& x, double& y) {
  const double c = std::cos(ellipse.angle), s = std::sin(ellipse.angle);
  if (node == 0) {
    x = ellipse.xc;
    y = ellipse.yc;
  } else if (node == 1) {
    x = ellipse.xc + ellipse.a * c;
    y = ellipse.yc + ellipse.a * s;
  } else {
    x = ellipse.xc - ellipse.b * s;
    y = ellipse.yc + ellipse.b * c;
  }
}

PolygonRecord EllipseRing(const EllipseRecord& ellipse) {
  // With phi = pi - angle, t = 0 gives the end of the b axis opposite node 2 and t = pi / 2 the
  // end of the a axis opposite node 1, so growing t runs clockwise.
  const double phi = kPi - ellipse.angle;
  const double cp = std::cos(phi), sp = std::sin(phi);
  return SampledRing(kRingSteps, [&](double t, double& x, double& y) {
    const double sint = std::sin(t), cost = std::cos(t);
    x = ellipse.xc + ellipse.a * sint * cp + ellipse.b * cost * sp;
    y = ellipse.yc + ellipse.b * cost * cp - ellipse.a * sint * sp;
  });
}

void PlotEllipse(const State& st, const EllipseRecord& ellipse, Colour colour, int fillStyle,
                 bool fill, bool disabled, bool thick, bool otherLayer) {
  // A hidden other layer returns before the node marks as well as the outline.
  if (otherLayer && !st.colours.OtherLayerVisible) return;
  PlotPolygon(st, EllipseRing(ellipse), colour, fillStyle, fill, disabled, thick, otherLayer);
  PointRecord nodes[3];
  for (int node = 0; node < 3; ++node) GetEllipseNode(ellipse, node, nodes[node].x, nodes[node].y);
  PlotEditingMarks(st, {nodes[0], nodes[1], nodes[2]}, 0.6666 * st.view.SymbolSize);
}

void PlotEllipseNodes(const State& st, const EllipseRecord& ellipse, double markerSize,
                      int selectedNode) {
  const Colour c = st.colours.HighlightColor;
  // Passing otherLayer as false keeps the layer switch from hiding the ellipse being edited.
  PlotEllipse(st, ellipse, kEditColour, -1, false, false, true, false);
  double nodeX[3], nodeY[3];
  for (int node = 0; node < 3; ++node) {
    GetEllipseNode(ellipse, node, nodeX[node], nodeY[node]);
    modGraphicsOutput::DrawCircle(st, nodeX[node], nodeY[node], markerSize, c);
  }
  modGraphicsOutput::DrawLine(st, nodeX[0], nodeY[0], nodeX[1], nodeY[1], c);
  // The range check also guards the array index; a value such as -1 means no ring.
  if (selectedNode >= 0 && selectedNode <= 2)
    modGraphicsOutput::DrawCircle(st, nodeX[selectedNode], nodeY[selectedNode],
                                  st.view.PickTolerance, c);
}

void PlotEllipseLabel(const State& st, const EllipseRecord& ellipse, const std::string& text) {
  modGraphicsOutput::DrawText(st, static_cast<float>(ellipse.xc), static_cast<float>(ellipse.yc),
                              text, 8, st.colours.LabelColor, modGraphicsOutput::kCentred);
}

bool HitTestEllipse(const State& st, const EllipseRecord& ellipse, double x, double y, double tol,
                    int typeId, int index, bool snapSearch, bool disabled) {
  if (!modEditElements::IsPickable(st, typeId, disabled)) return false;
  // The first node within tol wins, so on a small ellipse the axis ends are picked ahead of the
  // centre.
  for (int node : {1, 2, 0}) {
    double nx = 0.0, ny = 0.0;
    GetEllipseNode(ellipse, node, nx, ny);
    if (PointDistance(nx, ny, x, y) < tol) {
      ReportPick(st, typeId, index, node, -1, snapSearch);
      return true;
    }
  }
  if (!snapSearch && ellipse.a > 0.0 && ellipse.b > 0.0) {
    double u = 0.0, v = 0.0;
    ToEllipseAxes(ellipse, x, y, u, v);
    // level is 1 on the outline, and a band around 1 counts as a hit. With a = 10, b = 5 and tol =
    // 1 the band is 0.8 to 1.2, which reaches from about 4.47 to 5.48 along the b axis and from
    // 8.94 to 10.95 along the a axis.
    const double level = u * u / (ellipse.a * ellipse.a) + v * v / (ellipse.b * ellipse.b);
    if (std::fabs(level - 1.0) < tol / ellipse.b) {
      ReportPick(st, typeId, index, -1, -1, snapSearch);
      return true;
    }
  }
  return false;
}

bool PointInEllipse(const EllipseRecord& ellipse, double x, double y) {
  double u = 0.0, v = 0.0;
  ToEllipseAxes(ellipse, x, y, u, v);
  // A zero axis gives 0/0 or u/0, which no comparison takes as inside.
  return u * u / (ellipse.a * ellipse.a) + v * v / (ellipse.b * ellipse.b) <= 1.0;
}

double CalcEllipseArea(const EllipseRecord& ellipse) { return kPi * ellipse.a * ellipse.b; }

double CalcEllipsePerimeter(const EllipseRecord& ellipse) {
  // Exact for a circle: a = b = 3 gives pi * sqrt(36) = 6 pi. It runs high for flat shapes, with
  // 4.44 a at b = 0 where the outline measures 4 a.
  return kPi * std::sqrt(2.0 * (ellipse.a * ellipse.a + ellipse.b * ellipse.b));
}

void GetEllipseExtents(const EllipseRecord& ellipse, ExtentsRecord& rect) {
  // Since a >= b, this square holds the ellipse at any angle without a trigonometric call, but it
  // is not the tightest fit.
  rect.north = ellipse.yc + ellipse.a;
  rect.south = ellipse.yc - ellipse.a;
  rect.east = ellipse.xc + ellipse.a;
  rect.west = ellipse.xc - ellipse.a;
}

bool EllipseInExtents(const EllipseRecord& ellipse, const ExtentsRecord& rect) {
  // Compares the bounding square of GetEllipseExtents with rect, so an ellipse partly in the
  // window counts, while a square that just touches it does not.
  return IsInsideGrownExtents(rect, ellipse.xc, ellipse.yc, ellipse.a);
}

bool EllipseInSelectionWindow(const State& st, const EllipseRecord& ellipse,
                              const ExtentsRecord& rect, int typeId, bool disabled) {
  if (!modEditElements::IsPickable(st, typeId, disabled)) return false;
  return EllipseInExtents(ellipse, rect);
}

}  // namespace korvane::modGeometry
