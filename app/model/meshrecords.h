// Triangular meshes and the settings of a mesh-generation request: the transport mesh and the
// finite-element submodels of a model.
#pragma once

#include <array>
#include <string>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/georecords.h"

namespace korvane {

// One node of a triangular mesh: its place, its boundary code and a direction of unit length
// (0, 0 when the file gives none).
struct MeshNode {
  double X = 0.0;
  double Y = 0.0;
  int BoundaryCode = 0;
  double DirX = 0.0;
  double DirY = 0.0;
  bool operator==(const MeshNode&) const = default;
};

// A triangle: its corners, the element across the side opposite each corner (negative or out
// of range for none), the side opposite each corner, and two values carried from the file.
struct MeshElement {
  std::array<int, 3> Nodes{};
  std::array<int, 3> Neighbours{};
  std::array<int, 3> Sides{};
  double Value1 = 0.0;
  double Value2 = 0.0;
  double FillMark = 0.0;  // 1 once a flood fill has reached the element
  bool operator==(const MeshElement&) const = default;
};

// An edge between two nodes and its two elements. The side's line is LineA x + LineB y = LineC,
// which holds for every side (also one on a line through the origin); SideValue is
// LineA x + LineB y - LineC at the corner opposite the side in its first element, so a point
// lies on that element's side of the line when its value has the same sign.
struct MeshSide {
  std::array<int, 2> Nodes{};
  std::array<int, 2> OppositeNodes{};
  std::array<int, 2> Elements{};
  double LineA = 0.0;
  double LineB = 0.0;
  double LineC = 0.0;
  double SideValue = 0.0;
  int BoundaryCode = 0;
  bool Curved = false;
  double Radius = 0.0;
  bool operator==(const MeshSide&) const = default;
};

// Square bins over a mesh's extent, each listing the elements whose box meets it (ascending),
// so that the element under a point is found among a few. An element whose box covers many
// bins is listed once among the wide elements, which every look-up tries after its bin: the
// index stays a few entries an element however the elements overlap.
struct MeshBinIndex {
  static constexpr std::int64_t kMaxBinsPerElement = 64;
  int nx = 0;
  int ny = 0;
  double x0 = 0.0;
  double y0 = 0.0;
  double cell = 0.0;
  std::vector<std::size_t> start;  // nx * ny + 1 offsets into elements
  std::vector<int> elements;       // element numbers, bin after bin
  std::vector<int> wide;           // elements covering more than kMaxBinsPerElement bins (ascending)
  bool operator==(const MeshBinIndex&) const = default;
};

// A triangular mesh as its file gives it. The counts are those the file announces; Loaded is
// set by a complete read and cleared by a failed one and by ClearMesh.
struct MeshRecord {
  std::vector<MeshNode> Nodes;
  std::vector<MeshElement> Elements;
  std::vector<MeshSide> Sides;
  int NumNodes = 0;
  int NumElements = 0;
  int NumSides = 0;
  bool Loaded = false;
  MeshBinIndex Index;  // built when the mesh is read
  bool operator==(const MeshRecord&) const = default;
};

// The property groups of a mesh's elements: groups 0 to 4 are the background groups of the
// property types 0 conductivity, 1 thickness, 2 base elevation, 3 porosity and 4 storage; the
// user groups follow. ElementGroup holds, for each type, the group of every element.
struct MeshPropertySet {
  static constexpr int kTypes = 5;
  int NumElements = 0;
  int NumGroups = 0;
  std::vector<int> GroupType;
  std::vector<double> GroupValue;
  std::array<std::vector<int>, kTypes> ElementGroup;
  bool operator==(const MeshPropertySet&) const = default;
};

// What a mesh generation is asked for: the boundary ring and the node spacings, relative to
// the reference spacing, near each kind of feature.
struct MeshGenerationSettings {
  static constexpr int kDefaultMaxNodes = 3000;
  PolygonRecord Boundary;
  bool BoundaryDefined = false;  // set when the user starts to digitise the boundary
  bool IncludeDiscontinuous = false;  // discontinuous boundaries take part in the mesh
  int MaxNodes = 0;
  double ReferenceSpacing = 0.0;
  double RiverSpacing = 0.0;
  double WellSpacing = 0.0;
  double InhomSpacing = 0.0;
  double ThinInhomSpacing = 0.0;
  double LakeSpacing = 0.0;
  double DomainSpacing = 0.0;
  double SourceSpacing = 0.0;
  bool UseSourceSpacing = false;
  bool operator==(const MeshGenerationSettings&) const = default;
};

// A finite-element submodel (type 50).
struct FESubModelRecord {
  std::string Name;
  MeshRecord Mesh;
  MeshPropertySet Properties;
  MeshGenerationSettings Generation;
  bool Disabled = false;
  bool operator==(const FESubModelRecord&) const = default;
};

}  // namespace korvane
