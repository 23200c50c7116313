/*
 * Binds the mesh menu's slots in the main window to actions on the transport mesh and its ConcMesh
 * file.
 */
#include "meshes/meshcommands.h"

#include "common/modFileManagement.h"
#include "meshes/modMesh.h"
#include "workspace/frm_Document.h"

namespace korvane::meshcommands {

void PlotMesh(ModelState& st) {
  if (modMesh::ReadmeshFTM(st, st.workspace.ModelDirectory / "ConcMesh.ftm", st.model.TransportMesh))
    st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
  // Drawing follows a failed read too; only the switch of the discretisation depends on success.
  modMesh::DrawMesh(st, st.model.TransportMesh, RGB(225, 225, 225));
}

void ExportFEFlow(WorkspaceAreaState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  const std::string name = model != nullptr ? model->Name : "";
  // The model's name becomes a file name, so an empty or unsuitable one ends the export silently
  // before anything is written.
  if (name.empty() || !modFileManagement::IsPlainFileName(name)) return;
  const std::filesystem::path file = st.workspace.ModelDirectory / (name + ".fem");
  if (modMesh::WriteFEFLowFile(st, file, st.model.TransportMesh)) modFileManagement::ViewFile(st, file);
}

void Install(WorkspaceAreaState& st) {
  MainMenuOperations& o = st.forms.mainWindow.Operations;
  // The lambdas capture nothing and work on the state passed at the call, so they hold no
  // reference to st.
  o.LoadMesh = [](WorkspaceAreaState& s) { modMesh::LoadTriangularMesh(s, "ConcMesh", s.model.TransportMesh); };
  o.SaveMeshAs = [](WorkspaceAreaState& s) { modMesh::SaveTriangularMeshAs(s, "ConcMesh"); };
  o.PlotMesh = [](WorkspaceAreaState& s) { PlotMesh(s); };
  o.ExportFEFlow = [](WorkspaceAreaState& s) { ExportFEFlow(s); };
}

}  // namespace korvane::meshcommands
