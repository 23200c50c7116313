/*
 * Carries out the edits to observations, transects and concentration points that the user makes on
 * the map or in lists. The four observation kinds share one set of functions: WithRecord picks the
 * record list from the type, and the named functions per kind just pass their type on. Adding or
 * deleting an observation updates both the object tree and the map, while moving one redraws only
 * the map. A gradient observation is stored as a point and a direction, and its arrow tip is
 * worked out anew each time it is drawn, highlighted or hit-tested.
 */
#include "calibration/modObservations.h"

#include <algorithm>
#include <cmath>

#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputArrows.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygonTests.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"

namespace korvane::frmObservations {

namespace {

using namespace ElementType;
constexpr double kPi = 3.14159265359;

// Moved points go through this before they are stored, so that the coordinates kept match the
// model's coordinate format.
double Round(const ModelState& st, double v) { return modCommonFunctions::RoundToCoordFormat(st, v); }

// Calls f with the observation record of the kind (a head or gradient record, a base-flow or
// a lake-flux one).
template <class F>
decltype(auto) WithRecord(ModelState& st, int typeId, int index, F&& f) {
  ModelStore& m = st.model;
  switch (typeId) {
    case HeadObs: return f(m.HeadObservations[index]);
    case BaseFlowObs: return f(m.BaseFlowObservations[index]);
    case GradientObs: return f(m.GradientObservations[index]);
    // Any type other than the three above lands in the lake observations, and the index is not
    // checked here, so callers must pass a valid kind and index.
    default: return f(m.LakeObservations[index]);
  }
}

void Unload(ModelState& st, int typeId) {
  // The observed-head grid is made from the head observations, so only that kind makes it out of
  // date.
  if (typeId == HeadObs) st.grids.ObservedHeadGrid.Loaded = false;
}

}  // namespace

int NewObservation(ModelState& st, int typeId, double x, double y) {
  int index = -1;
  switch (typeId) {
    case HeadObs: index = modElementRecords::NewHeadObs(st, x, y); break;
    case BaseFlowObs: index = modElementRecords::NewBaseFlowObs(st, x, y); break;
    case GradientObs: index = modElementRecords::NewGradientObs(st, x, y); break;
    case LakeObs: index = modElementRecords::NewLakeObs(st, x, y); break;
    // An unknown kind leaves before the tree and map are touched.
    default: return -1;
  }
  UpdateObjectTree(st, typeId);
  RedrawMap(st, "misc");
  return index;
}

int NewHeadObs(ModelState& st, double x, double y) { return NewObservation(st, HeadObs, x, y); }
int NewBaseFlowObs(ModelState& st, double x, double y) { return NewObservation(st, BaseFlowObs, x, y); }
int NewGradientObs(ModelState& st, double x, double y) { return NewObservation(st, GradientObs, x, y); }
int NewLakeObs(ModelState& st, double x, double y) { return NewObservation(st, LakeObs, x, y); }

void MoveHeadObs(ModelState& st, int index, double x, double y) {
  ObservationRecord& r = st.model.HeadObservations[index];
  r.X = Round(st, x);
  r.Y = Round(st, y);
  RedrawMap(st, "misc");
  Unload(st, HeadObs);
}

void MoveBFObs(ModelState& st, int index, double& x, double& y) {
  BaseFlowObservationRecord& r = st.model.BaseFlowObservations[index];
  const double tol = st.view.PickTolerance;
  // There is no early exit: a later segment in reach replaces an earlier one, and its test uses
  // the point as already snapped.
  for (int k = 0; k < st.model.Rivers.Count(); ++k) {
    const PolylineRecord& line = st.model.Rivers[k].Line;
    // A line with fewer than two nodes has no segment and is passed over.
    for (int j = 0; j + 1 < line.nNodes; ++j) {
      const auto a = static_cast<std::size_t>(j);
      const double ax = line.x[a], ay = line.y[a], bx = line.x[a + 1], by = line.y[a + 1];
      if (!modGeometry::PointNearSegment(x, y, ax, ay, bx, by, tol)) continue;
      r.RiverIndex = k;
      r.SegmentIndex = j;
      const double d1 = modGeometry::PointDistance(x, y, ax, ay);
      const double d2 = modGeometry::PointDistance(x, y, bx, by);
      // The share of the two distances, not the foot of the perpendicular. For the segment (0, 0)
      // to (10, 0) and the point (3, 4), the distances are 5 and about 8.06, so t is about 0.383
      // and the point lands at (3.83, 0). The test on the sum avoids dividing by zero on a segment
      // of no length.
      const double t = d1 + d2 > 0.0 ? d1 / (d1 + d2) : 0.0;
      // x and y are the caller's variables, so the caller sees the snapped position, before
      // rounding.
      x = ax + t * (bx - ax);
      y = ay + t * (by - ay);
    }
  }
  r.X = Round(st, x);
  r.Y = Round(st, y);
  RedrawMap(st, "misc");
}

void MoveLakeObs(ModelState& st, int index, double x, double y) {
  LakeObservationRecord& r = st.model.LakeObservations[index];
  r.X = Round(st, x);
  r.Y = Round(st, y);
  // Assume no lake and red markers first; the loop overrides both when a lake holds the point, so
  // a former link cannot survive a move out of its lake.
  r.LakeIndex = -1;
  st.colours.LakeObsColor = RGB(255, 0, 0);
  for (int k = 0; k < st.model.Lakes.Count(); ++k) {
    // Tested with the position as passed, not the rounded one. The loop runs on after a hit, which
    // is why the highest-numbered of overlapping lakes wins.
    if (modGeometry::PointInPolygon(st.model.Lakes[k].Outline, x, y)) {
      r.LakeIndex = k;
      st.colours.LakeObsColor = st.colours.RiverColor;
    }
  }
  RedrawMap(st, "misc");
}

void DeleteObservation(ModelState& st, int typeId, int index) {
  // ObservationCount is 0 for an unknown kind, so this also turns away a type that is not an
  // observation.
  if (index < 0 || index >= ObservationCount(st, typeId)) return;
  modElementRecords::DeleteElem(st, typeId, index);
  RedrawMap(st, "misc");
  UpdateObjectTree(st, typeId);
  Unload(st, typeId);
}

void DeleteHeadObs(ModelState& st, int index) { DeleteObservation(st, HeadObs, index); }
void DeleteBFObs(ModelState& st, int index) { DeleteObservation(st, BaseFlowObs, index); }
void DeleteGradientObs(ModelState& st, int index) { DeleteObservation(st, GradientObs, index); }
void DeleteLakeObs(ModelState& st, int index) { DeleteObservation(st, LakeObs, index); }

int ObservationCount(const ModelState& st, int typeId) {
  const ModelStore& m = st.model;
  switch (typeId) {
    case HeadObs: return m.HeadObservations.Count();
    case BaseFlowObs: return m.BaseFlowObservations.Count();
    case GradientObs: return m.GradientObservations.Count();
    case LakeObs: return m.LakeObservations.Count();
    default: return 0;
  }
}

double& ObservedValue(ModelState& st, int typeId, int index) {
  return WithRecord(st, typeId, index, [](auto& r) -> double& {
    // Chosen at compile time for each record type: records with a Flux member give that, the
    // others their Value. One accessor can so serve all four kinds.
    if constexpr (requires { r.Flux; }) {
      return r.Flux;
    } else {
      return r.Value;
    }
  });
}
double& ObservationX(ModelState& st, int typeId, int index) {
  // Writing through this reference skips the rounding, redrawing and grid unloading that the move
  // functions do; code that assigns to it has to see to those itself.
  return WithRecord(st, typeId, index, [](auto& r) -> double& { return r.X; });
}
double& ObservationY(ModelState& st, int typeId, int index) {
  return WithRecord(st, typeId, index, [](auto& r) -> double& { return r.Y; });
}
std::string& ObservationName(ModelState& st, int typeId, int index) {
  return WithRecord(st, typeId, index, [](auto& r) -> std::string& { return r.Name; });
}

void CreateTransect(ModelState& st) {
  // The count before the append is the index the new transect will get: with 3 transects, index 3
  // is picked and then filled by Append.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetPickInd(st.model.Transects.Count());
  st.model.Transects.Append();
}

void DeleteTransect(ModelState& st, int index) { st.model.Transects.Remove(index); }

void GradObsTip(const ModelState& st, int index, double& x, double& y) {
  const ObservationRecord& r = st.model.GradientObservations[index];
  // Follows the symbol size, so the tip shifts when that setting changes although the record does
  // not. Direction is in radians, counterclockwise from the x axis: with symbol size 2 and
  // direction pi / 2 the tip lies 18 above the point.
  const double length = 9.0 * st.view.SymbolSize;
  x = r.X + length * std::cos(r.Direction);
  y = r.Y + length * std::sin(r.Direction);
}

void GradObsDraw(const ModelState& st, int index) {
  const ObservationRecord& r = st.model.GradientObservations[index];
  const Colour colour = st.colours.GradObsColor;
  modGraphicsOutput::DrawCircle(st, r.X, r.Y, st.view.SymbolSize, colour);
  double tx = 0.0, ty = 0.0;
  // Drawing, highlighting and hit-testing all take the tip from GradObsTip, so the handle stays
  // where the arrow ends.
  GradObsTip(st, index, tx, ty);
  modGraphicsOutput::DrawArrow(st, r.X, r.Y, tx, ty, kPi / 15.0, colour, modGraphicsOutput::kArrowNotchedHead);
}

void GradObsMoveNode(ModelState& st, int index, int node, double x, double y) {
  ObservationRecord& r = st.model.GradientObservations[index];
  if (node == 0) {
    r.X = Round(st, x);
    r.Y = Round(st, y);
  } else if (node == 1) {
    const double d = modGeometry::PointDistance(r.X, r.Y, x, y);
    // On the point itself there is no direction to take, and the division below would fail; the
    // old direction stays.
    if (d == 0.0) return;
    // Rounding can push the quotient just past 1 or -1, where acos gives no number, hence the
    // clamp.
    const double angle = std::acos(std::clamp((x - r.X) / d, -1.0, 1.0));
    if (y > r.Y) {
      r.Direction = angle;
    } else if (y < r.Y) {
      // The arc cosine covers only 0 to pi, the upper half. Below the point the angle is mirrored:
      // toward (1, -1) from the origin, acos gives 45 degrees and the direction becomes 315.
      r.Direction = 2.0 * kPi - angle;
    } else {
      // Level with the point the direction is exactly right or left.
      r.Direction = x > r.X ? 0.0 : kPi;
    }
  }
}

void GradObsHighlight(const ModelState& st, int index, double radius, int selectedNode) {
  const ObservationRecord& r = st.model.GradientObservations[index];
  const Colour colour = st.colours.HighlightColor;
  double tx = 0.0, ty = 0.0;
  GradObsTip(st, index, tx, ty);
  modGraphicsOutput::DrawCircle(st, r.X, r.Y, radius, colour);
  modGraphicsOutput::DrawCircle(st, tx, ty, radius, colour);
  if (selectedNode == 0) modGraphicsOutput::DrawCircle(st, r.X, r.Y, st.view.PickTolerance, colour);
  if (selectedNode == 1) modGraphicsOutput::DrawCircle(st, tx, ty, st.view.PickTolerance, colour);
}

bool GradObsSnap(ModelState& st, int index, bool snapOnly, double x, double y, double tolerance) {
  const ObservationRecord& r = st.model.GradientObservations[index];
  double tx = 0.0, ty = 0.0;
  GradObsTip(st, index, tx, ty);
  const auto tol = static_cast<float>(tolerance);
  int node = -1;
  // The point is tested before the tip, so it wins when both are in reach.
  if (static_cast<float>(modGeometry::PointDistance(x, y, r.X, r.Y)) < tol) {
    node = 0;
  } else if (static_cast<float>(modGeometry::PointDistance(x, y, tx, ty)) < tol) {
    node = 1;
  } else {
    return false;
  }
  bool hit = false;
  // The answer in hit is not used: the function reports the hit it found itself, even when no
  // graphics window is open.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->Pick(GradientObs, index, node, -1, snapOnly, hit);
  return true;
}

int NewObsPoint(ModelState& st, double x, double y) {
  const int index = modElementRecords::NewObsPoint(st, x, y);
  UpdateObjectTree(st, ConcObs);
  RedrawMap(st, "misc");
  return index;
}

void DeleteObs(ModelState& st, int index) {
  // Concentration points are not among the kinds ObservationCount knows, so they need this check
  // of their own.
  if (index < 0 || index >= st.model.ConcObsPoints.Count()) return;
  modElementRecords::DeleteElem(st, ConcObs, index);
  RedrawMap(st, "misc");
  UpdateObjectTree(st, ConcObs);
}

}  // namespace korvane::frmObservations
