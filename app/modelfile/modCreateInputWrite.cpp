// Writing the model's input files into the model folder: the engine input, the transport
// input, their copies under the model's name and the calibration template. Each engine input
// is written beside its final name and renamed over it only when complete.
#include <fstream>
#include <system_error>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "modelfile/frmModelManagerInterface.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modTransportInput.h"

namespace korvane::modCreateInput {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoutine = "modExecuteCreateInput::WriteToInputFile";

// The name a file is written under until it is complete.
fs::path Unfinished(const fs::path& path) { return fs::path(path).concat(".part"); }

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// The model file into `path`; false when it cannot be opened or written, or a section fails.
bool WriteModelFileTo(const ModelState& st, const fs::path& path, bool templateMode,
                      const ParameterNames& parameterNames) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  ModelFileWriter w(st, out);
  w.templateMode = templateMode;
  w.CalibParameterName = parameterNames;
  w.observationsExist = ObservationsExist(st);
  w.transportExists = TransportExists(st);
  try {
    WriteModelFile(w);
  } catch (const std::exception&) {
    return false;
  }
  out.close();
  return !out.fail();
}

// Renames every finished file over its final name; false at the first that fails.
bool Finish(const std::vector<fs::path>& finals) {
  for (const fs::path& path : finals) {
    std::error_code ec;
    fs::rename(Unfinished(path), path, ec);
    if (ec) return false;
  }
  return true;
}

// The engine input (and the transport input) written and renamed into place, or nothing
// changed but the files that the global section writes on its way (Observations.dat, Head.dat).
bool WriteInputs(const ModelState& st, bool templateMode, const ParameterNames& parameterNames,
                 const fs::path& flowFile, bool withTransport) {
  std::vector<fs::path> finals{flowFile};
  const fs::path transportFile = st.workspace.ModelDirectory / kTransportInputFile;
  bool written = WriteModelFileTo(st, Unfinished(flowFile), templateMode, parameterNames);
  if (written && withTransport) {
    std::string message;
    written = modTransportInput::WriteTransportFile(st, Unfinished(transportFile), message);
    if (!written && !message.empty()) MsgBox(st, message);
    finals.push_back(transportFile);
  }
  if (written) written = Finish(finals);
  for (const fs::path& path : finals) RemoveQuietly(Unfinished(path));
  if (!written) MsgBox(st, RoutineErrorText(st, kRoutine));
  return written;
}

}  // namespace

bool WriteToInputFile(const ModelState& st, bool saveCopies, bool templateMode,
                      const ParameterNames& parameterNames) {
  const fs::path folder = st.workspace.ModelDirectory;
  const ModelRecord* model = st.workspace.ActiveModel();
  const std::string name = model != nullptr ? model->Name : "";
  // The model's name names its copies: a name that could reach outside the folder is refused.
  const bool named = !name.empty() && modFileManagement::IsPlainFileName(name);
  const bool transport = TransportExists(st);
  const SolutionOptions& s = st.model.Solution;

  if (templateMode) {
    if (!named) {
      MsgBox(st, RoutineErrorText(st, kRoutine));
      return false;
    }
    if (!WriteInputs(st, true, parameterNames, folder / (name + ".tpl"), false)) return false;
  }
  if (!WriteInputs(st, false, {}, folder / kFlowInputFile, transport)) return false;

  const bool copies = ((s.AutoSave && st.model.Run.Solve) || saveCopies) && !s.MeshGenerationMode;
  if (copies && !named) {
    MsgBox(st, RoutineErrorText(st, kRoutine));
    return false;
  }
  if (copies) {
    if (!modFileManagement::CopyFile(st, folder / kFlowInputFile, folder / (name + ".fwl"))) return false;
    if (transport &&
        !modFileManagement::CopyFile(st, folder / kTransportInputFile, folder / (name + ".brl"))) {
      return false;
    }
    if (ObservationsExist(st) &&
        !modFileManagement::CopyFile(st, folder / kObservationsFile, folder / (name + ".kwo"))) {
      return false;
    }
  }
  if (st.windows.modelManager != nullptr) st.windows.modelManager->TakeScreenShot();
  return true;
}

}  // namespace korvane::modCreateInput
