/*
 * Carries node edits, given as a type id, an index and a node number, to the geometry held in the
 * element's record. The accessors ElementRing, ElementLine, ElementPoint and their like give
 * pointers into the model store, and the modGeometry functions change the shape through them.
 * Types with data tied to their nodes or with a window of their own, such as rivers, lakes and
 * observations, branch off before that general route. Adding and moving end with a map redraw;
 * deleting, inserting and subdividing request none here. The two deletions hand the adjusted
 * number back through a reference.
 */
#include "model/modEditElementsNodes.h"

#include "common/messages.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryGridFrame.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmElemFarFieldInterface.h"
#include "model/frmGeoreferenceCorners.h"
#include "model/frmObservationsInterface.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modControlPoints.h"
#include "model/modEditElements.h"
#include "model/modElementGeometry.h"
#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "model/frmParticle.h"
#include "model/modParticleGroups.h"
#include "model/modRiverNodes.h"
#include "model/windowcalls.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;
using namespace modGeometry;

// Without a graphics window the mode reads as 0, so MoveElementNode then treats a ring as closed.
int ScreenMode(const ModelState& st) {
  return st.windows.graphicsWindow != nullptr ? st.windows.graphicsWindow->GetScreenmode() : 0;
}

// The closed rings whose nodes the polygon operations edit directly; the lake goes through its
// own operations, which keep its offset ring in step.
bool IsPlainRing(int typeId) { return typeId != Lake && IsRingType(typeId); }

// Works on a copy and writes it back, because many records keep X and Y as plain fields and hold
// no PointRecord to pass on. The PointRef comes by value, but Set still reaches the record through
// the two addresses it holds.
void MovePoint(const ModelState& st, PointRef p, double x, double y) {
  PointRecord point = p.Get();
  MovePointNode(st, point, x, y);
  p.Set(point);
}

}  // namespace

// Works without an index from the caller, as the element being digitised is found by its place in
// the array. Particles and observations get no index at all: their own functions take just the
// position.
void AddCreationNode(ModelState& st, int typeId, int node, double x, double y) {
  ModelStore& m = st.model;
  // ElementUpperBound gives 0 for types kept outside an array, such as GeorefPoints or
  // TransportMesh; their accessors ignore the index, so 0 serves them.
  const int index = typeId == PoroZone ? m.PoroZones.Count() : ElementUpperBound(st, typeId);
  switch (typeId) {
    case River: modRiverNodes::NewNode(st, index, x, y); break;
    case Lake: modLakeNodes::NewNode(st, index, x, y); break;
    case Particle: frmParticle::NewParticle(st, x, y); break;
    case HeadObs: modElementRecords::NewHeadObs(st, x, y); break;
    case BaseFlowObs: modElementRecords::NewBaseFlowObs(st, x, y); break;
    case GradientObs: modElementRecords::NewGradientObs(st, x, y); break;
    case LakeObs: modElementRecords::NewLakeObs(st, x, y); break;
    case ConcObs: modElementRecords::NewObsPoint(st, x, y); break;
    case PolyInhom: case AreaSink: case BaseInhom: case SmoothInhom: case MLInhom:
    case FESubModel: case ZoneBudget: case ConstraintPolygon: case PoroZone: case SourceZone:
    case TransportMesh: case SoilZone: case ContourMask:
      // The pointer is used without a null test, so a type may join this list only if ElementRing
      // has a case for it. The same holds for the line, circle, ellipse, segment and blob cases
      // below and their accessors.
      AddPolygonNode(st, *ElementRing(m, typeId, index), x, y);
      break;
    case ThinInhom: case Qnorm: case NoFlow: case Transect: case InjectionFront:
      AddPolylineNode(st, *ElementLine(m, typeId, index), x, y);
      break;
    case CirInhom: case CirLake: case MLCirInhom: case CirAreaSink: case RBFInhom: case PartCircle:
      MoveCircleNode(st, *ElementCircle(m, typeId, index), node, x, y);
      break;
    case EllInhom: case EllLake: case EllSoilZone: case EllSourceZone:
      AddEllipseNode(st, *ElementEllipse(m, typeId, index), node, x, y);
      break;
    case HorWell: case PartLine: case PlaneSource: case GeorefPoints:
      AddSegmentNode(st, *ElementSegment(m, typeId, index), node, x, y);
      break;
    case Well: case PilotPoint: case Headwater: case Borehole: case PointSource: case FarField:
    case MomentPoint:
      MovePoint(st, ElementPoint(m, typeId, index), x, y);
      break;
    case BlobLake:
      AddBlobNode(st, *ElementBlob(m, typeId, index), x, y, st.model.EditingExistingElement);
      break;
    default:
      break;
  }
  // Comes after the switch, so that the node exists in the geometry before the map is told to
  // select it.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetPickNode(node);
  RedrawMap(st, "misc");
}

// Gives the number of nodes a user can pick, which DeleteElementNode uses as the upper limit for
// the node number. Valid numbers run from 0 to this count less one.
int DistinctNodeCount(const ModelState& st, int typeId, int index) {
  const ModelStore& m = st.model;
  switch (typeId) {
    case PolyInhom: case Lake: case AreaSink: case BaseInhom: case SmoothInhom: case MLInhom:
    case FESubModel: case ZoneBudget: case ConstraintPolygon: case PoroZone: case SourceZone:
    case SoilZone: case TransportMesh: case ContourMask:
      // A closed ring stores its first node again at the end: a square has nNodes = 5 but 4
      // distinct nodes, numbered 0 to 3.
      return ElementRing(m, typeId, index)->nNodes - 1;
    case River: case ThinInhom: case Qnorm: case Transect: case InjectionFront:
      return ElementLine(m, typeId, index)->nNodes;
    default:
      return 1;  // no-flow boundaries and free-form lakes among them
  }
}

// Picks the branch by the first match. River and Lake must be tested first, since they also have a
// line and a ring: on the general route their nodes would go while the river's values or the
// lake's offset ring kept the old count. Types with a fixed set of nodes, such as circles and
// segments, match no branch and lose nothing.
void DeleteElementNode(ModelState& st, int typeId, int index, int& node) {
  if (node == -1) return;
  ModelStore& m = st.model;
  if (typeId == River) {
    modRiverNodes::DeleteNode(st, index, node);
  } else if (typeId == Lake) {
    modLakeNodes::DeleteNode(st, index, node);
  } else if (IsPlainRing(typeId)) {
    DeletePolygonNode(*ElementRing(m, typeId, index), node);
  } else if (PolylineRecord* line = ElementLine(m, typeId, index)) {
    DeletePolylineNode(st, *line, node);
  } else if (BlobRecord* blob = ElementBlob(m, typeId, index)) {
    DeleteBlobNode(st, *blob, node, st.model.EditingExistingElement);
  }
  // The count is read again after the deletion. Deleting node 3 of a ring with 4 distinct nodes
  // leaves 3, and 3 >= 3 steps the number back to 2. Where the deletion was refused at the minimum
  // of 3, node 2 stays, as 2 is still below 3.
  if (node >= DistinctNodeCount(st, typeId, index)) --node;
}

// Follows the same branch order as DeleteElementNode, for the same reason: rivers and lakes have
// to add their own per-node data along with the node. Other types without a ring, line or blob are
// left unchanged.
void InsertElementNode(ModelState& st, int typeId, int index, int node, double x, double y) {
  // While an element is being created its nodes come through AddCreationNode, so an insertion is
  // ignored then. With -1 there is no node to insert after.
  if (!st.model.EditingExistingElement || node == -1) return;
  ModelStore& m = st.model;
  if (typeId == River) {
    modRiverNodes::InsertNode(st, index, node, x, y);
  } else if (typeId == Lake) {
    modLakeNodes::InsertNode(st, index, node, x, y);
  } else if (IsPlainRing(typeId)) {
    InsertPolygonNode(st, *ElementRing(m, typeId, index), node, x, y);
  } else if (PolylineRecord* line = ElementLine(m, typeId, index)) {
    InsertPolylineNode(st, *line, node, x, y);
  } else if (BlobRecord* blob = ElementBlob(m, typeId, index)) {
    InsertBlobNode(st, *blob, node, x, y, st.model.EditingExistingElement);
  }
}

// The named cases are types for which moving the coordinates is not enough or is done elsewhere;
// the default branch handles the rest by geometry. The early return for -1 also skips the redraw.
void MoveElementNode(ModelState& st, int typeId, int index, int node, double x, double y) {
  if (node == -1) return;
  ModelStore& m = st.model;
  const bool open = ScreenMode(st) == 12;
  frmObservationsInterface* observations = st.windows.observations;
  switch (typeId) {
    case Lake:
      modLakeNodes::MoveNode(st, index, node, x, y, open);
      break;
    case ConstraintPolygon: {
      ConstraintPolygonRecord& r = m.ConstraintPolygons[index];
      MovePolygonNode(st, r.Ring, node, x, y, open);
      // The control points are derived from the ring, so they are computed anew after the move;
      // otherwise they would still lie along the old boundary.
      CalcPolygonEvenlySpacedPoints(r.Ring, r.ControlPointCount, r.ControlPoints);
      break;
    }
    case HeadObs:
      // Observations are moved through their window and not through ElementPoint, though that
      // accessor knows them too. With no such window the position stays as it was, and the map is
      // still redrawn.
      if (observations != nullptr) observations->MoveHeadObs(index, x, y);
      break;
    case BaseFlowObs:
      if (observations != nullptr) observations->MoveBFObs(index, x, y);
      break;
    case GradientObs:
      if (observations != nullptr) observations->GradObsMoveNode(index, node, x, y);
      break;
    case LakeObs:
      if (observations != nullptr) observations->MoveLakeObs(index, x, y);
      break;
    case FarField:
      if (st.windows.farField != nullptr) st.windows.farField->FFMoveNode(node, x, y);
      break;
    case TransportGrid:
      MoveGridFrameNode(st, m.Transport.Grid, node, x, y);
      break;
    case GeorefPoints:
      frmGeoreference::GeorefMoveCoords(st, node, x, y);
      break;
    default:
      // The accessors return null, or a PointRef that tests false, for a type without their
      // geometry, so the chain stops at the one shape the type has. A type with none, such as the
      // aquifer, falls through unchanged.
      if (IsPlainRing(typeId)) {
        MovePolygonNode(st, *ElementRing(m, typeId, index), node, x, y, open);
      } else if (PolylineRecord* line = ElementLine(m, typeId, index)) {
        MovePolylineNode(st, *line, node, x, y);  // a river's values stay with their nodes
      } else if (PointRef p = ElementPoint(m, typeId, index)) {
        MovePoint(st, p, x, y);
      } else if (CircleRecord* circle = ElementCircle(m, typeId, index)) {
        MoveCircleNode(st, *circle, node, x, y);
      } else if (EllipseRecord* ellipse = ElementEllipse(m, typeId, index)) {
        MoveEllipseNode(st, *ellipse, node, x, y);
      } else if (SegmentRecord* segment = ElementSegment(m, typeId, index)) {
        MoveSegmentNode(st, *segment, node, x, y);
      } else if (BlobRecord* blob = ElementBlob(m, typeId, index)) {
        MoveBlobNode(st, *blob, node, x, y, st.model.EditingExistingElement);
      }
      break;
  }
  RedrawMap(st, "misc");
}

// Tries the geometries in turn, as MoveElementNode does, but changes nothing in the model. A
// caller that must tell whether a position was found should preset x and y, since nothing is
// returned for a type without coordinates.
void GetElementNodeCoords(const ModelState& st, int typeId, int index, int node, int point,
                          double& x, double& y) {
  if (node == -1) node = 0;
  const ModelStore& m = st.model;
  if (typeId == AreaSink || typeId == SmoothInhom) {
    // These two types also have a ring, so they must be caught before the ElementRing test; there
    // the point number would be lost and data points could not be read.
    modControlPoints::GetNodeCoords(st, typeId, index, node, point, x, y);
  } else if (const PolygonRecord* ring = ElementRing(m, typeId, index)) {
    GetPolygonNode(*ring, node, x, y);
  } else if (const PolylineRecord* line = ElementLine(m, typeId, index)) {
    GetPolylineNode(*line, node, x, y);
  } else if (const BlobRecord* blob = ElementBlob(m, typeId, index)) {
    // The blob's arrays are read directly here, so the node is checked first against the number of
    // nodes the blob holds. The other geometries are read through functions of their own.
    vb::CheckIndex(node, static_cast<std::size_t>(HeldNodes(*blob)));
    x = blob->x[static_cast<std::size_t>(node)];
    y = blob->y[static_cast<std::size_t>(node)];
  } else if (PointRecord p; ElementPointAt(m, typeId, index, p)) {
    // ElementPointAt has filled p with a copy of the position, and its result says whether the
    // type is a point at all.
    GetPointNode(p, x, y);
  } else if (const CircleRecord* circle = ElementCircle(m, typeId, index)) {
    GetCircleNode(*circle, node, x, y);
  } else if (const EllipseRecord* ellipse = ElementEllipse(m, typeId, index)) {
    GetEllipseNode(*ellipse, node, x, y);
  } else if (const SegmentRecord* segment = ElementSegment(m, typeId, index)) {
    GetSegmentNode(*segment, node, x, y);
  } else if (typeId == TransportGrid) {
    GetGridFrameNode(m.Transport.Grid, node, x, y);
  }
}

// The element that receives a data point is the one picked on the map, so without a map window
// nothing is added. Types other than the three handled here just cause a redraw.
void AddElementPoint(ModelState& st, int typeId, double x, double y) {
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  if (typeId == AreaSink || typeId == SmoothInhom) {
    // The dialog that digitises the points shows the element picked on the map.
    if (map != nullptr) modControlPoints::NewPoint(st, typeId, map->GetPickInd(), x, y);
  } else if (typeId == FarField) {
    MoveElementNode(st, FarField, 0, 0, x, y);
    if (st.windows.elementDialogs != nullptr)
      st.windows.elementDialogs->ShowDialog("frmElemFarField", true);
    if (map != nullptr) map->SetScreenmode(0);
  }
  RedrawMap(st, "misc");
}

// With no data points left this is -1, the number for none. Deleting the only point therefore
// turns the caller's 0 into -1 in DeleteElementPoint, as 0 >= -1 steps it back once.
int LastElementPointIndex(const ModelState& st, int typeId, int index) {
  if (typeId == AreaSink || typeId == SmoothInhom)
    return modControlPoints::PointCount(st, typeId, index) - 1;
  return 0;
}

void DeleteElementPoint(ModelState& st, int typeId, int index, int& point) {
  if (point == -1) return;
  modControlPoints::DeletePoint(st, typeId, index, point);
  if (point >= LastElementPointIndex(st, typeId, index)) --point;
}

// Routes by type and not by geometry, because having a line or ring does not mean an element can
// be subdivided: transects and injection fronts have lines, yet they end in the default refusal.
void DiscretizeElement(ModelState& st, int typeId, int index) {
  ModelStore& m = st.model;
  switch (typeId) {
    case River:
      // Goes through the river's own function, since new nodes on the line need river values as
      // well.
      modRiverNodes::RiverDiscretize(st, index);
      return;
    case Lake:
      DiscretizePolygon(st, m.Lakes[index].Outline);
      modLakeNodes::RebuildOffset(st, index);  // the offset ring pairs its nodes with the shore's
      return;
    case PolyInhom: case AreaSink: case BaseInhom: case SmoothInhom: case MLInhom: case ZoneBudget:
    case ConstraintPolygon: case PoroZone: case SourceZone: case SoilZone:
      DiscretizePolygon(st, *ElementRing(m, typeId, index));
      return;
    case ThinInhom: case NoFlow:
      DiscretizePolyline(st, *ElementLine(m, typeId, index));
      return;
    case PartCircle:
      modParticleGroups::DissolveCircle(st, index);
      return;
    case PartLine:
      modParticleGroups::DissolveLine(st, index);
      return;
    case Qnorm: case FESubModel: case TransportMesh:
      MsgBox(st, "Not yet available");
      return;
    case HorWell:
      MsgBox(st, "Cannot discretize horizontal wells");
      return;
    case BlobLake:
      MsgBox(st, "Cannot currently discretize Blob geometry");
      return;
    case ContourMask:
      // Left without a message, unlike the other types that are not subdivided.
      return;
    default:
      MsgBox(st, "Cannot discretize the selected type of element");
      return;
  }
}

}  // namespace korvane::modEditElements
