// The mesh-generation block: chains of boundary nodes from the domain and the elements, shared
// nodes merged, spacings averaged where chains meet, segments without repeats.
#include "meshes/modAEMMeshGeneration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modGraphicsOutput.h"
#include "common/modGraphicsOutputShapes.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "geometry/modGeometryPolygonTransforms.h"
#include "geometry/modGeometryPolyline.h"
#include "model/frmElemInhomConductivity.h"
#include "platform/vbruntime.h"

namespace korvane::modAEMMeshGeneration {

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kNear = 0.1;  // nodes closer than this in x and y are one node

// A Double in general number format: up to 15 significant digits, no trailing zeros.
std::string General(double value) {
  // to_chars ignores the locale, so the decimal separator is a point on every machine. It writes
  // no terminating zero, hence the string is built from the range. 12.5 gives "12.5" and 1e20
  // gives "1e+20".
  char buffer[40];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

// Appends chains to the request and nodes to the newest chain. Add has to come before any call
// that places nodes, because Node writes to Chains.back(). The builder keeps references only, so
// the state, the settings and the request must outlive it.
class ChainBuilder {
 public:
  ChainBuilder(const ModelState& st, const MeshGenerationSettings& g, MeshGenerationRequest& r)
      : st_(st), g_(g), r_(r), domain_(g.Boundary) {}

  // The radius reaches every segment of the chain: 0 for a straight line, the signed radius for a
  // circle. For an ellipse it is only a sign, which BuildRequest multiplies by the local radius of
  // curvature.
  void Add(bool closed, bool barrier, double spacing, bool impermeable, double radius) {
    BoundaryChain chain;
    chain.Closed = closed;
    chain.Barrier = barrier;
    chain.RelativeSpacing = spacing;
    chain.Impermeable = impermeable;
    chain.Radius = radius;
    r_.Chains.push_back(chain);
  }
  void Node(double x, double y) { modGeometry::AddPolylineNode(st_, r_.Chains.back().Nodes, x, y); }

  bool Inside(double x, double y) const { return modGeometry::PointInPolygon(domain_, x, y); }
  bool InsideOrOn(double x, double y) const {
    return Inside(x, y) || modGeometry::FindPolygonNode(domain_, x, y) >= 0;
  }
  // The ring's nodes 0 .. n - 2 in the turning sense asked for.
  template <class Accept>
  void Ring(const PolygonRecord& ring, bool counterClockwise, Accept accept) {
    // The last held node repeats the first in a closed ring and is left out, since BuildRequest
    // adds the closing segment itself. A clockwise ring of 5 held nodes asked for counterclockwise
    // is walked as 3, 2, 1, 0.
    const int n = HeldNodes(ring);
    const bool reverse = modGeometry::IsPolygonClockwise(ring) == counterClockwise;
    for (int i = 0; i <= n - 2; ++i) {
      const auto k = static_cast<std::size_t>(reverse ? n - 2 - i : i);
      if (accept(ring.x[k], ring.y[k])) Node(ring.x[k], ring.y[k]);
    }
  }
  template <class Test>
  static bool AnyNode(const PolygonRecord& ring, Test test) {
    for (int i = 0; i < HeldNodes(ring); ++i)
      if (test(ring.x[static_cast<std::size_t>(i)], ring.y[static_cast<std::size_t>(i)])) return true;
    return false;
  }
  template <class Test>
  static bool AnyNode(const PolylineRecord& line, Test test) {
    for (int i = 0; i < HeldNodes(line); ++i)
      if (test(line.x[static_cast<std::size_t>(i)], line.y[static_cast<std::size_t>(i)])) return true;
    return false;
  }

  double E() const { return r_.ReferenceSpacing; }

  void Circle(const CircleRecord& c, double spacing, double s) {
    // The spacing is relative here and multiplied by the reference spacing. The loop places n + 1
    // nodes, so even a tiny circle gets one. A radius of 100 with a spacing of 50 gives 12.57,
    // rounded to 13, and thus 14 nodes about 25.7 degrees apart. A negative s walks clockwise.
    const int n = static_cast<int>(vb::RoundHalfEven(6.28318530718 * c.r / (E() * spacing)));
    for (int j = 0; j <= n; ++j) {
      const double angle = 2.0 * kPi * s * j / (n + 1);
      const double x = c.x + c.r * std::cos(angle);
      const double y = c.y + c.r * std::sin(angle);
      if (Inside(x, y)) Node(x, y);
    }
  }

  // Walks the ellipse in 3601 small parameter steps, adding up their chords, and sets a node
  // whenever the sum reaches the spacing. Unlike in Circle, the spacing is a length, already
  // multiplied by the reference spacing.
  void EllipseWalk(const EllipseRecord& el, double spacing, double s) {
    const double ct = std::cos(el.angle), sn = std::sin(el.angle);
    const double sx = el.xc + el.a * ct, sy = el.yc + el.a * sn;
    modGraphicsOutput::DrawCircle(st_, sx, sy, 0.1, RGB(255, 0, 0));
    if (Inside(sx, sy)) Node(sx, sy);
    double pu = el.a, pv = 0.0, length = 0.0;
    for (int k = 1; k <= 3600; ++k) {
      const double t = 2.0 * kPi * k / 3601.0;
      const double u = el.a * std::cos(s * t), v = el.b * std::sin(s * t);
      const double d = std::hypot(u - pu, v - pv);
      const double fromStart = std::hypot(u - el.a, v);
      // No node is set within one spacing of the start point, which is already a node; this keeps
      // the closing segment from becoming very short at the end of the walk.
      if (length + d < spacing || d == 0.0 || fromStart <= spacing) {
        length += d;
      } else {
        const double x = el.xc + u * ct - v * sn, y = el.yc + u * sn + v * ct;
        if (Inside(x, y)) Node(x, y);
        // The excess is carried into the next interval so that the step size does not add up to a
        // drift: with spacing 10, a sum of 9.7 and a step of 0.5 set a node and leave 0.2.
        length = length + d - spacing;
      }
      pu = u;
      pv = v;
    }
  }

  // The element ring clipped to the domain, drawn, its nodes inside or on the domain.
  void Clipped(const PolygonRecord& ring, bool counterClockwise) {
    PolygonRecord clipped;
    // Without an intersection the whole ring is used, and the test in the Ring call alone drops
    // the nodes outside the domain.
    const PolygonRecord& used = modGeometry::IntersectPolygons(st_, domain_, ring, clipped) ? clipped : ring;
    modGeometry::PlotPolygon(st_, used, RGB(254, 243, 200), -1, false, false, true, false);
    Ring(used, counterClockwise, [&](double x, double y) { return InsideOrOn(x, y); });
  }

 private:
  const ModelState& st_;
  const MeshGenerationSettings& g_;
  MeshGenerationRequest& r_;
  const PolygonRecord& domain_;
};

// The order of the blocks matters: BuildRequest merges a node into a nearby one of an earlier
// chain. The domain comes first, so its nodes are always kept, and of two elements that meet, the
// one added first supplies the node.
void BuildChains(const ModelState& st, const MeshGenerationSettings& g, MeshGenerationRequest& r) {
  const ModelStore& m = st.model;
  ChainBuilder b(st, g, r);
  const auto inside = [&](double x, double y) { return b.Inside(x, y); };
  const auto insideOrOn = [&](double x, double y) { return b.InsideOrOn(x, y); };

  b.Add(true, false, g.DomainSpacing, false, 0.0);
  b.Ring(g.Boundary, true, [](double, double) { return true; });

  for (const WellRecord& w : m.Wells) {
    if (w.Disabled || !b.Inside(w.X, w.Y)) continue;
    // A well is a closed chain of one node, which BuildRequest turns into one segment from the
    // node to itself.
    b.Add(true, false, g.WellSpacing, false, 0.0);
    b.Node(w.X, w.Y);
  }
  for (const HorWellRecord& w : m.HorWells) {
    if (w.Disabled || !b.Inside(w.Ends.x[0], w.Ends.y[0]) || !b.Inside(w.Ends.x[1], w.Ends.y[1])) continue;
    b.Add(false, false, g.WellSpacing, false, 0.0);
    for (int k = 0; k < 2; ++k) b.Node(w.Ends.x[static_cast<std::size_t>(k)], w.Ends.y[static_cast<std::size_t>(k)]);
  }
  for (const CircleElementRecord& c : m.CirInhoms) {
    if (c.Disabled || !b.Inside(c.Circle.x, c.Circle.y)) continue;
    // Zero conductivity reverses the walk and the sign of the radius together. A circle of radius
    // 20 is walked counterclockwise with radius -20 when it conducts, and clockwise with radius 20
    // and the impermeable mark when it does not.
    const double s = c.Conductivity != 0.0 ? 1.0 : -1.0;
    b.Add(true, false, g.InhomSpacing, c.Conductivity == 0.0, -s * c.Circle.r);
    b.Circle(c.Circle, g.InhomSpacing, s);
  }
  for (const EllInhomRecord& e : m.EllInhoms) {
    if (e.Disabled || !b.Inside(e.Ellipse.xc, e.Ellipse.yc)) continue;
    const double s = e.Conductivity != 0.0 ? 1.0 : -1.0;
    b.Add(true, false, g.InhomSpacing, e.Conductivity == 0.0, -s);
    // A nonzero semi-axis in the chain's ellipse is what makes BuildRequest scale the radius by
    // curvature, so the record must be set for elliptical chains and left empty for others.
    r.Chains.back().Ellipse = e.Ellipse;
    const double p = modGeometry::CalcEllipsePerimeter(e.Ellipse);
    // Rounding the count up shrinks the spacing to fit the perimeter: 110 at spacing 30 gives 4
    // intervals of 27.5. Rounding down, as for 100, would give 33.3, so the nominal 30 stays. A
    // count of 0 makes the quotient infinite and the nominal spacing applies as well.
    const double m0 = vb::RoundHalfEven(p / (b.E() * g.InhomSpacing));
    b.EllipseWalk(e.Ellipse, modCommonFunctions::MinOf(b.E() * g.InhomSpacing, p / m0), s);
  }
  for (const RiverRecord& river : m.Rivers) {
    if (river.Disabled || !ChainBuilder::AnyNode(river.Line, inside)) continue;
    b.Add(false, false, g.RiverSpacing, false, 0.0);
    // Nodes outside the domain are dropped and their neighbours become consecutive, so a river
    // that leaves and returns is joined straight across the gap.
    for (int k = 0; k < HeldNodes(river.Line); ++k) {
      const double x = river.Line.x[static_cast<std::size_t>(k)], y = river.Line.y[static_cast<std::size_t>(k)];
      if (b.InsideOrOn(x, y)) b.Node(x, y);
    }
  }
  for (const LakeRecord& lake : m.Lakes) {
    if (lake.Disabled) continue;
    const PolygonRecord& ring = lake.Outline;
    // Edge midpoints decide here, not nodes, so a lake that merely touches the domain at a node is
    // not taken for that. The chain can end up without nodes, which BuildRequest allows for.
    bool any = false;
    for (int k = 0; k + 1 < HeldNodes(ring) && !any; ++k) {
      const auto i = static_cast<std::size_t>(k);
      any = b.Inside((ring.x[i] + ring.x[i + 1]) / 2.0, (ring.y[i] + ring.y[i + 1]) / 2.0);
    }
    if (!any) continue;
    b.Add(true, false, g.LakeSpacing, false, 0.0);
    b.Ring(ring, false, insideOrOn);
  }
  for (const CirLakeRecord& lake : m.CirLakes) {
    if (lake.Disabled || !b.Inside(lake.Circle.x, lake.Circle.y)) continue;
    b.Add(true, false, g.LakeSpacing, false, -lake.Circle.r);
    b.Circle(lake.Circle, g.LakeSpacing, 1.0);
  }
  for (const EllLakeRecord& lake : m.EllLakes) {
    if (lake.Disabled || !b.Inside(lake.Ellipse.xc, lake.Ellipse.yc)) continue;
    b.Add(true, false, g.LakeSpacing, false, -1.0);
    r.Chains.back().Ellipse = lake.Ellipse;
    b.EllipseWalk(lake.Ellipse, b.E() * g.LakeSpacing, 1.0);
  }
  for (const PolyInhomRecord& inhom : m.PolyInhoms) {
    if (inhom.Disabled || !ChainBuilder::AnyNode(inhom.Polygon, insideOrOn)) continue;
    b.Add(true, false, g.InhomSpacing, inhom.Conductivity == 0.0, 0.0);
    b.Clipped(inhom.Polygon, inhom.Conductivity != 0.0);
  }
  const auto lineChains = [&](const PolylineRecord& line, bool barrier) {
    const int n = HeldNodes(line);
    // Only exactly equal end nodes make the line a ring. Its last node is then skipped, as the
    // closing segment leads back to the first.
    const bool closed = n > 0 && line.x[0] == line.x[static_cast<std::size_t>(n - 1)] &&
                        line.y[0] == line.y[static_cast<std::size_t>(n - 1)];
    b.Add(closed, barrier, g.ThinInhomSpacing, false, 0.0);
    for (int k = 0; k < (closed ? n - 1 : n); ++k) {
      const double x = line.x[static_cast<std::size_t>(k)], y = line.y[static_cast<std::size_t>(k)];
      if (b.InsideOrOn(x, y)) b.Node(x, y);
    }
  };
  for (const ThinInhomRecord& thin : m.ThinInhoms) {
    if (thin.Disabled || !ChainBuilder::AnyNode(thin.Line, insideOrOn)) continue;
    // A thin element is a barrier when it conducts less than the ground at its first node. AnyNode
    // has already shown that the line holds a node, so index 0 exists.
    const bool barrier = thin.Conductivity < frmElemInhom::GetConductivity(st, thin.Line.x[0], thin.Line.y[0], 0);
    lineChains(thin.Line, barrier);
  }
  for (const NoFlowRecord& wall : m.NoFlowBoundaries) {
    if (wall.Disabled || !ChainBuilder::AnyNode(wall.Line, insideOrOn)) continue;
    lineChains(wall.Line, true);
  }
  for (const SmoothInhomRecord& inhom : m.SmoothInhoms) {
    if (inhom.Disabled || !ChainBuilder::AnyNode(inhom.Polygon, insideOrOn)) continue;
    b.Add(true, false, g.InhomSpacing, false, 0.0);
    b.Clipped(inhom.Polygon, true);
  }
  for (const SoilZoneRecord& zone : m.SoilZones) {
    if (zone.Disabled || !ChainBuilder::AnyNode(zone.Outline, inside)) continue;
    b.Add(true, false, g.SourceSpacing, false, 0.0);
    b.Ring(zone.Outline, true, inside);
  }
  for (const BaseInhomRecord& inhom : m.BaseInhoms) {
    if (inhom.Disabled || !ChainBuilder::AnyNode(inhom.Polygon, inside)) continue;
    b.Add(true, false, g.InhomSpacing, false, 0.0);
    b.Ring(inhom.Polygon, true, inside);
  }
  if (g.UseSourceSpacing) {
    for (const SourceZoneRecord& zone : m.SourceZones) {
      if (zone.Disabled || !ChainBuilder::AnyNode(zone.Outline, inside)) continue;
      b.Add(true, false, g.SourceSpacing, false, 0.0);
      PolygonRecord offset;
      // The zone enters as a ring offset by a fiftieth of the reference spacing, 2 for a spacing
      // of 100, and is walked counterclockwise.
      modGeometry::OffsetPolygon(st, zone.Outline, offset, b.E() / 50.0);
      // The turning sense is judged on the zone's own ring.
      const bool reverse = modGeometry::IsPolygonClockwise(zone.Outline);
      const int n = HeldNodes(offset);
      for (int i = 0; i <= n - 2; ++i) {
        const auto k = static_cast<std::size_t>(reverse ? n - 2 - i : i);
        if (b.Inside(offset.x[k], offset.y[k])) b.Node(offset.x[k], offset.y[k]);
      }
    }
  }
}

// A spatial hash of the chain nodes in cells of the near distance.
class NodeHash {
 public:
  void Add(double x, double y, int id) { cells_[Key(Cell(x), Cell(y))].push_back(id); }
  // Calls f with every node id in the cells around the point, ids ascending.
  template <class F>
  void Around(double x, double y, std::vector<int>& scratch, F f) const {
    // Cells are as wide as the near distance, so any point closer than that lies in the 3 by 3
    // block searched. The ids found are only candidates, some of them too far away, and f has to
    // test the distance itself.
    scratch.clear();
    const long long cx = Cell(x), cy = Cell(y);
    for (long long i = cx - 1; i <= cx + 1; ++i)
      for (long long j = cy - 1; j <= cy + 1; ++j) {
        const auto it = cells_.find(Key(i, j));
        if (it != cells_.end()) scratch.insert(scratch.end(), it->second.begin(), it->second.end());
      }
    // BuildRequest relies on this order: the last match it sees, the highest id, is the one it
    // keeps.
    std::sort(scratch.begin(), scratch.end());
    for (int id : scratch) f(id);
  }

 private:
  // Rounding down keeps cells equally wide across zero: -0.05 falls in cell -1 and 0.05 in cell 0,
  // where truncation would put both in cell 0.
  static long long Cell(double v) { return static_cast<long long>(std::floor(v / kNear)); }
  static unsigned long long Key(long long i, long long j) {
    // Unsigned arithmetic lets negative cells and large products wrap without undefined behaviour.
    return (static_cast<unsigned long long>(i) * 0x9E3779B97F4A7C15ULL) ^ static_cast<unsigned long long>(j);
  }
  std::unordered_map<unsigned long long, std::vector<int>> cells_;
};

}  // namespace

// Works in a fixed order: chains, global ids, repeats, compact numbers, nodes, segments, and last
// the drawing. Each stage indexes what the one before it filled. On false the request may be
// partly filled and must not be used.
bool BuildRequest(const ModelState& st, const MeshGenerationSettings& g, bool includeDiscontinuous,
                  MeshGenerationRequest& r) {
  r = MeshGenerationRequest{};
  if (!g.BoundaryDefined) {
    MsgBox(st, "Cannot generate mesh: boundaries must be specified first");
    return false;
  }
  // The spacing never falls below a thousandth of the domain's perimeter, which bounds the number
  // of nodes: with a perimeter of 20000, a setting of 5 is raised to 20.
  r.ReferenceSpacing = modCommonFunctions::MaxOf(g.ReferenceSpacing, modGeometry::CalcPolygonPerimeter(g.Boundary) / 1000.0);
  const double e = r.ReferenceSpacing;
  BuildChains(st, g, r);

  // Global numbering of the chain nodes in chain order.
  struct Ref {
    int chain;
    double x, y;
  };
  std::vector<Ref> all;
  // Chain c owns the ids from firstOf[c] up to, but not including, firstOf[c + 1]; the extra entry
  // serves the last chain. Chains of 4, 1 and 3 nodes give 0, 4, 5, 8.
  std::vector<int> firstOf(r.Chains.size() + 1, 0);
  for (std::size_t c = 0; c < r.Chains.size(); ++c) {
    firstOf[c] = static_cast<int>(all.size());
    const PolylineRecord& nodes = r.Chains[c].Nodes;
    for (int k = 0; k < HeldNodes(nodes); ++k)
      all.push_back({static_cast<int>(c), nodes.x[static_cast<std::size_t>(k)], nodes.y[static_cast<std::size_t>(k)]});
  }
  firstOf[r.Chains.size()] = static_cast<int>(all.size());
  const int total = static_cast<int>(all.size());
  NodeHash hash;
  for (int id = 0; id < total; ++id) hash.Add(all[static_cast<std::size_t>(id)].x, all[static_cast<std::size_t>(id)].y, id);

  // A node repeats the last node of an earlier chain within the near distance in x and y.
  std::vector<int> repeatOf(static_cast<std::size_t>(total), -1);
  std::vector<int> scratch;
  const double symbol = st.view.SymbolSize;
  for (int q = 0; q < total; ++q) {
    const Ref& later = all[static_cast<std::size_t>(q)];
    hash.Around(later.x, later.y, scratch, [&](int p) {
      const Ref& earlier = all[static_cast<std::size_t>(p)];
      // Nodes of the same chain are never merged, however close they lie. As only earlier chains
      // qualify, each reference points to a lower id, though that node may be a repeat itself.
      if (earlier.chain >= later.chain) return;
      if (std::abs(earlier.x - later.x) < kNear && std::abs(earlier.y - later.y) < kNear) {
        repeatOf[static_cast<std::size_t>(q)] = p;
        modGraphicsOutput::DrawCircle(st, earlier.x, earlier.y, symbol, RGB(100, 100, 0));
        modGraphicsOutput::DrawCircle(st, later.x, later.y, symbol / 2.0, RGB(200, 200, 0));
        // Counts matches, not nodes: a node near two earlier ones adds 2.
        ++r.RepeatCount;
      }
    });
  }
  // Compact numbers: the count of nodes before that are no repeats.
  std::vector<int> compact(static_cast<std::size_t>(total) + 1, 0);
  // With id 2 of five a repeat, the numbers are 0, 1, 2, 2, 3. The entry of a repeat is not its
  // own number, so ids must go through resolve before they are looked up here.
  for (int id = 0, count = 0; id <= total; ++id) {
    compact[static_cast<std::size_t>(id)] = count;
    if (id < total && repeatOf[static_cast<std::size_t>(id)] < 0) ++count;
  }
  // Nodes, each with the running mean of the relative spacings of the chains that meet at it.
  for (int id = 0; id < total; ++id) {
    const Ref& node = all[static_cast<std::size_t>(id)];
    const BoundaryChain& chain = r.Chains[static_cast<std::size_t>(node.chain)];
    double f = chain.RelativeSpacing;
    int count = 1;
    // The search also finds the node itself, so its own chain's spacing enters twice: 1 for its
    // own chain and 4 for one other gives (1 + 1 + 4) / 3 = 2. Repeats are skipped only later and
    // so still contribute to the node that is kept.
    hash.Around(node.x, node.y, scratch, [&](int p) {
      const Ref& other = all[static_cast<std::size_t>(p)];
      if (std::hypot(other.x - node.x, other.y - node.y) >= kNear) return;
      ++count;
      f = ((count - 1) * f + r.Chains[static_cast<std::size_t>(other.chain)].RelativeSpacing) / count;
    });
    if (repeatOf[static_cast<std::size_t>(id)] >= 0) continue;
    // Nodes are pushed in id order without repeats, which makes the index in r.Nodes equal to the
    // compact number the segments use. The relative spacing becomes a length here, and the kind
    // comes from the chain the kept node belongs to.
    r.Nodes.push_back({node.x, node.y, f * e, chain.Barrier && includeDiscontinuous ? 2 : 1});
  }
  // Segments between consecutive nodes, a closing one for rings.
  const auto resolve = [&](int id, int& out) {
    // Follows the references down to a node that is kept. They lead to ever lower ids, so the loop
    // ends; the step limit turns a breach of that rule into an error instead of an endless loop.
    int steps = 0;
    while (repeatOf[static_cast<std::size_t>(id)] >= 0) {
      if (repeatOf[static_cast<std::size_t>(id)] == id || ++steps > total) return false;
      id = repeatOf[static_cast<std::size_t>(id)];
    }
    out = id;
    return true;
  };
  for (std::size_t c = 0; c < r.Chains.size(); ++c) {
    const BoundaryChain& chain = r.Chains[c];
    // Kind 2 marks barriers, provided discontinuous boundaries are included; kind 3 marks closed
    // impermeable chains and takes precedence; all else is 1.
    int kind = 1;
    if (chain.Barrier && includeDiscontinuous) kind = 2;
    if (chain.Closed && chain.Impermeable) kind = 3;
    const int n = firstOf[c + 1] - firstOf[c];
    const auto add = [&](int from, int to) {
      int a = 0, b = 0;
      if (!resolve(from, a) || !resolve(to, b)) {
        MsgBox(st, "Repeated node points to itself");
        return false;
      }
      BoundarySegment s{compact[static_cast<std::size_t>(a)], compact[static_cast<std::size_t>(b)], kind, chain.Radius};
      const EllipseRecord& el = chain.Ellipse;
      // Replaces the chain's sign by the signed radius of curvature at the point of the ellipse
      // facing the segment's midpoint. The positions are those before merging, so the arc follows
      // the element's own shape.
      if (el.a != 0.0) {
        const Ref& p = all[static_cast<std::size_t>(from)];
        const Ref& q = all[static_cast<std::size_t>(to)];
        const double mx = (p.x + q.x) / 2.0, my = (p.y + q.y) / 2.0;
        // A midpoint straight above or below the centre would divide by zero and takes a right
        // angle directly. The arctangent loses the quadrant, which does no harm because only
        // squares of sine and cosine are used below.
        double phi = mx - el.xc == 0.0 ? kPi / 2.0 : std::atan((my - el.yc) / (mx - el.xc));
        phi -= el.angle;
        // Turns the polar angle into the ellipse's parameter, which the curvature formula needs.
        // With semi-axes 20 and 10 the radius is 5 at the end of the long axis and 40 at the end
        // of the short one.
        const double t = std::atan((el.a / el.b) * std::tan(phi));
        const double st2 = std::sin(t), ct2 = std::cos(t);
        const double rho = std::pow(el.a * el.a * st2 * st2 + el.b * el.b * ct2 * ct2, 1.5) / (el.a * el.b);
        s.Radius = rho * chain.Radius;
      }
      r.Segments.push_back(s);
      return true;
    };
    for (int k = 0; k + 1 < n; ++k)
      if (!add(firstOf[c] + k, firstOf[c] + k + 1)) return false;
    // An open chain of n nodes has n - 1 segments and a closed one n. The test for n keeps a ring
    // whose nodes all fell outside the domain from producing a segment.
    if (chain.Closed && n > 0) {
      const int last = firstOf[c] + n - 1;
      if (last > total) {
        MsgBox(st, "Bad Mesh Generation parameters");
        return false;
      }
      if (!add(last, firstOf[c])) return false;
    }
  }
  // A segment joining the same two nodes as one before it goes.
  std::unordered_set<unsigned long long> seen;
  std::vector<BoundarySegment> kept;
  kept.reserve(r.Segments.size());
  for (const BoundarySegment& s : r.Segments) {
    // Ordering the two numbers makes the direction irrelevant: 7 to 3 and 3 to 7 share one key.
    // The first segment stays with its kind and radius, so where an element runs along the domain
    // boundary, the boundary's segment wins.
    const auto lo = static_cast<unsigned long long>(static_cast<unsigned>(std::min(s.FromNode, s.ToNode)));
    const auto hi = static_cast<unsigned long long>(static_cast<unsigned>(std::max(s.FromNode, s.ToNode)));
    if (seen.insert((lo << 32) | hi).second) kept.push_back(s);
  }
  r.Segments = std::move(kept);

  // The nodes labelled and the segments ticked by their spacings.
  const Colour label = st.colours.ScreenColor == kWhite ? kBlack : kWhite;
  // The label is the index by which the segments refer to the node, so the drawing can be compared
  // with the text of the block.
  for (std::size_t i = 0; i < r.Nodes.size(); ++i) {
    const BoundaryNode& node = r.Nodes[i];
    modGraphicsOutput::DrawText(st, static_cast<float>(node.X), static_cast<float>(node.Y),
                                " [" + std::to_string(i) + "]", 8, label, modGraphicsOutput::kStartsAtPoint);
  }
  for (const BoundarySegment& s : r.Segments) {
    const BoundaryNode& a = r.Nodes[static_cast<std::size_t>(s.FromNode)];
    const BoundaryNode& b = r.Nodes[static_cast<std::size_t>(s.ToNode)];
    modGraphicsOutput::DrawTickedLine(st, a.X, a.Y, b.X, b.Y, a.Spacing, b.Spacing, label);
  }
  return true;
}

// Nodes are written without numbers and the segments refer to them by position, so all of them
// must be written in the order of r.Nodes. A line with "&" ends each of the two lists.
std::string BlockText(const ModelState& st, const MeshGenerationSettings& g, const std::string& meshName,
                      const MeshGenerationRequest& r) {
  std::string text;
  const auto line = [&](const std::string& s) {
    text += s;
    text += '\n';
  };
  const TransportSettings& t = st.model.Transport.Settings;
  line("MeshGenerateOnly");
  if (t.MeshBNAOutput) line("MeshBNAOutputOn");
  if (t.MeshDXFOutput) line("MeshDXFOutputOn");
  line("MeshBoundaries " + meshName);
  // The sum is formed in the wider type, so a large setting cannot overflow; 5000 is written as
  // 5003.
  line(std::to_string(static_cast<long long>(g.MaxNodes) + 3));
  for (const BoundaryNode& n : r.Nodes) {
    line(" " + General(modCommonFunctions::RoundToCoordFormat(st, n.X)) + " " +
         General(modCommonFunctions::RoundToCoordFormat(st, n.Y)) + " " + General(n.Spacing) + " " +
         std::to_string(n.Kind));
  }
  line("&");
  for (const BoundarySegment& s : r.Segments) {
    // The radius is written only for curved segments: a straight one reads " 4 5  1", an arc " 4 5
    // 1 -20".
    line(" " + std::to_string(s.FromNode) + " " + std::to_string(s.ToNode) + "  " + std::to_string(s.Kind) +
         (s.Radius != 0.0 ? " " + General(s.Radius) : std::string()));
  }
  line("&");
  return text;
}

// Meant for reading in a message box and not the same as the block: nodes carry their numbers,
// values have at most three decimals, and a radius of 0 is written too.
std::string PreviewText(const MeshGenerationRequest& r) {
  std::string text = "NumChains: " + std::to_string(r.Chains.size()) + "\r\nRepeated nodes: " +
                     std::to_string(r.RepeatCount) + "\r\nMeshBoundaries generatedmesh";
  for (std::size_t i = 0; i < r.Nodes.size(); ++i) {
    const BoundaryNode& n = r.Nodes[i];
    text += "\r\n" + std::to_string(i) + ": " + vb::Format(n.X, "##.###") + " " + vb::Format(n.Y, "##.###") + " " +
            vb::Format(n.Spacing, "##.###") + " " + std::to_string(n.Kind);
  }
  text += "\r\n&";
  for (const BoundarySegment& s : r.Segments) {
    text += "\r\n" + std::to_string(s.FromNode) + " " + std::to_string(s.ToNode) + "  " + std::to_string(s.Kind) + " " +
            General(s.Radius);
  }
  text += "\r\n&";
  return text;
}

bool GenerateAEMMesh(const ModelState& st, const MeshGenerationSettings& settings, bool includeDiscontinuous,
                     const std::string& meshName, bool preview, std::string* block) {
  // The request lives only for this call. A preview takes precedence over block, and with neither
  // asked for the call still builds and draws the chains and returns true.
  MeshGenerationRequest request;
  bool built = false;
  const bool ran = RunGuarded(st, "An error has occured in routine GenerateAEMMesh",
                              [&] { built = BuildRequest(st, settings, includeDiscontinuous, request); });
  // The guard reports whether the run came through without an error, built whether the request is
  // complete; both are needed before the request is turned into text.
  if (!ran || !built) return false;
  if (preview) {
    MsgBox(st, PreviewText(request));
  } else if (block != nullptr) {
    *block = BlockText(st, settings, meshName, request);
  }
  return true;
}

}  // namespace korvane::modAEMMeshGeneration
