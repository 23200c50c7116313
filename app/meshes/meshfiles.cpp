/*
 * Passes the model file's mesh requests on to the mesh modules, adding the model state and the
 * generation dialog's settings.
 */
#include "meshes/meshfiles.h"

#include "meshes/modAEMMeshGeneration.h"
#include "meshes/modMesh.h"

namespace korvane {

// The read's result is dropped here, so a caller learns of a failure only from the mesh record.
void MeshFiles::ReadmeshFTM(const std::filesystem::path& path, MeshRecord& mesh) { modMesh::ReadmeshFTM(st_, path, mesh); }

void MeshFiles::ReadFTQFile(const std::filesystem::path& path, MeshRecord& mesh, MeshPropertySet& properties,
                            double timeWeight) {
  double weight = timeWeight;  // the model keeps its own time weight
  modMesh::ReadFTQFile(st_, path, mesh, properties, weight);
}

bool MeshFiles::WriteFTQFile(const std::filesystem::path& path, const MeshRecord& mesh,
                             const MeshPropertySet& properties, double timeWeight) {
  return modMesh::WriteFTQFile(st_, path, mesh, properties, timeWeight);
}

bool MeshFiles::MeshGenerationBlock(std::string& block) {
  // With preview false the text goes into block, which stays untouched when the generation fails.
  const MeshGenerationDialogState& g = meshes_.generation;
  return modAEMMeshGeneration::GenerateAEMMesh(st_, g.Current, g.IncludeDiscontinuous, g.MeshName, false, &block);
}

}  // namespace korvane
