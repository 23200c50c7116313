/*
 * Edits, thins, measures and hit-tests open node lists. Edits that move, insert or delete nodes
 * pass their coordinates through SetRounded, while thinning copies them as they are. The
 * arc-length functions add up CalcPolylineSegmentLength from node 0, one turning a distance into a
 * point and the other a point into a distance. Picking and window selection first ask IsPickable
 * and look at the geometry after that.
 */
#include "geometry/modGeometryPolyline.h"

#include <cmath>
#include <cstddef>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryDiscretize.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygonTests.h"
#include "geometry/modGeometryPolygonTransforms.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::RoundToCoordFormat;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Checks against the held node count rather than the length of the coordinate vectors.
void CheckNode(const PolylineRecord& line, int node) {
  vb::CheckIndex(node, static_cast<std::size_t>(HeldNodes(line)));
}

void SetRounded(const CommonState& st, PolylineRecord& line, int i, double x, double y) {
  line.x[At(i)] = RoundToCoordFormat(st, x);
  line.y[At(i)] = RoundToCoordFormat(st, y);
}

}  // namespace

void AddPolylineNode(const CommonState& st, PolylineRecord& line, double x, double y) {
  const int n = HeldNodes(line);
  ResizeNodes(line, n + 1);
  SetRounded(st, line, n, x, y);
}

// Stores the values untouched, so the caller must have rounded them already.
void AddRoundedPolylineNode(PolylineRecord& line, double x, double y) {
  const int n = HeldNodes(line);
  ResizeNodes(line, n + 1);
  line.x[At(n)] = x;
  line.y[At(n)] = y;
}

void MovePolylineNode(const CommonState& st, PolylineRecord& line, int node, double x, double y) {
  CheckNode(line, node);
  SetRounded(st, line, node, x, y);
}

void InsertPolylineNode(const CommonState& st, PolylineRecord& line, int afterIndex, double x,
                        double y) {
  const int n = HeldNodes(line);
  if (afterIndex == -1) return;
  if (afterIndex == n - 1) afterIndex = n - 2;
  // Valid positions are the segment starts 0..n-2. With fewer than 2 nodes the permitted size is
  // 0, so no index passes, and the check comes before the line is resized.
  vb::CheckIndex(afterIndex, n >= 2 ? At(n - 1) : 0);
  ResizeNodes(line, n + 1);
  // Runs from the end downwards so that each node is copied before its place is overwritten.
  for (int j = n; j >= afterIndex + 1; --j) SetRounded(st, line, j, line.x[At(j - 1)], line.y[At(j - 1)]);
  const int k = afterIndex + 1;
  if (x == 0.0 && y == 0.0) {
    // After the shift, k - 1 and k + 1 are the ends of the old segment. Inserting into (0, 0)-(4,
    // 2) this way gives (2, 1).
    SetRounded(st, line, k, (line.x[At(k - 1)] + line.x[At(k + 1)]) / 2.0,
               (line.y[At(k - 1)] + line.y[At(k + 1)]) / 2.0);
  } else {
    SetRounded(st, line, k, x, y);
  }
}

void DeletePolylineNode(const CommonState& st, PolylineRecord& line, int node) {
  const int n = HeldNodes(line);
  if (n <= 2) return;
  if (node < 0) vb::Raise(vb::kSubscriptOutOfRange);
  // Runs upwards, reading each node before it is overwritten. For a node number of n - 1 or more
  // the loop does nothing and the resize drops the last node.
  for (int j = node; j <= n - 2; ++j) SetRounded(st, line, j, line.x[At(j + 1)], line.y[At(j + 1)]);
  ResizeNodes(line, n - 1);
}

void GetPolylineNode(const PolylineRecord& line, int node, double& x, double& y) {
  CheckNode(line, node);
  x = line.x[At(node)];
  y = line.y[At(node)];
}

void DiscretizePolyline(const CommonState& st, PolylineRecord& line) {
  DiscretizeNodeList(st, line.x, line.y, line.nNodes);
}

void SimplifyPolyline(PolylineRecord& result, const PolylineRecord& line,
                      const std::vector<bool>& keep, double tolerance, double& misfit) {
  const int n = HeldNodes(line);
  PolylineRecord out;
  if (n > 0) {
    std::vector<bool> flag(At(n), false);
    // Flags in keep are read for inner nodes only, so a line of 2 nodes works with an empty keep.
    // The ends are set here because DouglasPeucker does not mark them.
    for (int i = 1; i <= n - 2; ++i) {
      vb::CheckIndex(i, keep.size());
      flag[At(i)] = keep[At(i)];
    }
    flag[0] = true;
    flag[At(n - 1)] = true;
    DouglasPeucker(tolerance, line.x, line.y, flag, 0, n - 1);
    for (int i = 0; i < n; ++i)
      if (flag[At(i)]) {
        out.x.push_back(line.x[At(i)]);
        out.y.push_back(line.y[At(i)]);
      }
    out.nNodes = static_cast<std::int32_t>(out.x.size());
  }
  result = std::move(out);
  misfit = 0.0;
}

bool HitTestPolyline(const GeometryState& st, PickReceiver* picks, const PolylineRecord& line,
                     double x, double y, double tol, int typeId, int index, bool snapSearch,
                     bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  const int n = HeldNodes(line);
  bool hit = false;
  for (int i = 0; i < n; ++i) {
    const double nx = line.x[At(i)], ny = line.y[At(i)];
    // Nodes come before the segment that starts at them. A point close to node 2 can therefore be
    // reported first as a hit on segment 1-2 and then as node 2, which ends the search.
    if (std::hypot(x - nx, y - ny) < tol) {
      ReportPick(picks, typeId, index, i, -1, snapSearch);
      return true;
    }
    // The last node starts no segment, and a snap search accepts nodes only.
    if (i == n - 1 || snapSearch) continue;
    if (PointNearSegment(x, y, nx, ny, line.x[At(i + 1)], line.y[At(i + 1)], tol)) {
      ReportPick(picks, typeId, index, -1, -1, snapSearch);
      hit = true;
    }
  }
  return hit;
}

double CalcPolylineLength(const PolylineRecord& line) {
  double sum = 0.0;
  for (int i = 0; i + 1 < HeldNodes(line); ++i) sum += CalcPolylineSegmentLength(line, i);
  return sum;
}

double CalcPolylineSegmentLength(const PolylineRecord& line, int i) {
  // Both checks are needed: i = -1 passes the first, since i + 1 is 0, and fails the second.
  vb::CheckIndex(i + 1, static_cast<std::size_t>(HeldNodes(line)));
  vb::CheckIndex(i, static_cast<std::size_t>(HeldNodes(line)));
  const double dx = line.x[At(i + 1)] - line.x[At(i)];
  const double dy = line.y[At(i + 1)] - line.y[At(i)];
  return std::sqrt(dx * dx + dy * dy);
}

// Tests midpoints alone, so a line that cuts through the ring while all its segment midpoints lie
// outside gives false.
bool PolylineInPolygon(const PolylineRecord& line, const PolygonRecord& ring) {
  for (int i = 0; i + 1 < HeldNodes(line); ++i)
    if (PointInPolygon(ring, CalcSegmentMidX(line, i), CalcSegmentMidY(line, i))) return true;
  return false;
}

void GetPolylinePointAtDistance(const CommonState& st, const PolylineRecord& line, double d,
                                double& x, double& y) {
  const int n = HeldNodes(line);
  if (n < 2) {
    x = 0.0;
    y = 0.0;
    return;
  }
  if (d <= 0.0) {
    x = line.x[0];
    y = line.y[0];
    return;
  }
  double c = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double L = CalcPolylineSegmentLength(line, i);
    // c stays at or below d, so passing this test implies L > 0 and the division is sound. With
    // segments of 3 and 4 and d = 5, c is 3 and the point lies halfway along the second. A d equal
    // to the total length falls through to the last node.
    if (c + L > d) {
      x = RoundToCoordFormat(st, line.x[At(i)] + (line.x[At(i + 1)] - line.x[At(i)]) * (d - c) / L);
      y = RoundToCoordFormat(st, line.y[At(i)] + (line.y[At(i + 1)] - line.y[At(i)]) * (d - c) / L);
      return;
    }
    c += L;
  }
  x = RoundToCoordFormat(st, line.x[At(n - 1)]);
  y = RoundToCoordFormat(st, line.y[At(n - 1)]);
}

std::optional<double> GetDistanceAlongPolyline(const PolylineRecord& line, double x, double y) {
  double c = 0.0;
  for (int i = 0; i + 1 < HeldNodes(line); ++i) {
    const double L = CalcPolylineSegmentLength(line, i);
    const double a = std::hypot(x - line.x[At(i)], y - line.y[At(i)]);
    const double b = std::hypot(x - line.x[At(i + 1)], y - line.y[At(i + 1)]);
    // The allowance grows with the segment: for a length of 10, a point beside the middle matches
    // up to about 0.7 away. A segment of zero length matches nothing. The result adds the straight
    // distance a, not its projection onto the segment.
    if (a + b < 1.01 * L) return c + a;
    c += L;
  }
  return std::nullopt;
}

void GetPolylineExtents(const PolylineRecord& line, ExtentsRecord& rect) { GetNodeExtents(line, rect); }

// Compares rectangles, not segments: a window in the empty corner of a diagonal line's bounding
// rectangle counts as a match.
bool PolylineInExtents(const PolylineRecord& line, const ExtentsRecord& rect) {
  ExtentsRecord extents;
  GetPolylineExtents(line, extents);
  return ExtentsOverlap(rect, extents, 0.5);
}

bool PolylineInSelectionWindow(const GeometryState& st, const PolylineRecord& line,
                               const ExtentsRecord& rect, int typeId, bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  return PolylineInExtents(line, rect);
}

}  // namespace korvane::modGeometry
