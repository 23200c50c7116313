/*
 * Translates a type id and an index into a pointer to the geometry inside the matching record,
 * with one accessor for each kind of shape. A type without that shape gives null, or an empty
 * PointRef, so callers can try the accessors in turn and use the first that answers. The pointers
 * lead into the model store itself, and a change made through them changes the element at once.
 */
#include "model/modElementGeometry.h"

namespace korvane::modEditElements {

using namespace ElementType;

// The array is indexed only in the case that matches, so a type without a ring gives null whatever
// the index. The transport mesh and the contour mask exist once and ignore it.
PolygonRecord* ElementRing(ModelStore& m, int typeId, int index) {
  switch (typeId) {
    case PolyInhom: return &m.PolyInhoms[index].Polygon;
    case Lake: return &m.Lakes[index].Outline;
    case AreaSink: return &m.AreaSinks[index].Polygon;
    case BaseInhom: return &m.BaseInhoms[index].Polygon;
    case SmoothInhom: return &m.SmoothInhoms[index].Polygon;
    case MLInhom: return &m.MLInhoms[index].Polygon;
    case FESubModel: return &m.FESubModels[index].Generation.Boundary;
    case ZoneBudget: return &m.ZoneBudgets[index].Zone;
    case ConstraintPolygon: return &m.ConstraintPolygons[index].Ring;
    case PoroZone: return &m.PoroZones[index].Polygon;
    case SourceZone: return &m.SourceZones[index].Outline;
    case TransportMesh: return &m.Transport.Mesh.Boundary;
    case SoilZone: return &m.SoilZones[index].Outline;
    case ContourMask: return &m.Solution.ContourMask;
    default: return nullptr;
  }
}

// Must name the same types as ElementRing. The node operations ask this question first and then
// use the ring without a null test, so a type listed here but missing there would lead to a null
// access.
bool IsRingType(int typeId) {
  switch (typeId) {
    case PolyInhom: case Lake: case AreaSink: case BaseInhom: case SmoothInhom: case MLInhom:
    case FESubModel: case ZoneBudget: case ConstraintPolygon: case PoroZone: case SourceZone:
    case TransportMesh: case SoilZone: case ContourMask:
      return true;
    default:
      return false;
  }
}

PolylineRecord* ElementLine(ModelStore& m, int typeId, int index) {
  switch (typeId) {
    case River: return &m.Rivers[index].Line;
    case ThinInhom: return &m.ThinInhoms[index].Line;
    case Qnorm: return &m.NormalFluxBoundaries[index].Line;
    case NoFlow: return &m.NoFlowBoundaries[index].Line;
    case Transect: return &m.Transects[index].Line;
    // An injection front is itself a polyline record, so the element's address is returned and not
    // that of a Line member.
    case InjectionFront: return &m.InjectionFronts[index];
    default: return nullptr;
  }
}

CircleRecord* ElementCircle(ModelStore& m, int typeId, int index) {
  switch (typeId) {
    case CirInhom: return &m.CirInhoms[index].Circle;
    case CirLake: return &m.CirLakes[index].Circle;
    case MLCirInhom: return &m.MLCirInhoms[index].Circle;
    case CirAreaSink: return &m.CirAreaSinks[index].Circle;
    case RBFInhom: return &m.RBFInhoms[index].Circle;
    case PartCircle: return &m.PartCircles[index].Circle;
    default: return nullptr;
  }
}

EllipseRecord* ElementEllipse(ModelStore& m, int typeId, int index) {
  switch (typeId) {
    case EllInhom: return &m.EllInhoms[index].Ellipse;
    case EllLake: return &m.EllLakes[index].Ellipse;
    case EllSoilZone: return &m.EllSoilZones[index].Ellipse;
    case EllSourceZone: return &m.EllSourceZones[index].Ellipse;
    default: return nullptr;
  }
}

SegmentRecord* ElementSegment(ModelStore& m, int typeId, int index) {
  switch (typeId) {
    case HorWell: return &m.HorWells[index].Ends;
    case PartLine: return &m.PartLines[index].Ends;
    case PlaneSource: return &m.PlaneSources[index].Segment;
    // The georeference points are one segment held directly in the store, so the index plays no
    // part.
    case GeorefPoints: return &m.GeorefPoints;
    default: return nullptr;
  }
}

BlobRecord* ElementBlob(ModelStore& m, int typeId, int index) {
  return typeId == BlobLake ? &m.BlobLakes[index].Blob : nullptr;
}

GridFrame* ElementGridFrame(ModelStore& m, int typeId) {
  return typeId == TransportGrid ? &m.Transport.Grid : nullptr;
}

namespace {

// Serves any record with members named X and Y. Records that keep their position under other
// names, such as RefX or Point.x, have the two addresses written out in ElementPoint.
template <class Record>
PointRef XYOf(Record& r) {
  return {&r.X, &r.Y};
}

}  // namespace

// Returns a pair of addresses and not a record pointer, since point types store their coordinates
// in different ways. The empty PointRef for other types tests false, which MoveElementNode relies
// on to go on to circles and the remaining shapes.
PointRef ElementPoint(ModelStore& m, int typeId, int index) {
  switch (typeId) {
    case Well: return XYOf(m.Wells[index]);
    case PilotPoint: return {&m.PilotPoints[index].Point.x, &m.PilotPoints[index].Point.y};
    case FarField: return {&m.FarField.RefX, &m.FarField.RefY};
    case Particle: return XYOf(m.Particles[index]);
    case Headwater: return XYOf(m.Headwaters[index]);
    case HeadObs: return XYOf(m.HeadObservations[index]);
    case ConcObs: return XYOf(m.ConcObsPoints[index]);
    case BaseFlowObs: return XYOf(m.BaseFlowObservations[index]);
    case GradientObs: return XYOf(m.GradientObservations[index]);
    case LakeObs: return XYOf(m.LakeObservations[index]);
    case Borehole: return XYOf(m.Boreholes[index]);
    case MomentPoint: return XYOf(m.MomentPoint);
    case PointSource: return {&m.PointSources[index].Position.x, &m.PointSources[index].Position.y};
    default: return {};
  }
}

}  // namespace korvane::modEditElements
