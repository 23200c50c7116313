// The edit view of the picked element.
#include <algorithm>
#include <vector>

#include "common/modGraphicsOutput.h"
#include "drawing/modEditElementsDraw.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryGridFrame.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "model/frmElemFarFieldInterface.h"
#include "model/frmObservationsInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementGeometry.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;
using namespace modGeometry;

// Objects whose edit view is never drawn in the disabled style.
bool AlwaysEnabledInEditView(int typeId) {
  switch (typeId) {
    case Transect:
    case InjectionFront:
    case FESubModel:
    case ZoneBudget:
    case ConstraintPolygon:
    case TransportMesh:
    case ContourMask:
      return true;
    default:
      return false;
  }
}

// Point objects that are highlighted with the handle size rather than the marker size.
bool HighlightedAtHandleSize(int typeId) {
  switch (typeId) {
    case Particle:
    case Headwater:
    case HeadObs:
    case ConcObs:
    case BaseFlowObs:
    case LakeObs:
    case Borehole:
    case MomentPoint:
    case PointSource:
      return true;
    default:
      return false;
  }
}

void ControlPointRings(const ModelState& st, const std::vector<PointRecord>& points, int count,
                       int selected, double markerSize) {
  // The record keeps its count apart from the vector, so the loop takes the smaller of the two; a
  // count of 3 with 2 points held draws 2 rings. A count of zero or below draws nothing and also
  // rules out the selected ring below.
  const int n = std::min(count, static_cast<int>(points.size()));
  const Colour colour = st.colours.HighlightColor;
  for (int k = 0; k < n; ++k) {
    const PointRecord& p = points[static_cast<std::size_t>(k)];
    modGraphicsOutput::DrawCircle(st, p.x, p.y, markerSize, colour);
  }
  // The selected point already has its ring from the loop; this adds a second one with the pick
  // tolerance as radius. The value -1 for no selection fails the first test.
  if (selected >= 0 && selected < n) {
    const PointRecord& p = points[static_cast<std::size_t>(selected)];
    modGraphicsOutput::DrawCircle(st, p.x, p.y, st.view.PickTolerance, colour);
  }
}

}  // namespace

// The types with their own edit view are handled first and return. For the rest the type's
// geometry decides: the lookups are tried in turn, and the first one that finds a record for the
// object draws its nodes.
void HighlightElement(const ModelState& st, int typeId, int index, int node, int point,
                      double markerSize) {
  // This must stay ahead of the lookups below, which index the model's lists directly.
  if (index < 0 || index >= ElementCount(st, typeId)) return;
  const ModelStore& m = st.model;
  const bool disabled =
      !AlwaysEnabledInEditView(typeId) && IsElementDisabled(st, typeId, index);
  const double handleSize = st.view.PickTolerance;

  switch (typeId) {
    // The far field and the gradient observations are highlighted by their own windows, so nothing
    // is drawn for them while that window does not exist.
    case FarField:
      if (st.windows.farField != nullptr) st.windows.farField->FFHighlight(markerSize, node);
      return;
    case GradientObs:
      if (st.windows.observations != nullptr)
        st.windows.observations->GradObsHighlight(index, handleSize, node);
      return;
    case GeorefPoints:
      // Both georeferencing points are marked, whichever index or node was passed in.
      for (int k = 0; k < 2; ++k) PlotPointNodes(st, {m.GeorefPoints.x[k], m.GeorefPoints.y[k]}, handleSize);
      return;
    case TransportGrid:
      PlotGridFrameNodes(st, m.Transport.Grid, markerSize, node);
      return;
    default:
      break;
  }
  if (const PolylineRecord* line = ElementLine(m, typeId, index)) {
    PlotPolylineNodes(st, *line, markerSize, node, disabled);
  } else if (const PolygonRecord* ring = ElementRing(m, typeId, index)) {
    PlotPolygonNodes(st, *ring, markerSize, node, disabled);
    // Area sinks and smooth inhomogeneities have control points besides their outline. These are
    // ringed after the outline's nodes, and `point` selects among them, independently of `node`.
    if (typeId == AreaSink) {
      const AreaSinkRecord& r = m.AreaSinks[index];
      ControlPointRings(st, r.ControlPoints, r.ControlPointCount, point, markerSize);
    } else if (typeId == SmoothInhom) {
      const SmoothInhomRecord& r = m.SmoothInhoms[index];
      ControlPointRings(st, r.ControlPoints, r.ControlPointCount, point, markerSize);
    }
  } else if (const CircleRecord* circle = ElementCircle(m, typeId, index)) {
    // Circles and ellipses are passed the flag for editing an existing element in the place where
    // the other shapes take `disabled`.
    PlotCircleNodes(st, *circle, markerSize, node, st.model.EditingExistingElement);
  } else if (const EllipseRecord* ellipse = ElementEllipse(m, typeId, index)) {
    PlotEllipseNodes(st, *ellipse, markerSize, node, st.model.EditingExistingElement);
  } else if (const BlobRecord* blob = ElementBlob(m, typeId, index)) {
    PlotBlobNodes(st, *blob, markerSize, node, disabled);
  } else if (const SegmentRecord* segment = ElementSegment(m, typeId, index)) {
    PlotSegmentNodes(st, *segment, markerSize, node, disabled);
  } else if (PointRecord p; ElementPointAt(m, typeId, index, p)) {
    // A point has no nodes to choose from, so `node` is not used; the type alone decides between
    // the two sizes.
    PlotPointNodes(st, p, HighlightedAtHandleSize(typeId) ? handleSize : markerSize);
  }
}

}  // namespace korvane::modEditElements
