// Extents, the in-rectangle test, the mean specified head and the segment count.
#include "model/modEditElementsExtents.h"

#include <algorithm>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "model/modEditElements.h"
#include "model/modEditElementsGeometry.h"
#include "platform/vbruntime.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;
using namespace modGeometry;

// The types that make up the model extent, in the order they are merged. Headwaters, the
// observations other than heads, gradients and boreholes, zone budgets, constraint polygons,
// porosity zones, injection fronts, the moment point, basemaps and the georeferencing points
// stay out.
constexpr int kModelExtentTypes[] = {
    AreaSink,      CirAreaSink, Well,          River,       Lake,        PolyInhom,   ThinInhom,
    CirInhom,      PilotPoint,  RBFInhom,      MLCirInhom,  MLInhom,     Qnorm,       NoFlow,
    HorWell,       BaseInhom,   CirLake,       EllInhom,    EllLake,     SmoothInhom, BlobLake,
    FESubModel,    SourceZone,  EllSourceZone, PlaneSource, PointSource, SoilZone,    EllSoilZone,
    TransportMesh, Particle,    PartCircle,    PartLine,    HeadObs,     GradientObs, Borehole,
    Transect,      ContourMask,
};

struct ExtentsOf {
  ExtentsRecord& rect;
  void operator()(const PolygonRecord& g) const { GetPolygonExtents(g, rect); }
  void operator()(const PolylineRecord& g) const { GetPolylineExtents(g, rect); }
  void operator()(const PointRecord& g) const { GetPointExtents(g, rect); }
  void operator()(const CircleRecord& g) const { GetCircleExtents(g, rect); }
  void operator()(const SegmentRecord& g) const { GetSegmentExtents(g, rect); }
  void operator()(const EllipseRecord& g) const { GetEllipseExtents(g, rect); }
  void operator()(const BlobRecord& g) const { GetBlobExtents(g, rect); }
  void operator()(const ExtentsRecord& stored) const { rect = stored; }
};

struct InRectangle {
  const ExtentsRecord& rect;
  bool& inside;
  void operator()(const PolygonRecord& g) const { inside = PolygonInExtents(g, rect); }
  void operator()(const PolylineRecord& g) const { inside = PolylineInExtents(g, rect); }
  void operator()(const PointRecord& g) const { inside = PointInExtents(g, rect); }
  void operator()(const CircleRecord& g) const { inside = CircleInExtents(g, rect); }
  void operator()(const SegmentRecord& g) const { inside = SegmentInExtents(g, rect); }
  void operator()(const EllipseRecord& g) const { inside = EllipseInExtents(g, rect); }
  void operator()(const BlobRecord& g) const { inside = BlobInExtents(g, rect); }
  void operator()(const ExtentsRecord& stored) const { inside = ExtentsOverlap(stored, rect, 0.0); }
};

// Head- and resistance-specified lakes count with their heads, unless disabled.
bool LakeCounts(const LakeProperties& lake) {
  return !lake.Disabled &&
         (lake.Kind == LakeKind::HeadSpecified || lake.Kind == LakeKind::ResistanceSpecified);
}

// The number of edges of a ring or segments of a node list (the stored ring repeats node 0).
template <class Geometry>
int Edges(const Geometry& g) {
  return std::max(0, g.nNodes - 1);
}

}  // namespace

void GetElementExtents(const ModelState& st, int typeId, int index, ExtentsRecord& rect) {
  if (typeId == FarField) return;
  ForElementGeometry(st, typeId, index, ExtentsOf{rect});
}

void ExtendExtents(const ExtentsRecord& rect, ExtentsRecord& acc) { MergeExtents(acc, rect); }

void GetTypeExtents(const ModelState& st, int typeId, ExtentsRecord& acc) {
  // The records of a type held in an array, in turn, without finding the array again for each
  // of them; the types whose geometry lies elsewhere in the store one by one.
  const bool elsewhere = typeId == FarField || typeId == MomentPoint || typeId == TransportMesh ||
                         typeId == ContourMask || typeId == GeorefPoints;
  if (!elsewhere && ForElementArray(st.model, typeId, [&](const auto& array) {
        const int count = array.Count();
        // A model of a million records lies far beyond the caches, and this pass waits on each
        // record in turn: the records a few places ahead are fetched meanwhile.
        constexpr int kAhead = 24;
        for (int i = 0; i < count; ++i) {
          array.Prefetch(i + kAhead);
          ExtentsRecord element;
          ResetExtents(element);
          ExtentsOf extents{element};
          detail::VisitRecordGeometry(typeId, array[i], extents);
          ExtendExtents(element, acc);
        }
      })) {
    return;
  }
  const int count = ElementCount(st, typeId);
  for (int i = 0; i < count; ++i) {
    // An element without extents leaves the empty rectangle, which merges as nothing.
    ExtentsRecord element;
    ResetExtents(element);
    GetElementExtents(st, typeId, i, element);
    ExtendExtents(element, acc);
  }
}

void ModelExtent(const ModelState& st, ExtentsRecord& rect) {
  ExtentsRecord model;
  ResetExtents(model);
  for (int typeId : kModelExtentTypes) GetTypeExtents(st, typeId, model);
  if (model.east == model.west) {
    model.east += 5.0;
    model.west -= 5.0;
  }
  if (model.north == model.south) {
    model.north += 5.0;
    model.south -= 5.0;
  }
  rect = model;
}

bool ElementInRectangle(const ModelState& st, int typeId, int index, const ExtentsRecord& rect) {
  bool inside = true;
  ForElementGeometry(st, typeId, index, InRectangle{rect, inside});
  return inside;
}

namespace {

// The length- and perimeter-weighted sum of the specified heads, and the total weight.
void SpecifiedHeadSums(const ModelState& st, double& weight, double& sum) {
  const ModelStore& m = st.model;
  weight = 0.0;
  sum = 0.0;
  for (const RiverRecord& river : m.Rivers) {
    if (river.Disabled || river.Kind == RiverKind::ExtractionSpecified ||
        river.Kind == RiverKind::Disconnected)
      continue;
    const auto head = [&](int node) {
      vb::CheckIndex(node, river.Heads.size());
      return river.Heads[static_cast<std::size_t>(node)];
    };
    for (int j = 0; j + 1 < river.Line.nNodes; ++j) {
      const double length = CalcPolylineSegmentLength(river.Line, j);
      weight += length;
      sum += 0.5 * (head(j) + head(j + 1)) * length;
    }
  }
  const auto add = [&](const LakeProperties& lake, double perimeter) {
    if (!LakeCounts(lake)) return;
    weight += perimeter;
    sum += perimeter * lake.Head;
  };
  for (const LakeRecord& lake : m.Lakes) add(lake, CalcPolygonPerimeter(lake.Outline));
  for (const CirLakeRecord& lake : m.CirLakes) add(lake, CalcCircleCircumference(lake.Circle));
  for (const EllLakeRecord& lake : m.EllLakes) add(lake, CalcEllipsePerimeter(lake.Ellipse));
  for (const BlobLakeRecord& lake : m.BlobLakes)
    add(lake, kPi * (lake.Blob.innerRadius + lake.Blob.outerRadius));
}

}  // namespace

double AverageSpecifiedHead(const ModelState& st) {
  double weight = 0.0, sum = 0.0;
  SpecifiedHeadSums(st, weight, sum);
  return weight == 0.0 ? 0.0 : sum / weight;
}

bool SpecifiedHeadsExist(const ModelState& st) {
  double weight = 0.0, sum = 0.0;
  SpecifiedHeadSums(st, weight, sum);
  return weight != 0.0;
}

int CountElementSegments(const ModelState& st, bool enabledOnly) {
  const ModelStore& m = st.model;
  int total = 0;
  // Adds what each counted element of the array adds.
  const auto count = [&](const auto& array, auto adds) {
    for (const auto& r : array) {
      if (enabledOnly && r.Disabled) continue;
      total += adds(r);
    }
  };
  const auto one = [](const auto&) { return 1; };
  const auto polygon = [](const auto& r) { return Edges(r.Polygon); };
  const auto line = [](const auto& r) { return Edges(r.Line); };
  count(m.AreaSinks, polygon);
  count(m.CirAreaSinks, one);
  count(m.Wells, one);
  count(m.Rivers, line);
  count(m.Lakes, [](const LakeRecord& r) { return Edges(r.Outline); });
  count(m.PolyInhoms, polygon);
  count(m.ThinInhoms, line);
  count(m.CirInhoms, one);
  count(m.PilotPoints, one);
  count(m.RBFInhoms, one);
  count(m.MLCirInhoms, one);
  count(m.MLInhoms, polygon);
  count(m.NormalFluxBoundaries, line);
  count(m.NoFlowBoundaries, line);
  total += m.HorWells.Count();
  count(m.BaseInhoms, polygon);
  count(m.SmoothInhoms, polygon);
  count(m.CirLakes, one);
  count(m.EllInhoms, one);
  count(m.EllLakes, one);
  count(m.BlobLakes, one);
  return total;
}

}  // namespace korvane::modEditElements
