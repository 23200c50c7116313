// Picking and selection on the map: the hit test of every kind of element at a point in the
// fixed order of kinds (the last hit in that order becomes the pick), the snap target, the
// multi-selection of group editing, and the rubber-band rectangles.
#include <cmath>
#include <type_traits>

#include "common/messages.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryGridFrame.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "model/frmObservationsInterface.h"
#include "model/modControlPoints.h"
#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/modEditElementsGeometry.h"
#include "model/modEditElementsNodes.h"

namespace korvane {

namespace {

using namespace ElementType;

// The kinds in the order of the hit test.
constexpr int kHitOrder[] = {
    River,        PolyInhom,   MLInhom,   Well,        Lake,         ThinInhom,  AreaSink,
    CirAreaSink,  CirInhom,    PilotPoint, RBFInhom,   MLCirInhom,   Qnorm,      NoFlow,
    HorWell,      BaseInhom,   CirLake,   EllInhom,    EllLake,      BlobLake,   SmoothInhom,
    FESubModel,   PoroZone,    SourceZone, EllSourceZone, PlaneSource, PointSource, SoilZone,
    EllSoilZone,  InjectionFront, Transect, ZoneBudget, TransportMesh, FarField, MomentPoint,
    Headwater,    Particle,    PartCircle, PartLine,   HeadObs,      BaseFlowObs, GradientObs,
    LakeObs,      ConcObs,     Borehole,  TransportGrid, GeorefPoints, ContourMask,
};

// The kinds a rectangle selects, in order; the others are never selected by a rectangle.
constexpr int kWindowOrder[] = {
    River,      PolyInhom,   MLInhom,    Well,      Lake,        ThinInhom,  AreaSink,   CirAreaSink,
    CirInhom,   PilotPoint,  RBFInhom,   MLCirInhom, Qnorm,      NoFlow,     HorWell,    BaseInhom,
    CirLake,    EllInhom,    EllLake,    SmoothInhom, BlobLake,  FESubModel, SourceZone, EllSourceZone,
    PlaneSource, PointSource, SoilZone,  EllSoilZone, Transect,  ZoneBudget, Particle,   PartCircle,
    PartLine,   HeadObs,     BaseFlowObs, GradientObs, LakeObs,  Borehole,
};

}  // namespace

// Tests the point against the elements kind by kind; hits arrive in Pick, which stores the pick
// or, with snapOnly, the snap target. The result says that something was hit, even where PickSnap
// turned it down, so a caller after a snap target must read SnapFound.
bool GraphicsWindow::SelectElement(double x, double y, bool snapOnly) {
  SnapFound = false;
  WellHit = false;
  bool hit = false;
  const double tol = st_.view.PickTolerance;
  const ModelStore& m = st_.model;
  for (int type : kHitOrder) {
    int count = modEditElements::ElementCount(st_, type);
    // These kinds exist at most once: the mesh and the far field are tested each time, the others
    // only while defined, switched on or shown.
    switch (type) {
      case TransportMesh:
      case FarField:
        count = 1;
        break;
      case MomentPoint:
        count = m.MomentPoint.Defined ? 1 : 0;
        break;
      case TransportGrid:
        count = m.Transport.Settings.TransportDiscretisation == TransportDiscretisation::Grid && ShowTransportGrid;
        break;
      case GeorefPoints:
        count = m.GeorefPoints.nDefined == 2.0 ? 1 : 0;
        break;
      case ContourMask:
        count = m.Solution.ContourMaskEnabled ? 1 : 0;
        break;
      default:
        break;
    }
    for (int i = 0; i < count; ++i) {
      if (type == TransportGrid) {
        hit |= modGeometry::HitTestGridFrame(this, type, m.Transport.Grid, snapOnly, x, y, tol);
        continue;
      }
      // A gradient observation is hit at its point or at its arrow's tip, which only the
      // observations window knows; it reports the hit to Pick.
      if (type == GradientObs) {
        if (st_.windows.observations != nullptr) hit |= st_.windows.observations->GradObsSnap(i, snapOnly, x, y, tol);
        continue;
      }
      const bool disabled = modEditElements::IsElementDisabled(st_, type, i);
      bool found = false;
      // The geometry record's type selects the hit test at compile time. The polygon test is not
      // given this window, so Pick is called for it here; the other tests receive the window and
      // return whether they hit.
      modEditElements::ForElementGeometry(st_, type, i, [&](const auto& g) {
        using T = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<T, PolygonRecord>) {
          int node = -1;
          if (IsPickable(st_, type, disabled) && modGeometry::HitTestPolygon(g, x, y, tol, node, snapOnly)) {
            Pick(type, i, node, -1, snapOnly, found);
          }
        } else if constexpr (std::is_same_v<T, PolylineRecord>) {
          found = modGeometry::HitTestPolyline(st_, this, g, x, y, tol, type, i, snapOnly, disabled);
        } else if constexpr (std::is_same_v<T, PointRecord>) {
          found = modGeometry::HitTestPoint(st_, this, g, x, y, tol, type, i, snapOnly, disabled, false);
        } else if constexpr (std::is_same_v<T, CircleRecord>) {
          found = modGeometry::HitTestCircle(st_, this, g, x, y, tol, type, i, snapOnly, disabled);
        } else if constexpr (std::is_same_v<T, SegmentRecord>) {
          found = modGeometry::HitTestSegment(st_, this, g, x, y, tol, type, i, snapOnly, disabled);
        } else if constexpr (std::is_same_v<T, EllipseRecord>) {
          found = modGeometry::HitTestEllipse(st_, this, g, x, y, tol, type, i, snapOnly, disabled);
        } else if constexpr (std::is_same_v<T, BlobRecord>) {
          found = modGeometry::HitTestBlob(st_, this, type, i, g, snapOnly, disabled, x, y, tol);
        }
      });
      if (found && type == Well) WellHit = true;
      hit |= found;
      if (type == AreaSink || type == SmoothInhom) {
        // The control points are hit whether or not the type may be picked.
        const int points = modControlPoints::PointCount(st_, type, i);
        // Runs after the element's own hit test, so a control point in reach replaces that pick
        // with node -1 and point j; of several in reach the last one stays.
        for (int j = 0; j < points; ++j) {
          double px = 0.0;
          double py = 0.0;
          modControlPoints::GetNodeCoords(st_, type, i, -1, j, px, py);
          // Both sides are narrowed to float, so differences past about seven digits do not count:
          // a distance of 4.99999999 against a tolerance of 5 compares as equal and misses.
          if (static_cast<float>(std::hypot(px - x, py - y)) < static_cast<float>(tol)) {
            bool pointFound = false;
            Pick(type, i, -1, j, snapOnly, pointFound);
            hit = true;
          }
        }
      }
    }
  }
  if (!snapOnly) {
    if (!hit) {
      bool found = false;
      // A click on empty map picks the aquifer itself; hit stays false, so the caller still learns
      // that no element was there.
      Pick(Aquifer, 0, -1, 0, false, found);
    } else {
      // The index can be -1 here, as Pick clears it when ShiftPick takes an element out in mode
      // 16; the pick coordinates then stay as they were.
      if (InIndexRange(PickType, PickIndex))
        modEditElements::GetElementNodeCoords(st_, PickType, PickIndex, PickNode, PickPart, PickX, PickY);
      ResetButtons();
    }
  }
  return hit;
}

// Handles a hit in one of three ways. With ShiftPick it takes the element out of the
// multi-selection in mode 16 and changes nothing in other modes; with snapOnly it hands over to
// PickSnap; otherwise the hit becomes the pick and, in mode 16, joins the multi-selection.
// Whichever way is taken, found becomes true.
void GraphicsWindow::Pick(int typeId, int index, int node, int part, bool snapOnly, bool& found) {
  std::vector<SelectionEntry>& selection = st_.model.SelectionList;
  if (ShiftPick) {
    if (ScreenMode == 16) {
      PickType = 0;
      PickIndex = -1;
      PickNode = -1;
      PickPart = -1;
      for (SelectionEntry& e : selection) {
        // The entry is blanked in place and the list keeps its length, so readers of SelectionList
        // must expect entries of type 0.
        if (e.Type == typeId && e.Index == index) e = SelectionEntry{0, -1, -1};
      }
    }
  } else if (snapOnly) {
    PickSnap(typeId, index, node, part);
  } else {
    PickNode = node;
    PickType = typeId;
    PickIndex = index;
    PickPart = part;
    if (ScreenMode == 16) {
      bool listed = false;
      for (SelectionEntry& e : selection) {
        if (e.Type == typeId && e.Index == index) {
          // A listed element only gets the new node, so it stays a single entry even when its
          // outline and its control points are hit in one test.
          e.Node = node;
          listed = true;
        }
      }
      if (!listed && typeId != Aquifer) selection.push_back({typeId, index, node});
    }
  }
  found = true;
}

// Offers a snap target. A refused candidate leaves an earlier one standing; of several accepted
// ones the last replaces the others.
void GraphicsWindow::PickSnap(int typeId, int index, int node, int part) {
  if (!IsSnappable(st_, typeId, modEditElements::IsElementDisabled(st_, typeId, index))) return;
  // Keeps the picked node from becoming its own snap target, while other nodes of the same element
  // remain possible.
  if (typeId == PickType && index == PickIndex && node == PickNode) return;
  SnapType = typeId;
  SnapIndex = index;
  SnapNode = node;
  SnapPart = part;
  SnapFound = true;
  modEditElements::GetElementNodeCoords(st_, typeId, index, node, part, SnapX, SnapY);
}

// Sends each element inside WindowRect through Pick, which collects them only in mode 16 and, with
// ShiftPick set there, removes them instead. SetWindow has put the edges in order before it calls
// this.
void GraphicsWindow::SelectAllInWindow() {
  for (int type : kWindowOrder) {
    for (int i = 0; i < modEditElements::ElementCount(st_, type); ++i) {
      const bool disabled = modEditElements::IsElementDisabled(st_, type, i);
      bool inside = false;
      modEditElements::ForElementGeometry(st_, type, i, [&](const auto& g) {
        using T = std::decay_t<decltype(g)>;
        const ExtentsRecord& r = WindowRect;
        if constexpr (std::is_same_v<T, PolygonRecord>)
          inside = modGeometry::PolygonInSelectionWindow(st_, g, r, type, disabled);
        else if constexpr (std::is_same_v<T, PolylineRecord>)
          inside = modGeometry::PolylineInSelectionWindow(st_, g, r, type, disabled);
        else if constexpr (std::is_same_v<T, PointRecord>)
          inside = modGeometry::PointInSelectionWindow(st_, g, r, type, disabled);
        else if constexpr (std::is_same_v<T, CircleRecord>)
          inside = modGeometry::CircleInSelectionWindow(st_, g, r, type, disabled);
        else if constexpr (std::is_same_v<T, SegmentRecord>)
          inside = modGeometry::SegmentInSelectionWindow(st_, g, r, type, disabled);
        else if constexpr (std::is_same_v<T, EllipseRecord>)
          inside = modGeometry::EllipseInSelectionWindow(st_, g, r, type, disabled);
        else if constexpr (std::is_same_v<T, BlobRecord>)
          inside = modGeometry::BlobInSelectionWindow(st_, g, r, type, disabled);
      });
      if (inside) {
        bool found = false;
        Pick(type, i, -1, -1, false, found);
      }
    }
  }
}

// Stage 0 stores the first corner; another stage takes the second, orders the edges and hands the
// rectangle to its purpose. Corners (100, 50) and then (40, 80) give west 40, east 100, south 50
// and north 80.
void GraphicsWindow::SetWindow(int stage, double x, double y) {
  ExtentsRecord& r = WindowRect;
  if (stage == 0) {
    r.west = x;
    r.north = y;
    return;
  }
  if (y < r.north) {
    r.south = y;
  } else {
    r.south = r.north;
    r.north = y;
  }
  if (x <= r.west) {
    r.east = r.west;
    r.west = x;
  } else {
    r.east = x;
  }
  // A rectangle without height or width only zooms (which refuses it quietly when it has no
  // width); as a grid window or lattice it would make a grid of no cells.
  const bool flat = r.north == r.south || r.east == r.west;
  // A case that returns has used the rectangle; one that breaks ends at the retry message without
  // a change of screen mode, so the rectangle can be drawn again.
  switch (WindowPurpose) {
    case kZoomPurpose:
      if (r.north == r.south) break;
      modZoom::ZoomToRectangle(st_, r, true);
      SetScreenmode(OldMode);
      Redraw("GForm:SetWindow", 0);
      return;
    case kContourGridPurpose:
      if (flat) break;
      st_.model.Solution.GridWindow = r;
      SetScreenmode(OldMode);
      Redraw("GForm:SetWindow", 0);
      return;
    case kTransportGridPurpose:
      modGeometry::InitGridFrame(st_, st_.model.Transport.Grid, r, 40);
      SetScreenmode(OldMode);
      // SelectElement tests the transport grid only under this discretisation, so without it the
      // new grid could not be hit.
      st_.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
      ResetButtons();
      Redraw("GForm:SetWindow", 0);
      Redraw("GForm:SetWindow", 0);
      return;
    case kFlowGridPurpose:
      modGeometry::InitGridFrame(st_, st_.model.FDGrid, r, 40);
      SetScreenmode(OldMode);
      Redraw("GForm:SetWindow", 0);
      return;
    case kGroupSelectionPurpose:
      SelectAllInWindow();
      // Goes to group editing instead of back to OldMode, so that the selection can be worked on.
      SetScreenmode(16);
      Redraw("GForm:SetWindow", 0);
      return;
    case kLatticePurpose:
      if (flat) break;
      st_.model.Transport.Settings.AnalyticWindow = r;
      SetScreenmode(OldMode);
      Redraw("GForm:SetWindow", 0);
      return;
    default:
      break;
  }
  MsgBox(st_, kRetryMessage);
  Redraw("GForm:SetWindow", 0);
}

// Moves the second corner while the rectangle is drawn; west and north keep the first one. South
// may lie above north, or east left of west, until SetWindow sorts them.
void GraphicsWindow::MoveWindowNode(double x, double y) {
  if (WindowPurpose == 0) return;
  WindowRect.south = y;
  WindowRect.east = x;
  Redraw("GForm:MoveWindowNode", 0);
}

}  // namespace korvane
