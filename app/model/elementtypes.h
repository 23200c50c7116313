// The element types of a model: the id by which every object is addressed together with its
// index in its array, and what the registry knows of a type without looking at an element:
// its six-character code, display name, geometry class and whether its geometry is a node list.
#pragma once

#include <span>
#include <string_view>

namespace korvane {

// Element type ids. Ids not listed here are accepted everywhere and answered with defaults.
namespace ElementType {
enum : int {
  Null = 0,
  River = 1,
  PolyInhom = 2,
  Well = 3,
  Lake = 4,
  ThinInhom = 5,
  AreaSink = 6,
  CirInhom = 7,
  Qnorm = 8,
  HorWell = 9,
  BaseInhom = 10,
  CirLake = 11,
  EllInhom = 12,
  EllLake = 13,
  SmoothInhom = 14,
  MLCirInhom = 15,
  MLInhom = 16,
  CirAreaSink = 19,
  NoFlow = 21,
  PilotPoint = 22,
  BlobLake = 31,
  RBFInhom = 32,
  FESubModel = 50,
  Aquifer = 100,
  FarField = 101,
  Particle = 200,
  PartCircle = 201,
  PartLine = 202,
  Headwater = 300,
  HeadObs = 400,
  ConcObs = 401,
  BaseFlowObs = 402,
  GradientObs = 404,
  LakeObs = 405,
  Borehole = 406,
  Transect = 450,
  ZoneBudget = 451,
  MomentPoint = 452,
  ConstraintPolygon = 453,
  PoroZone = 601,
  SourceZone = 602,
  InjectionFront = 603,
  TransportMesh = 605,
  SoilZone = 606,
  TransportGrid = 607,
  EllSoilZone = 608,
  EllSourceZone = 609,
  PlaneSource = 610,
  PointSource = 611,
  ContourMask = 700,
  Basemap = 801,
  GeorefPoints = 802,
};
}  // namespace ElementType

// Geometry classes, the values of the map window's DrawingMode while an element is digitised.
namespace GeometryClass {
enum : int { Polyline = 1, Point = 2, Polygon = 3, Circle = 4, Segment = 5, Ellipse = 6, Blob = 7 };
}

struct ElementTypeInfo {
  int id;
  std::string_view code;  // six characters, blank-padded; empty for a type without a code
  std::string_view name;  // display name
  int geometryClass;
  bool hasNodeList;       // the user may insert and delete nodes of its geometry
};

// Every element type, in the order of their ids.
std::span<const ElementTypeInfo> ElementTypes();
// The type with this id; nullptr for an id that names no type.
const ElementTypeInfo* FindElementType(int typeId);

}  // namespace korvane
