/*
 * Edits the nodes of a river together with the heads, depths, extractions and locks stored beside
 * them, where entry k of each list belongs to node k. The editing functions first pad short lists
 * to the node count, then apply the same insertion or removal to the nodes and the four lists. New
 * inner nodes get interpolated values, while a node appended at the end gets fixed starting
 * values. Subdivision builds a whole new river on the side and swaps it in at the end. Changes to
 * the node list also mark the observed-head grid as not loaded.
 */
#include "model/modRiverNodes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "geometry/modGeometryDiscretize.h"
#include "geometry/modGeometryPolyline.h"

namespace korvane::modRiverNodes {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The observed-head grid also draws on the river nodes.
void MarkObservedHeadsStale(ModelState& st) { st.grids.ObservedHeadGrid.Loaded = false; }

// Makes every per-node list at least as long as the node list.
void FitNodeLists(RiverRecord& river) {
  // Only grows the lists: entries already there keep their values, and a list longer than the node
  // count is not cut.
  const std::size_t n = At(river.Line.nNodes);
  if (river.Heads.size() < n) river.Heads.resize(n, 0.0);
  if (river.Depths.size() < n) river.Depths.resize(n, 0.0);
  if (river.Extractions.size() < n) river.Extractions.resize(n, 0.0);
  if (river.Locks.size() < n) river.Locks.resize(n, false);
}

template <class List>
void InsertEntry(List& list, int at) {
  list.insert(list.begin() + at, typename List::value_type{});
}

template <class List>
void EraseEntry(List& list, int at) {
  list.erase(list.begin() + at);
}

}  // namespace

void InsertNode(ModelState& st, int river, int k, double x, double y) {
  RiverRecord& r = st.model.Rivers[river];
  PolylineRecord& line = r.Line;
  const int n = HeldNodes(line);
  if (k < 0 || n < 2) return;
  vb::CheckIndex(k, At(n));
  // Padding comes before the insertion, while the count is still the old one; afterwards it would
  // add an entry at the end and the lists would end up one too long.
  FitNodeLists(r);
  // The new node always gets a neighbour on both sides. With 4 nodes and k = 3, after becomes 2
  // and m becomes 3, so the node goes between old nodes 2 and 3, and the old last node moves to
  // index 4.
  const int after = k == n - 1 ? n - 2 : k;
  const int m = after + 1;
  modGeometry::InsertPolylineNode(st, line, k, x, y);

  InsertEntry(r.Heads, m);
  InsertEntry(r.Depths, m);
  InsertEntry(r.Extractions, m);
  InsertEntry(r.Locks, m);

  // t is the new node's share of the way between its neighbours: at x = 4 between 0 and 10 it is
  // 0.4, so heads 20 and 30 give 24. If both neighbours lie on the same point, t stays 0 and the
  // values of the node before are taken.
  double t = 0.0;
  const double dx = line.x[At(m + 1)] - line.x[At(m - 1)];
  const double dy = line.y[At(m + 1)] - line.y[At(m - 1)];
  if (dx != 0.0) {
    t = (line.x[At(m)] - line.x[At(m - 1)]) / dx;
  } else if (dy != 0.0) {
    t = (line.y[At(m)] - line.y[At(m - 1)]) / dy;
  }
  const auto interpolate = [&](std::vector<double>& v) {
    v[At(m)] = v[At(m - 1)] + (v[At(m + 1)] - v[At(m - 1)]) * t;
  };
  interpolate(r.Heads);
  interpolate(r.Depths);
  interpolate(r.Extractions);
  r.Locks[At(m)] = false;
  MarkObservedHeadsStale(st);
}

void NewNode(ModelState& st, int river, double x, double y) {
  RiverRecord& r = st.model.Rivers[river];
  // Read before the node is added, so n is the index the new node will have.
  const int n = HeldNodes(r.Line);
  modGeometry::AddPolylineNode(st, r.Line, x, y);
  FitNodeLists(r);
  // Written outright, because a list that was already longer than the node count may hold an old
  // value at this index.
  r.Heads[At(n)] = st.model.Aquifer.BaseElevation;
  r.Depths[At(n)] = 0.0;
  r.Extractions[At(n)] = 0.0;
  r.Locks[At(n)] = false;
  MarkObservedHeadsStale(st);
}

void DeleteNode(ModelState& st, int river, int k) {
  RiverRecord& r = st.model.Rivers[river];
  PolylineRecord& line = r.Line;
  const int n = HeldNodes(line);
  if (n < 3) return;
  vb::CheckIndex(k, At(n));
  // A short list must be padded first, or erasing entry k could reach past its end.
  FitNodeLists(r);
  modGeometry::DeletePolylineNode(st, line, k);
  EraseEntry(r.Heads, k);
  EraseEntry(r.Depths, k);
  EraseEntry(r.Extractions, k);
  EraseEntry(r.Locks, k);
  MarkObservedHeadsStale(st);
}

void RiverDiscretize(ModelState& st, int river) {
  RunGuarded(st, "An error has occurred in the river discretization routine", [&] {
    const modGeometry::SubdivisionPrompts prompts{
        "Would you like to specify an estimated river segment length? (If you answer no, you "
        "will be asked for the number of partitions per segment)",
        "Input estimated (maximum) length for each river segment",
        "Input number of partitions for each river segment"};
    const std::optional<modGeometry::Subdivision> subdivision =
        modGeometry::AskSubdivision(st, prompts, true);
    if (!subdivision) return;
    RiverRecord& r = st.model.Rivers[river];
    const PolylineRecord& nodes = r.Line;
    const int n = HeldNodes(nodes);
    FitNodeLists(r);
    // Every segment's parts first, so that a refused one leaves the river as it was.
    std::vector<int> parts;
    // Counts the nodes of the finished river, for reserving only: one for the first node, then one
    // per part. Three nodes with segments of 4 and 1 parts give 1 + 4 + 1 = 6.
    std::size_t total = n > 0 ? 1 : 0;
    for (int s = 0; s + 1 < n; ++s) {
      const double dx = nodes.x[At(s + 1)] - nodes.x[At(s)];
      const double dy = nodes.y[At(s + 1)] - nodes.y[At(s)];
      parts.push_back(modGeometry::SubdivisionParts(*subdivision, std::sqrt(dx * dx + dy * dy)));
      total += static_cast<std::size_t>(std::max(parts.back(), 1));
    }
    // The river is built anew in one pass, giving what inserting the nodes one after another
    // gives: each new node is rounded to the coordinate format, every old node after the first
    // insertion is rounded again (an insertion moves it up), and a new node's values are
    // interpolated between the node before it (the last one inserted) and the segment's end.
    RiverRecord out;
    for (auto* list : {&out.Line.x, &out.Line.y, &out.Heads, &out.Depths, &out.Extractions}) list->reserve(total);
    out.Locks.reserve(total);
    bool moved = false;
    const auto round = [&](double v) { return modCommonFunctions::RoundToCoordFormat(st, v); };
    const auto push = [&](double x, double y, double head, double depth, double extraction, bool lock) {
      out.Line.x.push_back(x);
      out.Line.y.push_back(y);
      out.Heads.push_back(head);
      out.Depths.push_back(depth);
      out.Extractions.push_back(extraction);
      out.Locks.push_back(lock);
    };
    const auto pushOld = [&](int k) {
      const double x = moved ? round(nodes.x[At(k)]) : nodes.x[At(k)];
      const double y = moved ? round(nodes.y[At(k)]) : nodes.y[At(k)];
      push(x, y, r.Heads[At(k)], r.Depths[At(k)], r.Extractions[At(k)], r.Locks[At(k)]);
    };
    for (int s = 0; s + 1 < n; ++s) {
      pushOld(s);
      const int P = parts[At(s)];
      // A segment left whole adds no node and does not set moved, so old nodes up to the first
      // divided segment keep their exact coordinates.
      if (P < 2) continue;
      moved = true;
      const double xe = round(nodes.x[At(s + 1)]), ye = round(nodes.y[At(s + 1)]);
      for (int q = 1; q < P; ++q) {
        const double x = round(nodes.x[At(s)] + (nodes.x[At(s + 1)] - nodes.x[At(s)]) * q / P);
        const double y = round(nodes.y[At(s)] + (nodes.y[At(s + 1)] - nodes.y[At(s)]) * q / P);
        const double xp = out.Line.x.back(), yp = out.Line.y.back();
        // The share is measured from the last node pushed, not from the segment's start. For 4
        // parts over x 0 to 100 and heads 10 to 30, t is 1/4, 1/3 and 1/2, which gives heads 15,
        // 20 and 25.
        double t = 0.0;
        if (xe - xp != 0.0) {
          t = (x - xp) / (xe - xp);
        } else if (ye - yp != 0.0) {
          t = (y - yp) / (ye - yp);
        }
        const auto interpolate = [&](const std::vector<double>& v, const std::vector<double>& old) {
          return v.back() + (old[At(s + 1)] - v.back()) * t;
        };
        // All arguments are computed before push appends anything, so each back() still reads the
        // node before this one.
        push(x, y, interpolate(out.Heads, r.Heads), interpolate(out.Depths, r.Depths),
             interpolate(out.Extractions, r.Extractions), false);
      }
    }
    // The loop pushes only the start of each segment, so the last node, or the single node of a
    // one-node river, is added here.
    if (n > 0) pushOld(n - 1);
    // An equal count means that no segment was divided; the river and the observed-head grid then
    // stay untouched.
    if (out.Line.x.size() == At(n)) return;
    r.Line.x = std::move(out.Line.x);
    r.Line.y = std::move(out.Line.y);
    r.Line.nNodes = static_cast<std::int32_t>(r.Line.x.size());
    r.Heads = std::move(out.Heads);
    r.Depths = std::move(out.Depths);
    r.Extractions = std::move(out.Extractions);
    r.Locks = std::move(out.Locks);
    MarkObservedHeadsStale(st);
  });
}

void ChangeHeads(ModelState& st, int river, int k, double head) {
  ModelStore& m = st.model;
  // The order of the tests matters: the river index is checked before it is used to reach the kind
  // and the node count.
  const bool valid = river >= 0 && river < m.Rivers.Count() &&
                     m.Rivers[river].Kind != RiverKind::ExtractionSpecified && k >= 0 &&
                     k < HeldNodes(m.Rivers[river].Line);
  if (!valid) {
    MsgBox(st, "Error in River::ChangeHeads " + std::to_string(river) + " " + std::to_string(k));
    return;
  }
  RiverRecord& r = m.Rivers[river];
  FitNodeLists(r);
  r.Heads[At(k)] = head;
  r.Locks[At(k)] = true;
}

bool AnyLocked(const ModelState& st, int river) {
  const RiverRecord& r = st.model.Rivers[river];
  const int n = HeldNodes(r.Line);
  // The river is const here and its lists cannot be padded, so the loop also stops at the end of
  // Locks; nodes without an entry count as unlocked.
  for (int k = 0; k < n && At(k) < r.Locks.size(); ++k) {
    if (r.Locks[At(k)]) return true;
  }
  return false;
}

}  // namespace korvane::modRiverNodes
