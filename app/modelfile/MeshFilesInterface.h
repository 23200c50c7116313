// The mesh module's files that the model file reads and writes beside a finite-element
// submodel: its triangular mesh (ftm) and its property groups (ftq), both in the model folder.
#pragma once

#include <filesystem>
#include <string>

#include "model/meshrecords.h"

namespace korvane {

class MeshFilesInterface {
 public:
  virtual ~MeshFilesInterface() = default;
  // Reads a mesh file into the mesh; malformed files are reported by the reader itself.
  virtual void ReadmeshFTM(const std::filesystem::path& path, MeshRecord& mesh) = 0;
  // Reads a property file into the property set of the mesh.
  virtual void ReadFTQFile(const std::filesystem::path& path, MeshRecord& mesh, MeshPropertySet& properties,
                           double timeWeight) = 0;
  // Writes the property file of the mesh and its property set; false when it cannot be written.
  virtual bool WriteFTQFile(const std::filesystem::path& path, const MeshRecord& mesh,
                            const MeshPropertySet& properties, double timeWeight) = 0;
  // The mesh-generation block of the engine input for the mesh being generated; false when the
  // request stops with its message (no boundary), so that no input is written.
  virtual bool MeshGenerationBlock(std::string& /*block*/) { return false; }
};

}  // namespace korvane
