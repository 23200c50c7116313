/*
 * Keeps bounding rectangles and answers questions about them. A rectangle is reset to reversed
 * infinite sides and then grown by points, circles or other rectangles, so growing needs no
 * special first step. Functions that compute widths or draw check for the empty state first,
 * because arithmetic on infinite sides gives no usable numbers.
 */
#include "geometry/modGeometryExtents.h"

#include <cmath>
#include <limits>

#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"

namespace korvane::modGeometry {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

void ResetExtents(ExtentsRecord& rect) {
  // Reversed infinities lose against any finite coordinate, so the first point replaces all four
  // sides.
  rect.north = -kInfinity;
  rect.east = -kInfinity;
  rect.west = kInfinity;
  rect.south = kInfinity;
}

bool IsEmptyExtents(const ExtentsRecord& rect) {
  // The negated comparisons also make a rectangle with a NaN side empty. A single point, with west
  // equal to east, is not empty.
  return !(rect.west <= rect.east) || !(rect.south <= rect.north);
}

void ExtendExtentsByPoint(ExtentsRecord& rect, double x, double y) {
  // These tests are independent, without else, because the first point after a reset has to set
  // both west and east.
  if (x < rect.west) rect.west = x;
  if (x > rect.east) rect.east = x;
  if (y < rect.south) rect.south = y;
  if (y > rect.north) rect.north = y;
}

bool ExtentsOverlap(const ExtentsRecord& a, const ExtentsRecord& b, double margin) {
  if (IsEmptyExtents(a) || IsEmptyExtents(b)) return false;
  const double w = std::fabs(b.east - b.west);
  const double h = std::fabs(b.north - b.south);
  // With b from 0 to 10 in x and a margin of 0.1, b reaches from -1 to 11, so an a that starts at
  // 11 still meets it.
  return b.west - margin * w <= a.east && b.east + margin * w >= a.west &&
         b.south - margin * h <= a.north && b.north + margin * h >= a.south;
}

bool IsInsideExtents(const ExtentsRecord& rect, double x, double y) {
  return rect.west <= x && x <= rect.east && rect.south <= y && y <= rect.north;
}

bool IsInsideGrownExtents(const ExtentsRecord& rect, double x, double y, double margin) {
  // Unlike IsInsideExtents this excludes the border, even with margin 0.
  return rect.east + margin > x && rect.west - margin < x && rect.north + margin > y &&
         rect.south - margin < y;
}

void MakeSquareExtents(ExtentsRecord& square, const ExtentsRecord& rect) {
  if (IsEmptyExtents(rect)) {
    square = rect;
    return;
  }
  // Working in a copy lets square and rect be the same record, since the sides of rect are still
  // read below.
  ExtentsRecord result = rect;
  const double w = rect.east - rect.west;
  const double h = rect.north - rect.south;
  if (w < h) {
    // For x from 0 to 4 and y from 0 to 10, h = 10 and the x centre is 2, so west becomes -3 and
    // east 7.
    result.west = (rect.east + rect.west) / 2.0 - h / 2.0;
    result.east = result.west + h;
  } else {
    result.south = (rect.north + rect.south) / 2.0 - w / 2.0;
    result.north = result.south + w;
  }
  square = result;
}

void PlotExtents(const GeometryState& st, const ExtentsRecord& rect, Colour colour) {
  if (IsEmptyExtents(rect)) return;
  using modGraphicsOutput::DrawLine;
  DrawLine(st, rect.west, rect.south, rect.west, rect.north, colour);
  DrawLine(st, rect.west, rect.north, rect.east, rect.north, colour);
  DrawLine(st, rect.east, rect.north, rect.east, rect.south, colour);
  DrawLine(st, rect.east, rect.south, rect.west, rect.south, colour);
}

void MergeExtents(ExtentsRecord& rect, const ExtentsRecord& other) {
  using modCommonFunctions::MaxOf;
  using modCommonFunctions::MinOf;
  // No check for empty is needed: the infinite sides of an empty other change nothing, and an
  // empty rect takes over the sides of other.
  rect.west = MinOf(rect.west, other.west);
  rect.east = MaxOf(rect.east, other.east);
  rect.south = MinOf(rect.south, other.south);
  rect.north = MaxOf(rect.north, other.north);
}

void ExtendExtentsByCircle(MapDataRecord& mapData, double x, double y, double r) {
  ExtentsRecord& e = mapData.Extents;
  // A circle at (10, 5) with r = 2 brings x from 8 to 12 and y from 3 to 7 into the extents.
  if (x + r > e.east) e.east = x + r;
  if (y + r > e.north) e.north = y + r;
  if (x - r < e.west) e.west = x - r;
  if (y - r < e.south) e.south = y - r;
}

}  // namespace korvane::modGeometry
