// The mesh-generation dialog's logic: the settings of the mesh's owner loaded into the current
// copy and stored back when the dialog closes, the relative spacings by slider, the checks of
// Generate and Preview, the Ferrow run and the loading of its mesh into the owner.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "meshes/meshesstate.h"
#include "model/modelstate.h"

namespace korvane::frmMeshGenerate {

// The mesh types: the transport mesh and a finite-element submodel's mesh.
inline constexpr int kTransportMesh = 605;
inline constexpr int kSubModelMesh = 50;
inline constexpr int kSliders = 7;

// What the dialog shows after loading.
struct DialogValues {
  std::array<int, kSliders> sliders{};  // relative spacing x 100: rivers, wells, inhomogeneities, lakes,
                                        // thin inhomogeneities, source zones, domain boundary
  bool sourceZonesOn = false;
  bool includeDiscontinuous = false;  // never taken from the record
  std::string referenceSpacing;
  std::string maxNodes;
  std::string referenceLabel;
};

// The relative spacing of slider row k (0 to 6) of the settings.
double& RelativeSpacing(MeshGenerationSettings& g, int row);

// The owner's settings become the current copy; another type is refused with its message.
void SetMeshInformation(ModelState& st, MeshesState& ms, int meshType, const std::string& name, int index);
// The current copy goes back to the owner.
void ReturnMeshInformation(ModelState& st, MeshesState& ms, int meshType, int index);

// Loading the dialog: a never-used record gets relative spacings 1, a reference spacing of 0
// or less the boundary's perimeter / 40.
DialogValues Load(ModelState& st, MeshesState& ms);
// A slider moved to `value`; a value of 0 is refused and becomes 10, which `value` returns.
void SliderMoved(ModelState& st, MeshesState& ms, int row, int& value);
void SourceZonesClicked(MeshesState& ms, bool checked);

// The run of the engine: solve, grid, track, transport, moment.
using RunCall = std::function<void(bool, bool, bool, bool, bool)>;

// Generate: false (the dialog stays open) when the node count or the reference spacing is not
// positive; otherwise the settings are stored, the dialog closes (`close`), the Ferrow engine
// runs for the mesh and the mesh it wrote is loaded into the owner.
bool Generate(ModelState& st, MeshesState& ms, const std::string& maxNodes, const std::string& referenceSpacing,
              bool includeDiscontinuous, const std::function<void()>& close, const RunCall& run);
// Preview: the same checks, then the dialog closes and the request is drawn and listed.
bool Preview(ModelState& st, MeshesState& ms, const std::string& maxNodes, const std::string& referenceSpacing,
             const std::function<void()>& close);
// Every way of closing: the current copy goes back to its owner.
void Close(ModelState& st, MeshesState& ms);
// Reads name.ftm of the model folder into the owner the settings were loaded from.
void LoadGeneratedMesh(ModelState& st, MeshesState& ms);

}  // namespace korvane::frmMeshGenerate
