// Models for the tests of drawing and editing elements: helpers that build rings, lines and
// the other shapes, and a model holding one element of every type that is drawn, each with
// non-default values so that a wrong field or colour shows.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modElementRecords.h"
#include "state/state.h"

namespace korvane::testmodels {

using Points = std::initializer_list<std::pair<double, double>>;
using Path = std::vector<std::pair<double, double>>;

// The nodes of a ring or a node list.
template <class Record>
Path Nodes(const Record& r) {
  // Reads only the first nNodes coordinates, so anything the arrays hold past that count stays
  // out. The closing node of a ring is returned like the others: a square gives five points.
  Path out;
  for (int i = 0; i < r.nNodes; ++i)
    out.emplace_back(r.x[static_cast<std::size_t>(i)], r.y[static_cast<std::size_t>(i)]);
  return out;
}

// A closed ring through the points (the first is repeated at the end).
inline PolygonRecord Ring(const State& st, Points points) {
  // There must be at least one point, since the closing node is taken from points.begin(). Three
  // points make a ring of four nodes.
  PolygonRecord ring;
  for (const auto& [x, y] : points) modGeometry::AddPolygonNode(st, ring, x, y);
  modGeometry::AddPolygonNode(st, ring, points.begin()->first, points.begin()->second);
  return ring;
}

// The axis-aligned square of side s from (x, y).
inline PolygonRecord Square(const State& st, double x, double y, double s) {
  return Ring(st, {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}});
}

// Open, unlike Ring: no node is repeated, and an empty list gives an empty line.
inline PolylineRecord Line(const State& st, Points points) {
  PolylineRecord line;
  for (const auto& [x, y] : points) modGeometry::AddPolylineNode(st, line, x, y);
  return line;
}

inline SegmentRecord Segment(double x0, double y0, double x1, double y1) {
  SegmentRecord s;
  s.x = {x0, x1};
  s.y = {y0, y1};
  // The coordinates alone do not tell how many ends have been placed; this count says both.
  s.nDefined = 2.0;
  return s;
}

// Appends a record of the type and returns it.
template <class Record>
Record& Append(State& st, int typeId, ElementArray<Record>& array) {
  // AppendRecord picks the array by type id, and its index is then used in the array passed in.
  // The two have to belong together, or the reference is to some other element or to none.
  const int index = modElementRecords::AppendRecord(st, typeId);
  return array[index];
}

// One element of every type that DrawElement draws, each at index 0.
inline void BuildOneOfEach(State& st) {
  using namespace ElementType;
  // The state must hold no elements yet: a second call on the same state would put its records at
  // index 1.
  ModelStore& m = st.model;
  m.Aquifer.Conductivity = 1.0;
  // One set of shapes serves many types. Each record gets its own copy, but elements with the same
  // shape lie exactly on top of each other, so a test has to tell them apart by something other
  // than place.
  const PolygonRecord square = Square(st, 20, 20, 10);
  const PolylineRecord line = Line(st, {{10, 10}, {30, 15}, {40, 40}});
  const CircleRecord circle{50, 50, 5};
  const EllipseRecord ellipse{60, 40, 0.5, 8, 4};
  const SegmentRecord segment = Segment(10, 80, 30, 85);

  Append(st, River, m.Rivers).Line = line;
  auto& inhom = Append(st, PolyInhom, m.PolyInhoms);
  inhom.Polygon = square;
  // The conductivities differ from type to type, from the aquifer's 1 and, in the multilayer
  // types, from layer to layer (5, 7, 9, 11 to 14, 101), so a value read from the wrong place is
  // noticed.
  inhom.Conductivity = 5;
  auto& well = Append(st, Well, m.Wells);
  well.X = 70;
  well.Y = 70;
  Append(st, Lake, m.Lakes).Outline = square;
  Append(st, ThinInhom, m.ThinInhoms).Line = line;
  auto& zone = Append(st, AreaSink, m.AreaSinks);
  zone.Polygon = square;
  zone.ControlPoints = {{22, 22}, {27, 25}, {}};
  zone.ControlValues = {1, 2, 0};
  // Two of the three array entries are in use. The third is spare, so a loop over the array
  // instead of the count would show one point too many.
  zone.ControlPointCount = 2;
  auto& cirInhom = Append(st, CirInhom, m.CirInhoms);
  cirInhom.Circle = circle;
  cirInhom.Conductivity = 7;
  Append(st, Qnorm, m.NormalFluxBoundaries).Line = line;
  Append(st, HorWell, m.HorWells).Ends = segment;
  Append(st, BaseInhom, m.BaseInhoms).Polygon = square;
  Append(st, CirLake, m.CirLakes).Circle = circle;
  auto& ellInhom = Append(st, EllInhom, m.EllInhoms);
  ellInhom.Ellipse = ellipse;
  ellInhom.Conductivity = 9;
  Append(st, EllLake, m.EllLakes).Ellipse = ellipse;
  auto& smooth = Append(st, SmoothInhom, m.SmoothInhoms);
  smooth.Polygon = square;
  smooth.ControlPoints = {{24, 26}, {}};
  smooth.ControlValues = {3, 0};
  // Here too the arrays hold one spare entry more than the count.
  smooth.ControlPointCount = 1;
  auto& mlCir = Append(st, MLCirInhom, m.MLCirInhoms);
  mlCir.Circle = circle;
  mlCir.LayerConductivity[0] = 11;
  mlCir.LayerConductivity[1] = 12;
  auto& ml = Append(st, MLInhom, m.MLInhoms);
  ml.Polygon = square;
  ml.LayerConductivity[0] = 13;
  ml.LayerConductivity[1] = 14;
  Append(st, CirAreaSink, m.CirAreaSinks).Circle = circle;
  Append(st, NoFlow, m.NoFlowBoundaries).Line = line;
  Append(st, PilotPoint, m.PilotPoints).Point = {45, 75};
  auto& blob = Append(st, BlobLake, m.BlobLakes).Blob;
  for (const auto& [x, y] : Points{{80, 20}, {90, 25}, {85, 35}})
    modGeometry::AddBlobNode(st, blob, x, y, st.model.EditingExistingElement);
  auto& rbf = Append(st, RBFInhom, m.RBFInhoms);
  rbf.Circle = circle;
  rbf.MaxConductivity = 101;
  Append(st, FESubModel, m.FESubModels).Generation.Boundary = square;
  auto& particle = Append(st, Particle, m.Particles);
  particle.X = 60;
  particle.Y = 60;
  auto& partCircle = Append(st, PartCircle, m.PartCircles);
  partCircle.Circle = circle;
  partCircle.Count = 4;
  auto& partLine = Append(st, PartLine, m.PartLines);
  partLine.Ends = segment;
  partLine.Count = 3;
  auto& headwater = Append(st, Headwater, m.Headwaters);
  headwater.X = 15;
  headwater.Y = 65;
  auto& headObs = Append(st, HeadObs, m.HeadObservations);
  // The point types from here to the borehole step by one in x and y, from (35, 65) to (39, 69),
  // so a mix-up shows in the position. The gradient observation among them is given no position.
  headObs.X = 35;
  headObs.Y = 65;
  auto& concObs = Append(st, ConcObs, m.ConcObsPoints);
  concObs.X = 36;
  concObs.Y = 66;
  auto& bfObs = Append(st, BaseFlowObs, m.BaseFlowObservations);
  bfObs.X = 37;
  bfObs.Y = 67;
  Append(st, GradientObs, m.GradientObservations);
  auto& lakeObs = Append(st, LakeObs, m.LakeObservations);
  lakeObs.X = 38;
  lakeObs.Y = 68;
  auto& borehole = Append(st, Borehole, m.Boreholes);
  borehole.X = 39;
  borehole.Y = 69;
  Append(st, Transect, m.Transects).Line = line;
  Append(st, ZoneBudget, m.ZoneBudgets).Zone = square;
  // The model has a single moment point and no array of them, so there is nothing to append.
  m.MomentPoint = {55, 15, true};
  Append(st, PoroZone, m.PoroZones).Polygon = square;
  Append(st, SourceZone, m.SourceZones).Outline = square;
  // The record of an injection front is itself a polyline, so the line replaces the whole record.
  Append(st, InjectionFront, m.InjectionFronts) = line;
  // There is one transport mesh, not an array. The discretisation setting and BoundaryDefined are
  // set along with the ring, so that the flags agree with the geometry.
  m.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
  m.Transport.Mesh.Boundary = square;
  m.Transport.Mesh.BoundaryDefined = true;
  Append(st, SoilZone, m.SoilZones).Outline = square;
  Append(st, EllSoilZone, m.EllSoilZones).Ellipse = ellipse;
  Append(st, EllSourceZone, m.EllSourceZones).Ellipse = ellipse;
  Append(st, PlaneSource, m.PlaneSources).Segment = segment;
  Append(st, PointSource, m.PointSources).Position = {65, 15};
  m.GeorefPoints = Segment(5, 5, 95, 60);
}

}  // namespace korvane::testmodels
