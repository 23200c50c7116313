// The intersection of two rings. Both boundaries are cut where they cross or touch, so that
// every piece of edge lies wholly inside, outside or on the other ring; the pieces that bound
// the common area are chained into rings. Works for concave rings and for rings that share
// edges or corners.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "geometry/modGeometryPolygonTransforms.h"

namespace korvane::modGeometry {

namespace {

using Point = std::pair<double, double>;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

bool Near(const Point& p, const Point& q) {
  return std::hypot(p.first - q.first, p.second - q.second) < kNodeTolerance;
}

double SignedArea(const std::vector<Point>& pts) {
  double s = 0.0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Point& p = pts[i];
    const Point& q = pts[(i + 1) % pts.size()];
    s += p.first * q.second - q.first * p.second;
  }
  return s / 2.0;
}

// The distinct corners of a ring, counter-clockwise, corner 0 kept first.
std::vector<Point> Corners(const PolygonRecord& ring) {
  const int n = HeldNodes(ring);
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    const Point p{ring.x[At(i)], ring.y[At(i)]};
    if (pts.empty() || pts.back() != p) pts.push_back(p);
  }
  while (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
  if (SignedArea(pts) < 0.0) std::reverse(pts.begin() + 1, pts.end());
  return pts;
}

PolygonRecord Closed(const std::vector<Point>& pts) {
  PolygonRecord ring;
  for (const Point& p : pts) {
    ring.x.push_back(p.first);
    ring.y.push_back(p.second);
  }
  if (!pts.empty()) {
    ring.x.push_back(pts.front().first);
    ring.y.push_back(pts.front().second);
  }
  ring.nNodes = static_cast<std::int32_t>(ring.x.size());
  return ring;
}

// A piece of an edge of ring `ring` (0 for a, 1 for b), from `from` to `to`.
struct Piece {
  Point from, to;
  int ring = 0;
  int edge = 0;
};

// Where an edge is cut: the parameter along the edge and the point.
using Cuts = std::vector<std::vector<std::pair<double, Point>>>;

double ParameterOn(const Point& p, const Point& a, const Point& b) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  const double LL = vx * vx + vy * vy;
  return LL > 0.0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / LL : 0.0;
}

void AddCut(Cuts& cuts, int edge, const Point& p, const Point& a, const Point& b) {
  cuts[At(edge)].emplace_back(ParameterOn(p, a, b), p);
}

// Cuts every edge of r where a corner of o lies on it.
void CutAtCornersOf(const std::vector<Point>& r, const std::vector<Point>& o, Cuts& cuts) {
  for (std::size_t i = 0; i < r.size(); ++i) {
    const Point& a = r[i];
    const Point& b = r[(i + 1) % r.size()];
    for (const Point& p : o)
      if (!Near(p, a) && !Near(p, b) &&
          DistanceToSegment(p.first, p.second, a.first, a.second, b.first, b.second) <
              kNodeTolerance)
        AddCut(cuts, static_cast<int>(i), p, a, b);
  }
}

std::vector<Piece> Pieces(const std::vector<Point>& r, Cuts& cuts, int ring) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < r.size(); ++i) {
    auto& c = cuts[i];
    std::sort(c.begin(), c.end());
    Point from = r[i];
    const Point end = r[(i + 1) % r.size()];
    for (const auto& [t, p] : c) {
      if (p == from || p == end) continue;
      pieces.push_back({from, p, ring, static_cast<int>(i)});
      from = p;
    }
    pieces.push_back({from, end, ring, static_cast<int>(i)});
  }
  return pieces;
}

// Chains the pieces into closed rings. Where several pieces leave one point (two parts of the
// common area touching there), the one turning most to the left keeps the current part apart.
std::vector<std::vector<Point>> Chain(const std::vector<Piece>& pieces) {
  std::multimap<Point, std::size_t> leaving;
  for (std::size_t i = 0; i < pieces.size(); ++i) leaving.emplace(pieces[i].from, i);
  std::vector<bool> used(pieces.size(), false);
  std::vector<std::vector<Point>> rings;
  for (std::size_t start = 0; start < pieces.size(); ++start) {
    if (used[start]) continue;
    std::vector<std::size_t> chain{start};
    used[start] = true;
    bool closed = false;
    while (true) {
      const Piece& cur = pieces[chain.back()];
      if (cur.to == pieces[start].from) {
        closed = true;
        break;
      }
      const double dx = cur.to.first - cur.from.first, dy = cur.to.second - cur.from.second;
      std::size_t best = pieces.size();
      double bestTurn = -10.0;
      const auto [lo, hi] = leaving.equal_range(cur.to);
      for (auto it = lo; it != hi; ++it) {
        if (used[it->second]) continue;
        const Piece& next = pieces[it->second];
        const double ex = next.to.first - next.from.first, ey = next.to.second - next.from.second;
        const double turn = std::atan2(dx * ey - dy * ex, dx * ex + dy * ey);
        if (turn > bestTurn) {
          bestTurn = turn;
          best = it->second;
        }
      }
      if (best == pieces.size()) break;  // an open chain bounds no area
      used[best] = true;
      chain.push_back(best);
    }
    if (!closed) continue;
    // A point inside one edge of a ring, between two of its pieces, is no corner.
    std::vector<Point> pts;
    for (std::size_t k = 0; k < chain.size(); ++k) {
      const Piece& in = pieces[chain[(k + chain.size() - 1) % chain.size()]];
      const Piece& out = pieces[chain[k]];
      if (chain.size() > 1 && in.ring == out.ring && in.edge == out.edge) continue;
      pts.push_back(out.from);
    }
    if (pts.size() >= 3) rings.push_back(std::move(pts));
  }
  return rings;
}

}  // namespace

bool IntersectPolygons(const CommonState& st, const PolygonRecord& a, const PolygonRecord& b,
                       PolygonRecord& c) {
  c = PolygonRecord{};
  const std::vector<Point> ra = Corners(a);
  std::vector<Point> rb = Corners(b);
  if (ra.size() < 3 || rb.size() < 3) return false;
  // A corner of b that is a corner of a takes a's coordinates, so that shared edges match.
  for (Point& p : rb)
    for (const Point& q : ra)
      if (Near(p, q)) p = q;
  rb.erase(std::unique(rb.begin(), rb.end()), rb.end());
  while (rb.size() > 1 && rb.back() == rb.front()) rb.pop_back();
  if (rb.size() < 3) return false;

  Cuts cutsA(ra.size()), cutsB(rb.size());
  CutAtCornersOf(ra, rb, cutsA);
  CutAtCornersOf(rb, ra, cutsB);
  for (std::size_t i = 0; i < ra.size(); ++i) {
    const Point& p = ra[i];
    const Point& q = ra[(i + 1) % ra.size()];
    for (std::size_t k = 0; k < rb.size(); ++k) {
      const Point& r = rb[k];
      const Point& s = rb[(k + 1) % rb.size()];
      if (!SegmentsCross(p.first, p.second, q.first, q.second, r.first, r.second, s.first,
                         s.second))
        continue;
      Point x;
      IntersectLines(st, p.first, p.second, q.first, q.second, r.first, r.second, s.first,
                     s.second, x.first, x.second);
      // A crossing at a corner was cut there already.
      if (Near(x, p) || Near(x, q) || Near(x, r) || Near(x, s)) continue;
      AddCut(cutsA, static_cast<int>(i), x, p, q);
      AddCut(cutsB, static_cast<int>(k), x, r, s);
    }
  }
  const std::vector<Piece> piecesA = Pieces(ra, cutsA, 0);
  const std::vector<Piece> piecesB = Pieces(rb, cutsB, 1);

  // Both rings run counter-clockwise: an edge piece they share in one direction has the common
  // area on its left and bounds it; one they share in opposite directions separates them.
  std::set<std::pair<Point, Point>> ofB;
  for (const Piece& p : piecesB) ofB.insert({p.from, p.to});
  const PolygonRecord ringA = Closed(ra), ringB = Closed(rb);
  auto midpointInside = [](const Piece& p, const PolygonRecord& other) {
    return PointInPolygon(other, (p.from.first + p.to.first) / 2.0,
                          (p.from.second + p.to.second) / 2.0);
  };
  std::vector<Piece> bounding;
  for (const Piece& p : piecesA) {
    if (ofB.count({p.from, p.to})) {
      bounding.push_back(p);
    } else if (!ofB.count({p.to, p.from}) && midpointInside(p, ringB)) {
      bounding.push_back(p);
    }
  }
  std::set<std::pair<Point, Point>> ofA;
  for (const Piece& p : piecesA) ofA.insert({p.from, p.to});
  for (const Piece& p : piecesB)
    if (!ofA.count({p.from, p.to}) && !ofA.count({p.to, p.from}) && midpointInside(p, ringA))
      bounding.push_back(p);

  const std::vector<std::vector<Point>> rings = Chain(bounding);
  const std::vector<Point>* largest = nullptr;
  double largestArea = 0.0;
  for (const auto& ring : rings) {
    const double area = SignedArea(ring);
    if (area > largestArea) {
      largestArea = area;
      largest = &ring;
    }
  }
  if (largest != nullptr) {
    std::vector<Point> pts = *largest;
    const auto first = std::find(pts.begin(), pts.end(), ra.front());
    if (first != pts.end()) std::rotate(pts.begin(), first, pts.end());
    std::reverse(pts.begin() + 1, pts.end());  // clockwise from the same node
    for (const Point& p : pts) AddPolygonNode(st, c, p.first, p.second);
    AddPolygonNode(st, c, pts.front().first, pts.front().second);
    RemoveDuplicatePolygonNodes(c);
  }
  return CalcPolygonArea(c) > 0.0 && c.nNodes >= 4;
}

}  // namespace korvane::modGeometry
