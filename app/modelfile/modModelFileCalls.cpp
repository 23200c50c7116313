// The writing and reading of a whole model file for the folder operations, on the writer's and
// the reader's own entries.
#include <exception>
#include <fstream>

#include "model/messages.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modFileManagement.h"
#include "modelfile/modModelFolders.h"
#include "modelfile/modReadInput.h"

namespace korvane::modFileManagement {

namespace fs = std::filesystem;

bool WriteModelFiles(State& st, bool saveCopies) {
  const fs::path input = st.workspace.ModelDirectory / "tovel.dat";
  bool written = false;
  try {
    modCreateInput::PrepareDerivedSettings(st);
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    if (out) {
      modCreateInput::ModelFileWriter w(st, out);
      w.observationsExist = modCreateInput::ObservationsExist(st);
      w.transportExists = modCreateInput::TransportExists(st);
      modCreateInput::WriteModelFile(w);
      out.close();
      written = !out.fail();
    }
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    MsgBox(st, RoutineErrorText(st, "modExecuteCreateInput::WriteToInputFile"));
    return false;
  }
  const ModelRecord* model = st.workspace.ActiveModel();
  if (saveCopies && model != nullptr) {
    return CopyFile(st, input, st.workspace.ModelDirectory / (model->Name + ".fwl"));
  }
  return true;
}

void ReadModelFile(State& st, const fs::path& file) {
  if (ModelRecord* model = st.workspace.ActiveModel()) {
    model->Name = file.stem().string();
    model->Location = file.parent_path().string();
  }
  modReadInput::ModelFileReader reader = modReadInput::ModelFileReader::FromFile(st, file);
  modReadInput::ReadModelLines(reader);
  modReadInput::FixRiverElements(reader);
}

}  // namespace korvane::modFileManagement
