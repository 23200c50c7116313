// Drawing a mesh on the current target: every side coloured by its boundary code, the sides of
// the transport mesh inside a picked source zone, and the property groups in their colours.
#include <algorithm>

#include "common/modGraphicsOutput.h"
#include "common/modGraphicsOutputShapes.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPolygonTests.h"
#include "drawing/modMeshDraw.h"
#include "geometry/modGeometryPolygon.h"

namespace korvane::modMesh {

namespace {

constexpr Colour kOutline = RGB(225, 225, 225);

// Guards the use of a property type as an array index.
bool ValidType(int type) { return type >= 0 && type < MeshPropertySet::kTypes; }
// The stored count and the array length can differ; the smaller one keeps the index within both.
int ElementCount(const MeshRecord& mesh) { return std::min(mesh.NumElements, static_cast<int>(mesh.Elements.size())); }

Colour SideColour(int code, Colour colour) {
  switch (code) {
    case 1: return kSideCode1;
    case 2: return kSideCode2;
    case 3: return kSideCode3;
    default: return colour;
  }
}

const MeshNode& NodeOf(const MeshRecord& mesh, int node) { return mesh.Nodes[static_cast<std::size_t>(node)]; }

// Shared body of the polygon and ellipse variants, which pass only their point test as inside. The
// line style is set for the whole loop and put back to 0 afterwards, so an early return added
// between the two calls would leave later drawing in the wrong style.
template <class Inside>
void DrawInside(const GeometryState& st, const MeshRecord& mesh, Colour colour, bool disabled, Inside inside) {
  if (disabled) return;
  modGraphicsOutput::SetDrawStyle(st, 2);
  for (const MeshSide& s : mesh.Sides) {
    // A side without both nodes ends the loop here, whereas DrawMesh skips such a side and goes
    // on.
    if (s.Nodes[0] < 0 || s.Nodes[1] < 0) break;
    const MeshNode& a = NodeOf(mesh, s.Nodes[0]);
    const MeshNode& b = NodeOf(mesh, s.Nodes[1]);
    // Only the end nodes are tested, so a side that crosses the zone's border is not drawn. Curved
    // sides appear as straight lines here.
    if (inside(a.X, a.Y) && inside(b.X, b.Y)) modGraphicsOutput::DrawLine(st, a.X, a.Y, b.X, b.Y, colour);
  }
  modGraphicsOutput::SetDrawStyle(st, 0);
}

}  // namespace

void DrawMesh(const GeometryState& st, const MeshRecord& mesh, Colour colour) {
  if (!mesh.Loaded) return;
  const int n = std::min(mesh.NumSides, static_cast<int>(mesh.Sides.size()));
  for (int k = 0; k < n; ++k) {
    const MeshSide& s = mesh.Sides[static_cast<std::size_t>(k)];
    const Colour c = SideColour(s.BoundaryCode, colour);
    if (s.Nodes[0] >= 0 && s.Nodes[1] >= 0) {
      const MeshNode& a = NodeOf(mesh, s.Nodes[0]);
      const MeshNode& b = NodeOf(mesh, s.Nodes[1]);
      // A radius of exactly 0 marks a straight side.
      if (s.Radius == 0.0)
        modGraphicsOutput::DrawLine(st, a.X, a.Y, b.X, b.Y, c);
      else
        modGraphicsOutput::DrawArc(st, a.X, a.Y, b.X, b.Y, s.Radius, c);
    }
    // Refreshing at sides 0, 40, 80 and so on lets a large mesh appear step by step without the
    // cost of a refresh per side; the call after the loop shows the rest.
    if (k % 40 == 0) modGraphicsOutput::RefreshOutputTarget(st);
  }
  modGraphicsOutput::RefreshOutputTarget(st);
}

void DrawMeshInsidePolygon(const GeometryState& st, const PolygonRecord& zone, const MeshRecord& mesh,
                           Colour colour, bool disabled) {
  DrawInside(st, mesh, colour, disabled, [&](double x, double y) { return modGeometry::PointInPolygon(zone, x, y); });
}

void DrawMeshInsideEllipse(const GeometryState& st, const EllipseRecord& zone, const MeshRecord& mesh,
                           Colour colour, bool disabled) {
  DrawInside(st, mesh, colour, disabled, [&](double x, double y) { return modGeometry::PointInEllipse(zone, x, y); });
}

// Groups 0 to 4 are the background groups, so counting starts at 5. If groups 5, 6 and 7 have the
// types 1, 2 and 1, group 7 gets position 2 and group 6 gets position 1.
int GroupPosition(const MeshPropertySet& set, int group) {
  if (group < 5 || group >= set.NumGroups) return 0;
  const int type = set.GroupType[static_cast<std::size_t>(group)];
  int position = 0;
  for (int h = 5; h <= group; ++h) position += set.GroupType[static_cast<std::size_t>(h)] == type ? 1 : 0;
  return position;
}

// Types 1 and 2 share one table, and an invalid type falls back to table 0. The lookup array needs
// an entry for each type that ValidType accepts. The result refers into st and lives no longer
// than it.
const std::array<Colour, 6>& GroupColourTable(const GeometryState& st, int type) {
  static constexpr int kTable[] = {0, 1, 1, 2, 3};
  return st.colours.MeshGroupColors[static_cast<std::size_t>(ValidType(type) ? kTable[type] : 0)];
}

// User positions start at 1, so the first group takes entry 1, the sixth takes entry 0 and the
// seventh takes entry 1 again.
Colour GroupColour(const GeometryState& st, const MeshPropertySet& set, int group) {
  if (group < 5 || group >= set.NumGroups) return st.colours.ScreenColor;
  const int type = set.GroupType[static_cast<std::size_t>(group)];
  return GroupColourTable(st, type)[static_cast<std::size_t>(GroupPosition(set, group) % 6)];
}

void DrawMeshPropertyGroups(const GeometryState& st, const MeshRecord& mesh, const MeshPropertySet& set, int type,
                            int element, bool outline) {
  if (!ValidType(type)) return;
  // Elements without a group entry for this type are left out, as the loop reads both arrays with
  // the same index.
  const int ne = std::min(ElementCount(mesh), static_cast<int>(set.ElementGroup[static_cast<std::size_t>(type)].size()));
  const int first = element < 0 ? 0 : element;
  // An element number past the end makes last smaller than first, so nothing is drawn.
  const int last = element < 0 ? ne - 1 : std::min(element, ne - 1);
  PolygonRecord ring;
  ResizeNodes(ring, 4);
  for (int i = first; i <= last; ++i) {
    const MeshElement& e = mesh.Elements[static_cast<std::size_t>(i)];
    // The index k % 3 visits the corners 0, 1, 2 and 0 again, which closes the triangle. The
    // outline loop relies on this when it joins k to k + 1.
    for (std::size_t k = 0; k < 4; ++k) {
      const MeshNode& p = mesh.Nodes[static_cast<std::size_t>(e.Nodes[k % 3])];
      ring.x[k] = p.X;
      ring.y[k] = p.Y;
    }
    const int g = set.ElementGroup[static_cast<std::size_t>(type)][static_cast<std::size_t>(i)];
    modGeometry::PlotPolygon(st, ring, GroupColour(st, set, g), -1, true, false, false, false);
    if (outline) {
      for (std::size_t k = 0; k < 3; ++k)
        modGraphicsOutput::DrawLine(st, ring.x[k], ring.y[k], ring.x[k + 1], ring.y[k + 1], kOutline);
    }
  }
}

}  // namespace korvane::modMesh
