// Triangular meshes and the settings of a mesh-generation request: the transport mesh and the
// finite-element submodels of a model.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/georecords.h"

namespace korvane {

// A triangular mesh: its nodes and its elements as triples of node numbers.
struct MeshRecord {
  std::vector<double> x;
  std::vector<double> y;
  int NodeCount = 0;
  std::vector<std::array<int, 3>> Elements;
  int ElementCount = 0;
  bool operator==(const MeshRecord&) const = default;
};

// The property groups of a mesh's elements.
struct MeshPropertySet {
  int ElementCount = 0;
  std::vector<int> ElementGroups;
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
