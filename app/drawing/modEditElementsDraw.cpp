// Drawing each element type on the map.
#include "drawing/modEditElementsDraw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/frmSettings_ColorsInterface.h"
#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGeoreferenceDraw.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modMeshDraw.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryGridFrame.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTransforms.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "model/frmElemFarFieldInterface.h"
#include "model/frmObservationsInterface.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementGeometry.h"
#include "model/modLakeNodes.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;
using namespace modGeometry;

constexpr int kSolidBrush = -1;
constexpr int kZeroConductivityHatch = platform::kHatchBackwardDiagonal;

// What the map window tells about the drawing in progress.
struct MapState {
  int screenMode = 0;
  int drawType = 0;
  int pickType = 0;
  int pickInd = -1;
  int viewLayer = 0;
};

// Copies the window's state once for each drawn element, so that the decisions about it rest on
// the same values. With no window the defaults stay: layer 0 is on view, and the index -1 matches
// no element, because DrawElement turns away negative indices.
MapState ReadMapState(const ModelState& st) {
  MapState s;
  if (const frm_GraphicsWindowInterface* w = st.windows.graphicsWindow) {
    s.screenMode = w->GetScreenmode();
    s.drawType = w->GetDrawType();
    s.pickType = w->GetPickType();
    s.pickInd = w->GetPickInd();
    s.viewLayer = w->GetViewLayer();
  }
  return s;
}

// With the colour settings object present the colour is asked for by conductivity; without it
// every value gets the same InhomColor, and the graded rings of DrawRadialBasis then all look
// alike.
Colour InhomColour(const ModelState& st, double conductivity) {
  if (st.windows.colourSettings != nullptr)
    return st.windows.colourSettings->GetInhomColor(conductivity, false);
  return st.colours.InhomColor;
}

// The value of a per-layer array at the layer on view.
double AtLayer(const LayerValues& values, int layer) {
  // The layer is held within the array: with three values, layer 5 reads index 2 and layer -1
  // reads index 0. The array must hold at least one value, or the clamp has no valid range.
  return values[static_cast<std::size_t>(std::clamp(layer, 0, static_cast<int>(values.size()) - 1))];
}

// Everything that decides how one object is drawn.
struct Drawing {
  // DrawElement fills these fields by position, so their order must match the list there; two
  // neighbouring flags swapped would still compile. The state is referenced, not owned.
  ModelState& st;
  int type;
  int index;
  MapState map;
  bool disabled;
  bool otherLayer;      // single-layer objects while a lower layer is on view
  bool beingCreated;    // digitising of this very object is in progress
  bool inhomFill;       // fill flag of inhomogeneities
  bool lakeFill;        // fill flag of lakes
  double symbolSize;

  bool IsPicked() const { return map.pickType == type && map.pickInd == index; }
  bool TopLayer() const { return map.viewLayer == 0; }

  void Symbol(double x, double y, Colour colour, int symbol, bool dis, bool other) const {
    PlotPointSymbol(st, {x, y}, colour, symbol, symbolSize, dis, other);
  }

  // A polygonal, circular or elliptical inhomogeneity of conductivity 0 is hatched grey over
  // its drawing, unless an inhomogeneity of its type is picked.
  bool ZeroConductivityOverlay(double conductivity) const {
    // Tests the type alone, unlike IsPicked, so picking one element takes the hatching off all
    // others of its type too. The comparison is exact: a conductivity of 1e-9 is not hatched.
    return conductivity == 0.0 && map.pickType != type;
  }

  // Draws on the top layer alone. The smaller of the count and the number of points held is used,
  // which keeps the index within the vector: a count of 10 with 6 points draws 6, and a count of 0
  // draws none.
  void ControlPoints(const std::vector<PointRecord>& points, int count, Colour colour) const {
    if (!TopLayer()) return;
    const int n = std::min(count, static_cast<int>(points.size()));
    for (int k = 0; k < n; ++k)
      Symbol(points[static_cast<std::size_t>(k)].x, points[static_cast<std::size_t>(k)].y, colour, 1,
             disabled, false);
  }

  // The coloured drawing comes first and the hatching second, since a solid fill drawn later would
  // cover it. The overlay passes true for the fill flag whatever inhomFill says, so zero
  // conductivity still shows with fills switched off. CircularInhom and EllipticalInhom keep the
  // same order.
  void PolygonalInhom(const PolygonRecord& ring, double conductivity) const {
    PlotPolygon(st, ring, InhomColour(st, conductivity), kSolidBrush, inhomFill, disabled, false, false);
    if (ZeroConductivityOverlay(conductivity))
      PlotPolygon(st, ring, kGrey, kZeroConductivityHatch, true, false, true, false);
  }
  // zeroRule is true for CirInhom and false for MLCirInhom, whose conductivity is that of the
  // layer on view; a zero there affects the colour asked for but brings no hatching.
  void CircularInhom(const CircleRecord& circle, double conductivity, bool zeroRule) const {
    PlotCircle(st, circle, InhomColour(st, conductivity), kSolidBrush, inhomFill, disabled, false,
               false, st.model.EditingExistingElement);
    if (zeroRule && ZeroConductivityOverlay(conductivity))
      PlotCircle(st, circle, kGrey, kZeroConductivityHatch, true, false, true, false,
                 st.model.EditingExistingElement);
  }
  void EllipticalInhom(const EllipseRecord& ellipse, double conductivity) const {
    PlotEllipse(st, ellipse, InhomColour(st, conductivity), kSolidBrush, inhomFill, disabled, false,
                false, st.model.EditingExistingElement);
    if (ZeroConductivityOverlay(conductivity))
      PlotEllipse(st, ellipse, kGrey, kZeroConductivityHatch, true, false, true, false,
                  st.model.EditingExistingElement);
  }

  // Particles of circles and lines are drawn on a faint line, pink on a light screen.
  Colour ParticleGroupColour() const { return st.colours.ScreenColor != 0 ? kLightPink : kDarkRed; }
};

// The red offset ring is added after the outline, and only for an enabled, resistance-specified
// lake on the top layer. The simple tests stand first, so OffSetIsBad runs only for lakes that
// pass them.
void DrawLake(const Drawing& d) {
  const LakeRecord& lake = d.st.model.Lakes[d.index];
  PlotPolygon(d.st, lake.Outline, d.st.colours.RiverColor, kSolidBrush, d.lakeFill, d.disabled,
              false, d.otherLayer);
  if (!d.disabled && lake.Kind == LakeKind::ResistanceSpecified && d.TopLayer() &&
      modLakeNodes::OffSetIsBad(d.st, d.index))
    PlotPolygon(d.st, lake.Offset, kRed, kSolidBrush, false, d.disabled, false, d.otherLayer);
}

// The ring at the half-contrast radius and two rings inside and outside it, graded between the
// aquifer's conductivity and the element's.
void DrawRadialBasis(const Drawing& d) {
  const CircleElementRecord& r = d.st.model.RBFInhoms[d.index];
  const double k = d.st.model.Aquifer.Conductivity;
  const double v = r.MaxConductivity;
  // f runs from 0 for the aquifer to 1 for the element: with conductivities 10 and 30, f = 0.5
  // asks for the colour of 20 and f = 0.25 for that of 15.
  const auto graded = [&](double f) { return InhomColour(d.st, k + (v - k) * f); };
  PlotCircle(d.st, r.Circle, graded(0.5), kSolidBrush, false, d.disabled, false, false,
             d.st.model.EditingExistingElement);
  modGraphicsOutput::DrawCircle(d.st, r.Circle.x, r.Circle.y, 0.5 * r.Circle.r, graded(0.25));
  modGraphicsOutput::DrawCircle(d.st, r.Circle.x, r.Circle.y, 1.5 * r.Circle.r, graded(0.75));
}

void DrawParticleCircle(const Drawing& d) {
  const PartCirRecord& r = d.st.model.PartCircles[d.index];
  const Colour particles = d.st.colours.ParticleColor;
  if (r.Disabled) {
    PlotCircle(d.st, r.Circle, particles, kSolidBrush, false, true, false, false,
               d.st.model.EditingExistingElement);
    return;
  }
  PlotCircle(d.st, r.Circle, d.ParticleGroupColour(), kSolidBrush, false, false, false, false,
             d.st.model.EditingExistingElement);
  for (int k = 0; k < r.Count; ++k) {
    // Dividing by Count, not Count - 1, keeps the last particle off the first, as the circle
    // closes: 4 particles stand at 0, 90, 180 and 270 degrees, counter-clockwise from the positive
    // x direction. With a Count of 0 the loop does not run, so nothing is divided by 0.
    const double angle = kTwoPi * k / r.Count;
    d.Symbol(r.Circle.x + r.Circle.r * std::cos(angle), r.Circle.y + r.Circle.r * std::sin(angle),
             particles, 4, false, false);
  }
}

void DrawParticleLine(const Drawing& d) {
  const PartLineRecord& r = d.st.model.PartLines[d.index];
  const Colour particles = d.st.colours.ParticleColor;
  if (r.Disabled) {
    PlotSegment(d.st, r.Ends, particles, true, true, false);
    return;
  }
  PlotSegment(d.st, r.Ends, d.ParticleGroupColour(), false, false, false);
  // One less than the count, because the line carries a particle at both ends: 5 particles give t
  // = 0, 0.25, 0.5, 0.75 and 1. The minimum of 1 serves a single particle, which then stands at
  // the first end. The double type keeps k / steps from being cut to a whole number.
  const double steps = std::max(r.Count - 1, 1);
  for (int k = 0; k < r.Count; ++k) {
    const double t = k / steps;
    d.Symbol(r.Ends.x[0] + (r.Ends.x[1] - r.Ends.x[0]) * t, r.Ends.y[0] + (r.Ends.y[1] - r.Ends.y[0]) * t,
             particles, 4, false, false);
  }
}

// Transect i carries the letter 'A' + i at its first node and the letter with an apostrophe at
// its last.
void DrawTransect(const Drawing& d) {
  const PolylineRecord& line = d.st.model.Transects[d.index].Line;
  PlotPolyline(d.st, line, d.st.colours.TransectColor, kTicks, false, false, false);
  const int n = HeldNodes(line);
  // Without a node there is nothing to label, and n - 1 below would wrap to a huge unsigned index.
  // One node is enough: both texts then meet at the same point, one starting there and the other
  // ending there.
  if (n < 1) return;
  const std::string letter(1, static_cast<char>(65 + d.index));
  const std::size_t last = static_cast<std::size_t>(n - 1);
  modGraphicsOutput::DrawText(d.st, static_cast<float>(line.x[last]), static_cast<float>(line.y[last]),
                              letter + "'", 9, kBlack, modGraphicsOutput::kStartsAtPoint);
  modGraphicsOutput::DrawText(d.st, static_cast<float>(line.x[0]), static_cast<float>(line.y[0]), letter,
                              9, kBlack, modGraphicsOutput::kEndsAtPoint);
}

// The ring, a black line from the offset ring to each control point, and the control points.
void DrawConstraintPolygon(const Drawing& d) {
  const ConstraintPolygonRecord& r = d.st.model.ConstraintPolygons[d.index];
  const Colour colour = d.st.colours.ConstraintColor;
  PlotPolygon(d.st, r.Ring, colour, kSolidBrush, false, false, false, false);
  const int count = std::min(r.ControlPointCount, static_cast<int>(r.ControlPoints.size()));
  PolygonRecord offset;
  // The offset ring is needed only for the connecting lines; when it cannot be made, they are left
  // out and the loop at the end still draws the control points.
  if (OffsetPolygon(d.st, r.Ring, offset, -2.0)) {
    std::vector<PointRecord> spaced;
    CalcPolygonEvenlySpacedPoints(offset, count, spaced);
    // Point k on the offset ring is joined to control point k, so the lines match up only if both
    // sequences run in the same order round the polygon. The second bound covers a spacing that
    // yields fewer points than asked for.
    for (int k = 0; k < count && static_cast<std::size_t>(k) < spaced.size(); ++k) {
      const PointRecord& a = spaced[static_cast<std::size_t>(k)];
      const PointRecord& b = r.ControlPoints[static_cast<std::size_t>(k)];
      modGraphicsOutput::DrawLine(d.st, a.x, a.y, b.x, b.y, kBlack);
    }
  }
  for (int k = 0; k < count; ++k) {
    const PointRecord& p = r.ControlPoints[static_cast<std::size_t>(k)];
    d.Symbol(p.x, p.y, colour, 2, false, false);
  }
}

// Outside the mask the view is shaded: the mask ring, extended round the corners of the view,
// is hatched grey unless the mask itself is picked; then the ring is drawn thick.
void DrawContourMask(const Drawing& d) {
  const PolygonRecord& mask = d.st.model.Solution.ContourMask;
  if (d.map.pickType != ContourMask && HeldNodes(mask) > 0) {
    // A copy is extended, so the mask in the model keeps its own nodes.
    PolygonRecord shade = mask;
    const ExtentsRecord& view = d.st.view.ViewWindow;
    for (const auto& [x, y] : {std::pair{view.east, view.north}, {view.east, view.south},
                               {view.west, view.south}, {view.west, view.north},
                               {view.east, view.north}})
      AddPolygonNode(d.st, shade, x, y);
    // The outline goes from the last mask node to the north-east corner, round the view and back
    // to that same node. The way out and the way back coincide and enclose no area, and the
    // closing side is the mask's own. A mask of 4 nodes gives 4 + 5 + 1 = 10 nodes. The index
    // relies on the test for held nodes above.
    const std::size_t last = static_cast<std::size_t>(HeldNodes(mask) - 1);
    AddPolygonNode(d.st, shade, mask.x[last], mask.y[last]);
    PlotPolygon(d.st, shade, kGrey, kZeroConductivityHatch, true, false, false, false);
  }
  PlotPolygon(d.st, mask, kGrey, kZeroConductivityHatch, false, false, true, false);
}

void DrawBasemap(const Drawing& d) {
  BasemapRecord& basemap = d.st.model.Basemaps[d.index];
  // The file is read on the first drawing and the result is kept in the model. LoadFailed
  // remembers a failure, so a missing file is not tried again at every redraw; clearing that flag
  // brings a new attempt. Index 0 reads "basemap 1.bna".
  if (!basemap.MapData.Loaded && !basemap.LoadFailed) {
    const std::string file = "basemap " + std::to_string(d.index + 1) + ".bna";
    modGraphicsOutput::ReadBNAFile(d.st, d.st.workspace.ModelDirectory / file, basemap.MapData,
                                   basemap.Nickname);
    basemap.LoadFailed = !basemap.MapData.Loaded;
  }
  if (!basemap.MapData.Loaded) return;
  modGraphicsOutput::PlotBasemap(d.st, basemap.MapData, basemap.Nickname, basemap.LineColor,
                                 basemap.FillColor, basemap.Filled, false);
}

void DrawGeorefPoints(const Drawing& d) {
  const SegmentRecord& points = d.st.model.GeorefPoints;
  // The rectangle is spanned by both points; with only one set nothing is drawn, not even its
  // symbol.
  if (points.nDefined != 2.0) return;
  ExtentsRecord rect;
  GetSegmentExtents(points, rect);
  // While the rectangle is being edited the picture is laid into it.
  if (d.IsPicked()) modGeoreference::DrawGeorefImage(d.st, d.st.model.GeorefPicture, rect);
  // Symbols and frame follow the picture, which could otherwise cover them.
  for (int k = 0; k < 2; ++k) d.Symbol(points.x[k], points.y[k], kGeorefMagenta, 3, false, false);
  PlotExtents(d.st, rect, kGeorefMagenta);
}

// The caller passes either a ring or an ellipse and null for the other, and the null tests choose
// the matching routine. Cells are shown just for the picked zone on the top layer. The
// discretisation setting decides between mesh and grid; another setting draws nothing.
void DrawSourceZoneCells(const Drawing& d, const PolygonRecord* ring, const EllipseRecord* ellipse) {
  if (!d.IsPicked() || !d.TopLayer()) return;
  const TransportStore& t = d.st.model.Transport;
  if (t.Settings.TransportDiscretisation == TransportDiscretisation::Mesh) {
    if (ring != nullptr) modMesh::DrawMeshInsidePolygon(d.st, *ring, d.st.model.TransportMesh, kRed, d.disabled);
    if (ellipse != nullptr) modMesh::DrawMeshInsideEllipse(d.st, *ellipse, d.st.model.TransportMesh, kRed, d.disabled);
    return;
  }
  if (t.Settings.TransportDiscretisation != TransportDiscretisation::Grid) return;
  if (ring != nullptr) PlotGridCellsInPolygon(d.st, *ring, t.Grid, kRed, d.disabled);
  if (ellipse != nullptr) PlotGridCellsInEllipse(d.st, *ellipse, t.Grid, kRed, d.disabled);
}

// Chooses the record and its drawing routine by type. The index must already be checked, since the
// arrays are indexed directly here; types that the model holds once, such as MomentPoint, ignore
// it. Within a case, later calls paint over earlier ones, so their order matters.
void Draw(const Drawing& d) {
  ModelState& st = d.st;
  ModelStore& m = st.model;
  const ColourSettings& c = st.colours;
  const int i = d.index;
  switch (d.type) {
    case River:
      PlotPolyline(st, m.Rivers[i].Line, c.RiverColor, kNoDecoration, d.disabled, false, d.otherLayer);
      break;
    case PolyInhom:
      d.PolygonalInhom(m.PolyInhoms[i].Polygon, m.PolyInhoms[i].Conductivity);
      break;
    case Well: {
      const WellRecord& w = m.Wells[i];
      d.Symbol(w.X, w.Y, c.WellColor, 9, w.Disabled, false);
      if (w.CaptureZone) d.Symbol(w.X, w.Y, c.ParticleColor, 3, w.Disabled, false);
      break;
    }
    case Lake:
      DrawLake(d);
      break;
    case ThinInhom:
      PlotPolyline(st, m.ThinInhoms[i].Line, c.InhomColor, kNoDecoration, d.disabled, false, false);
      break;
    case AreaSink: {
      const AreaSinkRecord& r = m.AreaSinks[i];
      PlotPolygon(st, r.Polygon, c.AreaSinkColor, kSolidBrush, false, d.disabled, false, d.otherLayer);
      if (!r.IsUniform) d.ControlPoints(r.ControlPoints, r.ControlPointCount, c.AreaSinkColor);
      break;
    }
    case CirInhom:
      d.CircularInhom(m.CirInhoms[i].Circle, m.CirInhoms[i].Conductivity, true);
      break;
    case Qnorm:
      PlotPolyline(st, m.NormalFluxBoundaries[i].Line, c.QnormColor, kTicks, d.disabled, false,
                   d.otherLayer);
      break;
    case HorWell: {
      const HorWellRecord& w = m.HorWells[i];
      // A horizontal well names its own layer, which is compared with the layer on view instead of
      // using otherLayer: a well in layer 2 counts as elsewhere while layer 0 is shown, and as
      // present while layer 2 is shown.
      PlotSegment(st, w.Ends, c.WellColor, w.Disabled, false, w.Layer != d.map.viewLayer);
      break;
    }
    case BaseInhom:
      PlotPolygon(st, m.BaseInhoms[i].Polygon, c.BaseInhomColor, kSolidBrush, false, d.disabled, false,
                  d.otherLayer);
      break;
    case CirLake:
      PlotCircle(st, m.CirLakes[i].Circle, c.RiverColor, kSolidBrush, d.lakeFill, d.disabled, false,
                 d.otherLayer, st.model.EditingExistingElement);
      break;
    case EllInhom:
      d.EllipticalInhom(m.EllInhoms[i].Ellipse, m.EllInhoms[i].Conductivity);
      break;
    case EllLake:
      PlotEllipse(st, m.EllLakes[i].Ellipse, c.RiverColor, kSolidBrush, d.lakeFill, d.disabled, false,
                  d.otherLayer, st.model.EditingExistingElement);
      break;
    case SmoothInhom: {
      const SmoothInhomRecord& r = m.SmoothInhoms[i];
      PlotPolygon(st, r.Polygon, c.InhomColor, kSolidBrush, false, d.disabled, false, false);
      d.ControlPoints(r.ControlPoints, r.ControlPointCount, c.InhomColor);
      break;
    }
    case MLCirInhom: {
      const MLCirInhomRecord& r = m.MLCirInhoms[i];
      d.CircularInhom(r.Circle, AtLayer(r.LayerConductivity, d.map.viewLayer), false);
      break;
    }
    case MLInhom: {
      const MLInhomRecord& r = m.MLInhoms[i];
      PlotPolygon(st, r.Polygon, InhomColour(st, AtLayer(r.LayerConductivity, d.map.viewLayer)),
                  kSolidBrush, d.inhomFill, d.disabled, false, false);
      break;
    }
    case CirAreaSink:
      PlotCircle(st, m.CirAreaSinks[i].Circle, c.AreaSinkColor, kSolidBrush, false, d.disabled, false,
                 d.otherLayer, st.model.EditingExistingElement);
      break;
    case NoFlow:
      PlotPolyline(st, m.NoFlowBoundaries[i].Line, c.InhomColor, kBarbs, d.disabled, false, d.otherLayer);
      break;
    case PilotPoint: {
      const PointRecord& p = m.PilotPoints[i].Point;
      d.Symbol(p.x, p.y, kPilotPointPurple, 13, d.disabled, false);
      break;
    }
    case BlobLake:
      PlotBlob(st, m.BlobLakes[i].Blob, c.RiverColor, d.lakeFill, d.disabled, false, d.otherLayer);
      break;
    case RBFInhom:
      DrawRadialBasis(d);
      break;
    case FESubModel:
      // The conductivity groups of an enabled submodel, outlined while it is picked in editing.
      if (!m.FESubModels[i].Disabled)
        modMesh::DrawMeshPropertyGroups(st, m.FESubModels[i].Mesh, m.FESubModels[i].Properties, 0, -1,
                                        d.IsPicked() && d.map.screenMode == 2);
      // The boundary follows the property groups so that it stays visible over them; a disabled
      // submodel shows the boundary alone.
      PlotPolygon(st, m.FESubModels[i].Generation.Boundary, kSubmodelBlue, kSolidBrush, false,
                  d.disabled, false, d.otherLayer);
      break;
    case FarField:
      // The far field is drawn by its own window object; while that does not exist, nothing is
      // drawn. GradientObs works the same way, with the index passed on.
      if (st.windows.farField != nullptr) st.windows.farField->FFDraw();
      break;
    case Particle:
      d.Symbol(m.Particles[i].X, m.Particles[i].Y, c.ParticleColor, 4, false, false);
      break;
    case PartCircle:
      DrawParticleCircle(d);
      break;
    case PartLine:
      DrawParticleLine(d);
      break;
    case Headwater:
      d.Symbol(m.Headwaters[i].X, m.Headwaters[i].Y, c.RiverColor, 5, false, d.otherLayer);
      break;
    case HeadObs:
      // Head and concentration observations, particles and boreholes pass false for the layer
      // flag, whatever layer is on view; base flow and lake observations pass otherLayer.
      d.Symbol(m.HeadObservations[i].X, m.HeadObservations[i].Y, c.ObsPtColor, 1, false, false);
      break;
    case ConcObs:
      d.Symbol(m.ConcObsPoints[i].X, m.ConcObsPoints[i].Y, c.ParticleColor, 8, false, false);
      break;
    case BaseFlowObs:
      d.Symbol(m.BaseFlowObservations[i].X, m.BaseFlowObservations[i].Y, c.BaseFlowObsColor, 3, false,
               d.otherLayer);
      break;
    case GradientObs:
      if (st.windows.observations != nullptr) st.windows.observations->GradObsDraw(i);
      break;
    case LakeObs:
      d.Symbol(m.LakeObservations[i].X, m.LakeObservations[i].Y, c.LakeObsColor, 6, false, d.otherLayer);
      break;
    case Borehole:
      d.Symbol(m.Boreholes[i].X, m.Boreholes[i].Y, c.BoreholeColor, 5, false, false);
      break;
    case Transect:
      DrawTransect(d);
      break;
    case ZoneBudget:
      PlotPolygon(st, m.ZoneBudgets[i].Zone, c.ZoneBudgetColor, kSolidBrush, false, false, false, false);
      break;
    case MomentPoint:
      d.Symbol(m.MomentPoint.X, m.MomentPoint.Y, c.MomentPointColor, 5, false, false);
      break;
    case ConstraintPolygon:
      DrawConstraintPolygon(d);
      break;
    case PoroZone:
      PlotPolygon(st, m.PoroZones[i].Polygon, -1, c.PorosityZoneFillStyle, false, d.disabled, false, false);
      break;
    case SourceZone:
      PlotPolygon(st, m.SourceZones[i].Outline, c.ParticleColor, kSolidBrush, false, d.disabled, false,
                  d.otherLayer);
      DrawSourceZoneCells(d, &m.SourceZones[i].Outline, nullptr);
      break;
    case InjectionFront:
      PlotPolyline(st, m.InjectionFronts[i], c.ParticleColor, kTicks, false, false, d.otherLayer);
      break;
    case TransportMesh:
      PlotPolygon(st, m.Transport.Mesh.Boundary, kRed, kSolidBrush, false, true, false, d.otherLayer);
      break;
    case SoilZone:
      PlotPolygon(st, m.SoilZones[i].Outline, c.SoilZoneColor, kSolidBrush, false, d.disabled, false,
                  d.otherLayer);
      break;
    case EllSoilZone:
      PlotEllipse(st, m.EllSoilZones[i].Ellipse, c.SoilZoneColor, kSolidBrush, false, d.disabled, false,
                  d.otherLayer, st.model.EditingExistingElement);
      break;
    case EllSourceZone:
      PlotEllipse(st, m.EllSourceZones[i].Ellipse, c.ParticleColor, kSolidBrush, false, d.disabled,
                  false, d.otherLayer, st.model.EditingExistingElement);
      DrawSourceZoneCells(d, nullptr, &m.EllSourceZones[i].Ellipse);
      break;
    case PlaneSource:
      PlotPlaneSource(st, m.PlaneSources[i].Segment, c.ParticleColor, d.disabled, d.IsPicked(),
                      d.otherLayer);
      break;
    case PointSource: {
      const PointRecord& p = m.PointSources[i].Position;
      d.Symbol(p.x, p.y, c.ParticleColor, 7, d.disabled, d.otherLayer);
      break;
    }
    case ContourMask:
      DrawContourMask(d);
      break;
    case Basemap:
      DrawBasemap(d);
      break;
    case GeorefPoints:
      DrawGeorefPoints(d);
      break;
    default:
      break;
  }
}

}  // namespace

void DrawElement(ModelState& st, int typeId, int index) {
  // The check on which Draw relies when it indexes the arrays: negative values and those at or
  // past the count draw nothing.
  if (index < 0 || index >= ElementCount(st, typeId)) return;
  const MapState map = ReadMapState(st);
  // Screen mode, type and index must all match, so that other elements of the type keep their
  // fills while one is digitised. Lakes have their fill flag set at all other times,
  // inhomogeneities only when FillInhoms is on as well.
  const bool beingCreated = map.screenMode == 12 && map.drawType == typeId && map.pickInd == index;
  const Drawing d{st,
                  typeId,
                  index,
                  map,
                  IsElementDisabled(st, typeId, index),
                  map.viewLayer != 0,
                  beingCreated,
                  st.colours.FillInhoms && !beingCreated,
                  !beingCreated,
                  st.view.SymbolSize};
  Draw(d);
}

}  // namespace korvane::modEditElements
