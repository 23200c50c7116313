/*
 * Runs the mesh-generation dialog on a working copy of the owner's settings, kept in
 * ms.generation. SetMeshInformation fills the copy, Load completes missing values for display, the
 * controls change it, and Close writes it back to the transport model or the submodel. Generate
 * and Preview check the typed numbers before they close the dialog. The type, index and mesh name
 * stay in ms.generation after closing, and LoadGeneratedMesh needs them to find the file and its
 * owner.
 */
#include "meshes/frmMeshGenerate.h"

#include <cmath>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryPolygon.h"
#include "meshes/modAEMMeshGeneration.h"
#include "meshes/modMesh.h"
#include "model/frmUnitsCalculator.h"
#include "model/modExecuteEngine.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane::frmMeshGenerate {

namespace {

bool ValidSubModel(const ModelState& st, int index) { return index >= 0 && index < st.model.FESubModels.Count(); }

// The node count and reference spacing typed, with their messages; false when either is not
// positive.
bool ReadBoxes(ModelState& st, MeshGenerationSettings& g, const std::string& maxNodes,
               const std::string& referenceSpacing) {
  const double nodes = vb::RoundHalfEven(modCreateInput::TextToNum(maxNodes));
  // The number is limited before the cast, because converting an out-of-range double to int is
  // undefined: 3000000000 becomes 2147483647. Both numbers are stored before they are tested, so a
  // refused entry stays in the working copy.
  g.MaxNodes = nodes > 2147483647.0 ? 2147483647 : nodes < -2147483647.0 ? -2147483647 : static_cast<int>(nodes);
  g.ReferenceSpacing = modCreateInput::TextToNum(referenceSpacing);
  if (g.MaxNodes <= 0) {
    MsgBox(st, "Please specify a maximum number of nodes greater than zero");
    return false;
  }
  if (g.ReferenceSpacing <= 0.0) {
    MsgBox(st, "Please specify a reference spacing greater than zero");
    return false;
  }
  return true;
}

}  // namespace

// Returns a reference, so the same row number serves for reading and for writing. The order here
// is also the order of DialogValues::sliders and of the row numbers in Generate's checks. A row
// outside 0 to 5 gives the domain spacing.
double& RelativeSpacing(MeshGenerationSettings& g, int row) {
  switch (row) {
    case 0: return g.RiverSpacing;
    case 1: return g.WellSpacing;
    case 2: return g.InhomSpacing;
    case 3: return g.LakeSpacing;
    case 4: return g.ThinInhomSpacing;
    case 5: return g.SourceSpacing;
    default: return g.DomainSpacing;
  }
}

void SetMeshInformation(ModelState& st, MeshesState& ms, int meshType, const std::string& name, int index) {
  MeshGenerationDialogState& d = ms.generation;
  if (meshType == kTransportMesh) {
    d.MeshName = "ConcMesh";
    d.Current = st.model.Transport.Mesh;
    // There is one transport mesh, so the caller's index and name are not used for it.
    index = 0;
  } else if (meshType == kSubModelMesh && ValidSubModel(st, index)) {
    d.MeshName = name;
    d.Current = st.model.FESubModels[index].Generation;
  } else {
    // Returning here leaves the previous type, index and settings untouched.
    MsgBox(st, "frmMeshGenerate::SetMeshInformation: not a valid mesh type");
    return;
  }
  d.MeshType = meshType;
  d.Index = index;
  d.MeshInfoSet = true;
}

void ReturnMeshInformation(ModelState& st, MeshesState& ms, int meshType, int index) {
  const MeshGenerationDialogState& d = ms.generation;
  if (meshType == kTransportMesh) {
    st.model.Transport.Mesh = d.Current;
  } else if (meshType == kSubModelMesh) {
    // The index is checked again when storing, and settings whose submodel is not in the list are
    // dropped without a message.
    if (ValidSubModel(st, index)) st.model.FESubModels[index].Generation = d.Current;
  } else {
    MsgBox(st, "GenMeshType: " + std::to_string(meshType));
    MsgBox(st, "frmMeshGenerate::ReturnMeshInformation: not a valid mesh type");
  }
}

DialogValues Load(ModelState& st, MeshesState& ms) {
  MeshGenerationSettings& g = ms.generation.Current;
  // A river spacing of 0 marks a record that was never filled in, since SliderMoved does not let a
  // slider store 0. All seven spacings then start at 1.
  if (g.RiverSpacing == 0.0) {
    for (int row = 0; row < kSliders; ++row) RelativeSpacing(g, row) = 1.0;
    g.UseSourceSpacing = false;
  }
  if (g.ReferenceSpacing <= 0.0)
    g.ReferenceSpacing = vb::Val(vb::Format(modGeometry::CalcPolygonPerimeter(g.Boundary) / 40.0, "#.###"));
  DialogValues v;
  v.sourceZonesOn = g.UseSourceSpacing;
  v.referenceLabel = "Reference Spacing " + frmUnitsCalculator::UnitsCaption(st, frmUnitsCalculator::UnitKind::Length, true);
  v.maxNodes = modCreateInput::NumToText(g.MaxNodes);
  v.referenceSpacing = modCreateInput::NumToText(g.ReferenceSpacing);
  for (int row = 0; row < kSliders; ++row)
    v.sliders[static_cast<std::size_t>(row)] = static_cast<int>(vb::RoundHalfEven(RelativeSpacing(g, row) * 100.0));
  return v;
}

// The value is in hundredths, so 25 stores 0.25. The corrected 10 goes back through the reference
// so that the slider can be moved to match the stored 0.1.
void SliderMoved(ModelState& st, MeshesState& ms, int row, int& value) {
  double relative = value / 100.0;
  if (relative == 0.0) {
    MsgBox(st, "A relative spacing of zero is not allowed.");
    value = 10;
    relative = 0.1;
  }
  RelativeSpacing(ms.generation.Current, row) = relative;
}

void SourceZonesClicked(MeshesState& ms, bool checked) { ms.generation.Current.UseSourceSpacing = checked; }

bool Generate(ModelState& st, MeshesState& ms, const std::string& maxNodes, const std::string& referenceSpacing,
              bool includeDiscontinuous, const std::function<void()>& close, const RunCall& run) {
  MeshGenerationSettings& g = ms.generation.Current;
  ms.generation.IncludeDiscontinuous = includeDiscontinuous;
  if (!ReadBoxes(st, g, maxNodes, referenceSpacing)) return false;
  static constexpr struct {
    int row;
    const char* message;
  } kChecks[] = {
      {6, "Bad boundary spacing. Will automatically correct"},
      {2, "Bad Inhomogeneity Boundary spacing. Will automatically correct"},
      {3, "Bad Lake Boundary spacing. Will automatically correct"},
      {0, "Bad River Boundary spacing. Will automatically correct"},
      {5, "Bad Source Boundary spacing. Will automatically correct"},
      {4, "Bad Thin Inhomogeneity Boundary spacing. Will automatically correct"},
      {1, "Bad Well Boundary spacing. Will automatically correct"},
  };
  // A spacing must be above 0 and at most 2. A value outside, such as 2.5, is reported and set to
  // 1, and the run goes on, unlike the node count and reference spacing, which stop it.
  for (const auto& check : kChecks) {
    double& spacing = RelativeSpacing(g, check.row);
    if (spacing > 0.0 && spacing <= 2.0) continue;
    MsgBox(st, check.message);
    spacing = 1.0;
  }
  if (close) close();
  // Stores the settings in the owner before the engine starts, so the run finds them in the model.
  Close(st, ms);
  // The flag is up only around the run and is taken down before the mesh is loaded.
  st.model.Solution.MeshGenerationMode = true;
  modExecuteEngine::SetEngine(st, Engine::Ferrow);
  if (run) run(false, false, false, false, false);
  st.model.Solution.MeshGenerationMode = false;
  LoadGeneratedMesh(st, ms);
  return true;
}

bool Preview(ModelState& st, MeshesState& ms, const std::string& maxNodes, const std::string& referenceSpacing,
             const std::function<void()>& close) {
  MeshGenerationSettings& g = ms.generation.Current;
  if (!ReadBoxes(st, g, maxNodes, referenceSpacing)) return false;
  if (close) close();
  // Close resets only MeshInfoSet, so g and the mesh name can still be used for the drawing below.
  Close(st, ms);
  // The map is redrawn first, so that the preview is drawn over it and not wiped by it.
  RedrawMap(st, "misc");
  modAEMMeshGeneration::GenerateAEMMesh(st, g, ms.generation.IncludeDiscontinuous, ms.generation.MeshName, true,
                                        nullptr);
  modGraphicsOutput::RefreshOutputTarget(st);
  return true;
}

void Close(ModelState& st, MeshesState& ms) {
  ReturnMeshInformation(st, ms, ms.generation.MeshType, ms.generation.Index);
  ms.generation.MeshInfoSet = false;
}

void LoadGeneratedMesh(ModelState& st, MeshesState& ms) {
  const MeshGenerationDialogState& d = ms.generation;
  const std::filesystem::path file = st.workspace.ModelDirectory / (d.MeshName + ".ftm");
  // The mesh goes to the owner it was generated for.
  if (d.MeshType == kTransportMesh) {
    MeshRecord& mesh = st.model.TransportMesh;
    // The transport model switches to mesh discretisation only if the file was read; otherwise it
    // keeps its previous choice.
    if (modMesh::ReadmeshFTM(st, file, mesh))
      st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
    RedrawMap(st, "misc");
    modMesh::DrawMesh(st, mesh, RGB(200, 200, 200));
  } else if (d.MeshType == kSubModelMesh && ValidSubModel(st, d.Index)) {
    FESubModelRecord& submodel = st.model.FESubModels[d.Index];
    modMesh::ReadmeshFTM(st, file, submodel.Mesh);
    // Has to follow the reading, because the properties are set up from the mesh just loaded.
    modMesh::InitMeshProperties(st, submodel.Properties, submodel.Mesh);
    RedrawMap(st, "misc");
    modMesh::DrawMesh(st, submodel.Mesh, RGB(100, 100, 100));
  }
}

}  // namespace korvane::frmMeshGenerate
