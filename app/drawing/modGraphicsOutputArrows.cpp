/*
 * Draws an arrow as a shaft with one of several heads. The corners of the head are computed from
 * the arrow's length and direction, then either joined by lines or gathered into a closed ring and
 * filled. Filled heads and dots go through the polygon and circle plotting of the geometry
 * modules.
 */
#include "drawing/modGraphicsOutputArrows.h"

#include <cmath>
#include <initializer_list>

#include "drawing/modGraphicsOutput.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryPolygon.h"

namespace korvane::modGraphicsOutput {

namespace {

struct Point {
  double x = 0.0, y = 0.0;
};

// A ring through the points, closed on the first.
PolygonRecord Ring(std::initializer_list<Point> points) {
  PolygonRecord ring;
  for (const Point& p : points) {
    ring.x.push_back(p.x);
    ring.y.push_back(p.y);
  }
  // The first point is repeated at the end and counted as a node, so a triangle has 4 nodes. The
  // list must hold at least one point.
  ring.x.push_back(points.begin()->x);
  ring.y.push_back(points.begin()->y);
  ring.nNodes = static_cast<int>(ring.x.size());
  return ring;
}

void FillRing(const State& st, const PolygonRecord& ring, Colour colour) {
  modGeometry::PlotPolygon(st, ring, colour, -1, true, false, false, false);
}

void FillCircle(const State& st, Point centre, double radius, Colour colour) {
  modGeometry::PlotCircle(st, CircleRecord{centre.x, centre.y, radius}, colour, -1, true, false, false, false);
}

}  // namespace

void DrawArrow(const State& st, double x1, double y1, double x2, double y2, double headAngle, Colour colour,
               int style) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  // The unit vector from the tip back to the tail; none for an arrow without length.
  const double bx = length > 0.0 ? (x1 - x2) / length : 0.0;
  // For an arrow without length the direction is 0, so the head's corners all fall on the tip and
  // no division by zero occurs.
  const double by = length > 0.0 ? (y1 - y2) / length : 0.0;
  const double c = std::cos(headAngle), s = std::sin(headAngle);
  const Point tip{x2, y2};
  // The corners are the backward direction turned by the head angle to either side. From (0, 0) to
  // (10, 0) with 30 degrees, a is about (7.4, 1.5), b about (7.4, -1.5) and the notch (8, 0). The
  // angle is in radians, as cos and sin take it.
  const Point a{x2 + 0.3 * length * (bx * c + by * s), y2 + 0.3 * length * (by * c - bx * s)};
  const Point b{x2 + 0.3 * length * (bx * c - by * s), y2 + 0.3 * length * (by * c + bx * s)};
  const Point notch{x2 + 0.2 * length * bx, y2 + 0.2 * length * by};

  // The shaft comes first so that a filled head lies over it.
  DrawLine(st, x1, y1, x2, y2, colour);
  switch (style) {
    case kArrowOpenHead:
      DrawLine(st, tip.x, tip.y, b.x, b.y, colour);
      DrawLine(st, tip.x, tip.y, a.x, a.y, colour);
      DrawLine(st, a.x, a.y, b.x, b.y, colour);
      break;
    case kArrowFilledHead:
      FillRing(st, Ring({tip, a, b}), colour);
      break;
    case kArrowNotchedHead:
      // The order matters: going from a to b by way of the notch is what cuts into the back of the
      // head.
      FillRing(st, Ring({tip, a, notch, b}), colour);
      break;
    case kArrowDotAtTip:
      FillCircle(st, tip, st.view.SymbolSize, colour);
      break;
    case kArrowNotchedAndTail:
      FillRing(st, Ring({tip, a, notch, b}), colour);
      FillCircle(st, {x1, y1}, st.view.SymbolSize / 2.0, colour);
      break;
    default:
      break;
  }
}

}  // namespace korvane::modGraphicsOutput
