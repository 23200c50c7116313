// The mesh module as the model file reaches it: the submodels' mesh and property files and the
// mesh-generation block of a generation run.
#pragma once

#include "meshes/meshesstate.h"
#include "model/modelstate.h"
#include "modelfile/MeshFilesInterface.h"

namespace korvane {

class MeshFiles : public MeshFilesInterface {
 public:
  MeshFiles(ModelState& st, MeshesState& meshes) : st_(st), meshes_(meshes) {}
  void ReadmeshFTM(const std::filesystem::path& path, MeshRecord& mesh) override;
  void ReadFTQFile(const std::filesystem::path& path, MeshRecord& mesh, MeshPropertySet& properties,
                   double timeWeight) override;
  bool WriteFTQFile(const std::filesystem::path& path, const MeshRecord& mesh, const MeshPropertySet& properties,
                    double timeWeight) override;
  // The block of the mesh the generation dialog holds.
  bool MeshGenerationBlock(std::string& block) override;

 private:
  ModelState& st_;
  MeshesState& meshes_;
};

}  // namespace korvane
