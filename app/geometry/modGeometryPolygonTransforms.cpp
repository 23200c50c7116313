/*
 * Derives new rings from existing ones and thins node lists. Offsetting and simplifying build a
 * separate record and move it into the result at the end, whereas reversal and duplicate removal
 * edit the ring in place. SimplifyPolygon hands the choice of nodes to DouglasPeucker, which sets
 * flags and leaves the coordinates alone. Rings are taken as closed, so n stored nodes mean n - 1
 * edges.
 */
#include "geometry/modGeometryPolygonTransforms.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

bool SameNode(const PolygonRecord& ring, int i, int j) {
  return ring.x[At(i)] == ring.x[At(j)] && ring.y[At(i)] == ring.y[At(j)];
}

}  // namespace

void ReversePolygonNodes(PolygonRecord& ring) {
  const int n = HeldNodes(ring);
  for (int k = 0; k <= (n - 1) / 2; ++k) {
    std::swap(ring.x[At(k)], ring.x[At(n - 1 - k)]);
    std::swap(ring.y[At(k)], ring.y[At(n - 1 - k)]);
  }
}

bool OffsetPolygon(const CommonState& st, const PolygonRecord& ring, PolygonRecord& result,
                   double d) {
  const int n = HeldNodes(ring);
  // The offset below goes to the left of each edge, which is the inner side of a counterclockwise
  // ring; a clockwise ring needs the opposite sign.
  const double s = IsPolygonClockwise(ring) ? -1.0 : 1.0;
  // The moved line of every edge of non-zero length.
  struct MovedEdge {
    bool valid = false;
    double ax = 0, ay = 0, bx = 0, by = 0;
  };
  std::vector<MovedEdge> edges(n > 1 ? At(n - 1) : 0);
  bool anyValid = false;
  for (int i = 0; i + 1 < n; ++i) {
    const double dx = ring.x[At(i + 1)] - ring.x[At(i)];
    const double dy = ring.y[At(i + 1)] - ring.y[At(i)];
    const double L = std::sqrt(dx * dx + dy * dy);
    // The slot stays invalid, so the corner search passes over this edge and nothing is divided by
    // zero.
    if (!(L > 0.0)) continue;
    const double h = s * d / L;
    // (-dy, dx) is the left normal. For a counterclockwise ring, the edge (0, 0)-(4, 0) with d = 1
    // has h = 0.25 and moves to (0, 1)-(4, 1).
    edges[At(i)] = {true, ring.x[At(i)] - dy * h, ring.y[At(i)] + dx * h,
                    ring.x[At(i + 1)] - dy * h, ring.y[At(i + 1)] + dx * h};
    anyValid = true;
  }
  // Starting from a copy means that a ring without any edge of non-zero length comes back with its
  // nodes unchanged.
  PolygonRecord out;
  out.x.assign(ring.x.begin(), ring.x.begin() + n);
  out.y.assign(ring.y.begin(), ring.y.begin() + n);
  out.nNodes = n;
  if (anyValid) {
    const int m = n - 1;  // edges, cyclically
    // Corner 0 asks for edge -1, and C++ gives a negative remainder there; adding m first turns -1
    // into 3 when m is 4. Both searches end because anyValid guarantees a usable edge.
    auto validAtOrBefore = [&](int e) {
      while (!edges[At(((e % m) + m) % m)].valid) --e;
      return ((e % m) + m) % m;
    };
    auto validAtOrAfter = [&](int e) {
      while (!edges[At(e % m)].valid) ++e;
      return e % m;
    };
    // Corner k lies between edge k-1 and edge k; node 0 and the closing node share corner 0.
    for (int k = 0; k < n; ++k) {
      const int corner = k == n - 1 ? 0 : k;
      const MovedEdge& in = edges[At(validAtOrBefore(corner - 1))];
      const MovedEdge& outgoing = edges[At(validAtOrAfter(corner))];
      const double cross = (in.bx - in.ax) * (outgoing.by - outgoing.ay) -
                           (in.by - in.ay) * (outgoing.bx - outgoing.ax);
      if (cross == 0.0) {
        // Edges along one line (a node inserted into an edge) meet nowhere: the corner is the
        // node moved with them.
        out.x[At(k)] = modCommonFunctions::RoundToCoordFormat(st, in.bx);
        out.y[At(k)] = modCommonFunctions::RoundToCoordFormat(st, in.by);
        continue;
      }
      IntersectLines(st, in.ax, in.ay, in.bx, in.by, outgoing.ax, outgoing.ay, outgoing.bx,
                     outgoing.by, out.x[At(k)], out.y[At(k)]);
    }
  }
  out.area = CalcPolygonArea(out);
  result = std::move(out);
  return true;
}

void RemoveDuplicatePolygonNodes(PolygonRecord& ring) {
  // The count is read afresh on each call because deletions shrink the ring while the loops run.
  const auto n = [&] { return HeldNodes(ring); };
  // Consecutive repeats.
  const int L1 = n() - 2;
  int i = 0;
  while (i <= L1 && n() > 4 && i + 1 < n()) {
    if (SameNode(ring, i + 1, i)) {
      DeletePolygonNode(ring, i + 1);
      // The step back cancels the increment below, so for i > 0 the same node is compared again
      // with its new neighbour.
      i = i > 0 ? i - 1 : 0;
    }
    if (i == n() - 2 || n() <= 4) break;
    ++i;
  }
  // Any repeats.
  const int L2 = n() - 1;
  i = 0;
  while (i <= L2 && n() > 4 && i < n()) {
    const int jEnd = n() - 1;
    int j = i + 1;
    while (j <= jEnd && j < n()) {
      if (SameNode(ring, j, i)) {
        // Equal neighbours mean that the ring goes out to j and straight back. Otherwise the
        // earlier occurrence goes; the nodes after a deleted one move down a place, which is why
        // the indices step back.
        if (SameNode(ring, PrevRingNode(ring, j), NextRingNode(ring, j))) {
          DeletePolygonNode(ring, j);  // the tip of a spike
        } else {
          DeletePolygonNode(ring, i);
          i = i > 0 ? i - 1 : 0;
        }
        j = j > 0 ? j - 1 : 0;
      }
      // Stopping at the last distinct corner keeps node 0 from being matched with the closing
      // node, which repeats it by design.
      if (j == n() - 2 || n() <= 4) break;
      ++j;
    }
    if (i == n() - 2 || n() <= 4) break;
    ++i;
  }
}

void SimplifyPolygon(const CommonState& st, PolygonRecord& result, const PolygonRecord& ring,
                     const std::vector<bool>& keep, double tolerance, double& misfit) {
  const int n = HeldNodes(ring);
  PolygonRecord out;
  if (n > 0) {
    vb::CheckIndex(n - 1, keep.size());
    std::vector<bool> flag(keep.begin(), keep.begin() + n);
    // Node 0 and the closing node coincide, so the first chord has no length and DistanceToSegment
    // measures from node 0: the first split falls at the node farthest from it. The marks go into
    // a copy, leaving the caller's keep as it was.
    DouglasPeucker(tolerance, ring.x, ring.y, flag, 0, n - 1);
    for (int i = 0; i < n; ++i)
      if (flag[At(i)]) AddPolygonNode(st, out, ring.x[At(i)], ring.y[At(i)]);
    AddPolygonNode(st, out, ring.x[0], ring.y[0]);
  }
  result = std::move(out);
  misfit = 0.0;
}

void DouglasPeucker(double tolerance, const std::vector<double>& x, const std::vector<double>& y,
                    std::vector<bool>& keep, int first, int last) {
  if (last <= first + 1) return;
  for (int i : {first, last}) {
    vb::CheckIndex(i, x.size());
    vb::CheckIndex(i, y.size());
    vb::CheckIndex(i, keep.size());
  }
  // The spans still to look at; each is decided on its own, so the order does not matter and a
  // long line cannot exhaust the call stack.
  std::vector<std::pair<int, int>> spans{{first, last}};
  while (!spans.empty()) {
    const auto [f, l] = spans.back();
    spans.pop_back();
    if (l <= f + 1) continue;
    double maxDist = 0.0;
    int maxIdx = 0;
    for (int i = f + 1; i <= l - 1; ++i) {
      const double dist =
          DistanceToSegment(x[At(i)], y[At(i)], x[At(f)], y[At(f)], x[At(l)], y[At(l)]);
      if (dist > maxDist) {
        maxDist = dist;
        maxIdx = i;
      }
    }
    // With tolerance 1, the nodes (0, 0), (1, 0), (2, 3), (3, 0), (4, 0) split at node 2, which is
    // 3 from the chord. Nodes 1 and 3 then lie about 0.83 from their new chords and stay unmarked.
    if (maxDist <= tolerance) continue;
    keep[At(maxIdx)] = true;
    spans.emplace_back(maxIdx, l);
    spans.emplace_back(f, maxIdx);
  }
}

}  // namespace korvane::modGeometry
