// Finite-element submodels: the keyword line with the mesh and property files named after the
// submodel, and the "femodel:" tags of its boundary and mesh-generation spacings.
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "geometry/modGeometryPolygon.h"
#include "modelfile/MeshFilesInterface.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace {

void ReadSubmodel(ModelFileReader& r) {
  FESubModelRecord& submodel = r.st.model.FESubModels[NewElement(r, ElementType::FESubModel)];
  submodel.Name.clear();
  for (int i = 1; i < r.n; ++i) {
    const std::string_view word = r.Word(i);
    if (word == "Disable" || word == "disable") {
      submodel.Disabled = true;
    } else {
      if (!submodel.Name.empty()) submodel.Name += ' ';
      submodel.Name += word;
    }
  }
  // The name comes from the file and names files of the model folder: it must not reach
  // outside it.
  if (!modFileManagement::IsPlainFileName(submodel.Name)) {
    MsgBox(r.st, "The submodel name \"" + submodel.Name +
                     "\" cannot name a file of the model folder; its mesh and property files are not read.");
    return;
  }
  MeshFilesInterface* files = r.st.windows.meshFiles;
  if (files == nullptr) return;
  const std::filesystem::path& folder = r.st.workspace.ModelDirectory;
  files->ReadmeshFTM(modFileManagement::ResolveFileName(folder / (submodel.Name + ".ftm")), submodel.Mesh);
  files->ReadFTQFile(modFileManagement::ResolveFileName(folder / (submodel.Name + ".ftq")), submodel.Mesh,
                     submodel.Properties, 0.5);
}

bool IsEnd(const ModelFileReader& r) { return r.n >= 4 && r.Word(3).find('&') != std::string::npos; }

// "* KRVN femodel: x y" lines up to "* KRVN femodel: &" give the boundary of the last
// submodel; the seven "* KRVN femodel: value" lines after it its spacings, up to the next "&".
void ReadSubmodelTag(ModelFileReader& r) {
  if (r.st.model.FESubModels.Empty()) return;
  MeshGenerationSettings& g = r.st.model.FESubModels.Last().Generation;
  if (r.n == 4) {
    if (r.femodelSpacing < 0) return;
    if (IsEnd(r)) {
      r.femodelSpacing = -1;
      return;
    }
    double* spacings[] = {&g.ReferenceSpacing, &g.DomainSpacing,    &g.InhomSpacing, &g.LakeSpacing,
                          &g.RiverSpacing,     &g.ThinInhomSpacing, &g.WellSpacing};
    if (r.femodelSpacing < 7) *spacings[r.femodelSpacing++] = Num(r.Word(3));
    return;
  }
  if (r.n != 5) return;
  modGeometry::PolygonNodeAppender boundary(r.st, g.Boundary);
  boundary.Add(Num(r.Word(3)), Num(r.Word(4)));
  while (r.NextLine()) {
    if (r.n == 0) continue;
    if (IsEnd(r)) {
      boundary.Close();
      g.BoundaryDefined = true;
      r.femodelSpacing = 0;
      return;
    }
    if (r.n != 5) return AddUnrecognizedCommand(r);
    boundary.Add(Num(r.Word(3)), Num(r.Word(4)));
  }
}

constexpr KeywordHandler kSubmodels[] = {{"FESubModel", ReadSubmodel}};
constexpr KeywordHandler kSubmodelTags[] = {{"femodel:", ReadSubmodelTag}};

}  // namespace

std::span<const KeywordHandler> SubmodelKeywords() { return kSubmodels; }
std::span<const KeywordHandler> SubmodelTags() { return kSubmodelTags; }

}  // namespace korvane::modReadInput
