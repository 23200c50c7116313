/*
 * Builds the three mesh windows and the map tools once and wires them to the rest of the program
 * by pointers and callbacks. The dialog registry, the map and the state refer back into this
 * object, so it must outlive their use of it.
 */
#include "meshes/ui/meshwindows.h"

#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "meshes/meshcommands.h"

namespace korvane {

MeshWindows::MeshWindows(State& st, frmMeshGenerate::RunCall run, QWidget* parent)
    : st_(st), files_(st, st.meshes), paint_(st, st.meshes), gridTool_(st, st.meshes) {
  generate_ = std::make_unique<frmMeshGenerateWindow>(st, std::move(run), parent);
  propEdit_ = std::make_unique<frmMeshPropEditWindow>(st, [this] { generate_->Open(); }, parent);
  gridEdit_ = std::make_unique<frmGridEditWindow>(st, parent);
  st.windows.meshFiles = &files_;
  meshcommands::Install(st);
  paint_.bringToFront = [this] { propEdit_->raise(); };
  gridTool_.bringToFront = [this] { gridEdit_->raise(); };
}

MeshWindows::~MeshWindows() {
  // Cleared only if it still points here, since another instance may have put in its own files.
  if (st_.windows.meshFiles == &files_) st_.windows.meshFiles = nullptr;
}

void MeshWindows::RegisterWith(ElementDialogRegistry& registry) {
  registry.Register("frmMeshGenerate", {[](int) {}, [this](bool) { generate_->Open(); }});
  registry.Register("frmMeshPropEdit",
                    {[this](int index) { st_.meshes.propEdit.SubModel = index; }, [this](bool) { propEdit_->Open(); }});
  registry.Register("frmGridEdit", {[](int) {}, [this](bool) { gridEdit_->Open(); }});
  registry.setMeshInformation = [this](const std::string& name, int meshType, int index) {
    frmMeshGenerate::SetMeshInformation(st_, st_.meshes, meshType, name, index);
  };
  registry.setEditingGrid = [this](int grid) { st_.meshes.gridEdit.EditedGridType = grid; };
}

void MeshWindows::AttachMap(frm_GraphicsWindow& map) {
  map.tools.meshPropEdit = &paint_;
  map.tools.gridEdit = &gridTool_;
  // The new layer is given the map's present background, so it must be built before SetBackground
  // replaces that.
  background_ = std::make_unique<MeshBackground>(map.Background());
  map.SetBackground(background_.get());
  propEdit_->SetMap(&map);
  gridEdit_->SetMap(&map);
}

}  // namespace korvane
