/*
 * Edits, measures and hit-tests rings whose last node repeats the first. Functions that change
 * nodes finish by recomputing ring.area from the coordinates; the appender leaves this to its
 * destructor, so the area is out of date while one is at work. The measures read the nodes afresh
 * and do not rely on the stored area.
 */
#include "geometry/modGeometryPolygon.h"

#include <cmath>
#include <cstddef>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryDiscretize.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryIntersections.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::RoundToCoordFormat;

std::size_t At(int i) { return static_cast<std::size_t>(i); }


void CheckNode(const PolygonRecord& ring, int node) {
  vb::CheckIndex(node, static_cast<std::size_t>(HeldNodes(ring)));
}

double Length(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Puts (x, y) in at index j; the nodes from j on move up by one and are rounded.
void InsertAt(const CommonState& st, PolygonRecord& ring, int j, double x, double y) {
  // Grown first, then shifted from the top down, so that no node is overwritten before it is
  // copied. The new position is stored as passed; the callers round it.
  const int n = HeldNodes(ring);
  ResizeNodes(ring, n + 1);
  for (int i = n; i > j; --i) {
    ring.x[At(i)] = RoundToCoordFormat(st, ring.x[At(i - 1)]);
    ring.y[At(i)] = RoundToCoordFormat(st, ring.y[At(i - 1)]);
  }
  ring.x[At(j)] = x;
  ring.y[At(j)] = y;
  ring.area = CalcPolygonArea(ring);
}

}  // namespace

void AddPolygonNode(const CommonState& st, PolygonRecord& ring, double x, double y) {
  // The temporary appender dies at the end of this statement, and its destructor updates the area.
  PolygonNodeAppender(st, ring).Add(x, y);
}

PolygonNodeAppender::~PolygonNodeAppender() { ring_.area = CalcPolygonArea(ring_); }

void PolygonNodeAppender::Add(double x, double y) {
  const int n = HeldNodes(ring_);
  ResizeNodes(ring_, n + 1);
  ring_.x[At(n)] = RoundToCoordFormat(st_, x);
  ring_.y[At(n)] = RoundToCoordFormat(st_, y);
}

void PolygonNodeAppender::AddRounded(double x, double y) {
  const int n = HeldNodes(ring_);
  ResizeNodes(ring_, n + 1);
  ring_.x[At(n)] = x;
  ring_.y[At(n)] = y;
}

void PolygonNodeAppender::Reserve(int nodes) {
  if (nodes <= 0) return;
  ring_.x.reserve(static_cast<std::size_t>(nodes));
  ring_.y.reserve(static_cast<std::size_t>(nodes));
}

// Does not test whether the ring is closed already, so call it once, after the last corner.
void PolygonNodeAppender::Close() {
  if (HeldNodes(ring_) > 0) Add(ring_.x[0], ring_.y[0]);
}

// Moves this node alone; unlike MovePolygonNode it does not carry the other end of a closed ring
// along.
void PolygonNodeAppender::Move(int node, double x, double y) {
  CheckNode(ring_, node);
  ring_.x[At(node)] = RoundToCoordFormat(st_, x);
  ring_.y[At(node)] = RoundToCoordFormat(st_, y);
}

void MovePolygonNode(const CommonState& st, PolygonRecord& ring, int node, double x, double y,
                     bool isOpen) {
  CheckNode(ring, node);
  const double rx = RoundToCoordFormat(st, x);
  const double ry = RoundToCoordFormat(st, y);
  const int last = HeldNodes(ring) - 1;
  ring.x[At(node)] = rx;
  ring.y[At(node)] = ry;
  if (!isOpen) {
    // The first and last node are one corner and must move together: of 5 nodes, 0 pairs with 4
    // and 4 with 0, while 2 has no twin.
    const int twin = node == 0 ? last : node == last ? 0 : -1;
    if (twin >= 0) {
      ring.x[At(twin)] = rx;
      ring.y[At(twin)] = ry;
    }
  }
  ring.area = CalcPolygonArea(ring);
}

bool InsertPolygonNode(const CommonState& st, PolygonRecord& ring, int afterIndex, double x,
                       double y) {
  const int n = HeldNodes(ring);
  // The closing node is the same corner as node 0, so edge 0 is meant; the n - 1 edges are
  // numbered 0 to n - 2.
  if (afterIndex == n - 1) afterIndex = 0;
  vb::CheckIndex(afterIndex, n >= 2 ? static_cast<std::size_t>(n - 1) : 0);
  CheckNode(ring, afterIndex + 1);

  // (0, 0) asks for the middle of the edge, without the distance test below.
  if (x == 0.0 && y == 0.0) {
    const double bx = RoundToCoordFormat(st, ring.x[At(afterIndex + 1)]);
    const double by = RoundToCoordFormat(st, ring.y[At(afterIndex + 1)]);
    InsertAt(st, ring, afterIndex + 1,
             RoundToCoordFormat(st, (ring.x[At(afterIndex)] + bx) / 2.0),
             RoundToCoordFormat(st, (ring.y[At(afterIndex)] + by) / 2.0));
    return true;
  }
  // Back from the requested edge towards edge 0: the first edge whose detour through the
  // point stays within 10 % of its length takes it.
  for (int e = afterIndex; e >= 0; --e) {
    const double ax = RoundToCoordFormat(st, ring.x[At(e)]);
    const double ay = RoundToCoordFormat(st, ring.y[At(e)]);
    const double bx = RoundToCoordFormat(st, ring.x[At(e + 1)]);
    const double by = RoundToCoordFormat(st, ring.y[At(e + 1)]);
    // For an edge of length 100, a point 20 off its middle makes a detour of about 107.7 and is
    // taken; 25 off makes about 111.8 and is refused.
    if (Length(x, y, ax, ay) + Length(x, y, bx, by) <= 1.1 * Length(ax, ay, bx, by)) {
      InsertAt(st, ring, e + 1, RoundToCoordFormat(st, x), RoundToCoordFormat(st, y));
      return true;
    }
  }
  return false;
}

void DeletePolygonNode(PolygonRecord& ring, int node) {
  const int n = HeldNodes(ring);
  // Four nodes are a closed triangle, which is never reduced further.
  if (n <= 4 || node >= n || node < 0) return;
  for (int k = node; k <= n - 2; ++k) {
    ring.x[At(k)] = ring.x[At(k + 1)];
    ring.y[At(k)] = ring.y[At(k + 1)];
  }
  // Restores the closing pair after an end was removed. From A B C D A, deleting node 4 gives D B
  // C D and deleting node 0 gives B C D B: corner A is gone either way.
  if (node == n - 1) {
    ring.x[0] = ring.x[At(n - 2)];
    ring.y[0] = ring.y[At(n - 2)];
  } else if (node == 0) {
    ring.x[At(n - 2)] = ring.x[0];
    ring.y[At(n - 2)] = ring.y[0];
  }
  ResizeNodes(ring, n - 1);
  ring.area = CalcPolygonArea(ring);
}

void GetPolygonNode(const PolygonRecord& ring, int node, double& x, double& y) {
  CheckNode(ring, node);
  x = ring.x[At(node)];
  y = ring.y[At(node)];
}

void DiscretizePolygon(const CommonState& st, PolygonRecord& ring) {
  if (DiscretizeNodeList(st, ring.x, ring.y, ring.nNodes)) ring.area = CalcPolygonArea(ring);
}

double CalcPolygonPerimeter(const PolygonRecord& ring) {
  double sum = 0.0;
  for (int i = 0; i + 1 < HeldNodes(ring); ++i)
    sum += Length(ring.x[At(i)], ring.y[At(i)], ring.x[At(i + 1)], ring.y[At(i + 1)]);
  return sum;
}

namespace {
// Twice the signed area, the closing edge taken back to node 0.
double ShoelaceSum(const PolygonRecord& ring) {
  const int n = HeldNodes(ring);
  if (n < 2) return 0.0;
  double s = 0.0;
  for (int i = 0; i <= n - 2; ++i) {
    // The last edge wraps to node 0, so the closing node's own coordinates are not read.
    // Counter-clockwise gives a positive sum: the unit square from (0, 0) gives 2, hence area 1.
    const int j = (i + 1) % (n - 1);
    s += ring.x[At(i)] * ring.y[At(j)] - ring.x[At(j)] * ring.y[At(i)];
  }
  return s;
}
}  // namespace

double CalcPolygonArea(const PolygonRecord& ring) { return std::fabs(ShoelaceSum(ring)) / 2.0; }

bool IsPolygonClockwise(const PolygonRecord& ring) { return ShoelaceSum(ring) / 2.0 < 0.0; }

void CalcPolygonCentroid(const PolygonRecord& ring, double& xc, double& yc) {
  // A ring without area has no centroid here and yields (0, 0), which also avoids dividing by
  // zero.
  const double A = CalcPolygonArea(ring);
  if (A == 0.0) {
    xc = 0.0;
    yc = 0.0;
    return;
  }
  const int n = HeldNodes(ring);
  double sx = 0.0, sy = 0.0;
  auto add = [&](int i, int j) {
    const double c = ring.x[At(i)] * ring.y[At(j)] - ring.x[At(j)] * ring.y[At(i)];
    sx += c * (ring.x[At(i)] + ring.x[At(j)]);
    sy += c * (ring.y[At(i)] + ring.y[At(j)]);
  };
  // Traversed counter-clockwise.
  if (IsPolygonClockwise(ring)) {
    // A is unsigned, so the cross products must add up positive; a clockwise ring is therefore
    // walked backwards.
    for (int i = n - 1; i >= 1; --i) add(i, i - 1);
  } else {
    for (int i = 0; i <= n - 2; ++i) add(i, i + 1);
  }
  xc = sx / 6.0 / A;
  yc = sy / 6.0 / A;
}

void CalcPolygonEvenlySpacedPoints(const PolygonRecord& ring, int count,
                                   std::vector<PointRecord>& points) {
  if (count < 1) return;
  const double s = CalcPolygonPerimeter(ring) / count;
  points.assign(At(count + 1), PointRecord{});
  double c = 0.0;
  double q = 0.0;
  int k = 0;
  for (int i = 0; i + 1 < HeldNodes(ring); ++i) {
    const double ax = ring.x[At(i)], ay = ring.y[At(i)];
    const double bx = ring.x[At(i + 1)], by = ring.y[At(i + 1)];
    const double L = Length(ax, ay, bx, by);
    // c is the length walked before this edge, q the distance of the next point. The strict test
    // puts a point due at an edge's end on the next edge, and edges of no length never reach the
    // division. A square of side 10 with count 4 fills slots 0 to 3 with its corners; slot 4 keeps
    // its default.
    while (c + L > q) {
      if (k > count) return;  // no slot left: end with the points so far
      points[At(k)].x = ax + (bx - ax) * (q - c) / L;
      points[At(k)].y = ay + (by - ay) * (q - c) / L;
      q += s;
      ++k;
    }
    c += L;
  }
}

bool HitTestPolygon(const PolygonRecord& ring, double x, double y, double tol, int& nodeIndex,
                    bool nodesOnly) {
  nodeIndex = -1;
  bool result = false;
  for (int i = 0; i + 1 < HeldNodes(ring); ++i) {
    const double nx = ring.x[At(i)], ny = ring.y[At(i)];
    if (Length(x, y, nx, ny) < tol) {
      nodeIndex = i;
      return true;
    }
    // An edge hit does not end the search, because a later node within tol takes precedence. True
    // with nodeIndex -1 therefore means that only an edge was hit. The closing node is reported as
    // node 0.
    if (!nodesOnly && PointNearSegment(x, y, nx, ny, ring.x[At(i + 1)], ring.y[At(i + 1)], tol)) {
      nodeIndex = -1;
      result = true;
    }
  }
  return result;
}

void GetPolygonExtents(const PolygonRecord& ring, ExtentsRecord& rect) { GetNodeExtents(ring, rect); }

bool PolygonInExtents(const PolygonRecord& ring, const ExtentsRecord& rect) {
  // One node strictly inside is enough; edges that merely pass through the rectangle do not count.
  for (int i = 0; i < HeldNodes(ring); ++i) {
    const double x = ring.x[At(i)], y = ring.y[At(i)];
    if (rect.west < x && x < rect.east && rect.south < y && y < rect.north) return true;
  }
  return false;
}

bool PolygonInSelectionWindow(const GeometryState& st, const PolygonRecord& ring,
                              const ExtentsRecord& rect, int typeId, bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  return PolygonInExtents(ring, rect);
}

}  // namespace korvane::modGeometry
