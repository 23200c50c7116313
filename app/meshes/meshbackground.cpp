/*
 * Keeps the transport mesh on the map in step with its file: a redraw compares path, size and time
 * with those of the last attempt and reads again only on a difference or when the mesh was
 * unloaded.
 */
#include "meshes/meshbackground.h"

#include "common/modFileManagement.h"
#include "meshes/modMesh.h"

namespace korvane {

void MeshBackground::DrawTransportMesh(ModelState& st) {
  const std::filesystem::path wanted = st.workspace.ModelDirectory / "ConcMesh.ftm";
  if (!modFileManagement::FileExists(wanted)) return;
  const std::filesystem::path file = modFileManagement::ResolveFileName(wanted);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, ec);
  MeshRecord& mesh = st.model.TransportMesh;
  const bool changed = ec || file != file_ || size != size_ || time != time_;
  // A file that failed is not read (and reported) again until it changes.
  if (changed || (!mesh.Loaded && !failed_)) {
    ++reads_;
    failed_ = !modMesh::ReadmeshFTM(st, file, mesh);
    file_ = file;
    // Size and time were taken before the read, so a file rewritten meanwhile counts as changed
    // next time.
    size_ = size;
    time_ = time;
  }
  modMesh::DrawMesh(st, mesh, RGB(0, 0, 200));
}

}  // namespace korvane
