// The engine input of a mesh-generation run: what the Ferrow engine needs to mesh, nothing
// else.
#include <sstream>

#include "common/messages.h"
#include "modelfile/MeshFilesInterface.h"
#include "modelfile/frmModelManagerInterface.h"
#include "modelfile/modCreateInput.h"
#include "platform/wholefile.h"

namespace korvane::modCreateInput {

// Returns true only once the input file is in place. Each failure returns false, and the mesh
// module is asked for its block first, so a refusal there leaves the existing input file
// untouched.
bool WriteMeshGenerationInput(const ModelState& st) {
  if (st.windows.meshFiles == nullptr) {
    MsgBox(st, "The mesh generation request cannot be written: this build has no mesh module to make it.");
    return false;
  }
  std::string block;
  if (!st.windows.meshFiles->MeshGenerationBlock(block)) return false;
  std::ostringstream out;
  // The writer fills a string, so the file is replaced in one step with the complete text.
  ModelFileWriter w(st, out);
  WriteHeader(w);
  WriteAdditionalCommands(w, 0);
  w.Line("Formatted");
  if (st.model.Solution.ArcInfoOutput) {
    w.Line("ArcInfoGridsASCIIOn");
    w.Line("ArcInfoGenerateContOn");
    w.Line("ArcInfoGenerateTrackOn");
  }
  std::string text = std::move(out).str();
  text += block;
  platform::FileWriteError error;
  if (!platform::ReplaceFile(st.workspace.ModelDirectory / kFlowInputFile, text, error)) {
    MsgBox(st, error.Message());
    return false;
  }
  // The screenshot is an extra: without a model manager the run still counts as written.
  if (st.windows.modelManager != nullptr) st.windows.modelManager->TakeScreenShot();
  return true;
}

}  // namespace korvane::modCreateInput
