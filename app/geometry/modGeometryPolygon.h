// The polygon family: the closed rings of lakes, inhomogeneities, recharge zones and the other
// polygonal elements and objects. Node operations round the coordinates they store with the
// coordinate format; `area` is recomputed after every add, move, insert and delete.
#pragma once

#include <string>
#include <vector>

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "platform/colour.h"
#include "platform/picture.h"

namespace korvane::modGeometry {

// Appends a rounded node (it does not close the ring).
void AddPolygonNode(const CommonState& st, PolygonRecord& ring, double x, double y);

// The nodes of a ring that a reader takes node by node: each is added (or moved, as an open
// ring's node) as AddPolygonNode and MovePolygonNode do, and the ring's area is computed once,
// when the appender ends, so that a ring of n nodes costs n, not n^2. Until then `area` is
// stale; the ring itself must not change otherwise meanwhile.
class PolygonNodeAppender {
 public:
  PolygonNodeAppender(const CommonState& st, PolygonRecord& ring) : st_(st), ring_(ring) {}
  ~PolygonNodeAppender();
  PolygonNodeAppender(const PolygonNodeAppender&) = delete;
  PolygonNodeAppender& operator=(const PolygonNodeAppender&) = delete;

  void Add(double x, double y);
  // Adds a node whose coordinates are already what RoundToCoordFormat gives.
  void AddRounded(double x, double y);
  // Makes room for `nodes` nodes in all, so that adding them moves no node; the ring itself is
  // not changed.
  void Reserve(int nodes);
  // Adds node 0 once more, when the ring has a node.
  void Close();
  // Moves a node; a node outside the ring raises the subscript error.
  void Move(int node, double x, double y);

 private:
  const CommonState& st_;
  PolygonRecord& ring_;
};
// Moves a node to the rounded point; unless isOpen, node 0 and the closing node move together.
// A node outside the ring raises the subscript error.
void MovePolygonNode(const CommonState& st, PolygonRecord& ring, int node, double x, double y,
                     bool isOpen);
// Inserts a node on edge afterIndex (the closing node counts as 0), or when the point lies too
// far from that edge on the nearest earlier edge whose detour stays within 10 %; (0, 0) stands
// for the midpoint of edge afterIndex. False, with the ring unchanged, when no edge down to
// edge 0 takes the point. An edge outside the ring raises the subscript error.
bool InsertPolygonNode(const CommonState& st, PolygonRecord& ring, int afterIndex, double x,
                       double y);
// Removes a node and keeps the ring closed; nothing for a node outside the ring or a ring of
// 4 or fewer stored nodes.
void DeletePolygonNode(PolygonRecord& ring, int node);
void GetPolygonNode(const PolygonRecord& ring, int node, double& x, double& y);
// Asks how to subdivide the edges (an estimated segment length or a number of partitions) and
// inserts the nodes.
void DiscretizePolygon(const CommonState& st, PolygonRecord& ring);

double CalcPolygonPerimeter(const PolygonRecord& ring);
double CalcPolygonArea(const PolygonRecord& ring);
bool IsPolygonClockwise(const PolygonRecord& ring);
void CalcPolygonCentroid(const PolygonRecord& ring, double& xc, double& yc);
// count + 1 slots of points spaced evenly along the ring, from node 0; nothing for count < 1.
void CalcPolygonEvenlySpacedPoints(const PolygonRecord& ring, int count,
                                   std::vector<PointRecord>& points);

// A node within tol (then nodeIndex is that node), or unless nodesOnly an edge within tol
// (nodeIndex -1). A node hit wins over every edge hit.
bool HitTestPolygon(const PolygonRecord& ring, double x, double y, double tol, int& nodeIndex,
                    bool nodesOnly);

void GetPolygonExtents(const PolygonRecord& ring, ExtentsRecord& rect);
// True when a node lies strictly inside the rectangle.
bool PolygonInExtents(const PolygonRecord& ring, const ExtentsRecord& rect);
// The pick filter of the element type, then PolygonInExtents.
bool PolygonInSelectionWindow(const GeometryState& st, const PolygonRecord& ring,
                              const ExtentsRecord& rect, int typeId, bool disabled);

// Draws the ring on the current target; a filled ring is filled on the map picture and gets no
// outline (the outline is drawn when the fill fails).
void PlotPolygon(const GeometryState& st, const PolygonRecord& ring, Colour colour, int fillStyle,
                 bool fill, bool disabled, bool thick, bool otherLayer);
// Fills the ring on the picture with the fill style (-1 solid, 0 to 5 hatches with a transparent
// background, other values the custom pattern); false when the ring has 3 stored nodes or fewer
// or cannot be filled.
bool FillPolygonRegion(const GeometryState& st, platform::Picture& picture,
                       const PolygonRecord& ring, int fillStyle, Colour colour);
// Edit view of a selected ring.
void PlotPolygonNodes(const GeometryState& st, const PolygonRecord& ring, double markerSize,
                      int selectedNode, bool disabled);
// The label centred on the centroid.
void PlotPolygonLabel(const GeometryState& st, const PolygonRecord& ring, const std::string& text);

}  // namespace korvane::modGeometry
