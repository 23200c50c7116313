#include "model/modRiverNodes.h"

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

// Makes every per-node list at least as long as the node list.
void FitNodeLists(RiverRecord& river) {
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

// Inserts a node after node k; with exact the node goes to (x, y) even when that is the origin,
// which the insertion otherwise takes for the segment's midpoint.
void InsertNodeAt(ModelState& st, int river, int k, double x, double y, bool exact) {
  RiverRecord& r = st.model.Rivers[river];
  PolylineRecord& line = r.Line;
  const int n = HeldNodes(line);
  if (k < 0 || n < 2) return;
  vb::CheckIndex(k, At(n));
  FitNodeLists(r);
  const int after = k == n - 1 ? n - 2 : k;
  const int m = after + 1;
  modGeometry::InsertPolylineNode(st, line, k, x, y);
  if (exact) {
    line.x[At(m)] = modCommonFunctions::RoundToCoordFormat(st, x);
    line.y[At(m)] = modCommonFunctions::RoundToCoordFormat(st, y);
  }

  InsertEntry(r.Heads, m);
  InsertEntry(r.Depths, m);
  InsertEntry(r.Extractions, m);
  InsertEntry(r.Locks, m);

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
}

}  // namespace

void NewNode(ModelState& st, int river, double x, double y) {
  RiverRecord& r = st.model.Rivers[river];
  const int n = HeldNodes(r.Line);
  modGeometry::AddPolylineNode(st, r.Line, x, y);
  FitNodeLists(r);
  r.Heads[At(n)] = st.model.Aquifer.BaseElevation;
  r.Depths[At(n)] = 0.0;
  r.Extractions[At(n)] = 0.0;
  r.Locks[At(n)] = false;
}

void InsertNode(ModelState& st, int river, int k, double x, double y) {
  InsertNodeAt(st, river, k, x, y, false);
}

void DeleteNode(ModelState& st, int river, int k) {
  RiverRecord& r = st.model.Rivers[river];
  PolylineRecord& line = r.Line;
  const int n = HeldNodes(line);
  if (n < 3) return;
  vb::CheckIndex(k, At(n));
  FitNodeLists(r);
  modGeometry::DeletePolylineNode(st, line, k);
  EraseEntry(r.Heads, k);
  EraseEntry(r.Depths, k);
  EraseEntry(r.Extractions, k);
  EraseEntry(r.Locks, k);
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
    const PolylineRecord nodes = st.model.Rivers[river].Line;
    const int n = HeldNodes(nodes);
    // Every segment's parts first, so that a refused one leaves the river as it was.
    std::vector<int> parts;
    for (int s = 0; s + 1 < n; ++s) {
      const double dx = nodes.x[At(s + 1)] - nodes.x[At(s)];
      const double dy = nodes.y[At(s + 1)] - nodes.y[At(s)];
      parts.push_back(modGeometry::SubdivisionParts(*subdivision, std::sqrt(dx * dx + dy * dy)));
    }
    int p = 0;  // the node that starts the segment being divided
    for (int s = 0; s + 1 < n; ++s) {
      const int P = parts[At(s)];
      for (int q = 1; P >= 2 && q < P; ++q, ++p) {
        InsertNodeAt(st, river, p, nodes.x[At(s)] + (nodes.x[At(s + 1)] - nodes.x[At(s)]) * q / P,
                     nodes.y[At(s)] + (nodes.y[At(s + 1)] - nodes.y[At(s)]) * q / P, true);
      }
      ++p;
    }
  });
}

void ChangeHeads(ModelState& st, int river, int k, double head) {
  ModelStore& m = st.model;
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
  for (int k = 0; k < n && At(k) < r.Locks.size(); ++k) {
    if (r.Locks[At(k)]) return true;
  }
  return false;
}

}  // namespace korvane::modRiverNodes
