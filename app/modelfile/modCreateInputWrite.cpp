// Writing the model's input files into the model folder: the engine input, the transport
// input, the observations and head files, their copies under the model's name and the
// calibration template. Every text is made first; then all files are replaced together, each
// whole, so that a failure anywhere leaves the files of the last good write.
#include <fstream>
#include <sstream>
#include <vector>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "modelfile/frmGMDatabaseFiles.h"
#include "modelfile/frmModelManagerInterface.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modTransportInput.h"
#include "platform/wholefile.h"

namespace korvane::modCreateInput {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoutine = "modExecuteCreateInput::WriteToInputFile";

// The text of the model file and the side files its sections make, and in template mode the
// calibrated values met; false when a section fails, after the routine's message unless the
// section has said why or `quiet` asks for none.
bool ModelFileText(const ModelState& st, bool templateMode, const ParameterNames& parameterNames, std::string& text,
                   std::vector<ModelFileWriter::SideFile>& sideFiles, std::vector<TemplateValue>* values = nullptr,
                   bool quiet = false) {
  std::ostringstream out;
  ModelFileWriter w(st, out);
  w.templateMode = templateMode;
  w.CalibParameterName = parameterNames;
  w.observationsExist = ObservationsExist(st);
  w.transportExists = TransportExists(st);
  try {
    WriteModelFile(w);
  } catch (const SectionRefused&) {
    return false;
  } catch (const std::exception&) {
    if (!quiet) MsgBox(st, RoutineErrorText(st, kRoutine));
    return false;
  }
  text = std::move(out).str();
  sideFiles = std::move(w.sideFiles);
  if (values != nullptr) *values = std::move(w.templateValues);
  return true;
}

// Whether the model file under the model's name is a link the user made on purpose: a link to
// a model file of this program (it begins with the banner and the line that names its
// creator). A save writes through it; every other link in the model folder, and this one when
// it leads anywhere else, is replaced by a file of the model's own.
bool IsLinkedModelFile(const fs::path& file) {
  const std::string banner = "* " + std::string(67, '*');
  std::string start;
  if (!platform::LinkedFileStart(file, 256, start)) return false;
  std::istringstream lines(start);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  return first == banner && second.starts_with("* KRVN comment: Input File Created by ");
}

// The text without its header's time of writing, which every save changes.
std::string WithoutSaveTime(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, 15, "* KRVN edited_:") != 0) kept.append(text, at, end - at);
    at = end;
  }
  return kept;
}

bool FileHolds(const fs::path& file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream held;
  held << in.rdbuf();
  return !in.bad() && WithoutSaveTime(held.str()) == WithoutSaveTime(text);
}

// The message of a file that could not be written, and what became of the others.
std::string FailureText(const platform::FileWriteError& error, std::size_t replaced) {
  if (replaced == 0) return error.Message() + " No file of the model was changed: each keeps its earlier content.";
  return error.Message() + " The files before it were replaced; it and the files after it keep their earlier content.";
}

// The model's name names its copies: a name that could reach outside the folder is refused.
bool IsModelName(const std::string& name) { return !name.empty() && modFileManagement::IsPlainFileName(name); }

std::string ActiveModelName(const ModelState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  return model != nullptr ? model->Name : "";
}

// The calibration template to write with the other files, when there is one.
struct TemplateFile {
  std::string name;
  const std::string& text;
};

bool WriteInputFiles(const ModelState& st, bool saveCopies, const TemplateFile* templateFile) {
  const fs::path folder = st.workspace.ModelDirectory;
  const std::string name = ActiveModelName(st);
  const bool transport = TransportExists(st);
  const SolutionOptions& s = st.model.Solution;
  if (s.MeshGenerationMode && s.Engine == Engine::Ferrow) return WriteMeshGenerationInput(st);
  const bool copies = ((s.AutoSave && st.model.Run.Solve) || saveCopies) && !s.MeshGenerationMode;
  if ((copies && !IsModelName(name)) || (templateFile != nullptr && !IsModelName(templateFile->name))) {
    MsgBox(st, RoutineErrorText(st, kRoutine));
    return false;
  }

  std::string modelText, transportText;
  std::vector<ModelFileWriter::SideFile> sideFiles;
  if (!ModelFileText(st, false, {}, modelText, sideFiles)) return false;
  if (transport) {
    std::string message;
    if (!modTransportInput::TransportFileText(st, transportText, message)) {
      // The transport input's own reason when it has one, the routine's message otherwise.
      MsgBox(st, message.empty() ? RoutineErrorText(st, kRoutine) : message);
      return false;
    }
  }

  // The model file under the model's name goes last: once it is replaced, so is every file
  // that goes with it.
  std::vector<platform::FileText> files;
  if (templateFile != nullptr) files.push_back({folder / templateFile->name, templateFile->text});
  for (const ModelFileWriter::SideFile& side : sideFiles) files.push_back({folder / side.name, side.text});
  if (transport) files.push_back({folder / kTransportInputFile, transportText});
  // The model's geologic media travel with it.
  const std::string mediaText = frmGMDatabase::DatabaseText(st.geologicMedia.LocalMedia);
  if (frmGMDatabase::LocalDatabaseToWrite(st)) files.push_back({frmGMDatabase::LocalDatabasePath(st), mediaText});
  files.push_back({folder / kFlowInputFile, modelText});
  if (copies) {
    for (const ModelFileWriter::SideFile& side : sideFiles) {
      if (side.name == kObservationsFile) files.push_back({folder / (name + ".kwo"), side.text});
    }
    if (transport) files.push_back({folder / (name + ".brl"), transportText});
    const fs::path modelFile = folder / (name + ".fwl");
    files.push_back({modelFile, modelText, IsLinkedModelFile(modelFile)});
  }
  platform::FileWriteError error;
  std::size_t replaced = 0;
  std::vector<std::string> notices;
  const bool saved = platform::ReplaceFiles(files, error, replaced, &notices);
  for (const std::string& notice : notices) MsgBox(st, notice, platform::mb::Exclamation);
  if (!saved) {
    MsgBox(st, FailureText(error, replaced));
    return false;
  }
  if (st.windows.modelManager != nullptr) st.windows.modelManager->TakeScreenShot();
  return true;
}

}  // namespace

bool MakeCalibrationTemplate(const ModelState& st, const ParameterNames& parameterNames, CalibrationTemplate& made) {
  std::vector<ModelFileWriter::SideFile> sideFiles;
  return ModelFileText(st, true, parameterNames, made.text, sideFiles, &made.values);
}

bool WriteToInputFile(const ModelState& st, bool saveCopies, bool templateMode,
                      const ParameterNames& parameterNames) {
  if (!templateMode) return WriteInputFiles(st, saveCopies, nullptr);
  const std::string name = ActiveModelName(st);
  if (!IsModelName(name)) {
    MsgBox(st, RoutineErrorText(st, kRoutine));
    return false;
  }
  CalibrationTemplate made;
  if (!MakeCalibrationTemplate(st, parameterNames, made)) return false;
  return WriteToInputFile(st, saveCopies, name + ".tpl", made);
}

bool WriteToInputFile(const ModelState& st, bool saveCopies, const std::string& templateFile,
                      const CalibrationTemplate& calibrationTemplate) {
  const TemplateFile file{templateFile, calibrationTemplate.text};
  return WriteInputFiles(st, saveCopies, &file);
}

bool SavedFilesCurrent(const ModelState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr || model->Name.empty() || !modFileManagement::IsPlainFileName(model->Name)) return false;
  const fs::path folder = st.workspace.ModelDirectory;
  const std::string& name = model->Name;
  std::string modelText;
  std::vector<ModelFileWriter::SideFile> sideFiles;
  if (!ModelFileText(st, false, {}, modelText, sideFiles, nullptr, true)) return false;
  for (const ModelFileWriter::SideFile& side : sideFiles)
    if (side.name == kObservationsFile && !FileHolds(folder / (name + ".kwo"), side.text)) return false;
  if (TransportExists(st)) {
    std::string transportText, message;
    if (!modTransportInput::TransportFileText(st, transportText, message) ||
        !FileHolds(folder / (name + ".brl"), transportText))
      return false;
  }
  return FileHolds(folder / (name + ".fwl"), modelText);
}

}  // namespace korvane::modCreateInput
