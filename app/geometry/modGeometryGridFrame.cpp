/*
 * Sets up, turns, scales, draws and tests a rectangular cell grid on the map. The cell edges are
 * held as lists in the grid's own coordinates, starting at 0, and the origin and angle carry them
 * into world coordinates through GridToWorld, with WorldToGrid as the way back. InitGridFrame has
 * to fill the edge lists first, since drawing, node 1 and the extents read the last edge. Moving
 * node 0 changes just the origin, whereas node 1 changes the angle and rescales both lists.
 */
#include "geometry/modGeometryGridFrame.h"

#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygonTests.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::MaxOf;
using modCommonFunctions::MinOf;

// The screen mode in which the map drags a rubber band.
constexpr int kRubberBandMode = 3;

double EdgeU(const GridFrame& grid, int i) {
  // The check comes before the cast, which would turn a negative index into a huge one.
  vb::CheckIndex(i, grid.xs.size());
  return grid.xs[static_cast<std::size_t>(i)];
}

double EdgeV(const GridFrame& grid, int j) {
  vb::CheckIndex(j, grid.ys.size());
  return grid.ys[static_cast<std::size_t>(j)];
}

// Equal cells of the length, accumulated from 0.
std::vector<double> CellEdges(int cells, double length) {
  // There is one edge more than there are cells: 4 cells over 10 give 0, 2.5, 5, 7.5 and 10. With
  // 0 cells the list is the single edge 0, and the loop that divides by cells does not run.
  std::vector<double> edges(static_cast<std::size_t>(cells) + 1, 0.0);
  for (int i = 1; i <= cells; ++i)
    edges[static_cast<std::size_t>(i)] = edges[static_cast<std::size_t>(i) - 1] + length / cells;
  return edges;
}

void DrawGridLine(const GeometryState& st, const GridFrame& grid, double u1, double v1, double u2,
                  double v2, Colour colour) {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  GridToWorld(grid, u1, v1, x1, y1);
  GridToWorld(grid, u2, v2, x2, y2);
  modGraphicsOutput::DrawLine(st, x1, y1, x2, y2, colour);
}

// Outlines the cells whose centre passes inside, which receives world coordinates. A cell partly
// in the zone but with its centre outside is left out.
template <class Inside>
void PlotGridCellsInZone(const GeometryState& st, const GridFrame& grid, bool disabled,
                         Inside inside) {
  if (disabled) return;
  modGraphicsOutput::SetDrawStyle(st, platform::kDot);
  for (int i = 0; i < grid.nx; ++i) {
    for (int j = 0; j < grid.ny; ++j) {
      const double u0 = EdgeU(grid, i), u1 = EdgeU(grid, i + 1);
      const double v0 = EdgeV(grid, j), v1 = EdgeV(grid, j + 1);
      double x = 0.0, y = 0.0;
      // The mean of the opposite edges is the cell centre: edges 0 and 10 in u and 0 and 5 in v
      // give (5, 2.5) before the turn into world coordinates.
      GridToWorld(grid, (u0 + u1) / 2.0, (v0 + v1) / 2.0, x, y);
      if (!inside(x, y)) continue;
      DrawGridLine(st, grid, u0, v0, u1, v0, kRed);
      DrawGridLine(st, grid, u1, v0, u1, v1, kRed);
      DrawGridLine(st, grid, u1, v1, u0, v1, kRed);
      DrawGridLine(st, grid, u0, v1, u0, v0, kRed);
    }
  }
  // The draw style outlives this call, so it is set back to solid for whatever is drawn next.
  modGraphicsOutput::SetDrawStyle(st, platform::kSolid);
}

}  // namespace

void InitGridFrame(const CommonState& st, GridFrame& grid, const ExtentsRecord& window,
                   int resolution) {
  // Both checks run before the first write, so a refused call leaves the earlier grid whole.
  if (resolution < 1) {
    MsgBox(st, "Error: Cannot Initialize grid (resolution<=0)", platform::mb::OKOnly);
    return;
  }
  if (window.north <= window.south || window.east <= window.west) {
    MsgBox(st, "Error: Cannot Initialize grid (bad window)", platform::mb::OKOnly);
    return;
  }
  const double h = window.north - window.south;
  const double w = window.east - window.west;
  // The shorter side gets a proportional number of cells to keep them nearly square: 300 by 100 at
  // resolution 30 gives 30 by 10 cells. A height of 104 still gives 10 rows, each 10.4 high. A
  // very thin window, such as 1 by 100 at resolution 10, gets 0 cells across and so no u extent.
  if (w < h) {
    grid.nx = vb::CInt(w * resolution / h);
    grid.ny = resolution;
  } else {
    grid.nx = resolution;
    grid.ny = vb::CInt(h * resolution / w);
  }
  grid.x0 = window.west;
  grid.y0 = window.south;
  grid.angle = 0.0;
  grid.resolution = resolution;
  grid.window = window;
  grid.isValid = true;
  grid.xs = CellEdges(grid.nx, w);
  grid.ys = CellEdges(grid.ny, h);
}

void GridToWorld(const GridFrame& grid, double u, double v, double& x, double& y) {
  const double c = std::cos(grid.angle), s = std::sin(grid.angle);
  // Rotates by angle, then shifts to the origin. With the origin at (100, 50) and a quarter turn,
  // (10, 0) becomes (100, 60).
  x = grid.x0 + u * c - v * s;
  y = grid.y0 + u * s + v * c;
}

void WorldToGrid(const GridFrame& grid, double x, double y, double& u, double& v) {
  const double c = std::cos(grid.angle), s = std::sin(grid.angle);
  // Shifts first and then applies the opposite rotation, the exact reverse of GridToWorld; the two
  // must be changed together.
  u = (x - grid.x0) * c + (y - grid.y0) * s;
  v = (y - grid.y0) * c - (x - grid.x0) * s;
}

void PlotGridFrame(const GeometryState& st, GridFrame& grid, Colour colour, int screenMode,
                   int gridResolution, bool editing) {
  const double uEnd = EdgeU(grid, grid.nx), vEnd = EdgeV(grid, grid.ny);
  double xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
  GridToWorld(grid, 0.0, 0.0, xa, ya);
  GridToWorld(grid, uEnd, vEnd, xb, yb);
  // The sides are given in the order north, east, west, south. They come from two opposite
  // corners, so on a turned grid GetGridFrameExtents, which takes all four, can give a larger
  // rectangle. The window is stored before the view test, so it is current even when no lines are
  // drawn.
  grid.window = {MaxOf(ya, yb), MaxOf(xa, xb), MinOf(xa, xb), MinOf(ya, yb)};

  const ExtentsRecord& view = st.view.ViewWindow;
  const ExtentsRecord& r = grid.window;
  const bool rubberBand = screenMode == kRubberBandMode;
  const bool inView = r.east > view.west && r.west < view.east && r.north > view.south &&
                      r.south < view.north;
  const bool flat = r.east - r.west == 0.0 || r.north - r.south == 0.0;
  if (!rubberBand && inView && !flat && gridResolution != 0) {
    // First the ny + 1 lines along u, then the nx + 1 lines along v; the inclusive bounds draw the
    // far border too.
    for (int j = 0; j <= grid.ny; ++j)
      DrawGridLine(st, grid, EdgeU(grid, 0), EdgeV(grid, j), uEnd, EdgeV(grid, j), colour);
    for (int i = 0; i <= grid.nx; ++i)
      DrawGridLine(st, grid, EdgeU(grid, i), EdgeV(grid, 0), EdgeU(grid, i), vEnd, colour);
  }
  PointRecord origin, rotation;
  GetGridFrameNode(grid, 0, origin.x, origin.y);
  GetGridFrameNode(grid, 1, rotation.x, rotation.y);
  // The marks do not depend on the tests above, so the nodes stay marked when the cell lines are
  // skipped.
  if (editing) PlotEditingMarks(st, {origin, rotation}, 1.3333 * st.view.SymbolSize);
}

void PlotGridFrameNodes(const GeometryState& st, const GridFrame& grid, double markerSize,
                        int selectedNode) {
  const Colour c = st.colours.HighlightColor;
  for (int node = 0; node < 2; ++node) {
    double x = 0.0, y = 0.0;
    GetGridFrameNode(grid, node, x, y);
    modGraphicsOutput::DrawCircle(st, x, y, markerSize, c);
    if (node == selectedNode) modGraphicsOutput::DrawCircle(st, x, y, st.view.PickTolerance, c);
  }
}

void GetGridFrameNode(const GridFrame& grid, int node, double& x, double& y) {
  if (node == 0) {
    x = grid.x0;
    y = grid.y0;
  } else if (node == 1) {
    // Node 1 is not stored but worked out from the last u edge, so it follows each change of angle
    // or scale.
    GridToWorld(grid, EdgeU(grid, grid.nx), 0.0, x, y);
  }
}

void MoveGridFrameNode(const CommonState& st, GridFrame& grid, int node, double x, double y) {
  if (node == 0) {
    grid.x0 = modCommonFunctions::RoundToCoordFormat(st, x);
    grid.y0 = modCommonFunctions::RoundToCoordFormat(st, y);
  } else if (node == 1) {
    const double distance = PointDistance(grid.x0, grid.y0, x, y);
    // A point on the origin has no direction, and its scale factor of 0 would collapse every edge
    // to 0, leaving no extent to scale up again.
    if (distance == 0.0) return;
    const double uEnd = EdgeU(grid, grid.nx);
    grid.angle = modCommonFunctions::ArcTan2(x - grid.x0, y - grid.y0);
    // A grid without u extent has no scale to take from the point.
    if (uEnd == 0.0) return;
    // With a u extent of 100 and a point 150 away, f is 1.5 and an edge at 10 moves to 15. Scaling
    // v by the same factor keeps the cell proportions, and the edges at 0 stay put, so the origin
    // holds.
    const double f = distance / uEnd;
    for (double& u : grid.xs) u *= f;
    for (double& v : grid.ys) v *= f;
  }
}

bool HitTestGridFrame(PickReceiver* picks, int typeId, const GridFrame& grid, bool snapSearch,
                      double x, double y, double tol) {
  for (int node = 0; node < 2; ++node) {
    double nx = 0.0, ny = 0.0;
    GetGridFrameNode(grid, node, nx, ny);
    // Node 0 is tested first and wins when both are in reach. The result is true even without a
    // receiver, since ReportPick then does nothing.
    if (PointDistance(nx, ny, x, y) < tol) {
      ReportPick(picks, typeId, 0, node, -1, snapSearch);
      return true;
    }
  }
  return false;
}

void GetGridFrameExtents(const GridFrame& grid, ExtentsRecord& rect) {
  const double uEnd = EdgeU(grid, grid.nx), vEnd = EdgeV(grid, grid.ny);
  ResetExtents(rect);
  // Any corner of a turned grid can be the outermost one, so all four are needed. A 10 by 5 grid
  // at (0, 0) after a quarter turn covers x from -5 to 0 and y from 0 to 10.
  const double corners[4][2] = {{uEnd, vEnd}, {0.0, vEnd}, {uEnd, 0.0}, {0.0, 0.0}};
  for (const auto& corner : corners) {
    double x = 0.0, y = 0.0;
    GridToWorld(grid, corner[0], corner[1], x, y);
    rect.north = MaxOf(rect.north, y);
    rect.east = MaxOf(rect.east, x);
    rect.south = MinOf(rect.south, y);
    rect.west = MinOf(rect.west, x);
  }
}

bool SegmentIntersectsGrid(const CommonState& st, const GridFrame& grid, double x1, double y1,
                           double x2, double y2) {
  double u1 = 0.0, v1 = 0.0, u2 = 0.0, v2 = 0.0;
  // In grid coordinates the turned grid is an upright rectangle from (0, 0), so the plain
  // rectangle test applies.
  WorldToGrid(grid, x1, y1, u1, v1);
  WorldToGrid(grid, x2, y2, u2, v2);
  const ExtentsRecord r{EdgeV(grid, grid.ny), EdgeU(grid, grid.nx), 0.0, 0.0};
  // This test is needed because a segment wholly inside the grid crosses no edge.
  if (IsInsideExtents(r, u1, v1) || IsInsideExtents(r, u2, v2)) return true;
  const double edges[4][4] = {{r.east, r.north, r.east, r.south},
                              {r.east, r.south, r.west, r.south},
                              {r.west, r.south, r.west, r.north},
                              {r.west, r.north, r.east, r.north}};
  for (const auto& e : edges) {
    double x = 0.0, y = 0.0;
    // Reached with both endpoints outside. The crossing point in x and y is not used, just the
    // result.
    if (IntersectSegments(st, u1, v1, u2, v2, e[0], e[1], e[2], e[3], x, y)) return true;
  }
  return false;
}

void PlotGridCellsInPolygon(const GeometryState& st, const PolygonRecord& poly,
                            const GridFrame& grid, Colour, bool disabled) {
  PlotGridCellsInZone(st, grid, disabled,
                      [&](double x, double y) { return PointInPolygon(poly, x, y); });
}

void PlotGridCellsInEllipse(const GeometryState& st, const EllipseRecord& ellipse,
                            const GridFrame& grid, Colour, bool disabled) {
  // An ellipse with a zero axis marks no cells, because PointInEllipse is then false for every
  // centre.
  PlotGridCellsInZone(st, grid, disabled,
                      [&](double x, double y) { return PointInEllipse(ellipse, x, y); });
}

}  // namespace korvane::modGeometry
