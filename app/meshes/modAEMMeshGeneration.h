// The mesh-generation block of the engine input: the domain boundary and the boundaries of the
// model's enabled elements inside it, as numbered nodes with a local spacing and as segments
// between them, which the Ferrow engine triangulates. Also the properties of a submodel's mesh
// elements taken from the flow elements at their centroids.
#pragma once

#include <string>
#include <vector>

#include "meshes/meshesstate.h"
#include "model/modelstate.h"

namespace korvane::modAEMMeshGeneration {

// One connected run of boundary nodes contributed by one element or by the domain.
struct BoundaryChain {
  PolylineRecord Nodes;
  bool Closed = false;
  bool Impermeable = false;
  bool Barrier = false;
  double RelativeSpacing = 0.0;
  // Circles: the signed radius of every segment's arc; ellipses: the signed multiplier of the
  // local radius of curvature; otherwise 0.
  double Radius = 0.0;
  EllipseRecord Ellipse{0.0, 0.0, 0.0, 0.0, 1.0};
};

struct BoundaryNode {
  double X = 0.0;
  double Y = 0.0;
  double Spacing = 0.0;
  int Kind = 1;  // 2: a node of a barrier while discontinuous boundaries are included
};

struct BoundarySegment {
  int FromNode = 0;
  int ToNode = 0;
  int Kind = 1;  // 2 barrier (discontinuous boundaries included), 3 edge of an impermeable ring
  double Radius = 0.0;
};

// What a request is made of: the chains, the distinct nodes and the segments.
struct MeshGenerationRequest {
  std::vector<BoundaryChain> Chains;
  std::vector<BoundaryNode> Nodes;
  std::vector<BoundarySegment> Segments;
  int RepeatCount = 0;
  double ReferenceSpacing = 0.0;  // the effective one
};

// Builds the request from the settings and the model, drawing its nodes and segments on the
// current target. False, after its message, when it cannot be built (no boundary, a bad
// repeat); nothing is then to be written.
bool BuildRequest(const ModelState& st, const MeshGenerationSettings& settings, bool includeDiscontinuous,
                  MeshGenerationRequest& request);

// The lines of the engine input's block for the mesh name, each ended by a line feed.
std::string BlockText(const ModelState& st, const MeshGenerationSettings& settings, const std::string& meshName,
                      const MeshGenerationRequest& request);
// The preview's message text.
std::string PreviewText(const MeshGenerationRequest& request);

// GenerateAEMMesh: in writing mode the block's text goes to `block`; in preview mode the
// message box lists it. False when it stopped with its message.
bool GenerateAEMMesh(const ModelState& st, const MeshGenerationSettings& settings, bool includeDiscontinuous,
                     const std::string& meshName, bool preview, std::string* block);

// Gives every element of the mesh, for the types conductivity, thickness, base and porosity,
// the group whose value equals the value the flow elements give at its centroid, adding groups
// where none has it; storage stays as it is.
void AssignMeshPropertiesFromElements(const ModelState& st, MeshPropertySet& set, const MeshRecord& mesh);

}  // namespace korvane::modAEMMeshGeneration
