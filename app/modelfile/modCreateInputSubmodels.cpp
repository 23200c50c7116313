// Finite-element submodels: the keyword line, the boundary and the mesh-generation spacings
// as tag lines, and the property file saved beside the model file.
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "modelfile/MeshFilesInterface.h"
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

void WriteFESubModels(ModelFileWriter& w) {
  const ModelState& st = w.st;
  for (const FESubModelRecord& submodel : st.model.FESubModels) {
    if (!modFileManagement::IsPlainFileName(submodel.Name)) {
      MsgBox(st, "The submodel name \"" + submodel.Name +
                     "\" cannot name a file of the model folder; its property file is not written.");
    } else if (submodel.Mesh.NumElements != submodel.Properties.NumElements) {
      // The mesh read with the model is not the one its property file was made for (the mesh
      // file is missing or was replaced): the property file is left as it is, for the mesh it
      // belongs to, and the rest of the model is saved.
      MsgBox(st, "The mesh of the submodel " + submodel.Name + " holds " + NumToText(submodel.Mesh.NumElements) +
                     " elements, its properties " + NumToText(submodel.Properties.NumElements) +
                     ": the property file " + (st.workspace.ModelDirectory / (submodel.Name + ".ftq")).string() +
                     " is left as it was. Restore the submodel's mesh file to edit its properties.");
    } else {
      // The property file holds the submodel's material groups: a save that cannot write it
      // fails, rather than leave a model file whose submodel has lost its properties.
      const std::filesystem::path file = st.workspace.ModelDirectory / (submodel.Name + ".ftq");
      if (st.windows.meshFiles == nullptr ||
          !st.windows.meshFiles->WriteFTQFile(file, submodel.Mesh, submodel.Properties, 0.5)) {
        MsgBox(st, "The property file " + file.string() + " of the submodel " + submodel.Name +
                       " could not be written" +
                       (st.windows.meshFiles == nullptr ? ": this build has no mesh module to write it" : "") +
                       ", so the model was not saved.");
        throw SectionRefused("submodel property file not written");
      }
    }
    w.Line(BlockHeader("FESubModel", submodel.Name, submodel.Disabled));
    const MeshGenerationSettings& g = submodel.Generation;
    if (!g.BoundaryDefined) continue;
    for (int k : CounterClockwiseNodes(g.Boundary)) {
      const auto i = static_cast<std::size_t>(k);
      w.Line("* KRVN femodel: " + NumToText(g.Boundary.x[i]) + " " + NumToText(g.Boundary.y[i]));
    }
    w.Line("* KRVN femodel: &");
    for (double spacing : {g.ReferenceSpacing, g.DomainSpacing, g.InhomSpacing, g.LakeSpacing, g.RiverSpacing,
                           g.ThinInhomSpacing, g.WellSpacing}) {
      w.Line("* KRVN femodel: " + NumToText(spacing));
    }
    w.Line("* KRVN femodel: &");
  }
}

}  // namespace korvane::modCreateInput
