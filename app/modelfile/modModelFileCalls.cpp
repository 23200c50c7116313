// The writing and reading of a whole model file for the folder operations, on the writer's and
// the reader's own entries.
#include "modelfile/modCreateInput.h"
#include "modelfile/modModelFolderFiles.h"
#include "modelfile/modReadInput.h"

namespace korvane::modFileManagement {

namespace fs = std::filesystem;

bool WriteModelFiles(ModelState& st, bool saveCopies) {
  modCreateInput::PrepareDerivedSettings(st);
  return modCreateInput::WriteToInputFile(st, saveCopies, false);
}

void ReadModelFile(ModelState& st, const fs::path& file) {
  modReadInput::ReadFlowInputFile(st, file);
}

}  // namespace korvane::modFileManagement
