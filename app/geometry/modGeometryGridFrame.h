// The grid frame: a rectangular grid of cells that can be moved and turned on the map (the
// transport grid and the finite-difference grid). Grid coordinates (u, v) run from the origin
// (x0, y0) along the grid's own axes, u turned by `angle` counter-clockwise from the world x
// axis. Node 0 is the origin, node 1 the rotation node at the far end of the u axis.
#pragma once

#include "common/georecords.h"
#include "geometry/geometrystate.h"
#include "geometry/modGeometryHitTest.h"
#include "platform/colour.h"

namespace korvane::modGeometry {

// An unrotated grid of equal cells over the window, `resolution` of them along its longer
// side; a resolution below 1 or a window without area shows a message and leaves the grid.
void InitGridFrame(const CommonState& st, GridFrame& grid, const ExtentsRecord& window,
                   int resolution);

void GridToWorld(const GridFrame& grid, double u, double v, double& x, double& y);
void WorldToGrid(const GridFrame& grid, double x, double y, double& u, double& v);

// Draws the cell lines when the grid's rectangle meets the view (not while the map drags a
// rubber band, screen mode 3, nor while the model's grid resolution is 0), and the node marks
// while an existing element is edited (editing). Each drawing sets `window` to the bounding
// rectangle of the corners (0, 0) and (xs(nx), ys(ny)).
void PlotGridFrame(const GeometryState& st, GridFrame& grid, Colour colour, int screenMode,
                   int gridResolution, bool editing);
// Edit view: handles at both nodes, the selected node ringed.
void PlotGridFrameNodes(const GeometryState& st, const GridFrame& grid, double markerSize,
                        int selectedNode);
// Node 0 or 1; other node numbers leave x and y unchanged.
void GetGridFrameNode(const GridFrame& grid, int node, double& x, double& y);
// Node 0 moves the grid to the rounded point; node 1 turns the u axis towards the point, in
// whichever quadrant about the origin it lies, and scales every cell so that the u extent
// becomes the point's distance (a grid without u extent is only turned). A point on the origin
// changes nothing.
void MoveGridFrameNode(const CommonState& st, GridFrame& grid, int node, double x, double y);
// Node 0, then node 1, within tol (strictly), reported as element index 0.
bool HitTestGridFrame(PickReceiver* picks, int typeId, const GridFrame& grid, bool snapSearch,
                      double x, double y, double tol);
// The world bounding rectangle of the four corners.
void GetGridFrameExtents(const GridFrame& grid, ExtentsRecord& rect);
// True when the segment has an endpoint in the grid (its border included) or crosses an edge.
bool SegmentIntersectsGrid(const CommonState& st, const GridFrame& grid, double x1, double y1,
                           double x2, double y2);
// Outlines, dotted and in red, the cells whose centre lies in the zone; nothing when disabled.
// The colour is not used.
void PlotGridCellsInPolygon(const GeometryState& st, const PolygonRecord& poly,
                            const GridFrame& grid, Colour colour, bool disabled);
void PlotGridCellsInEllipse(const GeometryState& st, const EllipseRecord& ellipse,
                            const GridFrame& grid, Colour colour, bool disabled);

}  // namespace korvane::modGeometry
